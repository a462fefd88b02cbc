#pragma once
// The saved game: everything the game remembers between runs, as one flat record. The member
// order below is the order in the file and must never change; new members go at the end only
// together with a reader that accepts files without them.
#include "engine/io/Json.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// X(name) for every member in file order: INT (Int32), BOOL (Boolean), STR (String, may be null).
#define GAMEDATA_MEMBERS(INT, BOOL, STR) \
    INT(timesPlayed) \
    BOOL(isRateUs) \
    INT(language) \
    INT(balloonSize) \
    BOOL(isChildLockOff) \
    BOOL(isMusicOn) \
    BOOL(isSoundOn) \
    BOOL(isMute) \
    BOOL(isRateUsNever) \
    STR(age) \
    INT(totalCoin) \
    BOOL(barbieCharacterPack) \
    BOOL(arielCharacterPack) \
    BOOL(rainbowCharacterPack) \
    BOOL(hawaiiCharacterPack) \
    BOOL(frozenCharacterPack) \
    BOOL(jungleCharacterPack) \
    BOOL(punkCharacterPack) \
    BOOL(chubbyCharacterPack) \
    BOOL(hijabiCharacterPack) \
    INT(inHouseAdNumber) \
    STR(inHouseFileId) \
    STR(inHouseAdURL) \
    BOOL(isInHouseAdClicked) \
    STR(dailyBonusTime) \
    INT(dailyBonusNumber) \
    BOOL(isPatternDownloadComplete) \
    BOOL(isTattoDownloadComplete) \
    BOOL(isBgDownloadComplete) \
    BOOL(isStencilDownloadComplete) \
    BOOL(tatto5Unlock) \
    BOOL(tatto6Unlock) \
    BOOL(tatto7Unlock) \
    BOOL(tatto8Unlock) \
    BOOL(tatto9Unlock) \
    BOOL(tatto10Unlock) \
    BOOL(tatto11Unlock) \
    BOOL(tatto12Unlock) \
    BOOL(tatto13Unlock) \
    BOOL(tatto14Unlock) \
    BOOL(tatto15Unlock) \
    BOOL(tatto16Unlock) \
    BOOL(tatto17Unlock) \
    BOOL(tatto18Unlock) \
    BOOL(tatto19Unlock) \
    BOOL(tatto20Unlock) \
    BOOL(tatto21Unlock) \
    BOOL(tatto22Unlock) \
    BOOL(tatto23Unlock) \
    BOOL(tatto24Unlock) \
    BOOL(tatto25Unlock) \
    BOOL(tatto26Unlock) \
    BOOL(ring4Unlock) \
    BOOL(ring5Unlock) \
    BOOL(ring6Unlock) \
    BOOL(ring7Unlock) \
    BOOL(ring8Unlock) \
    BOOL(ring9Unlock) \
    BOOL(ring10Unlock) \
    BOOL(ring11Unlock) \
    BOOL(ring12Unlock) \
    BOOL(ring13Unlock) \
    BOOL(ring14Unlock) \
    BOOL(ring15Unlock) \
    BOOL(ring16Unlock) \
    BOOL(ring17Unlock) \
    BOOL(ring18Unlock) \
    BOOL(ring19Unlock) \
    BOOL(ring20Unlock) \
    BOOL(ring21Unlock) \
    BOOL(ring22Unlock) \
    BOOL(ring23Unlock) \
    BOOL(ring24Unlock) \
    BOOL(ring25Unlock) \
    BOOL(ring26Unlock) \
    BOOL(ring27Unlock) \
    BOOL(ring28Unlock) \
    BOOL(ring29Unlock) \
    BOOL(ring30Unlock) \
    BOOL(ring31Unlock) \
    BOOL(ring32Unlock) \
    BOOL(ring33Unlock) \
    BOOL(ring34Unlock) \
    BOOL(ring35Unlock) \
    BOOL(ring36Unlock) \
    BOOL(ring37Unlock) \
    BOOL(dimond4Unlock) \
    BOOL(dimond5Unlock) \
    BOOL(dimond6Unlock) \
    BOOL(dimond7Unlock) \
    BOOL(dimond8Unlock) \
    BOOL(dimond9Unlock) \
    BOOL(dimond10Unlock) \
    BOOL(dimond11Unlock) \
    BOOL(dimond12Unlock) \
    BOOL(dimond13Unlock) \
    BOOL(dimond14Unlock) \
    BOOL(dimond15Unlock) \
    BOOL(dimond16Unlock) \
    BOOL(dimond17Unlock) \
    BOOL(dimond18Unlock) \
    BOOL(dimond19Unlock) \
    BOOL(dimond20Unlock) \
    BOOL(dimond21Unlock) \
    BOOL(dimond22Unlock) \
    BOOL(nailpaper4Unlock) \
    BOOL(nailpaper5Unlock) \
    BOOL(nailpaper6Unlock) \
    BOOL(nailpaper7Unlock) \
    BOOL(nailpaper8Unlock) \
    BOOL(nailpaper9Unlock) \
    BOOL(nailpaper10Unlock) \
    BOOL(nailpaper11Unlock) \
    BOOL(nailpaper12Unlock) \
    BOOL(nailpaper13Unlock) \
    BOOL(nailpaper14Unlock) \
    BOOL(nailpaper15Unlock) \
    BOOL(nailpaper16Unlock) \
    BOOL(nailpaper17Unlock) \
    BOOL(nailpaper18Unlock) \
    BOOL(pattern4Unlock) \
    BOOL(pattern5Unlock) \
    BOOL(pattern6Unlock) \
    BOOL(pattern7Unlock) \
    BOOL(pattern8Unlock) \
    BOOL(pattern9Unlock) \
    BOOL(pattern10Unlock) \
    BOOL(pattern11Unlock) \
    BOOL(pattern12Unlock) \
    BOOL(pattern13Unlock) \
    BOOL(pattern14Unlock) \
    BOOL(pattern15Unlock) \
    BOOL(pattern16Unlock) \
    BOOL(pattern17Unlock) \
    BOOL(pattern18Unlock) \
    BOOL(pattern19Unlock) \
    BOOL(pattern20Unlock) \
    BOOL(pattern21Unlock) \
    BOOL(pattern22Unlock) \
    BOOL(pattern23Unlock) \
    BOOL(pattern24Unlock) \
    BOOL(pattern25Unlock) \
    BOOL(pattern26Unlock) \
    BOOL(pattern27Unlock) \
    BOOL(pattern28Unlock) \
    BOOL(pattern29Unlock) \
    BOOL(pattern30Unlock) \
    BOOL(pattern31Unlock) \
    BOOL(pattern32Unlock) \
    BOOL(pattern33Unlock) \
    BOOL(pattern34Unlock) \
    BOOL(pattern35Unlock) \
    BOOL(pattern36Unlock) \
    BOOL(pattern37Unlock) \
    BOOL(pattern38Unlock) \
    BOOL(pattern39Unlock) \
    BOOL(pattern40Unlock) \
    BOOL(pattern41Unlock) \
    BOOL(pattern42Unlock) \
    BOOL(hand0MatchComplete) \
    BOOL(hand1MatchComplete) \
    BOOL(hand2MatchComplete) \
    BOOL(hand3MatchComplete) \
    BOOL(hand4MatchComplete) \
    BOOL(hand5MatchComplete) \
    BOOL(hand6MatchComplete) \
    BOOL(hand7MatchComplete) \
    BOOL(hand8MatchComplete) \
    BOOL(hand9MatchComplete) \
    BOOL(hand10MatchComplete) \
    BOOL(hand11MatchComplete) \
    BOOL(hand12MatchComplete) \
    BOOL(hand13MatchComplete) \
    BOOL(hand14MatchComplete) \
    BOOL(hand15MatchComplete) \
    BOOL(hand16MatchComplete) \
    BOOL(hand17MatchComplete) \
    BOOL(hand18MatchComplete) \
    BOOL(hand19MatchComplete)

// A new record has every integer 0, every bool false and every string null.
struct GameData {
#define GAMEDATA_INT(n) std::int32_t n = 0;
#define GAMEDATA_BOOL(n) bool n = false;
#define GAMEDATA_STR(n) std::optional<std::string> n;
    GAMEDATA_MEMBERS(GAMEDATA_INT, GAMEDATA_BOOL, GAMEDATA_STR)
#undef GAMEDATA_INT
#undef GAMEDATA_BOOL
#undef GAMEDATA_STR

    bool operator==(const GameData&) const = default;
};

enum class GameDataType { Int32, Boolean, String };

// One member of the record, for code that walks all of them (file, JSON, tools).
struct GameDataMember {
    std::string_view name;
    GameDataType type;
    std::variant<std::int32_t GameData::*, bool GameData::*, std::optional<std::string> GameData::*> field;
};

inline constexpr std::size_t GAMEDATA_MEMBER_COUNT = 179;
const std::array<GameDataMember, GAMEDATA_MEMBER_COUNT>& GameDataMembers();
std::string_view ToString(GameDataType type);

// Every member by name in file order, null strings as null.
nlohmann::ordered_json ToJson(const GameData& data);
// Reads members by name: every key must be a member and carry its type (integers within 32 bits,
// true/false, text or null); members not given keep their defaults. On failure `error` names the key.
std::optional<GameData> GameDataFromJson(const engine::Json& json, std::string& error);

}  // namespace game
