/*
 * Builds a hand that displays a match design without being played on. BuildDesignedHand makes the
 * skin and the nails, then hands their renderers, the still templates and the palette to a
 * LoadLevelData, which does the drawing. That component is added before its fields are filled, so
 * it can rely on them only once the function has returned.
 */
#include "game/scenes/MatchParts.h"

#include "engine/render/Resources.h"
#include "game/core/GameSortingLayers.h"
#include "game/match/MatchCheck.h"
#include "game/scenes/GamePlayParts.h"

namespace game::scenes::match {
namespace {

using gameplay::MakeSprite;

// Over the nail's polish and below its gloss; stickers over patterns, gems over everything.
constexpr int PATTERN_ORDER = 1000, WHITE_STICKER_ORDER = 1101, COLOR_STICKER_ORDER = 1102, GEMS_ORDER = 1103;
// Added to the nail index for the second hand: nail 0 takes layer index 5, which is "nail6".
// Separate layers keep the decorations of two hands on one screen from mixing.
constexpr int SECOND_HAND_FIRST_LAYER = 5;

// A still picture of one kind: its sprite renderer on the object, a pattern's on its first child.
engine::GameObject* MakeStillTemplate(const char* name, int order, bool onChild) {
    // A template to copy from, not a picture on the screen. It has no sprite yet; only the sorting
    // order is fixed here.
    engine::GameObject* item = engine::GameObject::CreateTemplate(name);
    if (onChild)
        MakeSprite("Picture", item->transform(), nullptr, order);
    else
        item->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
    return item;
}

}  // namespace

LoadLevelData* BuildDesignedHand(std::string name, engine::Transform* parent, const HandLayout& layout,
                                 const std::vector<engine::Color>& palette, int level, bool fromList, bool secondHand) {
    engine::GameObject* hand = engine::GameObject::Create(std::move(name), parent);
    engine::SpriteRenderer* skin = MakeSprite("handImage", hand->transform(), engine::Resources::LoadSprite("Hand/hand"), 0);
    // Without this test an empty tone list would be indexed; the skin then keeps its own colour.
    if (!layout.skinTones.empty())
        skin->color = layout.skinTones[static_cast<size_t>(game::match::LevelSkinTone(level, static_cast<int>(layout.skinTones.size())))];
    auto* drawer = hand->AddComponent<LoadLevelData>();
    const engine::SpritePtr shape = engine::Resources::LoadSprite("Nails/Shape/1"), shadow = engine::Resources::LoadSprite("Nails/Shadow/1");
    // Stops at the shorter of the two counts, so a layout with fewer nails leaves the remaining
    // slots of `sp` and `parentHolder` as they were.
    for (int i = 0; i < game::match::NAIL_COUNT && i < static_cast<int>(layout.hand.nails.size()); ++i) {
        const std::string layer = NailLayerName(i + (secondHand ? SECOND_HAND_FIRST_LAYER : 0));
        const gameplay::NailPicture nail = gameplay::MakeNailPicture(hand->transform(), layout.hand.nails[static_cast<size_t>(i)], i,
                                                                     layer, shape, shadow);
        drawer->sp[static_cast<size_t>(i)] = nail.polish;
        drawer->parentHolder[static_cast<size_t>(i)] = nail.decorations;
    }
    drawer->patternPrefab = MakeStillTemplate("PatternStill", PATTERN_ORDER, true);
    drawer->whiteSticker = MakeStillTemplate("WhiteStickerStill", WHITE_STICKER_ORDER, false);
    drawer->colorSticker = MakeStillTemplate("ColorStickerStill", COLOR_STICKER_ORDER, false);
    drawer->gemsPrefab = MakeStillTemplate("GemsStill", GEMS_ORDER, false);
    for (const engine::Color& c : palette) drawer->colordata.push_back(engine::Color32::From(c));
    drawer->colorBarImage = engine::Resources::LoadTexture("UI/ColorBar");
    drawer->isLayerChange = secondHand;
    drawer->isDataFromList = fromList;
    // Set even when `fromList` is true, though the design then comes from the level chosen for the
    // match scene.
    drawer->leveldata = level;
    return drawer;
}

}  // namespace game::scenes::match
