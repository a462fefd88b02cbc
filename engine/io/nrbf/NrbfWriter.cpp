/*
 * Serializes a record in one forward pass into a growing byte buffer. Write lays out the records
 * and their ids, ByteWriter encodes integers and length-prefixed text, and PrimitiveWriter picks
 * the encoding of a member from the alternative its Value holds. Member names, type codes and
 * values go out in separate runs, all in the order of the members vector, so a reader can pair
 * them by position.
 */
#include "engine/io/nrbf/NrbfWriter.h"

#include "engine/io/nrbf/NrbfFormat.h"
#include "engine/io/nrbf/Utf8.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

namespace {

class ByteWriter {
public:
    std::vector<std::byte> bytes;

    void Byte(std::uint8_t value) { bytes.push_back(static_cast<std::byte>(value)); }
    template <typename T>
    void Little(T value) {
        // The memcpy below copies the in-memory representation, so a host with another byte order
        // must fail to compile instead of producing swapped values.
        static_assert(std::endian::native == std::endian::little, "the format is little-endian");
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
    }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    // Length in bytes as 7-bit groups, low group first, then the UTF-8 bytes.
    void LengthPrefixed(std::string_view text) {
        // Well-formed text is written straight from the caller's view; a copy is made only when
        // something needs replacing. The length is taken from the chosen view, since replacement
        // can change the byte count.
        const bool wellFormed = !FirstInvalidUtf8(text).has_value();
        const std::string sanitized = wellFormed ? std::string() : SanitizeUtf8(text);
        const std::string_view out = wellFormed ? text : std::string_view(sanitized);
        auto length = static_cast<std::uint32_t>(out.size());
        // The high bit marks that another group follows. A length of 300 gives 0xAC (low bits 0x2C
        // plus the mark), then 0x02. Testing at the end lets empty text still write its single 0
        // byte.
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            if (length) group |= 0x80;
            Byte(group);
        } while (length);
        const std::size_t at = bytes.size();
        bytes.resize(at + out.size());
        std::memcpy(bytes.data() + at, out.data(), out.size());
    }
};

struct PrimitiveWriter {
    ByteWriter& out;
    void operator()(bool v) const { out.Byte(v ? 1 : 0); }
    void operator()(std::uint8_t v) const { out.Byte(v); }
    void operator()(const Char& v) const {
        std::string encoded;
        // A Char must fit one UTF-16 code unit, so larger code points become U+FFFD; AppendUtf8
        // does the same for surrogates. The bytes carry no length prefix.
        AppendUtf8(encoded, v.codePoint >= 0x10000 ? char32_t{0xFFFD} : v.codePoint);
        for (char c : encoded) out.Byte(static_cast<std::uint8_t>(c));
    }
    void operator()(const Decimal& v) const {
        // Throwing midway leaves no partial result, because the buffer is local to Write.
        if (!IsDecimalText(v.text)) throw std::invalid_argument("not a decimal number: " + v.text);
        out.LengthPrefixed(v.text);
    }
    void operator()(double v) const { out.Little(v); }
    void operator()(std::int16_t v) const { out.Little(v); }
    void operator()(std::int32_t v) const { out.Little(v); }
    void operator()(std::int64_t v) const { out.Little(v); }
    void operator()(std::int8_t v) const { out.Little(v); }
    void operator()(float v) const { out.Little(v); }
    void operator()(const TimeSpan& v) const { out.Little(v.ticks); }
    void operator()(const DateTime& v) const { out.Little(v.bits); }
    void operator()(std::uint16_t v) const { out.Little(v); }
    void operator()(std::uint32_t v) const { out.Little(v); }
    void operator()(std::uint64_t v) const { out.Little(v); }
    // Present so that std::visit compiles for every alternative; Write handles strings before it
    // gets here.
    void operator()(const String&) const {}
};

}  // namespace

std::vector<std::byte> Write(const ClassRecord& record) {
    ByteWriter out;
    // Only a reservation to limit reallocation. String contents are not counted, and the buffer
    // grows past it when needed.
    std::size_t estimate = 64 + record.className.size() + record.libraryName.size();
    for (const Member& m : record.members) estimate += m.name.size() + 12;
    out.bytes.reserve(estimate);

    out.Record(RecordType::SerializedStreamHeader);
    out.Little<std::int32_t>(ROOT_OBJECT_ID);
    out.Little<std::int32_t>(-1);  // no header object
    out.Little<std::int32_t>(1);
    out.Little<std::int32_t>(0);

    out.Record(RecordType::BinaryLibrary);
    out.Little<std::int32_t>(LIBRARY_ID);
    out.LengthPrefixed(record.libraryName);

    out.Record(RecordType::ClassWithMembersAndTypes);
    out.Little<std::int32_t>(ROOT_OBJECT_ID);
    out.LengthPrefixed(record.className);
    out.Little<std::int32_t>(static_cast<std::int32_t>(record.members.size()));
    for (const Member& m : record.members) out.LengthPrefixed(m.name);
    for (const Member& m : record.members)
        out.Byte(static_cast<std::uint8_t>(IsString(m.value) ? BinaryType::String : BinaryType::Primitive));
    // Strings have no primitive code and add nothing here, so this run can be shorter than the
    // previous one: an Int32 and a String member give two bytes above but one here, 8.
    for (const Member& m : record.members)
        if (auto type = PrimitiveTypeOf(m.value)) out.Byte(static_cast<std::uint8_t>(*type));
    out.Little<std::int32_t>(LIBRARY_ID);

    std::int32_t nextStringId = FIRST_STRING_ID;
    for (const Member& m : record.members) {
        if (const String* text = std::get_if<String>(&m.value)) {
            // A null takes no id: "a", null, "b" get ids 3, none and 4. Equal strings are written
            // out again, each under its own id.
            if (!text->has_value()) {
                out.Record(RecordType::ObjectNull);
                continue;
            }
            out.Record(RecordType::BinaryObjectString);
            out.Little<std::int32_t>(nextStringId++);
            out.LengthPrefixed(**text);
        } else {
            std::visit(PrimitiveWriter{out}, m.value);
        }
    }
    out.Record(RecordType::MessageEnd);
    return std::move(out.bytes);
}

}  // namespace engine::nrbf
