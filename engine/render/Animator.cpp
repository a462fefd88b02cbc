/*
 * Plays one keyframed clip at a time and writes its values to the object's transform and sprite
 * renderer. An Update first makes sure a clip has begun, then lets a transition replace it; only
 * when none fires does it advance the time, fire the events passed on the way and sample the
 * tracks. Play does the switching for default clips, transitions and outside callers alike.
 * Triggers stay set until a transition consumes them or ResetTrigger removes them, while bool
 * flags keep their value.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {
namespace {

template <typename T> T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
template <> float Lerp(const float& a, const float& b, float t) { return a + (b - a) * t; }

// Linear between keys, held before the first and after the last.
template <typename T> std::optional<T> Evaluate(const std::vector<Keyframe<T>>& keys, float t) {
    // An empty track gives no value, so Sample leaves that property as other code set it.
    if (keys.empty()) return std::nullopt;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Needs keys in ascending time. With keys 10 at 0 s and 20 at 2 s, t = 0.5 gives a
        // fraction of 0.25 and the value 12.5.
        if (t < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float span = b.time - a.time;
            return Lerp(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().value;
}

// Stepped: the last key at or before t.
SpritePtr EvaluateSprite(const std::vector<Keyframe<SpritePtr>>& keys, float t) {
    // Shown before the first key's time too. The track must not be empty, which Sample checks.
    SpritePtr out = keys.front().value;
    for (const auto& k : keys)
        if (k.time <= t) out = k.value;
    return out;
}

}  // namespace

// The pointer leads into `clips`, so adding or removing clips invalidates it.
const AnimationClip* Animator::Current() const {
    return current >= 0 && current < static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(current)] : nullptr;
}

const std::string& Animator::currentClipName() const {
    static const std::string none;
    const AnimationClip* clip = Current();
    return clip ? clip->name : none;
}

void Animator::SetTrigger(std::string_view name) {
    // Held once at most: setting a trigger twice before it is consumed still fires a single
    // transition.
    if (std::find(triggers.begin(), triggers.end(), name) == triggers.end()) triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(triggers, std::string(name)); }

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : bools)
        if (n == name) {
            v = value;
            return;
        }
    bools.emplace_back(std::string(name), value);
}

// A flag never set reads as false, so a transition waiting for false accepts it.
bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : bools)
        if (n == name) return v;
    return false;
}

void Animator::Play(std::string_view clipName) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) {
            current = static_cast<int>(i);
            time = 0;
            Sample();
            // FireEvents leaves out its lower bound, so starting from -1 lets events at time 0
            // fire.
            FireEvents(clips[i], -1, 0);
            return;
        }
    LogWarning("Animator on '{}': no clip named '{}'", GetName(), clipName);
}

void Animator::OnEnable() { StartDefaultClip(); }

// Also from Update: clips are usually added after the component, when OnEnable has been and gone.
void Animator::StartDefaultClip() {
    if (current >= 0 || clips.empty()) return;
    if (defaultClip.empty())
        Play(clips.front().name);
    else
        Play(defaultClip);
}

bool Animator::TakeTransition() {
    const AnimationClip* clip = Current();
    const std::string& name = clip ? clip->name : currentClipName();
    const bool ended = clip && !clip->loop && time >= clip->lengthSeconds;
    // List order is priority. A trigger name hides the other two conditions, and a flag name hides
    // atEnd.
    for (const AnimatorTransition& t : transitions) {
        if (t.from != "*" && t.from != name) continue;
        if (t.from == "*" && t.to == name) continue;  // "any" never re-enters the clip it is in
        bool fire = false;
        if (!t.trigger.empty()) {
            auto it = std::find(triggers.begin(), triggers.end(), t.trigger);
            if (it != triggers.end()) {
                triggers.erase(it);
                fire = true;
            }
        } else if (!t.boolName.empty()) {
            fire = GetBool(t.boolName) == t.boolValue;
        } else if (t.atEnd) {
            fire = ended;
        }
        if (fire) {
            Play(t.to);
            return true;
        }
    }
    return false;
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    for (const AnimationEvent& e : clip.events) {
        // The lower bound is excluded so that adjoining frames never fire an event twice: at 0.2
        // it belongs to 0.1 to 0.2, not to 0.2 to 0.3.
        if (e.time > from && e.time <= to) {
            if (e.callback) e.callback();
            if (onEvent) onEvent(e.name);
        }
    }
}

void Animator::Update() {
    StartDefaultClip();
    if (TakeTransition()) return;
    const AnimationClip* clip = Current();
    if (!clip) return;
    const float before = time;
    time += Time::deltaTime() * speed;
    // With length 1, going from 0.9 to 1.2 fires events up to 1, wraps to 0.2, then fires those
    // from 0 to 0.2.
    if (clip->loop && clip->lengthSeconds > 0 && time >= clip->lengthSeconds) {
        FireEvents(*clip, before, clip->lengthSeconds);
        time = std::fmod(time, clip->lengthSeconds);
        FireEvents(*clip, -1, time);
    } else {
        // Holding the time at the length keeps the last pose and lets TakeTransition see the end
        // on the next Update.
        if (!clip->loop) time = std::min(time, clip->lengthSeconds);
        FireEvents(*clip, before, time);
    }
    Sample();
}

void Animator::Sample() {
    const AnimationClip* clip = Current();
    if (!clip) return;
    Transform* t = transform();
    if (auto p = Evaluate(clip->localPosition, time)) t->SetLocalPosition(*p);
    if (auto s = Evaluate(clip->localScale, time)) t->SetLocalScale(*s);
    if (auto r = Evaluate(clip->rotationZDegrees, time)) t->SetLocalRotation(Quaternion::Euler(0, 0, *r));
    if (!clip->color.empty() || !clip->sprite.empty()) {
        if (auto* renderer = GetComponent<SpriteRenderer>()) {
            if (auto c = Evaluate(clip->color, time)) renderer->color = *c;
            if (!clip->sprite.empty()) renderer->sprite = EvaluateSprite(clip->sprite, time);
        }
    }
}

void Animator::Describe(Json& out) const { out["animator"] = {{"clip", currentClipName()}, {"time", time}}; }

}  // namespace engine
