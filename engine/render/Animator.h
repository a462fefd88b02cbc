#pragma once
// Small keyframed clips (local position, scale, z rotation, sprite colour, sprite swap) chosen by
// transitions on named triggers and bool flags, with events at times.
//
//   auto* anim = go->AddComponent<Animator>();
//   anim->clips.push_back(idle);  anim->clips.push_back(pop);
//   anim->transitions.push_back({.from = "idle", .to = "pop", .trigger = "Pop"});
//   anim->transitions.push_back({.from = "pop", .to = "idle", .atEnd = true});
//   anim->SetTrigger("Pop");
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <typename T> struct Keyframe {
    float time;  // seconds from the clip's start
    T value;
};

struct AnimationEvent {
    float time;
    std::string name;               // also passed to Animator::onEvent
    std::function<void()> callback; // optional
};

struct AnimationClip {
    std::string name;
    float lengthSeconds = 1;
    bool loop = false;
    // Each track is optional; values between keys are linear, sprites switch at their key's time.
    std::vector<Keyframe<Vector3>> localPosition;
    std::vector<Keyframe<Vector3>> localScale;
    std::vector<Keyframe<float>> rotationZDegrees;
    std::vector<Keyframe<Color>> color;
    std::vector<Keyframe<SpritePtr>> sprite;
    std::vector<AnimationEvent> events;
};

struct AnimatorTransition {
    std::string from;          // a clip name, or "*" for any
    std::string to;
    std::string trigger{};     // fires when this trigger is set (and consumes it)
    std::string boolName{};    // or when this flag equals boolValue
    bool boolValue = true;
    bool atEnd = false;        // or when `from` has played to its end
};

class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& other) = default;
    ENGINE_CLONEABLE(Animator)

    std::vector<AnimationClip> clips;
    std::vector<AnimatorTransition> transitions;
    std::string defaultClip;  // empty: the first clip
    float speed = 1;
    std::function<void(const std::string&)> onEvent;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Jumps to a clip from its start.
    void Play(std::string_view clipName);
    const std::string& currentClipName() const;
    float clipTime() const { return time; }

    void OnEnable() override;
    void Update() override;
    void Describe(Json& out) const override;

    // Applies the current clip at the current time to the object (also after Play).
    void Sample();

private:
    const AnimationClip* Current() const;
    void StartDefaultClip();
    bool TakeTransition();
    void FireEvents(const AnimationClip& clip, float from, float to);

    int current = -1;
    float time = 0;
    std::vector<std::string> triggers;
    std::vector<std::pair<std::string, bool>> bools;
};

}  // namespace engine
