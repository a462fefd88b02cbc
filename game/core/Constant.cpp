/*
 * Looks up per-character and per-nail data and sets the shared values that scenes pass on. An
 * index out of range gives an empty or null result, so callers must check for it. AllowanceCounter
 * returns a pointer to the live counter itself, and Reset clears the counts through those
 * pointers.
 */
#include "game/core/Constant.h"

#include "engine/platform/Settings.h"

namespace game {

std::string_view CharacterAnalyticsName(int index) {
    if (index < 0 || index >= static_cast<int>(CHARACTERS.size())) return {};
    return CHARACTERS[static_cast<size_t>(index)].analyticsName;
}

bool* CharacterPackFlag(GameData& data, int index) {
    if (index < 0 || index >= static_cast<int>(CHARACTERS.size())) return nullptr;
    // The table holds member pointers, so the result points into the caller's record and is valid
    // only while that lives: index 6 gives the address of data.arielCharacterPack.
    return &(data.*CHARACTERS[static_cast<size_t>(index)].characterPack);
}

std::int32_t* Constant::AllowanceCounter(DesignItemType kind, int finger) {
    if (finger < 0 || finger >= FINGER_COUNT) return nullptr;
    // Rows follow the switch below, not the enum's numbers: GEMS is 1 but uses row 2, so GEMS with
    // finger 0 gives MAXGEMSINNAIL1.
    static const std::array<std::array<std::int32_t*, FINGER_COUNT>, 4> counters{{
        {&MAXWHITESTICKERINNAIL1, &MAXWHITESTICKERINNAIL2, &MAXWHITESTICKERINNAIL3, &MAXWHITESTICKERINNAIL4, &MAXWHITESTICKERINNAIL5},
        {&MAXCOLORSTICKERINNAIL1, &MAXCOLORSTICKERINNAIL2, &MAXCOLORSTICKERINNAIL3, &MAXCOLORSTICKERINNAIL4, &MAXCOLORSTICKERINNAIL5},
        {&MAXGEMSINNAIL1, &MAXGEMSINNAIL2, &MAXGEMSINNAIL3, &MAXGEMSINNAIL4, &MAXGEMSINNAIL5},
        {&MAXDIMONDSINNAIL1, &MAXDIMONDSINNAIL2, &MAXDIMONDSINNAIL3, &MAXDIMONDSINNAIL4, &MAXDIMONDSINNAIL5},
    }};
    const auto f = static_cast<size_t>(finger);
    switch (kind) {
    case DesignItemType::WHITESTICKER: return counters[0][f];
    case DesignItemType::COLORSTICKER: return counters[1][f];
    case DesignItemType::GEMS: return counters[2][f];
    case DesignItemType::DIMONDS: return counters[3][f];
    case DesignItemType::PATTERN: return nullptr;
    }
    return nullptr;
}

std::int32_t Constant::AllowanceLimit(DesignItemType kind) {
    switch (kind) {
    case DesignItemType::WHITESTICKER: return MAXWHITESTICKERCOUNT;
    case DesignItemType::COLORSTICKER: return MAXCOLORSTICKERCOUNT;
    case DesignItemType::GEMS: return MAXGEMSCOUNT;
    case DesignItemType::DIMONDS: return MAXDIMONDSCOUNT;
    case DesignItemType::PATTERN: return 0;
    }
    return 0;
}

void Constant::ApplySettings(const engine::Settings& settings) {
    PRIVACYPOLICY = settings.privacyPolicy;
    RATEUS = settings.storePage;
    RATEUSWEB = settings.storePageWeb;
    SHARESUBJECT = "OMG! Look at these fab supercute nail arts. Try for free here - " + settings.shareTextLink;
    MOREAPPS = settings.moreApps;
    // The folder text begins with a slash, so a contentServer ending in one would give a double
    // slash.
    const std::string bundles = settings.contentServer + "/wp-content/uploads/Sorvelle/";
    PATTERNBUNDLEURL = bundles + PATTERNBUNDLENAME;
    TATTOBUNDLEURL = bundles + TATTOBUNDLENAME;
    BGBUNDLEURL = bundles + BGBUNDLENAME;
    STENCILBUNDLEURL = bundles + STENCILBUNDLENAME;
}

void Constant::Reset() {
    SELECTEDCHARACTER = 0;
    SELECTEDNAIL = 0;
    SELECTEDHAND = 0;
    SELECTEDFINGERID = -1;
    PAINTBRASHSIZE = 12;
    SELECTEDLEVELDATA = 0;
    ShopItemTypeIndex = -1;
    ShopItemIndex = -1;
    BackFromGallery.reset();
    isShopOpenFromMainmenu = false;
    isShopOpenForColorOrGemsLock = false;
    isCameraSelected = false;
    VedioAdsPop = 0;
    // Four kinds times five fingers clears 20 counters. The unchecked dereference holds because
    // ALLOWANCE_KINDS leaves out PATTERN and f stays within 0–4.
    for (DesignItemType kind : ALLOWANCE_KINDS)
        for (int f = 0; f < FINGER_COUNT; ++f) *AllowanceCounter(kind, f) = 0;
    // Default settings replace the build's addresses here, so a caller that needs the build's own
    // must call ApplySettings after Reset.
    const engine::Settings defaults;
    ApplySettings(defaults);
}

}  // namespace game
