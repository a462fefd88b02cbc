/*
 * Checks that class records written in the NRBF binary format have the exact bytes expected, come
 * back unchanged, and are refused with an offset and a reason when malformed. Write turns a
 * ClassRecord into bytes and Read turns bytes back into a record or an error. Round-trip tests
 * join the two, while the others compare one side with streams assembled by hand through the
 * chained calls of Stream. Offsets in the error tests are counted from the start of the stream, so
 * they depend on the exact length of what those helpers emit.
 */
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

using namespace engine::nrbf;

namespace {

// Builds record streams byte by byte, for inputs the writer would never produce.
struct Stream {
    std::string bytes;
    // Takes an int so that bytes above 127 can be written plainly, as 0xE8 is below. Like the
    // other helpers it returns the stream for chaining.
    Stream& U8(int v) { bytes += static_cast<char>(v); return *this; }
    // Copies the host's byte order, which is the little-endian order the format asks for on a
    // little-endian machine.
    Stream& I32(std::int32_t v) { char b[4]; std::memcpy(b, &v, 4); bytes.append(b, 4); return *this; }
    // The length is a single byte, which is right only up to 127. Longer strings need several
    // length bytes and are written by hand.
    Stream& Str(std::string_view s) { U8(static_cast<int>(s.size())); bytes += s; return *this; }
    // Always 17 bytes: the record type and four 32-bit numbers, namely root id, header id, major
    // version and minor version.
    Stream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Stream& Library(std::int32_t id = 2, std::string_view name = "Lib") { return U8(12).I32(id).Str(name); }
    // Class "C" with members a (Int32) and s, t (String), library 2.
    Stream& ClassAST() { return U8(5).I32(1).Str("C").I32(3).Str("a").Str("s").Str("t").U8(0).U8(1).U8(1).U8(8).I32(2); }
    // The record is 6 bytes plus the text: type, 4-byte id and length. Offsets in the malformed
    // cases rely on this.
    Stream& String(std::int32_t id, std::string_view s) { return U8(6).I32(id).Str(s); }
    Stream& Reference(std::int32_t id) { return U8(9).I32(id); }
    Stream& Null() { return U8(10); }
    Stream& End() { return U8(11); }
};

// One member for each kind of value the record can hold, used for the round trip and for the
// truncation test.
ClassRecord EveryKind() {
    ClassRecord r{"EveryKind", LibraryDisplayName("NivettaGame"), {}};
    // Several values sit at the edge of their type, where a wrong width or sign would show: the
    // lowest Int64, the highest UInt64, and a UInt32 too large for a signed one. An absent string
    // and an empty one are different values and must stay so.
    r.members = {
        {"flag", true},
        {"byte", std::uint8_t{200}},
        {"letter", Char{U'é'}},
        {"price", Decimal{"-12.50"}},
        {"ratio", 0.1},
        {"shortValue", std::int16_t{-300}},
        {"count", std::int32_t{-123456}},
        {"big", std::int64_t{std::numeric_limits<std::int64_t>::min()}},
        {"tiny", std::int8_t{-5}},
        {"single", 2.5f},
        {"span", TimeSpan{36'000'000'000}},
        {"when", DateTime{(1ull << 62) | 637'000'000'000'000'000ull}},
        {"u16", std::uint16_t{65535}},
        {"u32", std::uint32_t{4'000'000'000u}},
        {"u64", std::uint64_t{std::numeric_limits<std::uint64_t>::max()}},
        {"name", String{"Nivetta ✿ salon"}},
        {"absent", String{}},
        {"empty", String{""}},
        {"offFlag", false},
    };
    return r;
}

// Passes the length explicitly, since the bytes contain zeros that would otherwise end the text.
std::string AsText(const std::vector<std::byte>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(NrbfWriter, WritesTheExactLayoutOfASmallRecord) {
    ClassRecord r{"GameData", "Lib", {{"timesPlayed", std::int32_t{7}}, {"isRateUs", true},
                                      {"age", String{"5-8"}}, {"inHouseFileId", String{}}, {"id2", String{"x"}}}};
    // The class takes id 1 and the library id 2, so strings are numbered from 3. The null member
    // uses up no id, which is why "x" gets 4. Primitive codes follow the type codes only for the
    // two primitive members: 8 for the Int32, 1 for the Boolean.
    const std::string expected = Stream{}
        .Header().Library(2, "Lib")
        .U8(5).I32(1).Str("GameData").I32(5).Str("timesPlayed").Str("isRateUs").Str("age").Str("inHouseFileId").Str("id2")
        .U8(0).U8(0).U8(1).U8(1).U8(1).U8(8).U8(1).I32(2)
        .I32(7).U8(1).String(3, "5-8").Null().String(4, "x").End().bytes;
    EXPECT_EQ(AsText(Write(r)), expected);
}

TEST(NrbfWriter, LongStringsUseSevenBitGroupsAndLibraryNameHasDisplayForm) {
    EXPECT_EQ(LibraryDisplayName("NivettaGame"), "NivettaGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    ClassRecord r{"C", "L", {{"s", String{std::string(300, 'q')}}}};
    const std::string bytes = AsText(Write(r));
    // Each length byte carries 7 bits, lowest first, with the top bit set while more follow. 300
    // is 2 × 128 + 44, so the bytes are 44 + 128 = 0xAC and then 2.
    const std::string lengthThenText = std::string("\xAC\x02", 2) + std::string(300, 'q');
    EXPECT_NE(bytes.find(lengthThenText), std::string::npos);
}

TEST(NrbfRoundTrip, EveryMemberKindComesBackUnchanged) {
    const ClassRecord original = EveryKind();
    const auto bytes = Write(original);
    ReadResult read = Read(bytes);
    ASSERT_TRUE(read) << read.error.ToString();
    EXPECT_EQ(*read.record, original);
    // The reader has to consume the whole output, message end included, with nothing left over.
    EXPECT_EQ(read.endOffset, bytes.size());
}

TEST(NrbfRoundTrip, InvalidUtf8IsWrittenAsReplacementCharacters) {
    // The literal is split because b is a hexadecimal digit: joined up, it would become part of
    // the \xFF escape.
    ClassRecord r{"C", "L", {{"s", String{std::string("a\xFF" "b")}}}};
    ReadResult read = Read(Write(r));
    ASSERT_TRUE(read) << read.error.ToString();
    // The single bad byte grows to the three bytes of U+FFFD. The reader refuses ill-formed UTF-8,
    // so without the replacement the writer could produce streams that can't be read back.
    EXPECT_EQ(std::get<String>(read.record->members[0].value), String{"a\xEF\xBF\xBD" "b"});
}

TEST(NrbfReader, ResolvesReferencesBackwardAndForward) {
    // s is a string, t refers back to it; then a record where t is defined after the class values.
    const std::string backward = Stream{}.Header().Library().ClassAST().I32(4).String(3, "hi").Reference(3).End().bytes;
    ReadResult a = Read(backward);
    ASSERT_TRUE(a) << a.error.ToString();
    EXPECT_EQ(std::get<String>(a.record->members[2].value), String{"hi"});

    // Object 9 is defined only after the class's values, so the reader can't settle the reference
    // when it meets it and has to fill the member in later.
    const std::string forward = Stream{}.Header().Library().ClassAST().I32(4).Null().Reference(9).String(9, "later").End().bytes;
    ReadResult b = Read(forward);
    ASSERT_TRUE(b) << b.error.ToString();
    EXPECT_EQ(std::get<String>(b.record->members[1].value), String{});
    EXPECT_EQ(std::get<String>(b.record->members[2].value), String{"later"});
}

TEST(NrbfReader, AcceptsLibraryRecordsBeforeObjectsAndIgnoresBytesAfterTheEnd) {
    // Library records appear twice before the class and once between two member values. The class
    // names library 2, so "Lib" must be found by its id and not by its position.
    const std::string stream = Stream{}.Header().Library(7, "Other").Library()
        .ClassAST().I32(1).Library(8, "Third").String(3, "x").Null().End().bytes;
    // The trailing bytes begin with 5, the type of a class record, so a reader that went on past
    // the message end would try to parse another object.
    const std::string withTrailing = stream + std::string("\x05garbage left by a longer record", 31);
    ReadResult read = Read(withTrailing);
    ASSERT_TRUE(read) << read.error.ToString();
    EXPECT_EQ(read.endOffset, stream.size());
    EXPECT_EQ(read.record->libraryName, "Lib");
    EXPECT_EQ(read.record->members[0].value, Value{std::int32_t{1}});
}

// The last byte of the full stream is the message end record, so even a cut of one byte has to be
// refused.
TEST(NrbfReader, RejectsTruncationAtEveryOffset) {
    const auto bytes = Write(EveryKind());
    const std::string whole = AsText(bytes);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        ReadResult read = Read(std::string_view(whole).substr(0, length));
        ASSERT_FALSE(read) << "accepted a stream cut at " << length;
        // An error may point at the cut itself but not beyond it.
        EXPECT_LE(read.error.offset, length);
        EXPECT_FALSE(read.error.message.empty());
    }
}

TEST(NrbfReader, RejectsMalformedStreamsWithOffsetAndReason) {
    // Offset of the class record's type byte: 17 for the header, then type, id and the
    // length-prefixed name of the library, 26 in all.
    const std::size_t classAt = 17 + 1 + 4 + 4;  // header, then "Lib" library
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t offset;
        const char* reason;
    };
    // Offsets point at the field at fault, not at the record's start. For "boolean 2", the class
    // record's fields take 1+4+2+4+2+1+1+4 = 19 bytes, so the bad value is at classAt + 19. A
    // reused string id is reported at the id, one byte past the type, while a bad reference is
    // reported at its type byte. The oversized length is reported at its fifth byte, where the
    // value passes 31 bits.
    const Case cases[] = {
        {"empty", "", 0, "serialization header needs 1 bytes"},
        {"not a header", Stream{}.U8(12).bytes, 0, "expected the serialization header"},
        {"major version 2", Stream{}.U8(0).I32(1).I32(-1).I32(2).I32(0).bytes, 9, "major version is 2"},
        {"array instead of class", Stream{}.Header().Library().U8(7).bytes, classAt, "found record type 7 (BinaryArray)"},
        {"root id mismatch", Stream{}.Header(5).Library().ClassAST().bytes, classAt + 1, "not the root id 5"},
        {"class name beyond the end", Stream{}.Header().Library().U8(5).I32(1).U8(100).Str("C").bytes, classAt + 5,
         "class name is 100 bytes long but only 2 bytes follow"},
        {"length overflows 31 bits", Stream{}.Header().Library().U8(5).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).bytes,
         classAt + 9, "exceeds 2147483647"},
        {"member count beyond the data", Stream{}.Header().Library().U8(5).I32(1).Str("C").I32(1'000'000'000).bytes, classAt + 7,
         "member count 1000000000 does not fit"},
        {"negative member count", Stream{}.Header().Library().U8(5).I32(1).Str("C").I32(-1).U8(0).U8(0).bytes, classAt + 7,
         "member count -1"},
        {"object member", Stream{}.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("o").U8(2).I32(2).bytes, classAt + 13,
         "type 2 (Object)"},
        {"primitive code String", Stream{}.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("o").U8(0).U8(18).I32(2).bytes,
         classAt + 14, "primitive type code 18"},
        {"unknown library", Stream{}.Header().Library().U8(5).I32(1).Str("C").I32(0).I32(9).End().bytes, classAt + 11,
         "refers to library 9"},
        {"boolean 2", Stream{}.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("b").U8(0).U8(1).I32(2).U8(2).End().bytes,
         classAt + 19, "is 2, not 0 or 1"},
        {"string member holds a primitive record", Stream{}.Header().Library().ClassAST().I32(0).U8(8).bytes, classAt + 29,
         "expects a string, null or reference record, found record type 8"},
        {"null multiple for a member", Stream{}.Header().Library().ClassAST().I32(0).U8(13).U8(2).End().bytes, classAt + 29,
         "record type 13 (ObjectNullMultiple256)"},
        {"string id reused", Stream{}.Header().Library().ClassAST().I32(0).String(3, "a").String(3, "b").End().bytes,
         classAt + 37, "string object id 3 is defined twice"},
        {"string takes the class id", Stream{}.Header().Library().ClassAST().I32(0).String(1, "a").bytes, classAt + 30,
         "already taken by the class object"},
        {"reference to the class", Stream{}.Header().Library().ClassAST().I32(0).Reference(1).bytes, classAt + 29,
         "refers to object 1, the class object"},
        {"reference never defined", Stream{}.Header().Library().ClassAST().I32(0).Null().Reference(40).End().bytes, classAt + 30,
         "refers to object 40, which the stream never defines"},
        {"ill-formed UTF-8", Stream{}.Header().Library().ClassAST().I32(0).U8(6).I32(3).Str("ok\xC3").bytes, classAt + 37,
         "string value is not valid UTF-8"},
        {"no message end", Stream{}.Header().Library().ClassAST().I32(0).Null().Null().bytes, classAt + 31,
         "ends before the message end"},
        {"another object instead of the end", Stream{}.Header().Library().ClassAST().I32(0).Null().Null().String(5, "x").bytes,
         classAt + 31, "expected the message end record, found record type 6"},
    };
    for (const Case& c : cases) {
        ReadResult read = Read(c.bytes);
        // Stops at a stream that was accepted, since there would be no error to compare.
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error.offset, c.offset) << c.what << ": " << read.error.ToString();
        EXPECT_NE(read.error.message.find(c.reason), std::string::npos) << c.what << ": " << read.error.ToString();
    }
}

// References let a short stream ask for far more memory than its own size, so the limit counts the
// strings as they are expanded into the members.
TEST(NrbfReader, CapsWhatRepeatedReferencesCanAllocate) {
    Stream s;
    s.Header().Library().U8(5).I32(1).Str("C").I32(40);
    for (int i = 0; i < 40; ++i) {
        std::string name = std::to_string(i);
        name.insert(name.begin(), 'm');
        s.Str(name);
    }
    // String members carry no further type information, so the library id comes straight after the
    // 40 codes.
    for (int i = 0; i < 40; ++i) s.U8(1);
    // 1000 is 7 × 128 + 104, so the length bytes are 104 + 128 = 0xE8 and then 7.
    s.I32(2).U8(6).I32(3).U8(0xE8).U8(0x07).bytes += std::string(1000, 'z');  // 1000-byte string
    // Starts at 1 because the first member holds the string itself. The 40 members expand to 40 ×
    // 1000 = 40,000 bytes, which the first limit below just admits and the second doesn't.
    for (int i = 1; i < 40; ++i) s.Reference(3);
    s.End();
    EXPECT_TRUE(Read(s.bytes, ReadLimits{40'000}));
    ReadResult capped = Read(s.bytes, ReadLimits{20'000});
    ASSERT_FALSE(capped);
    EXPECT_NE(capped.error.message.find("exceed 20000 bytes"), std::string::npos) << capped.error.ToString();
}
