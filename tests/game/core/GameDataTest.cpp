/*
 * Guards the table of saved members and the JSON form built on it. GameDataMembers fixes the
 * order, name and type of 179 members, and the saved file follows that order, so a shifted entry
 * would change the file layout. Distinct walks the same table to fill a record, which ToJson and
 * GameDataFromJson then carry to text and back. When GameDataFromJson refuses its input it returns
 * no record and explains the reason in the error string passed to it.
 */
#include "game/core/GameData.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// A record with every member away from its default: integers by position, alternating bools,
// strings with non-ASCII text, one string left null.
GameData Distinct() {
    GameData d;
    int i = 0;
    for (const GameDataMember& m : GameDataMembers()) {
        // The position counts from 1, so timesPlayed gets 993 and totalCoin, the eleventh, gets
        // 10993. Values that depend on the position make two integers swapped in conversion show
        // up as a difference.
        ++i;
        std::visit(
            [&](auto field) {
                using T = std::decay_t<decltype(d.*field)>;
                if constexpr (std::is_same_v<T, bool>) d.*field = i % 2 == 1;
                else if constexpr (std::is_same_v<T, std::int32_t>) d.*field = i * 1000 - 7;
                else if (m.name != "inHouseAdURL") d.*field = std::string(m.name) + " ✿ é";
            },
            m.field);
    }
    return d;
}

}  // namespace

TEST(GameDataTest, MembersInFileOrderWithTheirTypes) {
    const auto& members = GameDataMembers();
    // The size has to be asserted before the table is used, because the cases below index up to
    // 178.
    ASSERT_EQ(members.size(), 179u);
    struct Case { size_t index; const char* name; GameDataType type; };
    // The numbered unlock members are checked at both ends of each run. From tatto5Unlock at 30 to
    // tatto26Unlock at 51 there are 21 steps in both the names and the indexes, so a member
    // missing or added in between would move the far end.
    for (auto [index, name, type] : {Case{0, "timesPlayed", GameDataType::Int32}, {1, "isRateUs", GameDataType::Boolean},
                                     {9, "age", GameDataType::String}, {10, "totalCoin", GameDataType::Int32},
                                     {11, "barbieCharacterPack", GameDataType::Boolean}, {19, "hijabiCharacterPack", GameDataType::Boolean},
                                     {20, "inHouseAdNumber", GameDataType::Int32}, {21, "inHouseFileId", GameDataType::String},
                                     {24, "dailyBonusTime", GameDataType::String}, {25, "dailyBonusNumber", GameDataType::Int32},
                                     {29, "isStencilDownloadComplete", GameDataType::Boolean}, {30, "tatto5Unlock", GameDataType::Boolean},
                                     {51, "tatto26Unlock", GameDataType::Boolean}, {52, "ring4Unlock", GameDataType::Boolean},
                                     {85, "ring37Unlock", GameDataType::Boolean}, {86, "dimond4Unlock", GameDataType::Boolean},
                                     {104, "dimond22Unlock", GameDataType::Boolean}, {105, "nailpaper4Unlock", GameDataType::Boolean},
                                     {119, "nailpaper18Unlock", GameDataType::Boolean}, {120, "pattern4Unlock", GameDataType::Boolean},
                                     {158, "pattern42Unlock", GameDataType::Boolean}, {159, "hand0MatchComplete", GameDataType::Boolean},
                                     {178, "hand19MatchComplete", GameDataType::Boolean}}) {
        EXPECT_EQ(members[index].name, name) << "#" << index + 1;
        EXPECT_EQ(members[index].type, type) << name;
    }
    // With 4 strings and 6 integers counted, the remaining 169 of the 179 members are booleans.
    int strings = 0, ints = 0;
    for (const auto& m : members) {
        strings += m.type == GameDataType::String;
        ints += m.type == GameDataType::Int32;
    }
    EXPECT_EQ(strings, 4);
    EXPECT_EQ(ints, 6);
}

TEST(GameDataTest, JsonRoundTripKeepsEveryMemberAndNulls) {
    const GameData d = Distinct();
    const auto json = ToJson(d);
    EXPECT_EQ(json.size(), 179u);
    // The keys keep the order of the file. Sorted by name, "age" would come before "timesPlayed".
    EXPECT_EQ(json.begin().key(), "timesPlayed");
    // A null string is written as an explicit null and not left out, which is also why the object
    // has the full 179 keys.
    EXPECT_TRUE(json["inHouseAdURL"].is_null());
    std::string error;
    // Going through dump and parse takes the record through real text, so the non-ASCII strings
    // have to survive encoding too.
    const auto back = GameDataFromJson(engine::Json::parse(json.dump()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, d);
}

TEST(GameDataTest, JsonWithBadKeysOrTypesIsRefusedWithTheKeyNamed) {
    struct Case { const char* json; const char* fragment; };
    // The refused numbers lie just outside the 32-bit range, at 2147483648 and -2147483649, or are
    // fractions. 18446744073709551615 is the largest unsigned 64-bit value, and narrowed without a
    // check it would turn into -1.
    for (auto [json, fragment] : {Case{R"([1,2])", "JSON object"},
                                  {R"({"totalCoins": 5})", "'totalCoins' is not a member"},
                                  {R"({"totalCoin": "5"})", "'totalCoin' must be a whole number"},
                                  {R"({"totalCoin": 2147483648})", "'totalCoin' must be a whole number"},
                                  {R"({"totalCoin": -2147483649})", "'totalCoin'"},
                                  {R"({"totalCoin": 18446744073709551615})", "'totalCoin'"},
                                  {R"({"totalCoin": 1.5})", "'totalCoin'"},
                                  {R"({"isSoundOn": 1})", "'isSoundOn' must be true or false"},
                                  {R"({"age": 12})", "'age' must be text or null"}}) {
        // A new string for each case keeps the message of an earlier refusal from satisfying the
        // search below.
        std::string error;
        EXPECT_FALSE(GameDataFromJson(engine::Json::parse(json), error)) << json;
        EXPECT_NE(error.find(fragment), std::string::npos) << json << " -> " << error;
    }
    std::string error;
    // Three keys are enough, as a member may be missing. The smallest 32-bit integer is still
    // accepted, and null is a valid value for a text member.
    auto partial = GameDataFromJson(engine::Json::parse(R"({"totalCoin": -2147483648, "age": null, "isMute": true})"), error);
    ASSERT_TRUE(partial) << error;
    EXPECT_EQ(partial->totalCoin, -2147483648);
    EXPECT_TRUE(partial->isMute);
    EXPECT_FALSE(partial->age);
}
