#pragma once
// Small components that make screens lively; each is set up in its scene and runs by itself:
// pulsing or flip-book icons, panels that slide or grow in when shown, a shake the moment a finger
// lands, and objects that move to a point, spin, or fall across the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace game {

// A pulsing icon (Scale: to endScaleValue and back, forever) or a flip-book (Sprite_Swap).
class SpriteAnimation : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SpriteAnimation)
    enum class AnimationType { Sprite_Swap = 0, Scale = 1 };
    enum class AnimationSequence { Forword = 0, Reverse = 1 };

    float changeInterval = 0.5f, inbetweenDelay = 0, startScaleValue = 1, endScaleValue = 1.1f;  // seconds; uniform scales
    std::vector<engine::SpritePtr> spriteList;
    AnimationType animationType = AnimationType::Scale;
    AnimationSequence animationSequence = AnimationSequence::Forword;
    engine::Ref<engine::Image> img;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Grow();
    engine::Routine Swap();
};

// One element's entrance for CustomAnimator.
struct TweenComponent {
    enum class AnimationType { Position = 0, Scale = 1, PositionAndScale = 2 };
    enum class AnimationLocation { Left = 0, Right = 1, Top = 2, Bottom = 3, TopLeft = 4, TopRight = 5, BottomLeft = 6, BottomRight = 7 };
    AnimationType animationType = AnimationType::Position;
    AnimationLocation showingLocaion = AnimationLocation::Bottom;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ease easeType = engine::Ease::OutBack;
    float animationTime = 0.35f, delayTime = 0;
    engine::Vector2 fromScale{0.6f, 0.6f};
};

// Slides or grows its elements into place each time its object is shown; hidden mid-way, they are
// left at their places.
class CustomAnimator : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(CustomAnimator)
    std::vector<TweenComponent> allComponent;

    // The canvas offset an element starts from, added to its place.
    static engine::Vector2 GetPosition(TweenComponent::AnimationLocation animationLocation);
    void OnEnable() override;
    void OnDisable() override;
};

// Shakes its element's scale the moment a finger lands on it.
class ScaleEffect : public engine::Behaviour, public engine::PointerDownHandler {
public:
    ENGINE_CLONEABLE(ScaleEffect)
    void OnPointerDown(engine::PointerEvent& event) override;
};

// Every button on its object and below it (hidden ones too) bounces when clicked.
class ButtonEffect : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ButtonEffect)
    std::vector<engine::Ref<engine::Button>> allButtons;
    void Start() override;
    void PunchEffect(int index);
};

// Each time it is shown its rectangle starts 100 units below where it was made (a list that rises
// into place).
class AnimateVerticleContent : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(AnimateVerticleContent)
    engine::Vector2 pos;
    void OnAdded() override;
    void OnEnable() override;
};

// Moves to newPosition (or by distanceX/Y) at `speed` units per second; with `loop`, back and forth
// loopCount times (0: forever; below 0: never moves), turning about its up axis at each end when
// `reverse`.
class MoveObject : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(MoveObject)
    engine::Vector3 newPosition;
    float speed = 1;
    bool isRelativeMovement = false;
    float distanceX = 0, distanceY = 0;
    bool loop = false;
    int loopCount = 0;
    bool reverse = false;
    bool isMoving = true;
    engine::Vector3 currentPosition, tempLoopPosition;
    int tempLoopCount = 0;
    // Trips turned at the far end, shared by every MoveObject.
    static inline int counter = 0;

    void Start() override;
    void Update() override;
    void StartAgain();

private:
    void TakePositions();
    void LoopObject();
    void StepTowardsTarget();
};

// Spins by `speed` degrees a frame, or with singleRotate once fully for each tap on its collider.
// Rests while a pop-up blocks the screen.
class RotateObject : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(RotateObject)
    float angle = 0, speed = 1;
    bool singleRotate = false, startSingleRotate = false;

    void Start() override;
    void Update() override;

private:
    bool OnTouch() const;
    void PlaySound();
};

// Drops copies of objectPrefab (each with a MoveObject and a RotateObject) from startPositionY to
// endPositionY at random x in [maxLeft, maxRight], one every delaySpeed seconds, for selfStopTime
// seconds (or from LetStart to StopFalling when selfStopTime <= 0).
class FallingObjects : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(FallingObjects)
    engine::Ref<engine::GameObject> objectPrefab;
    float delaySpeed = 0.5f;
    std::vector<engine::SpritePtr> allSprites;
    float startPositionY = 7, endPositionY = -7, maxLeft = -3, maxRight = 3;
    int layerIndex = 25;
    float selfStopTime = 0;
    bool keepFalling = false;

    void Start() override;
    void LetStart();
    void StopFalling() { keepFalling = false; }

private:
    engine::Routine Spawn();
    engine::Routine StopAfter(float seconds);
};

}  // namespace game
