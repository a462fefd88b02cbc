#pragma once
// The game's one player for music and shared effects, on three audio sources of its object:
// button clicks (B), background music (M) and other effects (S). Some effects only start while S is
// free, so callers that ask every frame (painting, erasing, coins) do not restart them.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/Constant.h"
#include "game/core/GameData.h"

#include <memory>

namespace game {

using ClipPtr = std::shared_ptr<engine::AudioClip>;

class SoundManager : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SoundManager)

    static inline engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> asForButtons;
    engine::Ref<engine::AudioSource> asForBackground;
    engine::Ref<engine::AudioSource> asForAnySFX;
    bool _soundToggle = true;
    bool _musicToggle = true;
    std::shared_ptr<GameData> gameData;

    ClipPtr defaultBGClip, nivettaBGClip, buttonSound1, buttonSound2, cameraSound, swipeSound, handCommingSound;
    ClipPtr particalsound1, particalsound2, particalsound3, particalsound4;
    ClipPtr eraseSound, colorfillSound, coinSound, knifeSound, end, dailybonus, noSound, pleaseSound;
    // A choice taken (an item, a character, a hand) and a gentle "not yet" for a locked one.
    ClipPtr chosenSound, lockedSound;
    // Celebration particles made by PlayMatchingSound.
    engine::Ref<engine::GameObject> partical;

    void PlaySfxSound(const ClipPtr& src);
    void PlayButtonSound(ButtonSoundType _buttonSoundType);
    void PlayCameraSound();
    void PlaySwipeSound();
    void PlayHandCommingSound();
    void PlayEraseSound();
    void PlayColorFillSound();
    void StopColoringSound();
    void PlayParticalSound();
    void PlayMatchingSound();
    void PlayBackgroundMusic();
    void PlayGameplayBackgroundMusic();
    void stopBgMusic();
    void PlayCoinSound();
    void StopCoinSound();
    void PlayKnifeSound();
    void PlayDailyBonusSound();
    void PlayChosenSound();
    void PlayLockedSound();
    void PlayEndSound();
    void ToggleSound();
    void ToggleMusic();
    void Initialize();

    static inline const std::string DESIGN_MUSIC = "Sounds/design_music";
    // Loads the clips from the generated sounds (the design music waits for its first use).
    void LoadDefaultClips();

    void Awake() override;
    void Start() override;

private:
    void Play(engine::AudioSource* channel, const ClipPtr& clip, bool loop = false);
    bool EffectsOn() const { return _soundToggle; }
    bool EffectsFree() const { return _soundToggle && !(asForAnySFX && asForAnySFX->isPlaying()); }
    void SaveRecord();
};

// Gives the button on its object a click sound and a small shake.
class ButtonSound : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ButtonSound)
    ButtonSoundType _buttonSoundType = ButtonSoundType::Normal;
    void Start() override;
    void PlayButtonSound();
};

// Plays its object's own sound on a single tap, whatever the effects setting.
class TouchSound : public engine::Behaviour, public engine::PointerClickHandler {
public:
    ENGINE_CLONEABLE(TouchSound)
    engine::Ref<engine::AudioSource> sound;
    void Start() override;
    void OnPointerClick(engine::PointerEvent& event) override;
};

}  // namespace game
