#pragma once
// Tweens: one property of one target animated over game time, after routines, before rendering.
//
//   tween::LocalMove(panel->transform(), {0, -2, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ... });
//
// The start value is read when the tween starts (after its delay). A tween whose target is
// destroyed dies silently. Complete() jumps to the end and fires the callback; Kill() stops in place.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

struct TweenCore {
    RefBase target;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    std::function<void()> onStart;        // reads the start value
    std::function<void(float)> apply;     // eased progress 0..1 (may overshoot)
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    int createdFrame = 0;
    float delayLeft = 0;
    float elapsed = 0;
    bool started = false;
    bool removed = false;
    bool easeOwnSegments = false;  // shakes and punches ease per segment themselves
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> c) : core(std::move(c)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops = -1 runs forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);

    void Kill();
    void Complete();
    bool IsActive() const { return core && !core->removed; }
    float Elapsed() const { return core ? core->elapsed : 0; }

private:
    std::shared_ptr<TweenCore> core;
};

class TweenManager : public WorldService {
public:
    Tween Add(std::shared_ptr<TweenCore> core);
    // Advances every tween by the frame's delta time; the player loop calls this after routines.
    void Update(float deltaTime, int frameCount);
    int Kill(const Object* target, bool complete);
    size_t activeCount() const { return tweens.size(); }

    static void Finish(TweenCore& core, bool fireCallback);

private:
    std::vector<std::shared_ptr<TweenCore>> tweens;
};

namespace tween {

// Any value with a getter and a setter; `target` ties the tween's life to an object.
Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween Vector2To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
Tween Vector3To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
Tween ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

Tween Move(Transform* t, Vector3 end, float duration);
Tween MoveX(Transform* t, float x, float duration);
Tween MoveY(Transform* t, float y, float duration);
Tween LocalMove(Transform* t, Vector3 end, float duration);
Tween LocalMoveX(Transform* t, float x, float duration);
Tween LocalMoveY(Transform* t, float y, float duration);
Tween Scale(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, float end, float duration);
// Euler angles in degrees, turning the short way.
Tween Rotate(Transform* t, Vector3 endEuler, float duration);
Tween LocalRotate(Transform* t, Vector3 endEuler, float duration);

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Every tween on `target` (or, for an object, on any of its components). Returns how many.
int Kill(const Object* target);
int Complete(const Object* target);

// Offsets of a shake or punch: segment end offsets and their end times (fractions of the duration).
struct OffsetPath {
    std::vector<Vector3> offsets;
    std::vector<float> ends;
    Vector3 Sample(float t, bool easeSegments) const;
};
OffsetPath MakeShakePath(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut, RandomSource& random);
OffsetPath MakePunchPath(float duration, Vector3 punch, int vibrato, float elasticity);

}  // namespace tween
}  // namespace engine
