#pragma once
// The hand panel's picks of the hand scene: the background, the nail shape and the skin tone, the
// marks on their buttons, and each pick as an undo step once the scene has set up its own. Owned by
// the scene's controller; the pictures it changes are the controller's (and the posed hands of its
// capture).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace game {

class HandItemSelector;

class HandLooks {
public:
    static constexpr int BACKGROUND_COUNT = 8, NAIL_SHAPE_COUNT = 9, SKIN_TONE_COUNT = 6;

    std::vector<engine::Ref<engine::Image>> allBgIcon;
    std::vector<engine::Ref<engine::Image>> nailFrameColor;
    std::vector<engine::Ref<engine::GameObject>> tikIconOnHandColor;
    std::vector<engine::Color> allHandColorCode;
    // The shapes the nail-shape tab picks from at random; empty: every shape.
    std::vector<int> randomNailShapes;
    int selectedBackground = 0;
    // Background, shape and skin picks are undo steps once the scene has set up its own.
    bool picksAreSteps = false;

    // The background buttons show small copies of their pictures.
    void ShowBackgroundIcons();
    void PickBackground(HandItemSelector& scene, int index);
    void PickNailShape(HandItemSelector& scene, int index);
    void PickSkinTone(HandItemSelector& scene, int index);
    // The character's default skin tone, where the scene's body has one for the character.
    void PickDefaultSkinTone(HandItemSelector& scene);
    // A fresh random pick for hand panel tab `tab` (backgrounds, nail shapes, skin tones).
    void PickAtRandom(HandItemSelector& scene, int tab);
    // The kept picks back on the hand, none of them an undo step; out-of-range picks are left.
    void Restore(HandItemSelector& scene, int nailShape, int skinTone, int background);

private:
    void RecordPick(HandItemSelector& scene, int before, int after, void (HandItemSelector::*pick)(int));
};

}  // namespace game
