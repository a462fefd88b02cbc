/*
 * Moves, scales, turns and spawns scene objects, by tweens, by coroutines or step by step in
 * Update. Tween and click callbacks hold a Ref to their component and test it, since the component
 * may be gone when they run. Places that an effect must return to are read before the effect
 * shifts anything. The spawner ties several parts together: it clones a prefab, then fills in the
 * target and speeds that the clone's own mover and spinner work with.
 */
#include "game/effects/Animations.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTween.h"
#include "game/core/GameManager.h"
#include "game/effects/Motion.h"
#include "game/effects/TouchEffects.h"

#include <algorithm>

namespace game {
namespace {

// Turns by a share of the whole way: with 90 degrees to go and a limit of 10, the Slerp covers one
// ninth. Within the limit it returns the target itself, so it cannot overshoot.
engine::Quaternion RotateTowards(engine::Quaternion from, engine::Quaternion to, float maxDegrees) {
    const float angle = engine::Quaternion::Angle(from, to);
    if (angle <= maxDegrees || angle == 0) return to;
    return engine::Quaternion::Slerp(from, to, maxDegrees / angle);
}

bool Near(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    // Compares squared lengths, so the points must lie within 0.00001 units of each other.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

// ---- SpriteAnimation

void SpriteAnimation::OnEnable() {
    img = gameObject()->GetComponent<engine::Image>();
    if (animationType == AnimationType::Scale) Grow();
    else StartCoroutine(Swap());
}

void SpriteAnimation::OnDisable() { engine::tween::Kill(transform()); }

// One pulse is two chained tweens, and the second one's completion calls Grow again. The pause
// sits before the shrinking, so the icon rests at its large size. With the default values a pulse
// lasts 0.5 s up and 0.5 s down.
void SpriteAnimation::Grow() {
    engine::Ref<SpriteAnimation> self(this);
    engine::tween::Scale(transform(), endScaleValue, changeInterval).OnComplete([self] {
        if (!self) return;
        engine::tween::Scale(self->transform(), self->startScaleValue, self->changeInterval)
            .SetDelay(self->inbetweenDelay)
            .OnComplete([self] {
                if (self) self->Grow();
            });
    });
}

engine::Routine SpriteAnimation::Swap() {
    for (;;) {
        // This wait comes on top of the one after each picture, so the last picture of a round
        // stays longer: at 0.5 s and no pause it shows for a full second.
        co_await engine::WaitForSeconds(changeInterval);
        const size_t count = spriteList.size();
        for (size_t i = 0; i < count; ++i) {
            // With three pictures, Reverse shows 2, 1, 0.
            const size_t at = animationSequence == AnimationSequence::Forword ? i : count - 1 - i;
            if (img) img->SetSprite(spriteList[at]);
            co_await engine::WaitForSeconds(changeInterval);
        }
        // Never a frame-long spin: an empty list with no pauses waits a frame.
        if (inbetweenDelay > 0) co_await engine::WaitForSeconds(inbetweenDelay);
        else if (count == 0 && changeInterval <= 0) co_await engine::WaitForSeconds(0);
    }
}

// ---- CustomAnimator

engine::Vector2 CustomAnimator::GetPosition(TweenComponent::AnimationLocation animationLocation) {
    using L = TweenComponent::AnimationLocation;
    switch (animationLocation) {
    case L::Left: return {-1500, 0};
    case L::Right: return {1500, 0};
    case L::Top: return {0, 500};
    case L::Bottom: return {0, -800};
    case L::TopLeft: return {-1000, 1000};
    case L::TopRight: return {1000, 1000};
    case L::BottomLeft: return {-1000, -1000};
    case L::BottomRight: return {1000, -1000};
    }
    // A value outside the enum gives no offset, so the element starts at its own place.
    return {0, 0};
}

void CustomAnimator::OnEnable() {
    using T = TweenComponent::AnimationType;
    for (const TweenComponent& c : allComponent) {
        engine::RectTransform* rect = c.rectTransform.get();
        if (!rect) continue;
        if (c.animationType == T::Position || c.animationType == T::PositionAndScale) {
            // The element's present place is taken as its goal, so it has to be at rest there when
            // the object is shown. An element resting at (0, 100) that enters from Bottom starts
            // at (0, -700).
            const engine::Vector2 end = rect->anchoredPosition;
            rect->SetAnchoredPosition(end + GetPosition(c.showingLocaion));
            engine::tween::AnchorPos(rect, end, c.animationTime).SetEase(c.easeType).SetDelay(c.delayTime);
        }
        if (c.animationType == T::Scale || c.animationType == T::PositionAndScale) {
            // Depth scale kept: a flat 0 would make the element's transform impossible to invert for taps.
            const engine::Vector3 end = rect->localScale();
            rect->SetLocalScale({c.fromScale.x, c.fromScale.y, end.z});
            engine::tween::Scale(rect, end, c.animationTime).SetEase(c.easeType).SetDelay(c.delayTime);
        }
    }
}

// Completing puts each element at its end values. Without that, hiding the object mid-slide would
// make the next OnEnable take a half-way place or scale as the goal.
void CustomAnimator::OnDisable() {
    for (const TweenComponent& c : allComponent)
        if (c.rectTransform) engine::tween::Complete(c.rectTransform.get());
}

// ---- ScaleEffect

void ScaleEffect::OnPointerDown(engine::PointerEvent& /*event*/) {
    // A shake still running is finished first, so that the new one starts from the resting scale
    // and quick taps do not build up.
    engine::tween::Complete(transform());
    engine::tween::ShakeScale(transform(), 0.1f, engine::Vector3::one() * 0.1f, 10, 90, true);
}

// ---- ButtonEffect

void ButtonEffect::Start() {
    allButtons.clear();
    for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true)) {
        const int index = static_cast<int>(allButtons.size());
        allButtons.emplace_back(button);
        engine::Ref<ButtonEffect> self(this);
        // The listener keeps the button's position in the list, which is why entries must not be
        // reordered after Start.
        button->onClick.AddListener([self, index] {
            if (self) self->PunchEffect(index);
        });
    }
}

void ButtonEffect::PunchEffect(int index) {
    engine::Log("button {}", index);
    // The Ref is tested as well as the range, because a button may have been destroyed since
    // Start.
    if (index < 0 || index >= static_cast<int>(allButtons.size()) || !allButtons[static_cast<size_t>(index)]) return;
    engine::tween::PunchScale(allButtons[static_cast<size_t>(index)]->transform(), {-0.2f, -0.2f, 1}, 0.1f, 0, 0.3f);
}

// ---- AnimateVerticleContent

void AnimateVerticleContent::OnAdded() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) pos = rect->anchoredPosition;
}

void AnimateVerticleContent::OnEnable() {
    // Measured from the stored place rather than the current one, so repeated showing does not
    // sink the list further each time.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetAnchoredPosition({pos.x, pos.y - 100});
}

// ---- MoveObject

void MoveObject::TakePositions() {
    currentPosition = transform()->position();
    // A relative target is worked out from where the object stands now: at (1, 2) with distanceX 3
    // and distanceY 0 it is (4, 2). StartAgain therefore travels the distance afresh from the
    // present spot.
    if (isRelativeMovement) newPosition = currentPosition + engine::Vector3{distanceX, distanceY, 0};
    tempLoopPosition = newPosition;
}

void MoveObject::Start() {
    TakePositions();
    // loopCount is counted down while moving; tempLoopCount keeps the set number, which StartAgain
    // restores, so Start has to have run before it.
    tempLoopCount = loopCount;
}

void MoveObject::StartAgain() {
    TakePositions();
    loopCount = tempLoopCount;
    counter = 0;
    isMoving = true;
}

void MoveObject::StepTowardsTarget() {
    const engine::Vector3 at = MoveTowards(transform()->position(), tempLoopPosition, speed * engine::Time::deltaTime());
    transform()->SetPosition(at);
}

void MoveObject::Update() {
    if (!isMoving) return;
    if (!loop) {
        StepTowardsTarget();
        // The last step lands exactly on the target, so this test is sure to succeed on arrival.
        if (Near(transform()->position(), tempLoopPosition)) isMoving = false;
        return;
    }
    // Only a set number of loops can run out; a tempLoopCount of 0 passes this test and the next,
    // and so loops endlessly.
    if (tempLoopCount >= 1 && loopCount <= 0) {
        isMoving = false;
        return;
    }
    if (tempLoopCount < 0) return;
    LoopObject();
    StepTowardsTarget();
}

// Picks the next target when an end is reached, before Update takes its step. A loop is counted at
// the starting end, not the far one, so one loop is a trip out and back.
void MoveObject::LoopObject() {
    const engine::Vector3 at = transform()->position();
    if (Near(at, newPosition)) {
        if (reverse) transform()->Rotate({0, 180, 0});
        tempLoopPosition = currentPosition;
        counter += 1;
    } else if (Near(at, currentPosition) && counter != 0) {
        if (reverse) transform()->Rotate({0, 180, 0});
        tempLoopPosition = newPosition;
        if (tempLoopCount >= 1) loopCount -= 1;
    }
}

// ---- RotateObject

void RotateObject::Start() { startSingleRotate = false; }

void RotateObject::Update() {
    if (GameManager::instance && GameManager::instance->disableClickOnScreen) return;
    if (!singleRotate) {
        angle += speed;
        // Two rotations are never more than 180 degrees apart, so a limit of 200 never holds the
        // turn back.
        transform()->SetLocalRotation(RotateTowards(transform()->localRotation(), engine::Quaternion::Euler(0, 0, angle), 200));
        return;
    }
    // A tap during a turn does not restart it, since angle is left as it is.
    if (OnTouch()) {
        startSingleRotate = true;
        PlaySound();
    }
    if (!startSingleRotate) return;
    angle += speed;
    transform()->SetLocalRotation(RotateTowards(transform()->localRotation(), engine::Quaternion::Euler(0, 0, angle), 10));
    // The sign of speed decides which limit ends the turn, and the 0.1 degree of slack absorbs
    // rounding from the repeated additions. At speed 1 a turn takes about 360 frames. Clearing
    // angle readies the next tap.
    if ((speed > 0 && angle >= 359.9f) || (speed < 0 && angle <= -359.9f)) {
        angle = 0;
        startSingleRotate = false;
    }
}

bool RotateObject::OnTouch() const {
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 screen = engine::Input::mousePosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    // Without the test for a hit, an object with no collider would match a tap on empty space,
    // null being equal to null.
    return hit && hit == gameObject()->GetComponent<engine::Collider2D>();
}

void RotateObject::PlaySound() {
    engine::AudioSource* audio = gameObject()->GetComponent<engine::AudioSource>();
    if (audio && !audio->isPlaying()) PlayEffectSound(audio);
}

// ---- FallingObjects

void FallingObjects::Start() {
    if (selfStopTime <= 0) return;
    // Set before Spawn begins, because its loop tests the flag first and would otherwise end at
    // once.
    keepFalling = true;
    StartCoroutine(Spawn());
    StartCoroutine(StopAfter(selfStopTime));
}

void FallingObjects::LetStart() {
    keepFalling = true;
    StartCoroutine(Spawn());
}

engine::Routine FallingObjects::StopAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    keepFalling = false;
}

engine::Routine FallingObjects::Spawn() {
    // The flag is read once per delay, so clearing it stops new drops but leaves those already
    // falling alone.
    while (keepFalling) {
        if (objectPrefab) {
            engine::GameObject* drop = engine::Instantiate(objectPrefab.get(), transform());
            drop->SetActive(true);
            drop->transform()->SetPosition({engine::Random::Range(maxLeft, maxRight), startPositionY, 0});
            drop->transform()->SetLocalRotation(engine::Quaternion::identity());
            if (auto* renderer = drop->GetComponentInChildren<engine::SpriteRenderer>()) {
                // With no sprites listed, the drop keeps the prefab's own picture.
                if (!allSprites.empty())
                    renderer->sprite = allSprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allSprites.size())))];
                renderer->sortingOrder = layerIndex;
            }
            if (auto* move = drop->GetComponent<MoveObject>()) {
                // Must be set before the drop's MoveObject runs Start, which copies it as the
                // goal; a prefab with isRelativeMovement would overwrite it there. The end x is
                // drawn separately from the start x, so drops fall at a slant.
                move->newPosition = {engine::Random::Range(maxLeft, maxRight), endPositionY, 0};
                // From the default 7 down to -7, a straight fall takes 7 s at speed 2 and about 3
                // s at 4.5.
                move->speed = engine::Random::Range(2.0f, 4.5f);
            }
            if (auto* spin = drop->GetComponent<RotateObject>()) spin->speed = engine::Random::Range(0.7f, 2.5f);
        }
        co_await engine::WaitForSeconds(delaySpeed);
    }
}

}  // namespace game
