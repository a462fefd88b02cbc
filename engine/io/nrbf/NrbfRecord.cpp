/*
 * Supplies the rules about member values that sit beside the record types: lookup by name, the
 * check on decimal text, and the mapping from the alternative a Value holds to its type code and
 * printable name. The held alternative is the sole source of a member's type, so nothing here can
 * disagree with a separately stored tag. The functions keep no state and depend on their arguments
 * alone.
 */
#include "engine/io/nrbf/NrbfRecord.h"

#include <fmt/format.h>

namespace engine::nrbf {

// Linear scan in member order, so with duplicate names the first one wins. The pointer refers into
// members and dangles once that vector reallocates or the record is destroyed.
const Member* ClassRecord::Find(std::string_view name) const {
    for (const Member& member : members)
        if (member.name == name) return &member;
    return nullptr;
}

bool IsDecimalText(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    // Consumes a run of ASCII digits from i and reports whether there was at least one. Both sides
    // of the point use it, which is why ".5" and "1." are rejected.
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > start;
    };
    if (!digits()) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    // Trailing characters fail here. For "-12.5", i goes to 1 past the sign, 3 after "12", 4 past
    // the point and 5 after the last digit, which equals the size.
    return i == text.size();
}

bool IsString(const Value& value) { return std::holds_alternative<String>(value); }

std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value) {
    // Each alternative needs its own exact overload. Without the int16_t one, for instance,
    // integral promotion would silently pick int32_t and report the wrong type.
    struct Visitor {
        std::optional<PrimitiveType> operator()(bool) const { return PrimitiveType::Boolean; }
        std::optional<PrimitiveType> operator()(std::uint8_t) const { return PrimitiveType::Byte; }
        std::optional<PrimitiveType> operator()(const Char&) const { return PrimitiveType::Char; }
        std::optional<PrimitiveType> operator()(const Decimal&) const { return PrimitiveType::Decimal; }
        std::optional<PrimitiveType> operator()(double) const { return PrimitiveType::Double; }
        std::optional<PrimitiveType> operator()(std::int16_t) const { return PrimitiveType::Int16; }
        std::optional<PrimitiveType> operator()(std::int32_t) const { return PrimitiveType::Int32; }
        std::optional<PrimitiveType> operator()(std::int64_t) const { return PrimitiveType::Int64; }
        std::optional<PrimitiveType> operator()(std::int8_t) const { return PrimitiveType::SByte; }
        std::optional<PrimitiveType> operator()(float) const { return PrimitiveType::Single; }
        std::optional<PrimitiveType> operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
        std::optional<PrimitiveType> operator()(const DateTime&) const { return PrimitiveType::DateTime; }
        std::optional<PrimitiveType> operator()(std::uint16_t) const { return PrimitiveType::UInt16; }
        std::optional<PrimitiveType> operator()(std::uint32_t) const { return PrimitiveType::UInt32; }
        std::optional<PrimitiveType> operator()(std::uint64_t) const { return PrimitiveType::UInt64; }
        std::optional<PrimitiveType> operator()(const String&) const { return std::nullopt; }
    };
    return std::visit(Visitor{}, value);
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    }
    // Reached only by a value cast from a number with no enumerator, such as 4.
    return "unknown";
}

std::string LibraryDisplayName(std::string_view libraryName) {
    return fmt::format("{}, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", libraryName);
}

std::string ReadError::ToString() const { return fmt::format("offset {}: {}", offset, message); }

}  // namespace engine::nrbf
