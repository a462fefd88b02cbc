/*
 * Builds tweens as shared TweenCore records and advances them all in Update. The factories in
 * `tween` turn a getter and a setter into two closures, onStart and apply, and hand the record to
 * the current world's TweenManager. The Tween handle they return points at that same record, so
 * settings chained after creation still count. Ending a tween only sets its removed flag; the list
 * itself shrinks at the end of Update, which lets callbacks kill, complete or add tweens while the
 * list is being walked.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

#include <cmath>

namespace engine {
namespace {

// Absorbs rounding in summed frame times, so a delay or last loop ends in the frame it is due, not
// one later.
constexpr float TIME_EPSILON = 1e-6f;

TweenManager& Manager() { return World::current()->Service<TweenManager>(); }

// A throwing callback is logged here and goes no further, so the remaining tweens still advance in
// that frame.
void Guarded(const char* what, const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        LogError("tween {} callback failed: {}", what, e.what());
    }
}

// Progress at the end of the last loop: a yoyo with an even loop count ends where it began.
float FinalProgress(const TweenCore& c) { return c.loopType == LoopType::Yoyo && c.loops > 0 && c.loops % 2 == 0 ? 0.0f : 1.0f; }

// Paths are timed on linear progress and ease inside their segments, so SetEase has no effect on
// them.
float Eased(const TweenCore& c, float t) { return c.easeOwnSegments ? t : Evaluate(c.ease, t); }

// The start value lives in shared storage because onStart writes it and apply reads it on every
// later step. `get` runs when the tween starts, not here, so a delayed tween picks up changes made
// meanwhile.
template <typename T, typename Lerp>
Tween Make(Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration, Lerp lerp) {
    auto core = std::make_shared<TweenCore>();
    core->target = target ? RefBase(target->Life()) : RefBase();
    core->duration = duration;
    auto start = std::make_shared<T>();
    core->onStart = [get, start] { *start = get(); };
    core->apply = [set, start, end, lerp](float e) { set(lerp(*start, end, e)); };
    return Manager().Add(core);
}

// Works one way only: asking for a game object also matches tweens on its components, but asking
// for a component does not match tweens on its object or on sibling components.
bool SameOwner(const Object* tweenTarget, const Object* target) {
    if (tweenTarget == target) return true;
    if (auto* go = dynamic_cast<const GameObject*>(target))
        if (auto* c = dynamic_cast<const Component*>(tweenTarget)) return c->gameObject() == go;
    return false;
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    // delayLeft is the countdown that Update reads, and only until the tween starts; a later call
    // does not pause it.
    if (core) core->delay = core->delayLeft = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (core) core->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core) {
        // Any negative count means endless and 0 becomes 1.
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core) core->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core) core->onUpdate = std::move(fn);
    return *this;
}
// The value stays where the last step left it, and no callback runs.
void Tween::Kill() {
    if (core) core->removed = true;
}
void Tween::Complete() {
    if (core && !core->removed) TweenManager::Finish(*core, true);
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    // Update compares this with its own frame number to give a new tween a zero first step.
    core->createdFrame = World::current()->clock.frameCount;
    tweens.push_back(core);
    return Tween(std::move(core));
}

// Jumps to the final value at once, whatever delay or time is left. Shared by Tween::Complete and
// Kill with `complete` set.
void TweenManager::Finish(TweenCore& c, bool fireCallback) {
    if (c.removed || c.loops < 0) return;  // an endless tween cannot be completed
    if (!c.target.object()) {
        c.removed = true;
        return;
    }
    // When completed during its delay, the tween has not read its start value yet, and apply
    // interpolates from it. With an even yoyo count that value is also the one written.
    if (!c.started) {
        c.started = true;
        Guarded("start", c.onStart);
    }
    c.apply(Eased(c, FinalProgress(c)));
    // Set before the callback, so completing the same target from inside it cannot run this tween
    // twice.
    c.removed = true;
    if (fireCallback) Guarded("completion", c.onComplete);
}

void TweenManager::Update(float deltaTime, int frameCount) {
    // Tweens added by callbacks land behind this count and get their first step in the next
    // Update.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback that adds a tween may reallocate the vector.
        std::shared_ptr<TweenCore> c = tweens[i];
        if (c->removed) continue;
        if (!c->target.object()) {
            c->removed = true;  // target destroyed: no callback
            continue;
        }
        // A tween starts in the frame it was made, at time zero.
        float step = frameCount == c->createdFrame ? 0.0f : deltaTime;
        if (!c->started) {
            c->delayLeft -= step;
            if (c->delayLeft > TIME_EPSILON) continue;
            // Time beyond the delay counts towards the animation: with 0.05 s left and a step of
            // 0.08 s, the tween starts 0.03 s in.
            step = std::max(0.0f, -c->delayLeft);
            c->delayLeft = 0;
            c->started = true;
            Guarded("start", c->onStart);
            if (c->removed) continue;
        }
        c->elapsed += step;
        const float d = c->duration;
        bool finished = false;
        float progress;
        // Without a duration the tween lands on its final value in its first step; an endless one
        // stays alive and writes that value again each frame.
        if (d <= 0) {
            finished = c->loops >= 0;
            progress = FinalProgress(*c);
        } else if (c->loops >= 0 && c->elapsed >= d * static_cast<float>(c->loops) - TIME_EPSILON) {
            // Elapsed time runs across all loops: 3 loops of 0.5 s finish at 1.5 s. Final progress
            // is set outright, so the end value does not depend on frame times.
            finished = true;
            progress = FinalProgress(*c);
        } else {
            // With a duration of 0.5 and 0.8 elapsed, the loop index is 1 and progress 0.6; a yoyo
            // runs odd loops backwards and gives 0.4.
            const float loopIndex = std::floor(c->elapsed / d);
            progress = (c->elapsed - loopIndex * d) / d;
            if (c->loopType == LoopType::Yoyo && static_cast<long>(loopIndex) % 2 == 1) progress = 1 - progress;
        }
        c->apply(Eased(*c, progress));
        Guarded("update", c->onUpdate);
        // The setter or the update callback may have killed the tween, in which case completion
        // must not fire.
        if (finished && !c->removed) {
            c->removed = true;
            Guarded("completion", c->onComplete);
        }
    }
    // Erasing waits until the loop is over, because doing it earlier would shift the indexes still
    // to be visited.
    std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& c) { return c->removed; });
}

// Returns how many tweens were ended. Endless ones have no end to jump to, so with `complete` they
// keep running and are not counted.
int TweenManager::Kill(const Object* target, bool complete) {
    int n = 0;
    // Completion callbacks may start tweens; only the ones present now are affected.
    std::vector<std::shared_ptr<TweenCore>> present = tweens;
    for (auto& c : present) {
        if (c->removed || !SameOwner(c->target.object(), target)) continue;
        if (complete) {
            if (c->loops < 0) continue;
            Finish(*c, true);
        } else {
            c->removed = true;
        }
        ++n;
    }
    return n;
}

namespace tween {

// The interpolation is not clamped, so an overshooting ease passes the end: from 0 to 10, an eased
// 1.1 gives 11.
Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Make<float>(target, std::move(get), std::move(set), end, duration, [](float a, float b, float e) { return a + (b - a) * e; });
}
Tween Vector2To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return Make<Vector2>(target, std::move(get), std::move(set), end, duration, [](Vector2 a, Vector2 b, float e) { return a + (b - a) * e; });
}
Tween Vector3To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return Make<Vector3>(target, std::move(get), std::move(set), end, duration, [](Vector3 a, Vector3 b, float e) { return a + (b - a) * e; });
}
Tween ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Make<Color>(target, std::move(get), std::move(set), end, duration, [](Color a, Color b, float e) { return a + (b - a) * e; });
}

// The closures hold a bare pointer, which works because `t` is also the target, and Update and
// Finish check the target before calling them.
Tween Move(Transform* t, Vector3 end, float duration) {
    return Vector3To(t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}
Tween MoveX(Transform* t, float x, float duration) {
    // Each step rereads the position and replaces x alone, so MoveX and MoveY can run together on
    // one transform.
    return Float(t, [t] { return t->position().x; }, [t](float v) { Vector3 p = t->position(); p.x = v; t->SetPosition(p); }, x, duration);
}
Tween MoveY(Transform* t, float y, float duration) {
    return Float(t, [t] { return t->position().y; }, [t](float v) { Vector3 p = t->position(); p.y = v; t->SetPosition(p); }, y, duration);
}
Tween LocalMove(Transform* t, Vector3 end, float duration) {
    return Vector3To(t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration);
}
Tween LocalMoveX(Transform* t, float x, float duration) {
    return Float(t, [t] { return t->localPosition().x; }, [t](float v) { Vector3 p = t->localPosition(); p.x = v; t->SetLocalPosition(p); }, x, duration);
}
Tween LocalMoveY(Transform* t, float y, float duration) {
    return Float(t, [t] { return t->localPosition().y; }, [t](float v) { Vector3 p = t->localPosition(); p.y = v; t->SetLocalPosition(p); }, y, duration);
}
Tween Scale(Transform* t, Vector3 end, float duration) {
    return Vector3To(t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}
Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

namespace {
Tween RotateImpl(Transform* t, Vector3 endEuler, float duration, bool local) {
    auto get = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
    auto set = [t, local](Vector3 e) {
        if (local) {
            t->SetLocalEulerAngles(e);
        } else {
            t->SetEulerAngles(e);
        }
    };
    // Adds the signed shortest difference per axis: from 350 to 10 degrees it turns by +20 through
    // 370, not back by 340.
    return Make<Vector3>(t, get, set, endEuler, duration, [](Vector3 a, Vector3 b, float e) {
        return Vector3{a.x + Mathf::DeltaAngle(a.x, b.x) * e, a.y + Mathf::DeltaAngle(a.y, b.y) * e, a.z + Mathf::DeltaAngle(a.z, b.z) * e};
    });
}

// Each step writes origin plus offset, not the current value plus offset, so steps do not add up,
// and a path ending at zero returns exactly to the origin.
Tween PathTween(Transform* t, float duration, OffsetPath path, bool scale, bool easeSegments) {
    auto core = std::make_shared<TweenCore>();
    core->target = RefBase(t->Life());
    core->duration = duration;
    core->ease = Ease::Linear;
    core->easeOwnSegments = true;
    auto origin = std::make_shared<Vector3>();
    core->onStart = [t, origin, scale] { *origin = scale ? t->localScale() : t->localPosition(); };
    core->apply = [t, origin, scale, easeSegments, path = std::move(path)](float p) {
        const Vector3 v = *origin + path.Sample(p, easeSegments);
        if (scale) {
            t->SetLocalScale(v);
        } else {
            t->SetLocalPosition(v);
        }
    };
    return Manager().Add(core);
}
}  // namespace

Tween Rotate(Transform* t, Vector3 endEuler, float duration) { return RotateImpl(t, endEuler, duration, false); }
Tween LocalRotate(Transform* t, Vector3 endEuler, float duration) { return RotateImpl(t, endEuler, duration, true); }

// Finds the segment containing `t` and moves from the previous offset to its own. With ends 0.25,
// 0.5 and 1, t = 0.375 is halfway through the second segment.
Vector3 OffsetPath::Sample(float t, bool easeSegments) const {
    if (offsets.empty() || t >= 1) return offsets.empty() ? Vector3{} : offsets.back();
    Vector3 from{};
    float begin = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (t <= ends[i]) {
            const float span = ends[i] - begin;
            // A segment of zero length counts as finished, which avoids dividing by zero.
            float local = span > 0 ? (t - begin) / span : 1;
            if (easeSegments) local = Evaluate(Ease::OutQuad, local);
            return Vector3::Lerp(from, offsets[i], local);
        }
        from = offsets[i];
        begin = ends[i];
    }
    return offsets.back();
}

OffsetPath MakeShakePath(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut, RandomSource& random) {
    // `vibrato` is segments per second: 10 over 0.5 s gives 5. At least 2 are needed, one swing
    // and the return to zero.
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    OffsetPath path;
    // Segment lengths grow with their index when fading out, so the shake settles slowly.
    std::vector<float> weights(static_cast<size_t>(n));
    float sum = 0;
    // With 4 fading segments the weights are 1, 2, 3, 4 and the ends 0.1, 0.3, 0.6 and 1.
    for (int i = 0; i < n; ++i) sum += weights[static_cast<size_t>(i)] = fadeOut ? static_cast<float>(i + 1) : 1.0f;
    float acc = 0;
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        acc += weights[static_cast<size_t>(i)] / sum;
        // The running sum may miss 1 by rounding, so the last end is set exactly.
        path.ends.push_back(i == n - 1 ? 1.0f : acc);
        if (i == n - 1) {
            path.offsets.push_back({});
            break;
        }
        // For 5 segments the swings shrink as 1, 0.75, 0.5, 0.25 before the closing zero.
        const float decay = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        // Half a turn plus jitter throws each swing roughly opposite the last; with `randomness` 0
        // the shake stays on one line.
        angle += 180.0f + random.Range(-randomness, randomness);
        const float rad = angle * DEG2RAD;
        path.offsets.push_back({std::cos(rad) * strength.x * decay, std::sin(rad) * strength.y * decay, 0});
    }
    return path;
}

// Equal segments that swing to and fro. With 5 segments and elasticity 1 the punch is scaled by 1,
// -0.75, 0.5, -0.25 and 0; elasticity scales only the backward swings, so 0 removes them.
OffsetPath MakePunchPath(float duration, Vector3 punch, int vibrato, float elasticity) {
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    OffsetPath path;
    for (int i = 0; i < n; ++i) {
        path.ends.push_back(static_cast<float>(i + 1) / static_cast<float>(n));
        if (i == n - 1) {
            path.offsets.push_back({});
        } else if (i == 0) {
            path.offsets.push_back(punch);
        } else {
            const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
            const float sign = i % 2 == 1 ? -elasticity : 1.0f;
            path.offsets.push_back(punch * (sign * decay));
        }
    }
    return path;
}

// The path is rolled when this is called, not when the tween starts, and draws from the world's
// random source.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return PathTween(t, duration, MakeShakePath(duration, strength, vibrato, randomness, fadeOut, World::current()->random), false, false);
}
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return PathTween(t, duration, MakeShakePath(duration, strength, vibrato, randomness, fadeOut, World::current()->random), true, false);
}
// Punches ease out within each segment, while shakes move through theirs linearly.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PathTween(t, duration, MakePunchPath(duration, punch, vibrato, elasticity), false, true);
}
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PathTween(t, duration, MakePunchPath(duration, punch, vibrato, elasticity), true, true);
}

// Null stops here, since SameOwner would otherwise match it with tweens whose target is gone.
int Kill(const Object* target) { return target ? Manager().Kill(target, false) : 0; }
int Complete(const Object* target) { return target ? Manager().Kill(target, true) : 0; }

}  // namespace tween
}  // namespace engine
