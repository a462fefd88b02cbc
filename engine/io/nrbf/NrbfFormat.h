/*
 * Names the numeric codes of the .NET binary serialization format, as enums for comparing and as
 * text for messages. The name functions take the raw byte, because a code read from a stream may
 * match no enumerator.
 */
#pragma once
// Record and type codes shared by the reader and the writer.
#include <cstdint>
#include <string_view>

namespace engine::nrbf {

// Each number is the byte that opens a record, so none may be changed. The underlying type is
// fixed, so casting an unlisted byte such as 18 is defined and reaches a switch's default.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// The parser in NrbfReader.cpp refuses codes above String, so it depends on this order.
enum class BinaryType : std::uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5,
    StringArray = 6, PrimitiveArray = 7,
};

// Kept in step with RecordType by hand: 9 gives "MemberReference", 18 gives "unknown".
constexpr std::string_view RecordTypeName(std::uint8_t code) {
    switch (code) {
    case 0: return "SerializedStreamHeader";
    case 1: return "ClassWithId";
    case 2: return "SystemClassWithMembers";
    case 3: return "ClassWithMembers";
    case 4: return "SystemClassWithMembersAndTypes";
    case 5: return "ClassWithMembersAndTypes";
    case 6: return "BinaryObjectString";
    case 7: return "BinaryArray";
    case 8: return "MemberPrimitiveTyped";
    case 9: return "MemberReference";
    case 10: return "ObjectNull";
    case 11: return "MessageEnd";
    case 12: return "BinaryLibrary";
    case 13: return "ObjectNullMultiple256";
    case 14: return "ObjectNullMultiple";
    case 15: return "ArraySinglePrimitive";
    case 16: return "ArraySingleObject";
    case 17: return "ArraySingleString";
    case 21: return "MethodCall";
    case 22: return "MethodReturn";
    default: return "unknown";
    }
}

constexpr std::string_view BinaryTypeName(std::uint8_t code) {
    switch (code) {
    case 0: return "Primitive";
    case 1: return "String";
    case 2: return "Object";
    case 3: return "SystemClass";
    case 4: return "Class";
    case 5: return "ObjectArray";
    case 6: return "StringArray";
    case 7: return "PrimitiveArray";
    default: return "unknown";
    }
}

// String ids counted upward from 3 cannot meet the ids of the class object or the library.
constexpr std::int32_t ROOT_OBJECT_ID = 1;
constexpr std::int32_t LIBRARY_ID = 2;
constexpr std::int32_t FIRST_STRING_ID = 3;

}  // namespace engine::nrbf
