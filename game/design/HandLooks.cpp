/*
 * Turns a pick of background, nail shape or skin tone into what the scene shows. The scene's
 * handlers forward an index here; the pick function changes the pictures, moves the mark on the
 * buttons, keeps the index as the current pick and ends in RecordPick. The undo and redo steps
 * call those same handlers again, so a replayed pick passes through the same code as a tapped one.
 * Restore and PickAtRandom also go through the handlers.
 */
#include "game/design/HandLooks.h"

#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteMask.h"
#include "game/content/DownloadedContent.h"
#include "game/design/DesignHistory.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/design/SceneLists.h"
#include "game/ui/Thumbnail.h"

#include <string>

namespace game {
namespace {

using scene_lists::At;
using scene_lists::ChildComponent;
using scene_lists::SpriteAt;

constexpr int THUMBNAIL_STEP = 6;  // 1080 × 1920 → 180 × 320, still sharp on a 140 px button

// The character is read at each call, so the same index names another picture once the character
// changes: character 2 with index 5 gives "BG/2/5".
std::string BackgroundPath(int index) {
    return "BG/" + std::to_string(Constant::SELECTEDCHARACTER) + "/" + std::to_string(index);
}

// Backgrounds are screen-sized, so they stay out of the resource cache: the scene holds only the one
// on screen, and the buttons hold small copies. Those after the built-in ones were downloaded.
engine::TexturePtr LoadBackground(int index) {
    // Downloaded items count from zero after the eight built-in ones: index 8 is downloaded item 0
    // and index 10 is item 2. Null when that download has no picture.
    if (index >= HandLooks::BACKGROUND_COUNT) {
        const engine::SpritePtr downloaded = DownloadedContent::Get().ExtraItem(ContentKind::Bg, index - HandLooks::BACKGROUND_COUNT);
        return downloaded ? downloaded->texture : nullptr;
    }
    return engine::LoadPictureFile(engine::Folders::assetPicture(BackgroundPath(index)));
}

// Too few children means nothing happens, so a button built without its mark can still be picked.
void SetChildActive(engine::GameObject& parent, int child, bool value) {
    if (parent.transform()->childCount() > child) parent.transform()->GetChild(child)->gameObject()->SetActive(value);
}

}  // namespace

// Runs over the buttons, not BACKGROUND_COUNT, so with ten buttons the last two show downloaded
// items 0 and 1.
void HandLooks::ShowBackgroundIcons() {
    for (int i = 0; i < static_cast<int>(allBgIcon.size()); ++i)
        if (engine::Image* icon = At(allBgIcon, i)) icon->SetSprite(Thumbnail(LoadBackground(i), THUMBNAIL_STEP));
}

// Going from shape 2 to 5 records an undo that picks 2 and a redo that picks 5. Picking the
// current one again adds no step, and without a live history the pick still counts but can't be
// undone. The closures hold a Ref and test it, because a step may be replayed after the scene is
// gone.
void HandLooks::RecordPick(HandItemSelector& scene, int before, int after, void (HandItemSelector::*pick)(int)) {
    DesignHistory* history = live::History();
    if (!picksAreSteps || before == after || !history) return;
    engine::Ref<HandItemSelector> self(&scene);
    history->RecordChange([self, pick, before] { if (self) ((*self).*pick)(before); },
                          [self, pick, after] { if (self) ((*self).*pick)(after); });
}

// The old index must be read before it is overwritten, as it is what undo goes back to. An index
// with no picture empties the background, yet is kept as the selected one.
void HandLooks::PickBackground(HandItemSelector& scene, int index) {
    const int previous = selectedBackground;
    selectedBackground = index;
    for (const auto& icon : allBgIcon)
        if (icon) SetChildActive(*icon->gameObject(), 1, false);
    if (engine::Image* icon = At(allBgIcon, index)) SetChildActive(*icon->gameObject(), 1, true);
    if (scene.bgImage) {
        engine::TexturePtr full = LoadBackground(index);
        scene.bgImage->sprite = full ? engine::Sprite::Create(full) : nullptr;
    }
    RecordPick(scene, previous, index, &HandItemSelector::ActiveSpecificBG);
}

// The table covers characters 0 to 8; others, and an entry of -1, leave the tone as it is. The
// pick goes through the handler, so it becomes a step if picksAreSteps is already set.
void HandLooks::PickDefaultSkinTone(HandItemSelector& scene) {
    const int character = Constant::SELECTEDCHARACTER;
    const auto& tones = scene.Body().defaultSkinTone;
    if (character < 0 || character >= static_cast<int>(tones.size())) return;
    if (const int tone = tones[static_cast<size_t>(character)]; tone >= 0) scene.ActiveSpecificHand(tone);
}

void HandLooks::PickNailShape(HandItemSelector& scene, int index) {
    const engine::SpritePtr shape = SpriteAt(scene.allNailImage, index);
    const engine::SpritePtr shadow = SpriteAt(scene.allNailShado, index);
    // Checked before anything changes, so an unknown index leaves nails, button marks and
    // SELECTEDNAIL alone and records no step. A missing shadow does not stop the pick.
    if (!shape) {
        engine::LogError("No nail shape " + std::to_string(index));
        return;
    }
    // The drawn hand's nails and the photo nails are both reshaped, so the two sets stay alike. On
    // each nail, child 1 is the mask and child 2 the shadow; they must follow the sprite or they
    // would keep the former outline.
    for (const auto* list : {&scene.allFingerNail, &scene.Placer().allFingerNailOfRealHand}) {
        for (const auto& nail : *list) {
            if (!nail) continue;
            nail->sprite = shape;
            if (auto* mask = ChildComponent<engine::SpriteMask>(*nail->gameObject(), 1)) mask->sprite = shape;
            if (auto* shade = ChildComponent<engine::SpriteRenderer>(*nail->gameObject(), 2)) shade->sprite = shadow;
        }
    }
    // All buttons go back to white first, so that only the picked one is left grey.
    for (const auto& button : nailFrameColor)
        if (button) button->SetColor(engine::Color::white());
    if (engine::Image* button = At(nailFrameColor, index)) button->SetColor({0.7f, 0.7f, 0.7f, 1});
    const int previous = Constant::SELECTEDNAIL;
    Constant::SELECTEDNAIL = index;
    RecordPick(scene, previous, index, &HandItemSelector::ActiveSpecificNail);
}

void HandLooks::PickSkinTone(HandItemSelector& scene, int index) {
    // The limit is the colour list itself, not SKIN_TONE_COUNT, because the index is used directly
    // on that list below.
    if (index < 0 || static_cast<size_t>(index) >= allHandColorCode.size()) {
        engine::LogError("No skin tone " + std::to_string(index));
        return;
    }
    const engine::Color tone = allHandColorCode[static_cast<size_t>(index)];
    if (scene.handImage) scene.handImage->color = tone;
    if (scene.Body().posedHands) scene.Capture().TintPosedHands(tone);
    const int previous = Constant::SELECTEDHAND;
    Constant::SELECTEDHAND = index;
    for (const auto& tick : tikIconOnHandColor)
        if (tick) tick->SetActive(false);
    if (engine::GameObject* tick = At(tikIconOnHandColor, index)) tick->SetActive(true);
    RecordPick(scene, previous, index, &HandItemSelector::ActiveSpecificHand);
}

// The upper bound of Range has to be exclusive, as the result indexes a list by its size: Range(0,
// 6) gives tones 0 to 5. Backgrounds are drawn from the built-in eight only. Other tabs, such as
// TAB_RAISES_HAND, pick nothing, and drawing the current pick again changes nothing and adds no
// step.
void HandLooks::PickAtRandom(HandItemSelector& scene, int tab) {
    if (tab == HandItemSelector::TAB_HAND_COLOURS)
        scene.ActiveSpecificHand(engine::Random::Range(0, SKIN_TONE_COUNT));
    else if (tab == HandItemSelector::TAB_NAIL_SHAPES)
        scene.ActiveSpecificNail(randomNailShapes.empty()
                                     ? engine::Random::Range(0, NAIL_SHAPE_COUNT)
                                     : randomNailShapes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomNailShapes.size())))]);
    else if (tab == HandItemSelector::TAB_BACKGROUNDS)
        scene.ActiveSpecificBG(engine::Random::Range(0, BACKGROUND_COUNT));
}

// Recording is off while the kept picks are applied, and on afterwards whatever it was before. The
// background is checked against the buttons rather than BACKGROUND_COUNT, so a downloaded one
// comes back as long as it has a button.
void HandLooks::Restore(HandItemSelector& scene, int nailShape, int skinTone, int background) {
    picksAreSteps = false;
    if (nailShape >= 0 && nailShape < NAIL_SHAPE_COUNT) scene.ActiveSpecificNail(nailShape);
    if (skinTone >= 0 && skinTone < SKIN_TONE_COUNT) scene.ActiveSpecificHand(skinTone);
    if (background >= 0 && static_cast<size_t>(background) < allBgIcon.size()) scene.ActiveSpecificBG(background);
    picksAreSteps = true;
}

}  // namespace game
