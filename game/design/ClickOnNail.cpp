/*
 * Turns a nail on the drawn hand into a live preview and a button. Each time the nail is enabled,
 * it takes its paint and decorations afresh from the tool menu's holders for its finger, so edits
 * made on the enlarged finger show when the hand returns. A tap stores the finger in Constant,
 * switches the nails' colliders off through the scene's event, and runs two overlapping tweens:
 * the hand out, the finger in. When isMoveable is set, the nail can also be dragged until the
 * scene's placer reports the adjustment complete.
 */
#include "game/design/ClickOnNail.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/GameSortingLayers.h"
#include "game/core/SoundManager.h"
#include "game/design/Gems.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/Pointer.h"
#include "game/design/ToolTabs.h"
#include "game/effects/TapAnimationOnHand.h"
#include "game/effects/TouchEffects.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr float ENTER_SECONDS = 0.5f;
constexpr float FINGER_SETS_OFF_SECONDS = 0.15f;  // after the tap, while the hand leaves
// The touch answer: a small bounce of the nail the moment the finger goes down.
constexpr engine::Vector3 PRESS_PUNCH{0.06f, 0.06f, 0};
constexpr float PRESS_PUNCH_SECONDS = 0.2f;

// Fills the counters of all fingers, not just those of the nail that calls it, so the last nail to
// start decides the values. A positive `each` applies to every kind alike, while 0 or less falls
// back to each kind's own limit. Kinds without a counter are skipped.
void ResetAllowances(int each) {
    for (int finger = 0; finger < MenuItemSelector::FINGER_COUNT; ++finger)
        for (DesignItemType kind : ALLOWANCE_KINDS)
            if (std::int32_t* counter = Constant::AllowanceCounter(kind, finger)) *counter = each > 0 ? each : Constant::AllowanceLimit(kind);
}

}  // namespace

void ClickOnNail::Start() { ResetAllowances(allowanceAtStart); }

void ClickOnNail::OnEnable() {
    // The copy from the previous activation goes first; otherwise every return to the hand would
    // stack another set of decorations on the nail.
    if (holder) {
        engine::Destroy(holder.get());
        holder = nullptr;
    }
    MenuItemSelector* menu = live::ToolMenu();
    if (menu && fingerId >= 0 && fingerId < MenuItemSelector::FINGER_COUNT) {
        engine::GameObject* drawing = menu->nailDrawingHolder[static_cast<size_t>(fingerId)].get();
        if (drawing && drawing->transform()->childCount() > 0 && nailPolish)
            if (auto* base = drawing->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
                nailPolish->sprite = base->sprite;
        // Only a holder with children is copied, so an undecorated nail keeps `holder` null and
        // CheckLayerAndDisableScript has nothing to do.
        engine::GameObject* decorations = menu->stickerAndGemsHolder[static_cast<size_t>(fingerId)].get();
        if (decorations && decorations->transform()->childCount() > 0 && gemsAndStickerParent) {
            holder = engine::Instantiate(decorations, gemsAndStickerParent.get());
            // The holder sits on the enlarged finger's nail centre; the copy sits on this nail's.
            holder->transform()->SetLocalPosition({});
            holder->transform()->SetLocalRotation(engine::Quaternion::identity());
            holder->transform()->SetLocalScale(engine::Vector3::one());
            holder->SetActive(true);
            CheckLayerAndDisableScript();
        }
    }
    if (!subscribed)
        if (HandItemSelector* scene = live::SceneController()) {
            // The callback holds a Ref and tests it before use, because the event can fire when
            // the nail is no longer there. `subscribed` keeps later activations from adding a
            // second subscription; if no scene controller exists yet, the next activation tries
            // again.
            engine::Ref<ClickOnNail> self(this);
            subscription = scene->nailColliderEvent.Subscribe([self](bool value) {
                if (self) self->NailColliderStatus(value);
            });
            subscribed = true;
        }
}

void ClickOnNail::OnDestroy() { subscription.Reset(); }

void ClickOnNail::NailColliderStatus(bool value) {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(value);
}

void ClickOnNail::CheckLayerAndDisableScript() {
    if (!holder) return;
    // The copy on the hand is a still picture in this nail's own sorting layer, which the nail's
    // mask clips: nothing in it can be tapped or dragged.
    const std::string layerName = NailLayerName(fingerId);
    // The `true` argument takes in inactive children too, so an item hidden at the time of copying
    // cannot appear later in the wrong layer.
    for (auto* renderer : holder->GetComponentsInChildren<engine::SpriteRenderer>(true)) renderer->SetSortingLayerName(layerName);
    for (auto* collider : holder->GetComponentsInChildren<engine::Collider2D>(true)) {
        collider->SetEnabled(false);
        engine::Destroy(collider);
    }
    // Disabled at once too, so a copied item never starts (no pop-in, no slider target).
    for (auto* item : holder->GetComponentsInChildren<Gems>(true)) {
        item->SetEnabled(false);
        engine::Destroy(item);
    }
}

void ClickOnNail::OnMouseDown() {
    if (!isMoveable) {
        engine::tween::Kill(transform());
        engine::tween::PunchScale(transform(), PRESS_PUNCH, PRESS_PUNCH_SECONDS);
        return;
    }
    // Keeps the distance between pointer and nail, so the nail does not jump to the pointer when a
    // drag begins. With the pointer at x 3 and the nail at x 2 the offset is 1, and dragging to x
    // 5 puts the nail at x 4.
    offset = PointerWorldPosition() - transform()->position();
    if (HandItemSelector* scene = live::SceneController())
        scene->SetRingSliderPanelActive(false);
}

void ClickOnNail::OnMouseDrag() {
    HandItemSelector* scene = live::SceneController();
    if (!isMoveable || (scene && scene->Placer().NailAdjustComplete)) return;
    const engine::Vector3 p = PointerWorldPosition() - offset;
    transform()->SetPosition({p.x, p.y, 0});
}

// All the tests that can refuse a tap come before the first change of state, so a refused tap
// leaves the hints, the selection and the hand as they were. In photo mode a release counts as a
// tap only after the nail adjustment is complete, since before that it may just end a drag.
void ClickOnNail::OnMouseUpAsButton() {
    HandItemSelector* scene = live::SceneController();
    MenuItemSelector* menu = live::ToolMenu();
    if (!scene) return;
    if (scene->photoMode && !scene->Placer().NailAdjustComplete) return;
    if (scene->isClickOnNailDisable || live::ShopIsOpen()) return;
    if (ignoresTapsOverUI && IsPointerOverUI::IsPointerOverUIElement()) return;
    TapAnimationOnHand* hints = TapAnimationOnHand::instance.get();
    if (hints)
        if (bool* tapped = hints->ClickFlag(fingerId)) *tapped = true;
    if (menu && menu->cameraHand) menu->cameraHand->SetActive(false);
    scene->ActiveDeactiveRealHandNail(false);
    // The finger starts after the shorter of this time and FINGER_SETS_OFF_SECONDS. Normally that
    // is min(0.5, 0.15) = 0.15 s, so the finger arrives about 0.65 s after the tap; in photo mode
    // it is min(0.01, 0.15) = 0.01 s.
    float leaveSeconds = LEAVE_SECONDS;
    if (scene->photoMode) {
        Constant::SELECTEDHAND = 2;
        leaveSeconds = CAMERA_LEAVE_SECONDS;
    }
    if (hints) hints->Stop();
    // Decoration placing and its allowance read this as the focused finger, so it has to be set
    // before the tools open.
    Constant::SELECTEDFINGERID = fingerId;
    if (scene->handPanel) scene->handPanel->SetActive(false);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonSound(ButtonSoundType::Normal);
    // Reaches every subscribed nail, this one included, and turns off its box collider, so a
    // second tap during the change cannot start the sequence again.
    scene->nailColliderEvent.Invoke(false);
    if (!scene->hand) return;
    // The callbacks below run after this method has returned, so each tests the Ref again before
    // touching the scene.
    engine::Ref<HandItemSelector> controller(scene);
    engine::tween::MoveY(scene->hand->transform(), scene->Body().leaveY, leaveSeconds).OnComplete([controller] {
        if (controller && controller->hand) controller->hand->SetActive(false);
    });
    // The finger sets off while the hand is still leaving (it is out of sight well before its tween
    // ends), so the screen never shows the background alone.
    scene->Invoke([controller] {
        if (!controller) return;
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlayHandCommingSound();
        controller->NextButtonClick();
        if (controller->finger)
            engine::tween::MoveY(controller->finger->transform(), HandItemSelector::FINGER_Y, ENTER_SECONDS).OnComplete([controller] {
                // The paint panel waits until the finger is in place, so no tool can be used on a
                // nail that is still moving.
                if (!controller) return;
                if (controller->paintPanel) controller->paintPanel->SetActive(true);
                if (MenuItemSelector* tools = live::ToolMenu()) tools->ActiveSpecificItem(TAB_COLOURS);
            });
    }, std::min(leaveSeconds, FINGER_SETS_OFF_SECONDS));
    // Runs at once, not after the tweens. In photo mode SELECTEDHAND has already been set to 2, so
    // that is the value logged.
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) {
        analytics->LogEventUserProperty("User_handcolortype", std::to_string(Constant::SELECTEDHAND));
        analytics->LogEventUserProperty("User_nailtype", std::to_string(Constant::SELECTEDNAIL));
    }
}

}  // namespace game
