// The language files: loading, the words shown on texts, the language chosen at the first start.
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "tests/game/core/GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace game;
using namespace game::testing;

// The agreed line is logged on its own, word for word; the file and the reason may follow.
static bool LoggedMissingFile(const engine::LogCapture& log) {
    // An error line counts only if its whole text is equal; the same words inside a longer line,
    // or at another level, don't.
    for (const engine::LoggedLine& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text == "Cannot find file!") return true;
    return false;
}

class LocalizationTest : public GameTest {
protected:
    // The Localization subfolder must exist before the first Write, because an output stream
    // creates files but not folders. Clearing the preferences keeps a language saved earlier from
    // winning over LANG.
    LocalizationTest() {
        folder = data / "content";
        std::filesystem::create_directories(folder / "Localization");
        engine::Folders::SetStreamingAssetsPath(folder.string());
        engine::PlayerPrefs::DeleteAll();
    }
    // The stream is a temporary, so it is closed at the end of the statement and a load on the
    // next line reads the complete file.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    LocalizationManager* Manager() {
        return engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    }
    // The object is inactive while the words and the key are set, so LocalizedUIText first becomes
    // active with both in place. Added to an active object, it would start before it had its key.
    engine::Text* Label(const std::string& key, const std::string& words) {
        engine::GameObject* go = engine::GameObject::Create("Label");
        go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        text->SetText(words);
        go->AddComponent<LocalizedUIText>()->key = key;
        go->SetActive(true);
        return text;
    }
    std::filesystem::path folder;
};

TEST_F(LocalizationTest, LoadsInOrderAndStopsAtAMissingFileBadJsonOrARepeatedKey) {
    struct Case {
        const char* content;  // nullptr: no file
        std::vector<std::string> keys;
        bool logged;
    };
    // A load stops at the first bad entry and keeps what came before. In the fifth case a and b
    // are stored, the second a ends the load, and c is never reached; in the last, the number 7 is
    // not a text, so only a stays. The second case expects no keys right after one that loaded
    // two, so a failed load must also empty the table.
    const std::vector<Case> cases{
        {R"({"items":[{"key":"a","value":"1"},{"key":"b","value":"2"}]})", {"a", "b"}, false},
        {nullptr, {}, true},
        {"{not json", {}, true},
        {R"({"list":[]})", {}, true},
        {R"({"items":[{"key":"a","value":"1"},{"key":"b","value":"2"},{"key":"a","value":"3"},{"key":"c","value":"4"}]})",
         {"a", "b"}, true},
        {R"({"items":[{"key":"a","value":"1"},{"key":"b","value":7}]})", {"a"}, true},
    };
    LocalizationManager* manager = Manager();
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "case" + std::to_string(i) + ".json";
        if (cases[i].content) Write(name, cases[i].content);
        log.Clear();
        // Reset for each case, so the check below proves that this very load set it, even when it
        // failed.
        manager->isReady = false;
        manager->LoadLocalizedText(name);
        std::vector<std::string> keys;
        for (const auto& [key, value] : manager->localizedText) keys.push_back(key);
        EXPECT_EQ(keys, cases[i].keys) << name;
        EXPECT_EQ(LoggedMissingFile(log), cases[i].logged) << name;
        EXPECT_TRUE(manager->GetIsReady()) << name;
    }
    EXPECT_EQ(manager->localizedText.at("a"), "1") << "the first occurrence of a repeated key stays";
    EXPECT_EQ(manager->GetLocalizedValue("zzz"), "") << "a missing key answers the empty text";
}

TEST_F(LocalizationTest, TextsShowTheirEntryKeepSceneWordsForEmptyValuesAndFollowANewFile) {
    Write("one.json", R"({"items":[{"key":"hi","value":"Hola"},{"key":"blank","value":""}]})");
    Write("two.json", R"({"items":[{"key":"hi","value":"Hallo"}]})");
    engine::Text* before = Label("hi", "Hello");
    EXPECT_EQ(before->text, "Hello") << "no manager yet: the scene's words";
    LocalizationManager* manager = Manager();
    manager->LoadLocalizedText("one.json");
    engine::Text* hi = Label("hi", "Hello");
    // This key is in the file with an empty value, while the next one is not in the file at all.
    // Both look-ups give the empty text, and both labels must keep their scene words.
    engine::Text* blank = Label("blank", "Scene words");
    engine::Text* unknown = Label("nothing", "Mine");
    Step();
    EXPECT_EQ(hi->text, "Hola");
    EXPECT_EQ(blank->text, "Scene words") << "an empty value keeps the scene text";
    EXPECT_EQ(unknown->text, "Mine");
    manager->LoadLocalizedText("two.json");
    // Becoming active again makes the label look its key up afresh in the table that the second
    // load filled.
    hi->gameObject()->SetActive(false);
    hi->gameObject()->SetActive(true);
    EXPECT_EQ(hi->text, "Hallo") << "re-activated after a new load: the new words";
}

TEST_F(LocalizationTest, ThePackageFormFetchesByRequestAndFailsWithoutSettingReady) {
    Write("Localization/english.json", R"({"items":[{"key":"hi","value":"Hi"}]})");
    LocalizationManager* manager = Manager();
    for (const bool package : {false, true}) {
        engine::Folders::SetStreamingAssetsPath(package ? "file://" + folder.string() : folder.string());
        manager->isReady = false;
        manager->StartCoroutine(manager->LoadLocalizedTextOnAndroid("Localization/english.json"));
        // The fetch may finish on a worker thread, and its result arrives only at a frame, so
        // frames are stepped until nothing more comes in.
        Settle();
        EXPECT_TRUE(manager->GetIsReady()) << package;
        EXPECT_EQ(manager->GetLocalizedValue("hi"), "Hi") << package;
        // The good load has just set the flag, so it is lowered again. Here a missing file leaves
        // it down, unlike LoadLocalizedText, which ends ready even after a failure.
        manager->isReady = false;
        log.Clear();
        manager->StartCoroutine(manager->LoadLocalizedTextOnAndroid("Localization/none.json"));
        Settle();
        EXPECT_FALSE(manager->GetIsReady()) << package;
        EXPECT_TRUE(LoggedMissingFile(log)) << package;
    }
}

TEST_F(LocalizationTest, TheFirstStartTakesTheSystemLanguageAndTheChoiceIsKept) {
    struct Case { const char* locale; std::optional<LanguageFiles> language; };
    // The part before the underscore or dot must match as a whole: "de_DE.UTF-8" and a bare "es"
    // are recognised, but "deu" is not, although it begins with "de".
    for (const Case& c : {Case{"de_DE.UTF-8", LanguageFiles::deutsch}, {"pt_BR", LanguageFiles::portuguese}, {"es", LanguageFiles::spanish},
                          {"fr_CA.UTF-8", LanguageFiles::french}, {"en_GB", LanguageFiles::english}, {"C.UTF-8", std::nullopt},
                          {"it_IT", std::nullopt}, {"", std::nullopt}, {"deu", std::nullopt}})
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;

    const char* saved = std::getenv("LANG");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer only tells whether LANG was set at all.
    const std::string was = saved ? saved : "";
    setenv("LANG", "fr_FR.UTF-8", 1);
    // Each file translates "hi" into its language's own name, so the label shows which file was
    // loaded.
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        Write("Localization/" + LanguageFileName(static_cast<LanguageFiles>(i)),
              R"({"items":[{"key":"hi","value":")" + std::string(LanguageOwnName(static_cast<LanguageFiles>(i))) + R"("}]})");
    // Created only after LANG is set and the files are written, since the manager picks its
    // language as it starts.
    LocalizationManager* manager = Manager();
    EXPECT_EQ(manager->language(), LanguageFiles::french);
    engine::Text* hi = Label("hi", "Hello");
    EXPECT_EQ(hi->text, "Français");
    // No label is switched off and on here: SetLanguage itself must refresh the active ones. LANG
    // still says French, so the German answer below can only come from the saved choice.
    manager->SetLanguage(LanguageFiles::deutsch);
    EXPECT_EQ(hi->text, "Deutsch") << "applied at once to the texts on screen";
    EXPECT_EQ(LocalizationManager::ChosenLanguage(), LanguageFiles::deutsch) << "the preference wins over LANG";
    // The environment belongs to the whole process, so later tests would otherwise see the French
    // setting.
    if (saved) setenv("LANG", was.c_str(), 1);
    else unsetenv("LANG");
}
