/*
 * Reads one language file into a key/value table and puts its words on the labels. The table of
 * languages turns an enum value into a file name and a locale into an enum value. Awake or
 * SetLanguage picks the language and loads it; each LocalizedUIText then looks up its own key
 * through the static manager instance. A missing key gives an empty string, which callers take as
 * the sign to keep their own words. Labels register themselves in a shared list, so a language
 * change can reach them all.
 */
#include "game/core/LocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/net/WebRequest.h"
#include "game/core/GameServices.h"
#include "game/core/LanguageFile.h"
#include "game/core/PersistentInstance.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace game {
namespace {

struct Language {
    const char* file;
    const char* ownName;
    const char* code;  // ISO 639-1, as a locale begins
};
// The order must match LanguageFiles, since rows are found by the enum's number: 3 is french.json.
// The saved preference holds the same number, so reordering would change what players chose.
constexpr std::array<Language, LANGUAGE_COUNT> LANGUAGES{{{"english.json", "English", "en"},
                                                          {"spanish.json", "Español", "es"},
                                                          {"portuguese.json", "Português", "pt"},
                                                          {"french.json", "Français", "fr"},
                                                          {"deutsch.json", "Deutsch", "de"}}};

const Language& Of(LanguageFiles language) { return LANGUAGES[static_cast<size_t>(language)]; }

// The content folder followed by "/" and the name, joined by the platform's rule.
std::string PathOf(const std::string& fileName) {
    // Joining does not normalise the path, so a "://" in the content folder survives for the
    // Android loader to find.
    return (std::filesystem::path(engine::Folders::streamingAssetsPath() + "/") / fileName).string();
}

// Holds Refs rather than plain pointers, so entries whose object is gone can be recognised and
// removed.
std::vector<engine::Ref<LocalizedUIText>>& Live() {
    static std::vector<engine::Ref<LocalizedUIText>> live;
    return live;
}

// The agreed line alone, so a search for it finds every failed load; the file and reason follow.
void LogMissingFile(const std::string& fileName, const std::string& reason) {
    engine::LogError("Cannot find file!");
    engine::LogError("{}: {}", fileName, reason);
}

}  // namespace

std::string LanguageFileName(LanguageFiles language) { return Of(language).file; }
std::string_view LanguageOwnName(LanguageFiles language) { return Of(language).ownName; }

// Compares the first two letters in lower case: "de_DE.UTF-8" gives "de" and so deutsch, while
// "zh_CN" matches no row. The casts to unsigned char are needed because tolower and isalpha are
// undefined for negative values.
std::optional<LanguageFiles> LanguageOfLocale(std::string_view locale) {
    if (locale.size() < 2) return std::nullopt;
    std::string code{locale.substr(0, 2)};
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) return std::nullopt;  // "deu", "C.UTF-8"
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        if (code == LANGUAGES[static_cast<size_t>(i)].code) return static_cast<LanguageFiles>(i);
    return std::nullopt;
}

void LocalizationManager::Awake() {
    if (!ClaimPersistentInstance(instance, this)) return;
    // Must stay empty: Translated and Apply recognise a missing entry by its empty value.
    missingTextString.clear();
    current = ChosenLanguage();
    LoadLocalizedText(std::string(FOLDER) + "/" + LanguageFileName(current));
}

// Only the claimed manager clears the instance, so destroying a duplicate leaves the real one in
// place.
void LocalizationManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool LocalizationManager::AddItems(std::string_view text, std::string& error) {
    return ReadLanguageItems(text, localizedText, error);
}

// Clears the table first, so no words of the previous language remain. After a failure isReady is
// still set, and keys that were not read fall back to the callers' own words.
void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    localizedText.clear();
    std::string error;
    const std::optional<std::string> text = engine::ReadTextFile(PathOf(fileName), &error);
    if (!text || !AddItems(*text, error)) LogMissingFile(fileName, error);
    isReady = true;
}

// Takes the name by value because the routine can outlive the caller's string. The table is empty
// while a request runs, so lookups then find nothing. isReady is not reset at the start, so it
// stays true if an earlier load set it.
engine::Routine LocalizationManager::LoadLocalizedTextOnAndroid(std::string fileName) {
    localizedText.clear();
    const std::string path = PathOf(fileName);
    std::string text, error;
    if (path.find("://") != std::string::npos) {
        auto request = GameServices::Get().Web().GetText(path);
        co_await engine::WaitUntil([request] { return request->isDone(); });
        if (!request->succeeded()) {
            LogMissingFile(fileName, request->error());
            co_return;
        }
        text = std::string(request->text());
    } else {
        std::optional<std::string> read = engine::ReadTextFile(path, &error);
        if (!read) {
            LogMissingFile(fileName, error);
            co_return;
        }
        text = std::move(*read);
    }
    if (!AddItems(text, error)) {
        LogMissingFile(fileName, error);
        co_return;
    }
    isReady = true;
}

// The reference points into the table or at missingTextString; copy it if it must survive the next
// load, which clears the table.
const std::string& LocalizationManager::GetLocalizedValue(std::string_view key) const {
    const auto found = localizedText.find(key);
    return found == localizedText.end() ? missingTextString : found->second;
}

std::string Translated(std::string_view key, std::string_view fallback) {
    const LocalizationManager* manager = LocalizationManager::instance.get();
    // Both branches yield a temporary string, whose life the reference extends to the end of the
    // function, so the value is a copy.
    const std::string& value = manager ? manager->GetLocalizedValue(key) : std::string();
    return std::string(value.empty() ? fallback : value);
}

LanguageFiles LocalizationManager::ChosenLanguage() {
    // The default -1 lies outside 0 to 4, so an unset preference falls through to the locale just
    // as an invalid number does.
    const int saved = engine::PlayerPrefs::GetInt(LANGUAGE_KEY, -1);
    if (saved >= 0 && saved < LANGUAGE_COUNT) return static_cast<LanguageFiles>(saved);
    const char* locale = std::getenv("LANG");
    // LANG may be unset, and a string_view must not be built from a null pointer.
    return LanguageOfLocale(locale ? locale : "").value_or(LanguageFiles::english);
}

// The table must be loaded before the labels are applied, or they would show the old words again.
// If the load fails, labels without an entry keep what they show now.
void LocalizationManager::SetLanguage(LanguageFiles language) {
    current = language;
    engine::PlayerPrefs::SetInt(LANGUAGE_KEY, static_cast<int>(language));
    LoadLocalizedText(std::string(FOLDER) + "/" + LanguageFileName(language));
    // Hidden texts too: a pop-up opened later already speaks the new language.
    for (LocalizedUIText* text : LocalizedUIText::All()) text->Apply();
}

void LocalizedUIText::OnAdded() {
    // Adding and Awake both come through here, so the identity test keeps one entry for each
    // label.
    if (std::none_of(Live().begin(), Live().end(), [this](const auto& live) { return live.get() == this; })) Live().emplace_back(this);
}
void LocalizedUIText::Awake() { OnAdded(); }
void LocalizedUIText::Start() { Apply(); }
void LocalizedUIText::OnEnable() { Apply(); }
void LocalizedUIText::OnDestroy() {
    std::erase_if(Live(), [this](const auto& live) { return !live || live.get() == this; });
}

// Works on a copy of the entry, so filling in the argument leaves the table intact. Only the first
// "{n}" is replaced: "{n} days" with argument "3" becomes "3 days".
void LocalizedUIText::Apply() {
    // No manager or nothing loaded yet: the scene's words stay.
    LocalizationManager* manager = LocalizationManager::instance.get();
    engine::Text* label = gameObject()->GetComponent<engine::Text>();
    if (!manager || !label) return;
    std::string value = manager->GetLocalizedValue(key);
    if (value.empty()) return;
    if (const size_t at = value.find("{n}"); at != std::string::npos) value.replace(at, 3, argument);
    label->SetText(value);
}

// Drops dead entries, then refills one static list. The next call rewrites that same list, so use
// the result at once and do not keep it.
const std::vector<LocalizedUIText*>& LocalizedUIText::All() {
    static std::vector<LocalizedUIText*> all;
    all.clear();
    std::erase_if(Live(), [](const auto& live) { return !live; });
    for (const auto& live : Live()) all.push_back(live.get());
    return all;
}

}  // namespace game
