#pragma once
// One object of a flat serializable class as the binary record format stores it: a class name,
// the library that declares it, and named members of primitive or string type, in order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// Primitive type codes of the format (4, 17 and 18 are not member types and are absent).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};

// One UTF-16 code unit outside the surrogate range, kept as its code point.
struct Char {
    char32_t codePoint = 0;
    bool operator==(const Char&) const = default;
};
// Decimal numbers travel as text: optional '-', digits, optional '.' and digits.
struct Decimal {
    std::string text = "0";
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    std::int64_t ticks = 0;  // 100 ns units
    bool operator==(const TimeSpan&) const = default;
};
// Ticks in the low 62 bits, the kind (unspecified, UTC, local) in the top two, exactly as stored.
struct DateTime {
    std::uint64_t bits = 0;
    bool operator==(const DateTime&) const = default;
};
// A string member; nullopt is the null object.
using String = std::optional<std::string>;

// The alternative held decides the member's type in the class record.
using Value = std::variant<bool, std::uint8_t, Char, Decimal, double, std::int16_t, std::int32_t,
                           std::int64_t, std::int8_t, float, TimeSpan, DateTime, std::uint16_t,
                           std::uint32_t, std::uint64_t, String>;

struct Member {
    std::string name;
    Value value;
    bool operator==(const Member&) const = default;
};

struct ClassRecord {
    std::string className;
    std::string libraryName;  // the full display name, see LibraryDisplayName
    std::vector<Member> members;

    const Member* Find(std::string_view name) const;
    bool operator==(const ClassRecord&) const = default;
};

// Optional '-', one or more digits, optionally '.' and one or more digits.
bool IsDecimalText(std::string_view text);
bool IsString(const Value& value);
// The primitive type of a primitive value; nullopt for a string member.
std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value);
std::string_view PrimitiveTypeName(PrimitiveType type);

// "Name, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null": the display name of a library
// with no version, culture or strong name, which is what the record names as the declaring library.
std::string LibraryDisplayName(std::string_view libraryName);

// A problem in outside data: the byte offset where it was found and what is wrong there.
struct ReadError {
    std::size_t offset = 0;
    std::string message;
    std::string ToString() const;
};

}  // namespace engine::nrbf
