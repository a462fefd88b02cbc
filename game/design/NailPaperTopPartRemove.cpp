/*
 * Turns the first tap on a nail paper into a timed peel. Remove blocks further taps, starts the
 * cut animation and the flight, and leaves Delay to put the paper on the nail one second later.
 */
#include "game/design/NailPaperTopPartRemove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "game/core/Constant.h"
#include "game/core/SoundManager.h"
#include "game/design/LiveDesign.h"

#include <string>

namespace game {

void NailPaperTopPartRemove::Remove() {
    if (peeling) return;
    peeling = true;
    for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider2D>()) collider->SetEnabled(false);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayKnifeSound();
    StartCoroutine(Delay());
    engine::tween::LocalMoveY(transform(), FLY_TO_LOCAL_Y, FLY_SECONDS).SetDelay(FLY_DELAY_SECONDS);
    // One cut per nail shape: the excess around each shape comes away its own way.
    const std::string trigger = std::to_string(Constant::SELECTEDNAIL);
    for (auto* animator : gameObject()->GetComponentsInChildren<engine::Animator>()) animator->SetTrigger(trigger);
    // The flight waits 1 second and lasts 1 second, so 2 seconds lets it finish. The lifetime must
    // also outlast APPLY_SECONDS, because Delay runs on this object.
    engine::Destroy(gameObject(), LIFETIME_SECONDS);
}

void NailPaperTopPartRemove::OnMouseDown() {
    if (!live::ShopIsOpen()) Remove();
}

engine::Routine NailPaperTopPartRemove::Delay() {
    co_await engine::WaitForSeconds(APPLY_SECONDS);
    // Set first, so that code reached from ApplyNailPaper already sees this paper as applied.
    applied = true;
    live::ApplyNailPaper();
}

}  // namespace game
