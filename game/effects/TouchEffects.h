#pragma once
// Reactions to the player's touches on decorations and controls, and sprites and panels adapted to
// the screen.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace game {

// Plays a decoration's own sound, unless the player has switched sound effects off.
void PlayEffectSound(engine::AudioSource* audio);

// A single tap (not while a pop-up blocks the screen) tints the object a random colour of
// `colors` other than the first, its resting colour, which comes back after 0.7 s.
class TouchColorChange : public engine::Behaviour, public engine::PointerClickHandler {
public:
    ENGINE_CLONEABLE(TouchColorChange)
    static constexpr float REST_AFTER_SECONDS = 0.7f;
    engine::Ref<engine::AudioSource> sound;
    std::vector<engine::Color> colors{{1, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 1},
                                      {1, 0, 1, 1}, {1, 0, 0, 1}, {1, 235.0f / 255, 4.0f / 255, 1}};

    void OnPointerClick(engine::PointerEvent& event) override;

private:
    void Tint(engine::Color color);
    engine::Routine RestAfter();
};

// A single tap (not while a pop-up blocks the screen) spins objectToRotate at `speed` degrees a
// second for 2 s, its idle animation paused meanwhile.
class TouchRotate : public engine::Behaviour, public engine::PointerClickHandler {
public:
    ENGINE_CLONEABLE(TouchRotate)
    static constexpr float SPIN_SECONDS = 2;
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::Transform> objectToRotate;
    float speed = 360;
    engine::Ref<engine::Animator> myAnimator;
    bool startRotate = false;

    void Start() override;
    void Update() override;
    void OnPointerClick(engine::PointerEvent& event) override;

private:
    engine::Routine SpinFor();
};

// A single tap (not while a pop-up blocks the screen) clears its animator's "idle" flag, so the
// animator plays its reaction; the reaction's closing event calls OnAnimationComplete.
class TouchScript : public engine::Behaviour, public engine::PointerClickHandler {
public:
    ENGINE_CLONEABLE(TouchScript)
    static constexpr const char* IDLE = "idle";
    engine::Ref<engine::AudioSource> sound;  // may be none
    engine::Ref<engine::Animator> myAnimator;

    void Start() override;
    void OnPointerClick(engine::PointerEvent& event) override;
    void OnAnimationComplete();
};

// Sounds started from events placed in animations: StartSound(n) plays entry n playCount times,
// each followed by its pauseTime.
class PlaySoundOnAnimation : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(PlaySoundOnAnimation)
    struct Sound {
        engine::Ref<engine::AudioSource> audio;
        int playCount = 1;
        float pauseTime = 0;  // seconds after each play
    };
    std::vector<Sound> allSounds;  // empty: one entry per audio source on the object

    void Start() override;
    void StartSound(int soundNo);

private:
    engine::Routine Play(Sound sound);
};

// The group's chosen button is enlarged to 1.16 and fully opaque; the others at rest, at 85 %.
class ToggleButtonGroup : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ToggleButtonGroup)
    std::vector<engine::Ref<engine::Button>> buttonGroup;
    void ButtonClick(int btnID);
};

// Scales its sprite to fill the main camera's view in height and/or width.
class AutoStretchSprite : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(AutoStretchSprite)
    bool stretchHeight = true, stretchWidth = true;
    void Start() override;
};

// True when the pointer is over a UI element (a tap meant for a button, not for the nail below).
struct IsPointerOverUI {
    static bool IsPointerOverUIElement();
};

// Destroys its object destroyTime seconds after it starts (a finished burst).
class DestroyParticle : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(DestroyParticle)
    float destroyTime = 2;
    void Start() override;
};

// Puts its rectangle back at its first place each time it is shown (a list scrolled away comes
// back at its top).
class ResetPosition : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ResetPosition)
    engine::Vector2 pos;
    void OnAdded() override;
    void OnEnable() override;
};

}  // namespace game
