/*
 * Plays music and effects on three channels that Initialize takes from the object's audio sources,
 * with the two on/off settings held both in toggles and in the saved record. Awake claims the
 * single instance, and Start sets up only that one. The effect methods first ask whether effects
 * are on, some also whether the effects channel is idle, and then hand a clip to Play. ButtonSound
 * sends its clicks through the shared manager, while TouchSound plays its own source without
 * asking the settings.
 */
#include "game/core/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/DataHelper.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentInstance.h"

namespace game {

void SoundManager::Awake() {
    ClaimPersistentInstance(instance, this);
}

void SoundManager::Start() {
    // A copy that lost the claim in Awake must not set itself up, or it could start a second music
    // track.
    if (instance.get() == this) Initialize();
}

// defaultBGClip has to be set before Initialize, which may start it at once; given a null clip,
// Play only stops the channel.
void SoundManager::LoadDefaultClips() {
    defaultBGClip = engine::AudioClip::Load("Sounds/menu_music");
    buttonSound1 = engine::AudioClip::Load("Sounds/click1");
    buttonSound2 = engine::AudioClip::Load("Sounds/click2");
    cameraSound = engine::AudioClip::Load("Sounds/camera");
    swipeSound = engine::AudioClip::Load("Sounds/swipe");
    handCommingSound = engine::AudioClip::Load("Sounds/hand_coming");
    particalsound1 = engine::AudioClip::Load("Sounds/sparkle1");
    particalsound2 = engine::AudioClip::Load("Sounds/sparkle2");
    particalsound3 = engine::AudioClip::Load("Sounds/sparkle3");
    particalsound4 = engine::AudioClip::Load("Sounds/sparkle4");
    eraseSound = engine::AudioClip::Load("Sounds/erase");
    colorfillSound = engine::AudioClip::Load("Sounds/color_fill");
    coinSound = engine::AudioClip::Load("Sounds/coin");
    knifeSound = engine::AudioClip::Load("Sounds/knife");
    end = engine::AudioClip::Load("Sounds/end");
    dailybonus = engine::AudioClip::Load("Sounds/daily_bonus");
    noSound = engine::AudioClip::Load("Sounds/no");
    pleaseSound = engine::AudioClip::Load("Sounds/please");
    chosenSound = engine::AudioClip::Load("Sounds/chosen");
    lockedSound = engine::AudioClip::Load("Sounds/locked");
}

void SoundManager::Initialize() {
    if (GameManager::instance && GameManager::instance->gameData) {
        // The record is shared, not copied: the toggles write into the manager's own data, and
        // SaveRecord recognises it by comparing pointers.
        gameData = GameManager::instance->gameData;
    } else {
        engine::LogError("the sound manager started without a game manager; its settings are not saved");
        gameData = std::make_shared<GameData>();
    }
    // When both counters are zero, music and effects are switched on and saved before the settings
    // are read below.
    if (GameManager::gameLoadTimes == 0 && gameData->timesPlayed == 0) {
        gameData->isMusicOn = true;
        gameData->isSoundOn = true;
        SaveRecord();
    }
    auto sources = gameObject()->GetComponents<engine::AudioSource>();
    if (sources.size() < 3) {
        // Missing sources are added so that no two roles share one. An object with a single source
        // uses it for buttons and gets two new ones for music and effects.
        engine::LogError("the sound manager needs three audio sources, its object has {}", sources.size());
        while (sources.size() < 3) sources.push_back(gameObject()->AddComponent<engine::AudioSource>());
    }
    // The order of the sources on the object decides their roles.
    asForButtons = sources[0];
    asForBackground = sources[1];
    asForAnySFX = sources[2];
    engine::Log(std::string("InitializeSoundManager") + (gameData->isSoundOn ? "True" : "False"));
    // Both toggles start out true, so only an "off" setting has to be copied. PlayBackgroundMusic
    // relies on this, since it checks _musicToggle itself.
    if (!gameData->isSoundOn) _soundToggle = false;
    if (gameData->isMusicOn) PlayBackgroundMusic();
    else _musicToggle = false;
}

void SoundManager::SaveRecord() {
    // When this is the manager's record, the manager saves it; a separate record is written
    // directly.
    if (GameManager::instance && GameManager::instance->gameData == gameData) GameManager::instance->SaveGameData();
    else if (gameData) DataHelper::Save(*gameData);
}

// The one place where a channel gets its clip. The loop flag is set on every call, so an effect
// never inherits looping from an earlier clip. A missing channel is ignored, and a null clip
// silences the channel.
void SoundManager::Play(engine::AudioSource* channel, const ClipPtr& clip, bool loop) {
    if (!channel) return;
    channel->clip = clip;
    channel->loop = loop;
    if (clip) channel->Play();
    else channel->Stop();
}

void SoundManager::PlaySfxSound(const ClipPtr& src) {
    if (EffectsOn()) Play(asForAnySFX, src);
}

void SoundManager::PlayButtonSound(ButtonSoundType _buttonSoundType) {
    // Every type other than special gets the first click.
    if (EffectsOn()) Play(asForButtons, _buttonSoundType == ButtonSoundType::special ? buttonSound2 : buttonSound1);
}

void SoundManager::PlayCameraSound() {
    if (EffectsOn()) Play(asForButtons, cameraSound);
}

void SoundManager::PlaySwipeSound() {
    if (EffectsOn()) Play(asForAnySFX, swipeSound);
}

void SoundManager::PlayHandCommingSound() {
    if (EffectsOn()) Play(asForButtons, handCommingSound);
}

void SoundManager::PlayEraseSound() {
    // While the effects channel is playing anything, the request is dropped, not queued.
    if (EffectsFree()) Play(asForAnySFX, eraseSound);
}

void SoundManager::PlayColorFillSound() {
    if (EffectsFree()) Play(asForAnySFX, colorfillSound);
}

void SoundManager::StopColoringSound() {
    // Stops whatever the effects channel is playing, not just a painting or erasing sound;
    // StopCoinSound does the same.
    if (EffectsOn() && asForAnySFX) asForAnySFX->Stop();
}

void SoundManager::PlayParticalSound() {
    if (!EffectsOn()) return;
    // Holds the addresses of the members, so choosing one of the four copies no shared pointers.
    const ClipPtr* clips[] = {&particalsound1, &particalsound2, &particalsound3, &particalsound4};
    Play(asForButtons, *clips[engine::Random::Range(0, 4)]);
}

void SoundManager::PlayMatchingSound() {
    // The particles appear even with effects off; only the sound obeys the setting.
    if (partical) engine::Instantiate(partical.get());
    PlayParticalSound();
}

void SoundManager::PlayBackgroundMusic() {
    if (_musicToggle) Play(asForBackground, defaultBGClip, true);
}

void SoundManager::PlayGameplayBackgroundMusic() {
    if (!_musicToggle || !asForBackground) return;
    // The design music is decoded when a design scene first wants it, not at start-up.
    if (!nivettaBGClip) nivettaBGClip = engine::AudioClip::Load(DESIGN_MUSIC);
    // Play is called only when another clip is on the channel, so asking again while the design
    // music runs does not start it over.
    if (asForBackground->clip != nivettaBGClip) Play(asForBackground, nivettaBGClip, true);
}

void SoundManager::stopBgMusic() {
    // Leaves _musicToggle and the saved setting alone, so a later request can start music again.
    if (asForBackground) asForBackground->Stop();
}

// On the buttons' channel: they answer a tap, and a tap's click never waits for a longer effect.
void SoundManager::PlayChosenSound() {
    if (EffectsOn()) Play(asForButtons, chosenSound);
}

void SoundManager::PlayLockedSound() {
    if (EffectsOn()) Play(asForButtons, lockedSound);
}

void SoundManager::PlayCoinSound() {
    if (EffectsFree()) Play(asForAnySFX, coinSound);
}

void SoundManager::StopCoinSound() {
    if (EffectsOn() && asForAnySFX) asForAnySFX->Stop();
}

void SoundManager::PlayKnifeSound() {
    if (EffectsFree()) Play(asForAnySFX, knifeSound);
}

void SoundManager::PlayDailyBonusSound() {
    if (EffectsOn()) Play(asForAnySFX, dailybonus);
}

void SoundManager::PlayEndSound() {
    if (EffectsOn()) Play(asForAnySFX, end);
}

void SoundManager::ToggleSound() {
    // An effect already playing is not stopped here; the toggle is asked when the next one is
    // requested.
    _soundToggle = !_soundToggle;
    if (gameData) gameData->isSoundOn = _soundToggle;
    SaveRecord();
}

void SoundManager::ToggleMusic() {
    _musicToggle = !_musicToggle;
    if (gameData) gameData->isMusicOn = _musicToggle;
    SaveRecord();
    // Switching music on starts defaultBGClip, even if the design music was on the channel before.
    if (_musicToggle) {
        PlayBackgroundMusic();
    } else {
        engine::Log(std::string_view("stop"));
        if (asForBackground) asForBackground->Stop();
    }
}

void ButtonSound::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener holds a checked reference, so a click after this component is gone does
        // nothing.
        engine::Ref<ButtonSound> self(this);
        button->onClick.AddListener([self] {
            if (self) self->PlayButtonSound();
        });
    }
}

void ButtonSound::PlayButtonSound() {
    // Finishes a shake still running, so that quick taps start the next one from the resting scale
    // and not from one in mid-shake.
    engine::tween::Complete(transform());
    engine::tween::ShakeScale(transform(), 0.2f, {0.3f, 0.3f, 0.3f}, 10, 90, true);
    if (SoundManager::instance) SoundManager::instance->PlayButtonSound(_buttonSoundType);
}

void TouchSound::Start() {
    // A source assigned beforehand is kept; the object's own is only the default.
    if (!sound) sound = GetComponent<engine::AudioSource>();
}

void TouchSound::OnPointerClick(engine::PointerEvent& event) {
    // The second tap of a quick double tap arrives with a count of 2 and stays silent.
    if (event.clickCount != 1) return;
    // Without a game manager nothing blocks the sound.
    if (GameManager::instance && GameManager::instance->disableClickOnScreen) return;
    if (sound) sound->Play();
}

}  // namespace game
