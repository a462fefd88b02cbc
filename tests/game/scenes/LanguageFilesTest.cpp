// The five shipped language files against each other and against the texts the scenes show.
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "game/core/DataHelper.h"
#include "game/core/LocalClock.h"
#include "game/core/LocalizationManager.h"
#include "game/menus/SettingPop.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/Notice.h"
#include "game/ui/ParentalGate.h"
#include "tests/game/core/GameFixture.h"

#include <set>

using namespace game;
using namespace game::testing;

namespace {

// Checks the language files twice over. KeysOf reads one file as plain JSON, and the first test
// compares the keys of all the files, then compares them in both directions with the keys of the
// texts that built scenes put in LocalizedUIText::All(). The second test builds the main menu
// once, keeps pointers to two of its texts and presses the language buttons, so the same objects
// must take the new words in place. Both tests step the fixture's world before they read what a
// build or a press has changed.
std::vector<std::string> KeysOf(LanguageFiles language) {
    const std::string path = engine::Folders::streamingAssetsPath() + "/" + std::string(LocalizationManager::FOLDER) + "/" +
                             LanguageFileName(language);
    std::vector<std::string> keys;
    const std::optional<std::string> text = engine::ReadTextFile(path);
    // A file that is missing, malformed or without items gives an empty list and no failure here.
    // The caller notices: the English list must not be empty, and the others must match it.
    if (!text) return keys;
    const std::optional<engine::Json> data = engine::ParseJson(*text);
    if (!data || !data->contains("items")) return keys;
    for (const engine::Json& item : (*data)["items"]) {
        // An entry without a key is kept as an empty string, so it still counts in the
        // comparisons. One without a value fails below just as an empty value does.
        keys.push_back(item.value("key", ""));
        EXPECT_FALSE(item.value("value", "").empty()) << path << ": " << keys.back();
    }
    return keys;
}

}  // namespace

class LanguageFilesTest : public GameTest {};

TEST_F(LanguageFilesTest, AllFiveFilesHaveTheSameKeysAndEverySceneTextHasOne) {
    const std::vector<std::string> english = KeysOf(LanguageFiles::english);
    ASSERT_FALSE(english.empty());
    const std::set<std::string> known(english.begin(), english.end());
    // A set drops repeats: three entries, two of them sharing a key, would give 2 against 3.
    EXPECT_EQ(known.size(), english.size()) << "no key twice";
    for (int i = 1; i < LANGUAGE_COUNT; ++i) {
        const std::vector<std::string> keys = KeysOf(static_cast<LanguageFiles>(i));
        // Equal sets show that no key is missing or extra, but would hide one written twice; the
        // count on the next line catches that.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), known) << LanguageFileName(static_cast<LanguageFiles>(i));
        EXPECT_EQ(keys.size(), english.size()) << LanguageFileName(static_cast<LanguageFiles>(i));
    }

    // Every scene's texts, pop-ups included, name keys the files have.
    std::set<std::string> used;
    for (void (*build)() : {&scenes::BuildSplash, &scenes::BuildMainMenu, &scenes::BuildGamePlay, &scenes::BuildGallery}) {
        build();
        Step(2);
        for (LocalizedUIText* text : LocalizedUIText::All()) {
            EXPECT_TRUE(known.count(text->key)) << "no entry for " << text->key;
            used.insert(text->key);
        }
        // Each scene is taken down before the next is built, so the next round gathers the texts
        // of its own scene.
        for (engine::GameObject* root : world->activeScene().GetRootGameObjects()) engine::Destroy(root);
        Step();
    }
    // The adult question: its title is a scene text; its question is put together from entries.
    ParentalGate::Show([] {});
    Step();
    // Keys from here on are only gathered. One that the files lack still fails, in the last
    // comparison.
    for (LocalizedUIText* text : LocalizedUIText::All()) used.insert(text->key);
    for (const std::string& key : ParentalGate::QuestionKeys()) {
        EXPECT_TRUE(known.count(key)) << "no entry for " << key;
        used.insert(key);
    }
    ShowNotSavedNotice();
    Step();
    for (LocalizedUIText* text : LocalizedUIText::All()) used.insert(text->key);
    // Equality works both ways: an entry that nothing shows fails here, as does a shown key
    // without an entry.
    EXPECT_EQ(used, known) << "every entry is shown somewhere";
}

TEST_F(LanguageFilesTest, TheSettingsRowSwitchesEveryTextAtOnceAndTheChoiceIsKept) {
    engine::PlayerPrefs::DeleteAll();
    // Today's bonus taken, so the menu's doors show.
    LocalClock::Get().Set({2024, 3, 10, 12, 0, 0});
    GameData record;
    // The day comes first: this is the clock's 10 March 2024.
    record.dailyBonusTime = "10-03-2024";
    record.dailyBonusNumber = 1;
    DataHelper::Save(record);
    scenes::BuildMainMenu();
    Step(3);
    engine::Text *quit = nullptr, *lock = nullptr;  // the last lock built: three days
    // There is no break, so of several texts with the key lock.days the last one in the list is
    // kept.
    for (LocalizedUIText* text : LocalizedUIText::All()) {
        if (text->key == "quit.question") quit = text->gameObject()->GetComponent<engine::Text>();
        if (text->key == "lock.days") lock = text->gameObject()->GetComponent<engine::Text>();
    }
    ASSERT_TRUE(quit && lock);
    engine::GameObject::Find("SettingPop")->GetComponent<engine::Button>()->onClick.Invoke();  // the door
    Step();
    // The door pressed above bears the name SettingPop too, so the pop-up is reached from its
    // close button, two parents up.
    auto* settings = engine::GameObject::Find("CloseSettingPop")->transform()->parent()->parent()->gameObject()->GetComponent<SettingPop>();
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->languageTicks.size(), 5u);
    struct Case { int button; const char* words; const char* days; };
    // English comes last, so it has to replace the Spanish words and cannot pass merely because
    // the menu began with it.
    for (const Case& c : {Case{4, "Nivetta verlassen?", "Frei in 3 Tagen"}, {1, "¿Quieres salir de Nivetta?", "Se abre en 3 días"},
                          {0, "Leave Nivetta?", "Unlock In 3 Days"}}) {
        engine::GameObject* button = engine::GameObject::Find("SelectLanguage#" + std::to_string(c.button));
        ASSERT_TRUE(button);
        button->GetComponent<engine::Button>()->onClick.Invoke();
        Step();
        EXPECT_EQ(quit->text, c.words) << "the hidden quit pop-up too";
        EXPECT_EQ(lock->text, c.days) << "a lock's count of days";
        // The fallback of -1 is no button's number, so a choice that was not stored fails.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalizationManager::LANGUAGE_KEY, -1), c.button);
        for (int i = 0; i < LANGUAGE_COUNT; ++i)
            EXPECT_EQ(settings->languageTicks[static_cast<size_t>(i)]->activeSelf(), i == c.button) << "the chosen one is ticked, not only coloured";
    }
    // Every lock's countdown fits its place under the padlock in every language, shrunk at most to
    // its smallest size (a word never breaks).
    for (int language = 0; language < LANGUAGE_COUNT; ++language) {
        engine::GameObject::Find("SelectLanguage#" + std::to_string(language))->GetComponent<engine::Button>()->onClick.Invoke();
        Step();
        int checked = 0;
        for (LocalizedUIText* words : LocalizedUIText::All()) {
            // A search from the end that may start only at position 0 matches just the keys that
            // begin with "lock.".
            if (words->key.rfind("lock.", 0) != 0) continue;
            engine::Text* label = words->gameObject()->GetComponent<engine::Text>();
            const engine::Rect rect = static_cast<engine::RectTransform*>(label->transform())->rect();
            const engine::Vector2 box{rect.width, rect.height};
            const float fontSize = label->fontSize;
            // Measured at the smallest size, the text shows whether shrinking can make it fit at
            // all. The old size is put back afterwards, so the next language starts from the same
            // label.
            label->SetFontSize(label->minFontSize);
            EXPECT_LE(label->preferredWidth(), box.x) << language << " " << label->text;
            EXPECT_LE(label->preferredHeight(), box.y) << language << " " << label->text;
            label->SetFontSize(fontSize);
            ++checked;
        }
        // Without this count, a language for which no lock text was found would pass unmeasured.
        EXPECT_EQ(checked, 3) << "characters 1, 2 and 3 wait";
    }
}
