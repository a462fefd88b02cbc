#pragma once
// What one scene tells the next, the fixed scene and bundle names, and the addresses handed to the
// platform. Never saved: every start of the app begins with the values below.
#include "game/core/GameData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct Settings;
}

namespace game {

// The fingers of a hand (and the toes a foot shows): one nail each, the thumb (or big toe) first.
inline constexpr int FINGER_COUNT = 5;

enum class DesignItemType : std::int32_t { PATTERN = 0, GEMS = 1, COLORSTICKER = 2, WHITESTICKER = 3, DIMONDS = 4 };
// The kinds each nail has an allowance of, in the order kept designs store them.
inline constexpr std::array<DesignItemType, 4> ALLOWANCE_KINDS{DesignItemType::WHITESTICKER, DesignItemType::COLORSTICKER,
                                                               DesignItemType::GEMS, DesignItemType::DIMONDS};
enum class ImageType : std::int32_t { colorImage = 0, gradientImage = 1, Eraser = 2, Stencil = 3 };
// The shop's categories; the shop page names it as its own nested type.
enum class ShopItemType : std::int32_t { Ring = 0, Tatto = 1, Dimond = 2, Nailpaper = 3, Pattern = 4, character = 5 };
enum class ButtonSoundType : std::int32_t { Normal = 0, special = 1 };

// The welcome card's age groups, youngest first; the text each age button passes and saves.
inline constexpr std::array<const char*, 4> AGE_GROUPS{"2-5", "6-8", "9-12", "13+"};
// Only this group is ever asked about ads consent; younger players are never asked.
inline constexpr std::string_view OLDEST_AGE_GROUP = AGE_GROUPS.back();

struct CharacterInfo {
    int index;
    std::string_view analyticsName;
    bool GameData::*characterPack;
};

inline constexpr std::array<CharacterInfo, 9> CHARACTERS{{
    {0, "barbie", &GameData::barbieCharacterPack},
    {1, "frozen", &GameData::frozenCharacterPack},
    {2, "hawaii", &GameData::hawaiiCharacterPack},
    {3, "jungle", &GameData::jungleCharacterPack},
    {4, "punk", &GameData::punkCharacterPack},
    {5, "rainbow", &GameData::rainbowCharacterPack},
    {6, "underwater", &GameData::arielCharacterPack},
    {7, "chubbyGirl", &GameData::chubbyCharacterPack},
    {8, "hijabi", &GameData::hijabiCharacterPack},
}};

// The character's analytics name; empty for an index outside 0–8.
std::string_view CharacterAnalyticsName(int index);
// The character-pack flag of the character in `data`; null for an index outside 0–8.
bool* CharacterPackFlag(GameData& data, int index);

class Constant {
public:
    // Scene names (constant data, so they are ready before any code runs).
    static constexpr std::string_view SPLASH = "Splash";
    static constexpr std::string_view MAINMENU = "MainMenu";
    static constexpr std::string_view GAMEPLAY = "GamePlay";
    static constexpr std::string_view GALLERY = "Gallery";
    static constexpr std::string_view MATCHMENU = "MatchMenu";
    static constexpr std::string_view MATCHGAMEPLAY = "MatchGamePlay";
    static constexpr std::string_view LEGGAMEPLAY = "LegGamePlay";

    // Cross-scene state.
    static inline std::int32_t SELECTEDCHARACTER = 0;
    static inline std::int32_t SELECTEDNAIL = 0;
    static inline std::int32_t SELECTEDHAND = 0;
    static inline std::int32_t SELECTEDFINGERID = -1;
    static inline std::int32_t PAINTBRASHSIZE = 12;
    static inline std::int32_t SELECTEDLEVELDATA = 0;
    static inline std::int32_t ShopItemTypeIndex = -1;
    static inline std::int32_t ShopItemIndex = -1;
    static inline std::optional<std::string> BackFromGallery;
    static inline bool isShopOpenFromMainmenu = false;
    static inline bool isShopOpenForColorOrGemsLock = false;
    static inline bool isCameraSelected = false;
    static inline std::int32_t VedioAdsPop = 0;

    // Decoration allowances: limits per nail, and per-finger counters (suffix = finger + 1).
    static inline const std::int32_t MAXWHITESTICKERCOUNT = 20;
    static inline const std::int32_t MAXCOLORSTICKERCOUNT = 20;
    static inline const std::int32_t MAXGEMSCOUNT = 20;
    static inline const std::int32_t MAXDIMONDSCOUNT = 10;
    static inline std::int32_t MAXWHITESTICKERINNAIL1 = 0, MAXWHITESTICKERINNAIL2 = 0, MAXWHITESTICKERINNAIL3 = 0,
                               MAXWHITESTICKERINNAIL4 = 0, MAXWHITESTICKERINNAIL5 = 0;
    static inline std::int32_t MAXCOLORSTICKERINNAIL1 = 0, MAXCOLORSTICKERINNAIL2 = 0, MAXCOLORSTICKERINNAIL3 = 0,
                               MAXCOLORSTICKERINNAIL4 = 0, MAXCOLORSTICKERINNAIL5 = 0;
    static inline std::int32_t MAXGEMSINNAIL1 = 0, MAXGEMSINNAIL2 = 0, MAXGEMSINNAIL3 = 0, MAXGEMSINNAIL4 = 0,
                               MAXGEMSINNAIL5 = 0;
    static inline std::int32_t MAXDIMONDSINNAIL1 = 0, MAXDIMONDSINNAIL2 = 0, MAXDIMONDSINNAIL3 = 0,
                               MAXDIMONDSINNAIL4 = 0, MAXDIMONDSINNAIL5 = 0;
    // The counter of `kind` for `finger` (0–4); null for another finger or a kind without an allowance.
    static std::int32_t* AllowanceCounter(DesignItemType kind, int finger);
    // The per-nail limit of `kind`; 0 for a kind without an allowance.
    static std::int32_t AllowanceLimit(DesignItemType kind);

    // Addresses and texts handed to the platform; filled from the build's settings.
    static inline std::string PRIVACYPOLICY = "https://www.nivetta.example/privacy-policy";
    static inline std::string RATEUS = "market://details?id=com.nivetta.game";
    static inline std::string RATEUSWEB = "https://store.nivetta.example/details?id=com.nivetta.game";
    static inline std::string SHARESUBJECT =
        "OMG! Look at these fab supercute nail arts. Try for free here - https://www.nivetta.example/app";
    static inline std::string MOREAPPS = "market://search?q=pub:Pelorin";

    // Content bundles.
    static inline const std::string PATTERNBUNDLENAME = "pattern";
    static inline const std::string TATTOBUNDLENAME = "tatto";
    static inline const std::string BGBUNDLENAME = "bg";
    static inline const std::string STENCILBUNDLENAME = "stencil";
    static inline std::string PATTERNBUNDLEURL = "https://content.nivetta.example/wp-content/uploads/Sorvelle/pattern";
    static inline std::string TATTOBUNDLEURL = "https://content.nivetta.example/wp-content/uploads/Sorvelle/tatto";
    static inline std::string BGBUNDLEURL = "https://content.nivetta.example/wp-content/uploads/Sorvelle/bg";
    static inline std::string STENCILBUNDLEURL = "https://content.nivetta.example/wp-content/uploads/Sorvelle/stencil";

    // Sets the addresses from the settings of the build.
    static void ApplySettings(const engine::Settings& settings);
    // Every field back to its value at app start (a new run; tests).
    static void Reset();
};

}  // namespace game
