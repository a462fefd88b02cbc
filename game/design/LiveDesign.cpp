/*
 * Forwards requests from shared design components to whichever hand or foot scene is live.
 * ToolMenu and SceneController look up the registered instances at the time of a call, so a change
 * of scene needs no update here. The two halves are found independently: one may be present while
 * the other is null, and each function tests the half it uses. With no scene, requests do nothing
 * or return null, false, nullopt or a fallback. Features outside the design layer take a second
 * path, through the lookup that InstallSceneLookup registers and the stateless scene objects that
 * FindScene hands out.
 */
#include "game/design/LiveDesign.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "game/core/DesignSeam.h"
#include "game/core/ShopCatalog.h"
#include "game/design/ClickOnNail.h"
#include "game/design/HandItemSelector.h"
#include "game/design/ItemCounts.h"
#include "game/design/LegItemSelector.h"
#include "game/design/LegMenuItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaletteLocks.h"
#include "game/ui/PressFeedback.h"

#include <string>

namespace game::live {
namespace {

// A design scene (the hand, or the foot) as the features beside the design layer see it.
class HandScene final : public LiveDesignScene {
public:
    engine::SpritePtr Background() const override {
        const HandItemSelector* scene = SceneController();
        return scene && scene->bgImage ? scene->bgImage->sprite : nullptr;
    }
    // A tool menu without an ItemCounts component, or no tool menu, counts as dressed, so callers
    // are held back only when a live count says the hand is not.
    bool HandIsDressed() const override {
        const ItemCounts* counts = ToolMenuPart<ItemCounts>();
        return !counts || counts->HandIsDressed();
    }
    // The live:: qualifier is needed: inside the class the bare name finds this member first, and
    // the call would recurse without end.
    bool PhotoMode() const override { return live::PhotoMode(); }
};

// The foot has no posed copies: its share screen offers only the pictures of the drawn foot.
class LegScene final : public LiveDesignScene {
public:
    // HandScene has no state, so a temporary is enough. Its lookup goes through SceneController,
    // which yields the foot's controller when no hand controller is registered.
    engine::SpritePtr Background() const override { return HandScene().Background(); }
    bool HandIsDressed() const override { return true; }
    bool PhotoMode() const override { return live::PhotoMode(); }
};

// Either half of a scene, controller or tool menu, is enough to recognise it, and the hand is
// tested before the foot. The returned objects are function statics, so callers must not delete
// them and may keep the pointer, though it does not tell them when the scene changes.
const LiveDesignScene* FindScene() {
    static const HandScene hand;
    static const LegScene leg;
    if (HandItemSelector::instance || MenuItemSelector::instance) return &hand;
    if (LegItemSelector::instance || LegMenuItemSelector::instance) return &leg;
    return nullptr;
}

}  // namespace

MenuItemSelector* ToolMenu() {
    if (MenuItemSelector::instance) return MenuItemSelector::instance.get();
    return LegMenuItemSelector::instance.get();
}
engine::GameObject* ToolMenuObject() {
    MenuItemSelector* menu = ToolMenu();
    return menu ? menu->gameObject() : nullptr;
}
// The foot's controller comes back as its base type HandItemSelector, so callers work on both
// scenes alike. The hand wins if both are registered.
HandItemSelector* SceneController() {
    if (HandItemSelector::instance) return HandItemSelector::instance.get();
    return LegItemSelector::instance.get();
}

bool PhotoMode() {
    const HandItemSelector* scene = SceneController();
    return scene && scene->photoMode;
}

DesignHistory* History() {
    MenuItemSelector* menu = ToolMenu();
    return menu ? &menu->history : nullptr;
}

// Covers both nail lists, the controller's own and the one its placer keeps for the real hand.
// Empty entries, nails without a ClickOnNail and finger ids outside the menu's range are skipped,
// because the id indexes oldSprite below.
void RefreshHandNails() {
    MenuItemSelector* menu = ToolMenu();
    HandItemSelector* scene = SceneController();
    if (!menu || !scene) return;
    for (const auto* nails : {&scene->allFingerNail, &scene->Placer().allFingerNailOfRealHand}) {
        for (const auto& nail : *nails) {
            auto* click = nail ? nail->GetComponent<ClickOnNail>() : nullptr;
            if (!click || click->fingerId < 0 || click->fingerId >= MenuItemSelector::FINGER_COUNT) continue;
            // A nail on show copies its finger's picture and decorations again, as when it comes into view.
            if (click->isActiveAndEnabled())
                click->OnEnable();
            else if (engine::SpriteRenderer* base = menu->oldSprite[static_cast<size_t>(click->fingerId)].get(); base && click->nailPolish)
                click->nailPolish->sprite = base->sprite;
        }
    }
}

// Registers the function and not its current answer, so each later query finds the scene that is
// live at that moment.
void InstallSceneLookup() { SetSceneLookup(&FindScene); }

// The menu is tested before the finger, so the log names the first cause. The range test must come
// before the array access, since a negative id cast to size_t would index far out of bounds.
engine::GameObject* FocusedDecorationHolder() {
    MenuItemSelector* menu = ToolMenu();
    const int f = Constant::SELECTEDFINGERID;
    if (!menu) {
        engine::LogError("No design scene is running");
        return nullptr;
    }
    if (f < 0 || f >= MenuItemSelector::FINGER_COUNT) {
        engine::LogError("No finger is focused (SELECTEDFINGERID " + std::to_string(f) + ")");
        return nullptr;
    }
    engine::GameObject* holder = menu->stickerAndGemsHolder[static_cast<size_t>(f)].get();
    if (!holder) engine::LogError("Finger " + std::to_string(f) + " has no decoration holder");
    return holder;
}

// Unlike FocusedDecorationHolder, this returns null without logging, so callers may probe with any
// finger number.
engine::GameObject* NailDrawingHolder(int finger) {
    MenuItemSelector* menu = ToolMenu();
    if (!menu || finger < 0 || finger >= MenuItemSelector::FINGER_COUNT) return nullptr;
    return menu->nailDrawingHolder[static_cast<size_t>(finger)].get();
}

bool NewPiecesBlocked() {
    const MenuItemSelector* menu = ToolMenu();
    return menu && menu->isClickBlock;
}

void ShowRingDeleteZone(bool visible) {
    if (MenuItemSelector* menu = ToolMenu(); menu && menu->ringDeleteIcon) menu->ringDeleteIcon->SetActive(visible);
}

void DisableEnablePaintingFeature(bool result) {
    if (MenuItemSelector* menu = ToolMenu()) menu->DisableEnablePaintingFeature(result);
}

void SelectObjectByTapping(engine::GameObject* go, DesignItemType type) {
    if (HandItemSelector* scene = SceneController()) scene->SelectObjectByTapping(go, type);
}

void DisableEnableSlider(bool scale, bool rotation, bool color) {
    if (HandItemSelector* scene = SceneController()) scene->DisableEnableSlider(scale, rotation, color);
}

engine::Color PatternColor(engine::Color fallback) {
    HandItemSelector* scene = SceneController();
    return scene ? scene->Sliders().patternColor : fallback;
}

// The slider's colour counts only once designColourChosen is set; before that patternColor may
// hold a value nobody picked, and white is used instead.
engine::Color WhiteStickerColor() {
    HandItemSelector* scene = SceneController();
    return scene && scene->Sliders().designColourChosen ? scene->Sliders().patternColor : engine::Color::white();
}

std::optional<DesignColour> CurrentDesignColour() {
    const HandItemSelector* scene = SceneController();
    if (!scene) return std::nullopt;
    const ItemSliders& sliders = scene->Sliders();
    return DesignColour{sliders.patternColor, sliders.paintSliderValue, sliders.designColourChosen};
}

std::optional<HandPicks> CurrentPicks() {
    HandItemSelector* scene = SceneController();
    if (!scene) return std::nullopt;
    return HandPicks{Constant::SELECTEDNAIL, Constant::SELECTEDHAND, scene->Looks().selectedBackground};
}

bool RestorePicks(const HandPicks& picks) {
    HandItemSelector* scene = SceneController();
    if (!scene) return false;
    scene->Looks().Restore(*scene, picks.nailShape, picks.skinTone, picks.background);
    return true;
}

void SelectRing(engine::GameObject* ring) {
    if (HandItemSelector* scene = SceneController()) scene->SelectRingByTapping(ring);
}

void SetRingSliderPanelActive(bool value) {
    if (HandItemSelector* scene = SceneController()) scene->SetRingSliderPanelActive(value);
}

// The resting and painting tools are shown in opposition, and either may be absent. The position
// is set only while painting, so a call that ends a stroke may leave out `at`.
void ShowStencilTool(bool painting, engine::Vector3 at) {
    HandItemSelector* scene = SceneController();
    if (!scene) return;
    if (scene->stencilIdelTool) scene->stencilIdelTool->SetActive(!painting);
    if (!scene->stencilPaintingTool) return;
    scene->stencilPaintingTool->SetActive(painting);
    if (painting) scene->stencilPaintingTool->transform()->SetPosition(at);
}

// The request is stored before the shop is looked for, so it stays set even when the scene has no
// shop and only an error is logged.
void OpenShopOn(ShopItemType type, int index) {
    Constant::ShopItemTypeIndex = static_cast<int>(type);
    Constant::ShopItemIndex = index;
    MenuItemSelector* menu = ToolMenu();
    if (!menu || !menu->shopPannel) {
        engine::LogError("The coin shop is not in this scene");
        return;
    }
    // The locked item answers first (it shakes, its padlock pulses), then the shop opens on it.
    // An item shakes under its padlock; a palette's cover stays, and its one big padlock shakes.
    engine::Transform* padlock = nullptr;
    const PaletteLocks* locks = menu->GetComponent<PaletteLocks>();
    if (engine::GameObject* mark = locks ? locks->LockOf(type, index) : nullptr)
        padlock = type != ShopItemType::character ? mark->transform()
                  : mark->transform()->childCount() > 0 ? mark->transform()->GetChild(0) : nullptr;
    // For a character the mark is the palette's cover and its first child the padlock, so item and
    // padlock are the same transform. For other types the mark is the padlock and its parent the
    // item. Without a lock both stay null, and the shop is still scheduled to open.
    engine::Transform* item = padlock && type != ShopItemType::character ? padlock->parent() : padlock;
    LockedNudge(item, padlock);
    // The callback runs after the delay, so it carries a Ref and tests it then, instead of relying
    // on the pointer checked above.
    engine::Ref<engine::GameObject> shop(menu->shopPannel.get());
    menu->Invoke([shop] {
        if (shop) shop->SetActive(true);
    }, LOCKED_NUDGE_SECONDS);
}

// Tests activeInHierarchy, so a shop whose parent is hidden counts as closed even if its own flag
// is on.
bool ShopIsOpen() {
    const MenuItemSelector* menu = ToolMenu();
    return menu && menu->shopPannel && menu->shopPannel->activeInHierarchy();
}

// True means that a menu received the call, not that a merge changed any pixels.
bool GetReadyForMergeTexture(bool result) {
    MenuItemSelector* menu = ToolMenu();
    if (!menu) return false;
    menu->GetReadyForMergeTexture(result);
    return true;
}

bool ApplyNailPaper() {
    MenuItemSelector* menu = ToolMenu();
    if (!menu) return false;
    menu->ApplyNailPaper();
    return true;
}

}  // namespace game::live
