// Leaving a nail and the level: the reference hints, the comparison that comes before unfinished
// work is wiped, the level's progress and reward, and the way back to the match menu.
#include "game/match/MatchPlay.h"

#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SoundManager.h"
#include "game/match/DailyCalendar.h"
#include "game/match/DailyDesign.h"
#include "game/match/MatchDataHolder.h"
#include "game/match/MatchPieces.h"

#include <algorithm>
#include <string>

namespace game {

using match::KindOfStage;
using match::PictureOf;
using match::TabOf;

// One toggle serves both directions. The trigger is picked from the flag before it flips, while
// the cover and the painting pause follow the new value. From false, a call plays the forward clip
// and ends with the cover on and painting paused; the next call undoes all three.
void MatchPlay::PlayNailRefTapAnimation() {
    if (nailRefHint) nailRefHint->SetTrigger(isNailRefTap ? HINT_BACKWARD : HINT_FORWARD);
    isNailRefTap = !isNailRefTap;
    if (nailRefCover) nailRefCover->SetActive(isNailRefTap);
    if (hooks.pausePainting) hooks.pausePainting(isNailRefTap);
}

// Works as the toggle for the finger does, but here the nail taps and the room made for the hand
// also follow the new value, so both are released again when the hand goes back.
void MatchPlay::PlayHandRefTapAnimation() {
    if (handRefHint) handRefHint->SetTrigger(isHandRefTap ? HINT_BACKWARD : HINT_FORWARD);
    isHandRefTap = !isHandRefTap;
    if (handRefCover) handRefCover->SetActive(isHandRefTap);
    if (hooks.blockNailTaps) hooks.blockNailTaps(isHandRefTap);
    if (hooks.makeRoomForReferenceHand) hooks.makeRoomForReferenceHand(isHandRefTap);
}

engine::Routine MatchPlay::DelayOnHandButtonClick() {
    // The flag is set before the wait, not after it: HandButtonClick reads it to record the nail
    // instead of wiping it, and leaving by the button during the wait must count as finished too.
    isNailComplete = true;
    co_await engine::WaitForSeconds(FINISH_WAIT_SECONDS);
    HandButtonClick();
}

void MatchPlay::HandButtnClickFromNextBtn() {
    if (progressPanel) progressPanel->SetActive(false);
    HandButtonClick();
}

void MatchPlay::ShowWhatDiffers() {
    if (!paintingLeavePop || openFinger < 0) return;
    // Sending the reference back also lets the brush paint again, so this has to come before the
    // pause below.
    if (isNailRefTap) PlayNailRefTapAnimation();
    paintingLeavePop->SetActive(true);
    if (hooks.pausePainting) hooks.pausePainting(true);
    if (hooks.blockNewPieces) hooks.blockNewPieces(true);
    if (hooks.compareNails) hooks.compareNails(true);
    if (nailRefHint) nailRefHint->SetTrigger(HINT_COMPARE);
    if (differingLayerIcon) {
        // The icons cover stages 0 to 6, so a finished stage of 7 is clamped to the last one.
        differingLayerIcon->SetSprite(stageIcons[static_cast<size_t>(std::clamp(stage, 0, STAGE_DONE - 1))]);
        // Closing the pop-up stops the pulse without restoring the scale, so the icon is put back
        // to full size before a new pulse starts from it.
        differingLayerIcon->transform()->SetLocalScale(engine::Vector3::one());
        engine::tween::Scale(differingLayerIcon->transform(), PULSE_SCALE, PULSE_SECONDS).SetLoops(-1, engine::LoopType::Yoyo);
    }
    PulseDifferingLayer();
}

// The layer the nail waits for blinks on both nails: the paint while the colour is worked, else the
// stage's pieces (the reference's and the player's).
void MatchPlay::PulseDifferingLayer() {
    // Running pulses are ended first; otherwise a half-faded colour would be saved below as the
    // one to restore.
    StopPulses();
    auto pulseColour = [this](engine::SpriteRenderer* renderer) {
        if (!renderer) return;
        pulsedColours.emplace_back(renderer, renderer->color);
        // Only the alpha fades, in proportion to its own value: 1 swings down to 0.35, and 0.4
        // down to 0.14.
        engine::Color faint = renderer->color;
        faint.a *= PULSE_ALPHA;
        engine::tween::ColorTo(
            renderer, [renderer] { return renderer->color; }, [renderer](engine::Color c) { renderer->color = c; }, faint, PULSE_SECONDS)
            .SetLoops(-1, engine::LoopType::Yoyo);
    };
    auto pulseScale = [this](engine::Transform* t) {
        pulsedScales.emplace_back(t, t->localScale());
        engine::tween::Scale(t, t->localScale() * PULSE_SCALE, PULSE_SECONDS).SetLoops(-1, engine::LoopType::Yoyo);
    };
    if (stage == STAGE_COLOUR || stage >= STAGE_DONE) {
        pulseColour(nailColorHint.get());
        if (hooks.paintLayers)
            for (engine::SpriteRenderer* layer : hooks.paintLayers(openFinger)) pulseColour(layer);
        return;
    }
    if (hintObjectHolder)
        for (MatchDataHolder* hint : hintObjectHolder->GetComponentsInChildren<MatchDataHolder>())
            if (TabOf(hint->itemType) == stage) pulseScale(hint->transform());
    engine::GameObject* holder = hooks.decorationHolder ? hooks.decorationHolder(openFinger) : nullptr;
    if (!holder) return;
    // From here on only the player's pieces of this kind count. The reference's pieces were chosen
    // above by comparing their tab with the stage.
    const DesignItemType kind = KindOfStage(stage);
    for (int i = 0; i < holder->transform()->childCount(); ++i) {
        engine::GameObject* piece = holder->transform()->GetChild(i)->gameObject();
        // The holder carries the targets beside the player's pieces; a MatchDataHolder marks a
        // target. Pieces that have met theirs are right already and stay still.
        if (piece->GetComponent<MatchDataHolder>() || IsMet(piece)) continue;
        // A piece whose kind comes back empty is unequal to every kind, so it is passed over as
        // well.
        if (hooks.pieceKind && hooks.pieceKind(piece) != kind) continue;
        if (engine::SpriteRenderer* picture = PictureOf(piece, kind)) pulseColour(picture);
    }
}

// Each tween is killed before its saved value is written back, so it can't overwrite that value.
// Entries whose object has gone are skipped, and clearing the lists makes a second call do
// nothing.
void MatchPlay::StopPulses() {
    for (auto& [renderer, colour] : pulsedColours)
        if (renderer) {
            engine::tween::Kill(renderer.get());
            renderer->color = colour;
        }
    for (auto& [t, scale] : pulsedScales)
        if (t) {
            engine::tween::Kill(t.get());
            t->SetLocalScale(scale);
        }
    pulsedColours.clear();
    pulsedScales.clear();
}

void MatchPlay::ClosePaintingLeavePop() {
    // HandButtonClick calls this on every way back to the hand, so nothing may be released or
    // restored unless the pop-up was really open.
    if (!paintingLeavePop || !paintingLeavePop->activeSelf()) return;
    paintingLeavePop->SetActive(false);
    StopPulses();
    if (differingLayerIcon) engine::tween::Kill(differingLayerIcon->transform());
    if (hooks.compareNails) hooks.compareNails(false);
    if (nailRefHint) nailRefHint->Play(HINT_REST);
    if (hooks.pausePainting) hooks.pausePainting(false);
    // A piece still being sized or tinted keeps new ones blocked, just as before the pop-up
    // opened.
    if (hooks.blockNewPieces) hooks.blockNewPieces(workingPiece != 0);
}

void MatchPlay::TryAgain() {
    ClosePaintingLeavePop();
    // With the pop-up closed, this flag alone stops HandButtonClick from opening it again. It is
    // cleared right after the call so that the next unfinished nail asks once more.
    resetConfirmed = true;
    HandButtonClick();
    resetConfirmed = false;
}

void MatchPlay::HandButtonClick() {
    const int f = openFinger;
    // Once a nail has been left openFinger is -1, so a repeated or delayed call ends here.
    if (f < 0) return;
    // Work on an unfinished nail is not wiped without the player seeing what still differs.
    if (!isNailComplete && !resetConfirmed && paintingLeavePop && !paintingLeavePop->activeSelf() && hooks.nailTouched &&
        hooks.nailTouched(f)) {
        ShowWhatDiffers();
        return;
    }
    ClosePaintingLeavePop();
    engine::LogError("hand btn");
    // Closing the pop-up may have blocked new pieces again because of this piece, so it is cleared
    // and the palettes are freed only afterwards.
    workingPiece = 0;
    SetTintReference(-1);
    if (hooks.blockNewPieces) hooks.blockNewPieces(false);
    // The large reference finger goes back to its place with the finger view.
    if (isNailRefTap) {
        PlayNailRefTapAnimation();
        // The toggle has reset the flag, cover and brush; playing the rest clip then puts the
        // finger in place without waiting for the way back.
        if (nailRefHint) nailRefHint->Play(HINT_REST);
    }
    // Targets are hidden, inactive ones included in the search, so that only the player's own
    // pieces remain visible on the nail.
    if (engine::GameObject* holder = hooks.decorationHolder ? hooks.decorationHolder(f) : nullptr)
        for (MatchDataHolder* target : holder->GetComponentsInChildren<MatchDataHolder>(true)) target->gameObject()->SetActive(false);
    if (hooks.returnToHand) hooks.returnToHand();
    if (isNailComplete)
        isComplete[static_cast<size_t>(f)] = true;
    else if (hooks.resetNail)
        hooks.resetNail(f);
    // The hooks above needed the finger, so it is given up only now. The progress hook then
    // already sees no open nail, though NailMatchingProgress changes only after the coroutine's
    // wait.
    openFinger = -1;
    stage = STAGE_COLOUR;
    if (hooks.progressChanged) hooks.progressChanged();
    StartCoroutine(CheckNailMatchingProgress());
}

engine::Routine MatchPlay::CheckNailMatchingProgress() {
    co_await engine::WaitForSeconds(PROGRESS_WAIT_SECONDS);
    // This test still uses the count from before this nail, whereas the one for showing an ad at
    // the end uses the new count.
    if (match::LoadsInterstitial(NailMatchingProgress) && AdManager::instance) AdManager::instance->RequestInterstitial();
    // The nails are counted afresh instead of adding one, so finishing the same nail twice can't
    // raise the progress twice.
    const int n = static_cast<int>(std::count(isComplete.begin(), isComplete.end(), true));
    engine::Log(std::to_string(n) + "/" + std::to_string(NailMatchingProgress));
    NailMatchingProgress = n;
    if (progressSlider) progressSlider->SetValueWithoutNotify(static_cast<float>(n));
    if (n == match::NAIL_COUNT) {
        if (coinPop) coinPop->SetActive(true);
        if (SoundManager::instance) SoundManager::instance->PlayDailyBonusSound();
        if (GameManager::instance && GameManager::instance->gameData) {
            GameManager::instance->gameData->totalCoin += match::MATCH_REWARD_COINS;
            GameManager::instance->SaveGameData();
        }
        CheckMatchingInfo();
        if (SoundManager::instance) SoundManager::instance->PlayCoinSound();
        // The lambda captures nothing on purpose: its temporary is gone after this statement while
        // the coroutine still runs, and captures would go with it. As a separate routine it also
        // doesn't hold up the ad check below.
        StartCoroutine([]() -> engine::Routine {
            co_await engine::WaitForSeconds(1);
            if (SoundManager::instance) SoundManager::instance->StopCoinSound();
        }());
    }
    if (match::ShowsInterstitial(n) && AdManager::instance) AdManager::instance->Showinterstitial();
}

void MatchPlay::CheckMatchingInfo() {
    if (!GameManager::instance || !GameManager::instance->gameData) return;
    // The range check keeps other level numbers from forming a flag name. Level 3 gives
    // "hand3MatchComplete"; a name without a flag yields null and is ignored.
    if (level >= 0 && level < match::LEVEL_COUNT)
        if (bool* flag = UnlockFlag(*GameManager::instance->gameData, "hand" + std::to_string(level) + "MatchComplete")) *flag = true;
    // The level test comes first, so an ordinary level never marks a day as won.
    if (match::IsDailyLevel(level) && match::MarkDayWon(match::DayOfDailyLevel(level), match::Today()))
        engine::Log("Design of the day " + std::to_string(match::DayOfDailyLevel(level)) + " won");
    GameManager::instance->SaveGameData();
}

engine::Routine MatchPlay::Anim() {
    if (SoundManager::instance) SoundManager::instance->PlayEndSound();
    // The bar runs from the current count to one more, in about fifty steps of 0.02 with 0.01 s
    // between them, so at least about half a second. The count itself isn't changed here.
    float v = static_cast<float>(NailMatchingProgress);
    const float end = v + 1;
    while (v < end) {
        v += 0.02f;
        if (progressAnimationSlider) progressAnimationSlider->SetValueWithoutNotify(v);
        co_await engine::WaitForSeconds(0.01f);
    }
    engine::LogError("anim complete");
}

void MatchPlay::GoToMainMenu() {
    if (match::LeaveNeedsConfirmation(NailMatchingProgress)) {
        if (leaveConfermationPopup) leaveConfermationPopup->SetActive(true);
        return;
    }
    GoToMainMenu2();
}

void MatchPlay::LeaveByBackKey() {
    // A reference in view uses up the key press by itself; leaving the finger view or the level
    // then takes another press.
    if (isNailRefTap)
        PlayNailRefTapAnimation();
    else if (isHandRefTap)
        PlayHandRefTapAnimation();
    else if (hooks.fingerViewOpen && hooks.fingerViewOpen())
        HandButtonClick();
    else
        GoToMainMenu();
}

void MatchPlay::GoToMainMenu2() {
    // Once leaving has begun, further taps must not ask for the scene again.
    if (leaving) return;
    leaving = true;
    if (handRefHint) handRefHint->gameObject()->SetActive(false);
    if (GameManager::instance) GameManager::instance->LoadScene(Constant::MATCHMENU);
}

void MatchPlay::CloseCoinPop() {
    if (coinPop) coinPop->SetActive(false);
}

}  // namespace game
