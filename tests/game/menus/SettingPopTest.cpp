/*
 * Tests the settings pop-up: its sound and music switches, and its links when they cannot be
 * opened. The fixture builds a manager, a SoundManager and an inactive pop-up with its two images.
 * The switches are judged by the sprite they show and by the saved record, and opening the pop-up
 * again must bring the sprites up to date with changes made elsewhere.
 */
#include "game/menus/SettingPop.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "game/core/DataHelper.h"
#include "game/core/SoundManager.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

class SettingPopTest : public GameTest {
protected:
    SettingPopTest() {
        DataHelper::Save(GameData{});
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject* soundObject = engine::GameObject::Create("SoundManager");
        // The three audio sources are on the object before the SoundManager joins them.
        for (int i = 0; i < 3; ++i) soundObject->AddComponent<engine::AudioSource>();
        sounds = soundObject->AddComponent<SoundManager>();
        engine::GameObject* go = engine::GameObject::Create("SettingPop");
        go->SetActive(false);
        pop = go->AddComponent<SettingPop>();
        // Two separate sprites, so comparing pointers is enough to tell which state an image
        // shows.
        pop->on = engine::Sprite::Create(engine::Texture2D::Create(1, 1));
        pop->off = engine::Sprite::Create(engine::Texture2D::Create(1, 1));
        pop->sound = engine::GameObject::Create("sound", go->transform())->AddComponent<engine::Image>();
        pop->music = engine::GameObject::Create("music", go->transform())->AddComponent<engine::Image>();
        Step();
    }
    // Ends with a change from inactive to active even if the pop-up was already open, since
    // opening is the moment at which the switches are refreshed.
    void Reopen() {
        pop->gameObject()->SetActive(false);
        pop->gameObject()->SetActive(true);
        Step();
    }
    SoundManager* sounds = nullptr;
    SettingPop* pop = nullptr;
};

TEST_F(SettingPopTest, SwitchesShowTheStateEachTimeItOpensAndEachSwitchIsSaved) {
    Reopen();
    EXPECT_EQ(pop->sound->sprite, pop->on);
    EXPECT_EQ(pop->music->sprite, pop->on);

    pop->SoundOnOff();
    EXPECT_EQ(pop->sound->sprite, pop->off);
    EXPECT_FALSE(DataHelper::Load().isSoundOn);
    pop->SoundOnOff();
    EXPECT_EQ(pop->sound->sprite, pop->on);
    EXPECT_TRUE(DataHelper::Load().isSoundOn);
    pop->MusicOnOff();
    EXPECT_EQ(pop->music->sprite, pop->off);
    EXPECT_FALSE(DataHelper::Load().isMusicOn);

    // Changed on another screen while the pop-up was closed.
    pop->gameObject()->SetActive(false);
    // Sound is on and music off at this point, so both toggles reverse what the images last
    // showed. A pop-up that kept its old sprites would fail both checks below.
    sounds->ToggleSound();
    sounds->ToggleMusic();
    pop->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(pop->sound->sprite, pop->off);
    EXPECT_EQ(pop->music->sprite, pop->on);
}

TEST_F(SettingPopTest, LinksThatCannotOpenReachNoPlayer) {
    // Names an opener that does not exist; Reconfigure then passes the changed settings on.
    settings.linkOpener = (data / "no-such-opener");
    Reconfigure();
    Reopen();
    pop->MoreApps();
    pop->RateUs();
    Step(2);
    EXPECT_TRUE(pop->gameObject()->activeSelf()) << "the pop-up stays usable";
    // A screen left with clicks disabled would shut the player out after a link that led nowhere.
    EXPECT_FALSE(GameManager::instance->disableClickOnScreen);
}
