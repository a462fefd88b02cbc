/*
 * Puts the chosen pattern on the focused nail, or on all nails when there is a tool menu.
 * CreateSticker settles the refusals first: new pieces blocked, pattern locked, number out of
 * range. CreateStickerOnFocusedNail then either swaps the picture of the pattern already there or
 * instantiates the template, and last sets the sliders and the tint. It looks up the nail's holder
 * and pattern afresh on each run, because both fields are shared between nails.
 */
#include "game/design/Pattern.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/core/ShopCatalog.h"
#include "game/design/AllNails.h"
#include "game/design/Gems.h"
#include "game/design/DesignItemSteps.h"
#include "game/design/LiveDesign.h"

#include <string>

namespace game {
namespace {

// Null when the item has no child or its first child has no sprite renderer.
engine::SpriteRenderer* PictureOf(engine::GameObject& item) {
    if (item.transform()->childCount() == 0) return nullptr;
    return item.transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
}

}  // namespace

bool Pattern::CheckUnlockPattern(int index) const { return IsItemUnlocked(ShopItemType::Pattern, index); }

engine::SpriteRenderer* Pattern::CheckStickerCreatedOrNot() {
    engine::GameObject* holder = live::FocusedDecorationHolder();
    // Stored even when null, so CreateStickerOnFocusedNail never places a pattern on the holder of
    // a nail focused earlier.
    stickerAndGemsHolder = holder;
    if (!holder) return nullptr;
    for (Gems* item : holder->GetComponentsInChildren<Gems>())
        if (item->itemType == DesignItemType::PATTERN) return PictureOf(*item->gameObject());
    return nullptr;
}

void Pattern::CreateSticker(int index) {
    if (live::NewPiecesBlocked()) return;
    if (!CheckUnlockPattern(index)) {
        live::OpenShopOn(ShopItemType::Pattern, index);
        engine::Log("pattern is lock");
        return;
    }
    // -1 passes this check because it means taking the picture away; any other number must index
    // patternImage, which CreateStickerOnFocusedNail reads without a check of its own.
    if (index != NO_PATTERN && (index < 0 || static_cast<size_t>(index) >= patternImage.size())) {
        engine::LogError("No pattern " + std::to_string(index));
        return;
    }
    if (MenuItemSelector* menu = live::ToolMenu())
        ApplyToAllNails(*menu, [this, index](int) { CreateStickerOnFocusedNail(index); });
    else
        CreateStickerOnFocusedNail(index);
}

void Pattern::CreateStickerOnFocusedNail(int index) {
    pattern = CheckStickerCreatedOrNot();
    const engine::SpritePtr picture = index == NO_PATTERN ? nullptr : patternImage[static_cast<size_t>(index)];
    const bool tinted = IsTinted(index);
    const engine::Color designColour = live::PatternColor();
    engine::SpriteRenderer* templatePicture = patternPrefab ? PictureOf(*patternPrefab) : nullptr;

    if (pattern) {
        pattern->sprite = picture;
        if (auto* item = pattern->transform()->parent()->gameObject()->GetComponent<Gems>()) item->itemIndexNumber = index;
    } else {
        engine::GameObject* holder = stickerAndGemsHolder.get();
        if (!holder || !templatePicture) {
            if (!templatePicture) engine::LogError("The pattern palette has no template with a picture");
            return;
        }
        // The template gets the picture before it is copied, so the new pattern already carries
        // it.
        templatePicture->sprite = picture;
        engine::GameObject* copy = engine::Instantiate(patternPrefab.get(), holder->transform());
        if (auto* item = copy->GetComponent<Gems>()) item->itemIndexNumber = index;
        RecordItemPlaced(*copy, DesignItemType::PATTERN, -1);
        live::DisableEnablePaintingFeature(false);
        engine::Log("pattern created");
        engine::SpriteRenderer* placed = PictureOf(*copy);
        live::SelectObjectByTapping(placed->gameObject(), DesignItemType::PATTERN);
        // The field `pattern` is still null on this path, so the colour steps at the end skip the
        // new piece and it has to be coloured here.
        placed->color = tinted ? designColour : engine::Color::white();
        if (!tinted) live::DisableEnableSlider(true, false, false);
    }

    // -1 lies below 30 and so counts as tinted: it comes through here, turns all three slider
    // flags off and makes the template's picture transparent. Pattern 5 turns the template opaque
    // again, and pattern 31 goes to the other branch and is drawn white, which leaves its own
    // colours unchanged.
    if (tinted) {
        if (index == NO_PATTERN) {
            live::DisableEnableSlider(false, false, false);
        } else {
            live::DisableEnableSlider(true, false, true);
            if (pattern) pattern->color = designColour;
        }
        if (templatePicture) templatePicture->color = {1, 1, 1, index == NO_PATTERN ? 0.0f : 1.0f};
    } else {
        live::DisableEnableSlider(true, false, false);
        if (pattern) pattern->color = engine::Color::white();
    }
}

}  // namespace game
