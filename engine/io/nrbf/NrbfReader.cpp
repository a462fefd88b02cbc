/*
 * Decodes one class object with primitive and string members in a single forward pass over a byte
 * buffer. Run reads the header, the libraries and the class description, then takes the values in
 * member order through Primitive and StringMember. A string referred to before its definition
 * waits in a pending list and is filled in after the message end record. The first failure is kept
 * with its byte offset and passed up as false, so a result carries a record only when the whole
 * message was read.
 */
#include "engine/io/nrbf/NrbfReader.h"

#include "engine/io/nrbf/NrbfFormat.h"
#include "engine/io/nrbf/Utf8.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {
namespace {

// What is being read, formatted only when an error is reported: plain text or a callable giving it.
template <typename What>
std::string Describe(const What& what) {
    if constexpr (std::is_invocable_v<const What&>) return what();
    else return std::string(what);
}

// Guards the cast to PrimitiveType in Run: 0, 4 and everything above 16 are refused.
bool IsMemberPrimitive(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

// Every Read* either advances past a complete item or records the first error and returns false.
class Parser {
public:
    // Both arguments are only referred to, so they must outlive the parser. Nothing resets the
    // position or the tables, so one parser serves one Run.
    Parser(std::string_view data, const ReadLimits& limits) : data(data), limits(limits) {}

    ReadResult Run();

private:
    // A string member whose target is not defined yet: its index in the record, the id it waits
    // for, and where the reference stood, for the error message.
    struct PendingReference {
        std::size_t member;
        std::int32_t id;
        std::size_t offset;
    };

    std::string_view data;
    const ReadLimits& limits;
    std::size_t pos = 0;
    ReadError error;
    bool failed = false;

    // Library ids and string ids are kept apart, so the same number may appear in both without a
    // clash.
    std::unordered_map<std::int32_t, std::string> libraries;
    std::unordered_map<std::int32_t, std::string> stringObjects;
    std::int32_t classObjectId = 0;
    bool haveClass = false;
    // Counts what the members receive, not what the stream holds: a string of 1000 bytes used by
    // three members counts as 3000. Otherwise many short references to one long string could fill
    // far more memory than the input suggests.
    std::size_t totalStringBytes = 0;

    // Keeps only the first error, which is closest to the cause, and returns false so that callers
    // can write "return Fail(...)".
    bool Fail(std::size_t offset, std::string message) {
        if (!failed) {
            failed = true;
            error = {offset, std::move(message)};
        }
        return false;
    }
    // Relies on pos never passing the end of the data; the unsigned difference would wrap to a
    // huge number and the length checks would let everything through.
    std::size_t Remaining() const { return data.size() - pos; }

    template <typename What>
    bool Need(std::size_t count, const What& what) {
        if (Remaining() >= count) return true;
        return Fail(pos, fmt::format("{} needs {} bytes but the data ends after {}", Describe(what), count, Remaining()));
    }

    template <typename T, typename What>
    bool Little(T& out, const What& what) {
        // The bytes are copied just as they stand, which is right only on a little-endian machine.
        // memcpy also allows a value to start at an odd address, where reading through a cast
        // pointer would be undefined.
        static_assert(std::endian::native == std::endian::little, "the format is little-endian");
        if (!Need(sizeof(T), what)) return false;
        std::memcpy(&out, data.data() + pos, sizeof(T));
        pos += sizeof(T);
        return true;
    }

    template <typename What>
    bool Byte(std::uint8_t& out, const What& what) { return Little(out, what); }

    // The length comes in groups of 7 bits, lowest first, and a set high bit means another byte
    // follows: AC 02 gives 44 + (2 << 7) = 300. On failure out keeps its old text.
    template <typename What>
    bool LengthPrefixed(std::string& out, const What& what) {
        const std::size_t start = pos;
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            std::uint8_t b = 0;
            if (!Byte(b, [&] { return "length of " + Describe(what); })) return false;
            // The fifth byte supplies bits 28 to 30, so only its low three bits may be set. The
            // mask also covers the continuation bit, which ends the loop after five bytes at most:
            // FF FF FF FF 07 is the largest length, 2147483647.
            if (group == 4 && (b & 0xF8) != 0)
                return Fail(pos - 1, fmt::format("length of {} exceeds 2147483647", Describe(what)));
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * group);
            if (!(b & 0x80)) break;
        }
        // Checked before anything is allocated, so a damaged length cannot ask for up to 2 GB.
        if (length > Remaining())
            return Fail(start, fmt::format("{} is {} bytes long but only {} bytes follow", Describe(what), length, Remaining()));
        std::string_view text = data.substr(pos, length);
        // pos still stands at the start of the text here, so adding the index gives the offset of
        // the bad byte itself.
        if (auto bad = FirstInvalidUtf8(text))
            return Fail(pos + *bad, fmt::format("{} is not valid UTF-8", Describe(what)));
        out.assign(text);
        pos += length;
        return true;
    }

    // Only checks the id; StringRecord enters it in the table once the text has been read too.
    // Negative ids are accepted, 0 is not.
    bool ObjectId(std::int32_t& id, std::string_view what) {
        const std::size_t at = pos;
        if (!Little(id, what)) return false;
        if (id == 0) return Fail(at, fmt::format("{} is 0", what));
        if (id == classObjectId && haveClass) return Fail(at, fmt::format("{} {} is already taken by the class object", what, id));
        if (stringObjects.count(id)) return Fail(at, fmt::format("{} {} is defined twice", what, id));
        return true;
    }

    bool Library() {
        const std::size_t at = pos;
        std::int32_t id = 0;
        std::string name;
        if (!Little(id, "library id") || !LengthPrefixed(name, "library name")) return false;
        if (id == 0) return Fail(at, "library id is 0");
        // emplace leaves an existing entry alone and reports false, which is how a repeated id is
        // noticed.
        if (!libraries.emplace(id, std::move(name)).second)
            return Fail(at, fmt::format("library id {} is defined twice", id));
        return true;
    }

    // The table keeps its own copy of the text, so later references find it even after the caller
    // has moved the other one away. The size is not counted here; that is left to the callers,
    // since a string no member uses costs the members nothing.
    bool StringRecord(std::int32_t& id, std::string& text) {
        if (!ObjectId(id, "string object id") || !LengthPrefixed(text, "string value")) return false;
        stringObjects.emplace(id, text);
        return true;
    }

    bool Count(std::size_t bytes, std::size_t at) {
        totalStringBytes += bytes;
        if (totalStringBytes > limits.maxTotalStringBytes)
            return Fail(at, fmt::format("strings of the record exceed {} bytes in total", limits.maxTotalStringBytes));
        return true;
    }

    bool Primitive(PrimitiveType type, Value& out, std::string_view member);
    bool StringMember(std::size_t index, String& out, std::string_view member, std::vector<PendingReference>& pending);
};

// Primitive values carry no tag of their own, so the type must come from the class description.
// Each case reads exactly the bytes of that type.
bool Parser::Primitive(PrimitiveType type, Value& out, std::string_view member) {
    const auto what = [&] { return fmt::format("value of member '{}' ({})", member, PrimitiveTypeName(type)); };
    const std::size_t at = pos;
    switch (type) {
    case PrimitiveType::Boolean: {
        std::uint8_t b = 0;
        if (!Byte(b, what)) return false;
        // Other bytes are refused rather than taken as true, since they suggest that reading has
        // slipped out of step.
        if (b > 1) return Fail(at, fmt::format("{} is {}, not 0 or 1", what(), b));
        out = b == 1;
        return true;
    }
    // The type of v decides both how many bytes are taken and which type is assigned to out, so it
    // must match the case label.
    case PrimitiveType::Byte: { std::uint8_t v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::SByte: { std::int8_t v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::Int16: { std::int16_t v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::UInt16: { std::uint16_t v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::Int32: { std::int32_t v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::UInt32: { std::uint32_t v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::Int64: { std::int64_t v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::UInt64: { std::uint64_t v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::Single: { float v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::Double: { double v = 0; if (!Little(v, what)) return false; out = v; return true; }
    case PrimitiveType::TimeSpan: { TimeSpan v; if (!Little(v.ticks, what)) return false; out = v; return true; }
    case PrimitiveType::DateTime: { DateTime v; if (!Little(v.bits, what)) return false; out = v; return true; }
    case PrimitiveType::Char: {
        if (!Need(1, what)) return false;
        char32_t c = 0;
        // A character has no length in front; its UTF-8 sequence tells how long it is, so é takes
        // the two bytes C3 A9. substr stops at the end of the data, so fewer than four bytes may
        // be looked at.
        const std::size_t length = Utf8SequenceLength(data.substr(pos, 4), &c);
        if (length == 0) return Fail(at, fmt::format("{} is not a valid UTF-8 character", what()));
        // Four-byte sequences stand for code points from U+10000 up, which need two UTF-16 units
        // and so cannot be one 16-bit character.
        if (length == 4) return Fail(at, fmt::format("{} lies outside the 16-bit character range", what()));
        pos += length;
        out = Char{c};
        return true;
    }
    // Decimals travel as text and stay text, so no digits are lost to binary rounding.
    case PrimitiveType::Decimal: {
        Decimal v;
        if (!LengthPrefixed(v.text, what)) return false;
        if (!IsDecimalText(v.text)) return Fail(at, fmt::format("{} \"{}\" is not a decimal number", what(), v.text));
        out = std::move(v);
        return true;
    }
    }
    // Every case above returns, so this is reached only for a type without a case.
    return Fail(at, fmt::format("{} has an unknown primitive type", what()));
}

// Loops because library records may stand before the string. True does not mean the text is known:
// for a reference to a later string, out stays null and an entry goes into pending, which Run
// resolves at the end.
bool Parser::StringMember(std::size_t index, String& out, std::string_view member,
                          std::vector<PendingReference>& pending) {
    for (;;) {
        const std::size_t at = pos;
        std::uint8_t type = 0;
        if (!Byte(type, [&] { return fmt::format("record of member '{}'", member); })) return false;
        switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
            if (!Library()) return false;
            continue;  // a library record may precede any object
        case RecordType::BinaryObjectString: {
            std::int32_t id = 0;
            std::string text;
            if (!StringRecord(id, text) || !Count(text.size(), at)) return false;
            out = std::move(text);
            return true;
        }
        case RecordType::MemberReference: {
            std::int32_t id = 0;
            if (!Little(id, [&] { return fmt::format("reference id of member '{}'", member); })) return false;
            if (auto found = stringObjects.find(id); found != stringObjects.end()) {
                // Each reference gets its own copy, so it is counted again although the text is
                // stored once.
                if (!Count(found->second.size(), at)) return false;
                out = found->second;
            } else if (id == classObjectId) {
                // This can never be resolved later, because ObjectId refuses a string with the
                // class object's id. Failing now names the real cause.
                return Fail(at, fmt::format("member '{}' refers to object {}, the class object, not a string", member, id));
            } else {
                // The length is not known yet, so Run counts it when it fills in the member.
                pending.push_back({index, id, at});
            }
            return true;
        }
        case RecordType::ObjectNull:
            out = std::nullopt;
            return true;
        default:
            return Fail(at, fmt::format("member '{}' (String) expects a string, null or reference record, found record type {} ({})",
                                        member, type, RecordTypeName(type)));
        }
    }
}

ReadResult Parser::Run() {
    ReadResult result;
    const auto failure = [&] {
        result.error = error;
        return result;
    };

    std::uint8_t type = 0;
    if (!Byte(type, "serialization header")) return failure();
    if (type != 0) {
        Fail(0, fmt::format("expected the serialization header (record type 0), found record type {} ({})", type, RecordTypeName(type)));
        return failure();
    }
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!Little(rootId, "root id") || !Little(headerId, "header id") || !Little(major, "major version")) return failure();
    if (major != 1) {
        // pos is already past the field, so 4 is taken off to point at its start: the major
        // version lies at offset 9, after one type byte and two ids, and pos is 13 here.
        Fail(pos - 4, fmt::format("major version is {}, expected 1", major));
        return failure();
    }
    if (!Little(minor, "minor version")) return failure();
    if (minor != 0) {
        Fail(pos - 4, fmt::format("minor version is {}, expected 0", minor));
        return failure();
    }

    // Libraries, then the class record.
    for (;;) {
        const std::size_t at = pos;
        if (!Byte(type, "record type")) return failure();
        if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            if (!Library()) return failure();
            continue;
        }
        if (type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) break;
        Fail(at, fmt::format("expected a library or class-with-members-and-types record, found record type {} ({})", type, RecordTypeName(type)));
        return failure();
    }

    ClassRecord record;
    const std::size_t classAt = pos;
    if (!Little(classObjectId, "class object id")) return failure();
    // The header names the root object, and this reader accepts a single class object, so the two
    // ids must agree.
    if (classObjectId != rootId) {
        Fail(classAt, fmt::format("class object id {} is not the root id {} of the header", classObjectId, rootId));
        return failure();
    }
    // From here on ObjectId refuses this id for strings.
    haveClass = true;
    if (!LengthPrefixed(record.className, "class name")) return failure();
    const std::size_t countAt = pos;
    std::int32_t memberCount = 0;
    if (!Little(memberCount, "member count")) return failure();
    // Every member needs at least a name length and a type byte, which bounds the count.
    if (memberCount < 0 || static_cast<std::size_t>(memberCount) > Remaining() / 2) {
        Fail(countAt, fmt::format("member count {} does not fit in the {} bytes that follow", memberCount, Remaining()));
        return failure();
    }
    // The check above ties this allocation to the size of the data: with 20 bytes left, at most 10
    // members pass.
    record.members.resize(static_cast<std::size_t>(memberCount));
    for (std::size_t i = 0; i < record.members.size(); ++i)
        if (!LengthPrefixed(record.members[i].name, [&] { return fmt::format("name of member {}", i); })) return failure();

    // The description is stored in columns: all names, then all type bytes, then one more code for
    // each primitive member. Members of types primitive, string, primitive thus give the bytes 0,
    // 1, 0 followed by two codes, not three. The vectors here run parallel to record.members.
    std::vector<std::uint8_t> binaryTypes(record.members.size());
    for (std::size_t i = 0; i < binaryTypes.size(); ++i) {
        const std::size_t at = pos;
        if (!Byte(binaryTypes[i], [&] { return fmt::format("type of member '{}'", record.members[i].name); })) return failure();
        if (binaryTypes[i] > static_cast<std::uint8_t>(BinaryType::String)) {
            Fail(at, fmt::format("member '{}' has type {} ({}); only Primitive and String members are supported",
                                 record.members[i].name, binaryTypes[i], BinaryTypeName(binaryTypes[i])));
            return failure();
        }
    }
    // Boolean is only a filler for string members, whose entries are not used when the values are
    // read.
    std::vector<PrimitiveType> primitiveTypes(record.members.size(), PrimitiveType::Boolean);
    for (std::size_t i = 0; i < binaryTypes.size(); ++i) {
        if (binaryTypes[i] != static_cast<std::uint8_t>(BinaryType::Primitive)) continue;
        const std::size_t at = pos;
        std::uint8_t code = 0;
        if (!Byte(code, [&] { return fmt::format("primitive type of member '{}'", record.members[i].name); })) return failure();
        if (!IsMemberPrimitive(code)) {
            Fail(at, fmt::format("member '{}' has primitive type code {}, which is not a member type", record.members[i].name, code));
            return failure();
        }
        primitiveTypes[i] = static_cast<PrimitiveType>(code);
    }
    const std::size_t libraryAt = pos;
    std::int32_t libraryId = 0;
    if (!Little(libraryId, "library id of the class")) return failure();
    auto library = libraries.find(libraryId);
    if (library == libraries.end()) {
        Fail(libraryAt, fmt::format("class refers to library {}, which no earlier record defines", libraryId));
        return failure();
    }
    record.libraryName = library->second;

    std::vector<PendingReference> pending;
    // Values follow in the order of the names with no separators, so one value read at the wrong
    // width would shift all that come after it.
    for (std::size_t i = 0; i < record.members.size(); ++i) {
        Member& member = record.members[i];
        if (binaryTypes[i] == static_cast<std::uint8_t>(BinaryType::Primitive)) {
            if (!Primitive(primitiveTypes[i], member.value, member.name)) return failure();
        } else {
            String text;
            if (!StringMember(i, text, member.name, pending)) return failure();
            member.value = std::move(text);
        }
    }

    // Strings referenced ahead of their definition come after the class values, before the end.
    for (;;) {
        const std::size_t at = pos;
        if (Remaining() == 0) {
            Fail(pos, "the data ends before the message end record");
            return failure();
        }
        // The result can be ignored, since the check above has made sure that one byte is left.
        Byte(type, "record type");
        if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
        if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            if (!Library()) return failure();
            continue;
        }
        // Allowed only if some member was left waiting. The list does not shrink as strings
        // arrive, so further string records are accepted as well, even ones no member refers to.
        // StringRecord stores the text; the local copy is dropped.
        if (type == static_cast<std::uint8_t>(RecordType::BinaryObjectString) && !pending.empty()) {
            std::int32_t id = 0;
            std::string text;
            if (!StringRecord(id, text)) return failure();
            continue;
        }
        Fail(at, fmt::format("expected the message end record, found record type {} ({})", type, RecordTypeName(type)));
        return failure();
    }
    // Done after the end record so that the strings may come in any order and several members may
    // share one. Errors point back to the reference, not to the end of the data.
    for (const PendingReference& reference : pending) {
        auto found = stringObjects.find(reference.id);
        if (found == stringObjects.end()) {
            Fail(reference.offset, fmt::format("member '{}' refers to object {}, which the stream never defines",
                                               record.members[reference.member].name, reference.id));
            return failure();
        }
        if (!Count(found->second.size(), reference.offset)) return failure();
        record.members[reference.member].value = found->second;
    }
    // Points just past the message end record. Bytes after it are not looked at, so a caller can
    // tell from this whether any follow.
    result.endOffset = pos;
    result.record = std::move(record);
    return result;
}

}  // namespace

ReadResult Read(std::string_view data, const ReadLimits& limits) { return Parser(data, limits).Run(); }

// Views the same bytes as characters without copying them, which the language allows for char.
ReadResult Read(std::span<const std::byte> data, const ReadLimits& limits) {
    return Read(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), limits);
}

}  // namespace engine::nrbf
