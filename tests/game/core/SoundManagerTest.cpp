/*
 * Checks when the sound manager plays, refuses or restarts a clip, and that its switches are
 * saved. Start builds the scene from a given record, so each test chooses a first or a later run
 * through that record. The tests then call the play methods and look at the three sources:
 * background music, buttons and other effects. Clip times come from the generated sounds, so
 * expectations are worked out from a clip's length and not fixed.
 */
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/DataHelper.h"
#include "game/core/SoundManager.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

class SoundManagerTest : public GameTest {
protected:
    // A game manager with `saved` on disk, and a sound manager on three sources, started.
    void Start(const GameData& saved) {
        // Saved before the GameManager exists, since that loads the record when it is created; the
        // sound manager comes last and finds the settings loaded.
        ASSERT_TRUE(DataHelper::Save(saved));
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        // The sources are added before the SoundManager so that they are already on the object
        // when it arrives.
        for (int i = 0; i < 3; ++i) go->AddComponent<engine::AudioSource>();
        sound = go->AddComponent<SoundManager>();
        sound->LoadDefaultClips();
        ASSERT_TRUE(sound->colorfillSound) << "the generated sounds are missing; build the assets target";
        engine::GameObject* sparkles = engine::GameObject::CreateTemplate("partical", true);
        sparkles->AddComponent<engine::ParticleEmitter>();
        sound->partical = sparkles;
        Step();
    }
    // Walks the world's objects, so a burst is seen as an emitter in the scene, independent of the
    // sound manager's own state.
    int ParticleBursts() const {
        int n = 0;
        world->ForEachRoot([&](engine::GameObject& root) { n += static_cast<int>(root.GetComponentsInChildren<engine::ParticleEmitter>().size()); });
        return n;
    }
    SoundManager* sound = nullptr;
};

// A default record counts as a first run, and both switches are turned on and written back. With
// timesPlayed at 4, as in the next test, they stay as saved.
TEST_F(SoundManagerTest, FirstRunTurnsMusicAndEffectsOnAndSavesThem) {
    Start(GameData{});
    EXPECT_TRUE(DataHelper::Load().isMusicOn);
    EXPECT_TRUE(DataHelper::Load().isSoundOn);
    EXPECT_TRUE(log.Contains("InitializeSoundManagerTrue"));
    EXPECT_TRUE(sound->asForBackground->isPlaying());
    EXPECT_EQ(sound->asForBackground->clip, sound->defaultBGClip);
    EXPECT_TRUE(sound->asForBackground->loop);
}

TEST_F(SoundManagerTest, LaterRunsKeepTheSavedSettings) {
    GameData saved;
    saved.timesPlayed = 4;  // music and effects were turned off in an earlier run
    Start(saved);
    EXPECT_FALSE(sound->_soundToggle);
    EXPECT_FALSE(sound->_musicToggle);
    EXPECT_TRUE(log.Contains("InitializeSoundManagerFalse"));
    EXPECT_FALSE(sound->asForBackground->isPlaying());
    EXPECT_FALSE(DataHelper::Load().isMusicOn);
}

TEST_F(SoundManagerTest, FreeGateLetsALongEffectFinishBeforeItStartsAgain) {
    Start(GameData{});
    const float length = sound->colorfillSound->length();
    int starts = 0;
    float last = -1;
    // One full play at 60 frames a second plus half a second. A 2 s clip gives 150 frames, with
    // starts near frames 0 and 120, and no room for a third.
    const int frames = static_cast<int>(length * 60) + 30;
    for (int i = 0; i < frames; ++i) {
        // The fill is asked first, so in the frame where the clip has ended it takes the channel
        // again before the erase sound can.
        sound->PlayColorFillSound();  // asked every frame while painting
        sound->PlayEraseSound();      // refused: channel S is busy
        ASSERT_EQ(sound->asForAnySFX->clip, sound->colorfillSound);
        const float t = sound->asForAnySFX->time();
        // A start shows as the play time falling back below the last reading. The first reading
        // has nothing before it, so `last` begins at -1 and counts as a start too.
        if (t < last || last < 0) ++starts;
        last = t;
        Step();
    }
    EXPECT_EQ(starts, 2) << "once at the first frame, once after it ended";
    // An effect without the free gate cuts the running one off.
    sound->PlaySwipeSound();
    EXPECT_EQ(sound->asForAnySFX->clip, sound->swipeSound);
    sound->StopColoringSound();
    EXPECT_FALSE(sound->asForAnySFX->isPlaying());
}

TEST_F(SoundManagerTest, EffectsOffSilencesEveryGatedEffectButParticlesAndTouchSoundsStay) {
    Start(GameData{});
    sound->ToggleSound();
    EXPECT_FALSE(DataHelper::Load().isSoundOn);
    using Effect = void (SoundManager::*)();
    // Pointers to the methods without arguments, so that one loop can call them all. The two that
    // need an argument are called separately below.
    const Effect effects[] = {&SoundManager::PlayCameraSound, &SoundManager::PlaySwipeSound, &SoundManager::PlayHandCommingSound,
                              &SoundManager::PlayEraseSound, &SoundManager::PlayColorFillSound, &SoundManager::PlayParticalSound,
                              &SoundManager::PlayCoinSound, &SoundManager::PlayKnifeSound, &SoundManager::PlayDailyBonusSound,
                              &SoundManager::PlayEndSound};
    SoundManager* manager = sound;
    for (Effect play : effects) (manager->*play)();
    sound->PlayButtonSound(ButtonSoundType::special);
    sound->PlaySfxSound(sound->end);
    EXPECT_FALSE(sound->asForButtons->isPlaying());
    EXPECT_FALSE(sound->asForAnySFX->isPlaying());

    // With effects off the matching effect still shows its particles; only its sound is held back.
    sound->PlayMatchingSound();
    EXPECT_EQ(ParticleBursts(), 1);
    EXPECT_FALSE(sound->asForButtons->isPlaying());

    // The toy plays through its own source, which the effects switch does not govern. The same
    // event is sent three times with one condition changed each time, so each refusal has a single
    // cause.
    engine::GameObject* toy = engine::GameObject::Create("Toy");
    auto* own = toy->AddComponent<engine::AudioSource>();
    own->clip = sound->pleaseSound;
    auto* touch = toy->AddComponent<TouchSound>();
    Step();
    engine::PointerEvent tap;
    tap.clickCount = 2;
    touch->OnPointerClick(tap);
    EXPECT_FALSE(own->isPlaying()) << "only a single tap plays";
    tap.clickCount = 1;
    GameManager::instance->disableClickOnScreen = true;
    touch->OnPointerClick(tap);
    EXPECT_FALSE(own->isPlaying()) << "a pop-up covers the scene";
    GameManager::instance->disableClickOnScreen = false;
    touch->OnPointerClick(tap);
    EXPECT_TRUE(own->isPlaying());
}

TEST_F(SoundManagerTest, MenuMusicRestartsDesignMusicContinuesAndMusicToggles) {
    Start(GameData{});
    sound->PlayGameplayBackgroundMusic();
    StepSeconds(1);
    // Asking for the design music again must not rewind it, so the time has to be at least this
    // value, about one second in.
    const float into = sound->asForBackground->time();
    sound->PlayGameplayBackgroundMusic();  // the next design scene
    EXPECT_GE(sound->asForBackground->time(), into);
    sound->PlayBackgroundMusic();
    EXPECT_EQ(sound->asForBackground->clip, sound->defaultBGClip);
    // Read before any frame runs, so a restarted clip is still exactly at zero.
    EXPECT_FLOAT_EQ(sound->asForBackground->time(), 0);

    sound->ToggleMusic();
    EXPECT_FALSE(sound->asForBackground->isPlaying());
    EXPECT_TRUE(log.Contains("stop"));
    EXPECT_FALSE(DataHelper::Load().isMusicOn);
    sound->PlayBackgroundMusic();
    EXPECT_FALSE(sound->asForBackground->isPlaying()) << "music is off";
    // Asked for while music is off, so the design music is the latest request when the switch goes
    // back on; the menu clip must still be the one that plays.
    sound->PlayGameplayBackgroundMusic();
    sound->ToggleMusic();  // back on inside a design scene: the menu music
    EXPECT_EQ(sound->asForBackground->clip, sound->defaultBGClip);
    EXPECT_TRUE(sound->asForBackground->isPlaying());
    EXPECT_TRUE(DataHelper::Load().isMusicOn);
}
