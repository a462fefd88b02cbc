#pragma once
// The game's words in five languages: a key/value file per language in the read-only content
// folder ("Localization/<language>.json", one object {"items": [{"key", "value"}, ...]}), loaded
// into one table; LocalizedUIText, next to a UI text, shows its key's entry whenever it starts or
// becomes active, and again when the player picks another language.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageFile.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class LanguageFiles { english = 0, spanish = 1, portuguese = 2, french = 3, deutsch = 4 };
inline constexpr int LANGUAGE_COUNT = 5;

// "english.json" … in LanguageFiles order; the folder is Localization/ in the content folder.
std::string LanguageFileName(LanguageFiles language);
// Each language's name in itself, as the settings show it.
std::string_view LanguageOwnName(LanguageFiles language);
// The language of a locale such as LANG's "de_DE.UTF-8"; nullopt when it is none of the five.
std::optional<LanguageFiles> LanguageOfLocale(std::string_view locale);

class LocalizationManager : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(LocalizationManager)
    static inline engine::Ref<LocalizationManager> instance;
    // The preference that keeps the player's choice (a LanguageFiles number).
    static constexpr std::string_view LANGUAGE_KEY = "Language";
    static constexpr std::string_view FOLDER = "Localization";

    LanguageTable localizedText;
    bool isReady = false;
    std::string missingTextString;

    // The first live manager stays for the whole run and loads the chosen language; a later one
    // destroys its own object.
    void Awake() override;
    void OnDestroy() override;

    // Reads `fileName` (inside the content folder) at once. A missing or unreadable file logs
    // "Cannot find file!"; a key given twice ends the load there. Entries read before either stay.
    void LoadLocalizedText(const std::string& fileName);
    // The same without blocking the frame: a path inside a package ("://") is fetched by web
    // request, a plain path read directly. A failure ends the routine without setting isReady.
    engine::Routine LoadLocalizedTextOnAndroid(std::string fileName);
    const std::string& GetLocalizedValue(std::string_view key) const;
    bool GetIsReady() const { return isReady; }

    // The language shown: the preference, else the system's (LANG) when it is one of the five,
    // else English.
    static LanguageFiles ChosenLanguage();
    LanguageFiles language() const { return current; }
    // Loads `language`, keeps it in the preferences and shows it on every text at once.
    void SetLanguage(LanguageFiles language);

private:
    // Adds a file's items in order; false (with the reason) at the first bad or repeated entry.
    bool AddItems(std::string_view text, std::string& error);
    LanguageFiles current = LanguageFiles::english;
};

// The entry of `key` in the chosen language; `fallback` without a manager or a non-empty entry.
// For words put together in code (a question with numbers in it), not for a fixed label.
std::string Translated(std::string_view key, std::string_view fallback);

// Next to a UI text: shows the translation of `key` when it starts, each time it becomes active,
// and when the language changes; a key without a (non-empty) entry keeps the scene's words.
class LocalizedUIText : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(LocalizedUIText)
    std::string key;
    // Put in place of "{n}" in the words (a count of days).
    std::string argument;

    // Known as live from the moment it is added (inactive pop-ups too) or copied.
    void OnAdded() override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Apply();

    // The live ones, for a language change and for the content check.
    static const std::vector<LocalizedUIText*>& All();
};

}  // namespace game
