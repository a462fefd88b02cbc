/*
 * Answers taps on decorations with a brief change and a sound, and holds small helpers for scene
 * objects. Tap handlers first ask ValidTap, then change state at once and leave it to a coroutine
 * or a later callback to put it back. Sounds here go through PlayEffectSound, so the sound setting
 * is obeyed in one place. An Animator is looked up in Start, and the code works without one.
 */
#include "game/effects/TouchEffects.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace game {
namespace {

// A tap a decoration answers: a single click, with no pop-up blocking the screen.
bool ValidTap(const engine::PointerEvent& event) {
    if (event.clickCount != 1) return false;
    return !(GameManager::instance && GameManager::instance->disableClickOnScreen);
}

}  // namespace

void PlayEffectSound(engine::AudioSource* audio) {
    // Where no SoundManager exists, the sound plays as if switched on.
    if (!audio || (SoundManager::instance && !SoundManager::instance->_soundToggle)) return;
    audio->Play();
}

void TouchColorChange::OnPointerClick(engine::PointerEvent& event) {
    // Entry 0 is the resting colour and the random pick starts at 1, so at least two colours are
    // needed.
    if (!ValidTap(event) || colors.size() < 2) return;
    Tint(colors[static_cast<size_t>(engine::Random::Range(1, static_cast<int>(colors.size())))]);
    PlayEffectSound(sound.get());
    StartCoroutine(RestAfter());
}

// Colours whichever of the two the object has, so the same component serves scene sprites and
// canvas images.
void TouchColorChange::Tint(engine::Color color) {
    if (auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->color = color;
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetColor(color);
}

engine::Routine TouchColorChange::RestAfter() {
    co_await engine::WaitForSeconds(REST_AFTER_SECONDS);
    Tint(colors[0]);
}

void TouchRotate::Start() { myAnimator = gameObject()->GetComponent<engine::Animator>(); }

void TouchRotate::OnPointerClick(engine::PointerEvent& event) {
    if (!ValidTap(event)) return;
    // The animator stays off while Update turns the object, so the two do not both drive it;
    // SpinFor switches it back on.
    if (myAnimator) myAnimator->SetEnabled(false);
    startRotate = true;
    PlayEffectSound(sound.get());
    StartCoroutine(SpinFor());
}

engine::Routine TouchRotate::SpinFor() {
    co_await engine::WaitForSeconds(SPIN_SECONDS);
    startRotate = false;
    if (myAnimator) myAnimator->SetEnabled(true);
}

void TouchRotate::Update() {
    if (startRotate && objectToRotate) objectToRotate->Rotate({0, 0, speed * engine::Time::deltaTime()});
}

void TouchScript::Start() { myAnimator = gameObject()->GetComponent<engine::Animator>(); }

void TouchScript::OnPointerClick(engine::PointerEvent& event) {
    if (!ValidTap(event)) return;
    // IDLE stays false until OnAnimationComplete is called, which lets the animator return to
    // rest.
    if (myAnimator) myAnimator->SetBool(IDLE, false);
    PlayEffectSound(sound.get());
}

void TouchScript::OnAnimationComplete() {
    if (myAnimator) myAnimator->SetBool(IDLE, true);
}

void PlaySoundOnAnimation::Start() {
    // A list filled in beforehand is kept; otherwise each AudioSource on the object becomes an
    // entry, and sound numbers follow the order of the components.
    if (!allSounds.empty()) return;
    for (engine::AudioSource* audio : gameObject()->GetComponents<engine::AudioSource>()) allSounds.push_back({audio, 1, 0});
}

void PlaySoundOnAnimation::StartSound(int soundNo) {
    if (soundNo < 0 || soundNo >= static_cast<int>(allSounds.size())) {
        engine::LogError("PlaySoundOnAnimation on {}: no sound {} (it has {})", gameObject()->name, soundNo, allSounds.size());
        return;
    }
    StartCoroutine(Play(allSounds[static_cast<size_t>(soundNo)]));
}

// Takes the entry by value, so the coroutine has its own copy across its waits, whatever happens
// to allSounds. A 2 s clip with playCount 3 and pauseTime 1 takes 9 s. The waits also run when
// sound is off, and a missing clip counts as zero length.
engine::Routine PlaySoundOnAnimation::Play(Sound sound) {
    for (int i = 0; i < sound.playCount; ++i) {
        float length = 0;
        if (sound.audio) {
            PlayEffectSound(sound.audio.get());
            if (sound.audio->clip) length = sound.audio->clip->length();
        }
        co_await engine::WaitForSeconds(length);
        co_await engine::WaitForSeconds(sound.pauseTime);
    }
}

void ToggleButtonGroup::ButtonClick(int btnID) {
    for (size_t i = 0; i < buttonGroup.size(); ++i) {
        engine::Button* button = buttonGroup[i].get();
        if (!button) continue;
        // A btnID that matches no button leaves the whole group at normal size and slightly faded.
        const bool chosen = static_cast<int>(i) == btnID;
        button->transform()->SetLocalScale(chosen ? engine::Vector3{1.16f, 1.16f, 1} : engine::Vector3::one());
        if (auto* image = button->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, chosen ? 1.0f : 0.85f});
    }
}

void AutoStretchSprite::Start() {
    engine::Camera* camera = engine::Camera::main();
    auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!camera || !renderer || !renderer->sprite || engine::Screen::height() <= 0) return;
    // orthographicSize is half the visible height. With 5 on a 1080 by 1920 screen the view is 10
    // units high and 5.625 wide, so a sprite 2.5 units wide gets an x scale of 2.25.
    const float height = 2 * camera->orthographicSize;
    const float width = height / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width());
    const engine::Vector2 size = renderer->sprite->size();
    engine::Transform* t = transform();
    if (stretchHeight && stretchWidth) {
        // Scale and position are local, so the fit holds under a parent of scale 1 that is centred
        // on the camera.
        t->SetLocalScale({width / size.x, height / size.y, 1});
        t->SetLocalPosition({0, 0, 0});
    } else if (stretchHeight) {
        t->SetLocalScale({t->localScale().x, height / size.y, 1});
        t->SetLocalPosition({t->localPosition().x, 0, 0});
    } else if (stretchWidth) {
        t->SetLocalScale({width / size.x, t->localScale().y, 1});
        t->SetLocalPosition({0, t->localPosition().y, 0});
    }
}

bool IsPointerOverUI::IsPointerOverUIElement() { return engine::EventSystem::current().IsPointerOverUI(); }

void DestroyParticle::Start() { engine::Destroy(gameObject(), destroyTime); }

void ResetPosition::OnAdded() {
    // The place is noted when the component is added, ahead of later moves, and every showing
    // returns the rectangle to it.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) pos = rect->anchoredPosition;
}

void ResetPosition::OnEnable() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetAnchoredPosition(pos);
}

}  // namespace game
