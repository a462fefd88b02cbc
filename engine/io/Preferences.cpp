/*
 * Preferences are held as one JSON object in memory, guarded by a mutex and filled from prefs.json
 * by the first call that needs it. Each public getter, setter or delete locks the store and
 * reaches the object through Values; a change then rewrites the whole file through Persist before
 * the lock is released. A failed write is logged and reported to SaveHealth, while the changed
 * value stays in memory.
 */
#include "engine/io/Preferences.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/SaveHealth.h"

#include <climits>
#include <mutex>
#include <optional>

namespace engine {
namespace {

struct PrefsStore {
    std::mutex mutex;
    // Empty until Values fills it and again after Reload, so Persist may only run after Values
    // under the same lock.
    std::optional<Json> values;  // read lazily from the current data folder
    // Chosen together with values, so writes go to the file that was read until Reload makes
    // Values choose again.
    std::string path;
};

PrefsStore& Store() {
    static PrefsStore store;
    return store;
}

// The caller must hold the mutex, and must not use the returned reference after Reload has emptied
// the optional.
Json& Values(PrefsStore& s) {
    if (!s.values) {
        s.path = Folders::persistentDataPath() + "/prefs.json";
        // Set before the file is looked at, so a missing or unreadable file leaves an empty object
        // and is not read again on the next call.
        s.values = Json::object();
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as present and takes the
        // unreadable path instead of passing for a first start.
        if (std::filesystem::exists(std::filesystem::symlink_status(s.path, ec))) {
            std::string error;
            auto text = ReadTextFile(s.path, &error, MAX_SETTINGS_FILE_BYTES);
            auto parsed = text ? ParseJson(*text, &error) : std::nullopt;
            if (parsed && parsed->is_object()) {
                s.values = std::move(*parsed);
            } else {
                // Text such as [1] parses without error but cannot hold keys, so the reason has to
                // be made here.
                if (parsed) error = std::string("found ") + parsed->type_name() + " instead of an object";
                // Kept aside, so the next start does not meet it again and the next change does not overwrite it.
                std::string asideError;
                if (auto aside = SetFileAside(s.path, &asideError))
                    LogError("preferences file {} unreadable ({}); kept as {} and starting from defaults", s.path, error, *aside);
                else
                    LogError("preferences file {} unreadable ({}) and could not be kept aside ({}); starting from defaults", s.path, error, asideError);
            }
        }
    }
    return *s.values;
}

void Persist(PrefsStore& s) {
    std::string error;
    const bool written = WriteFileAtomic(s.path, s.values->dump(1), &error);
    if (!written) LogError("cannot save preferences: {}", error);
    // Successes are reported too, because only a success clears the failing mark for preferences.
    SaveHealth::Report(SavedThing::Preferences, written);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    JsonProblems problems;
    // The int range is passed as the limits, so the wider integer fits the cast.
    const int value = static_cast<int>(JsonField(Values(s), problems)[key].Integer(defaultValue, INT_MIN, INT_MAX));
    if (!problems.empty()) LogWarning("{}; the default {} is used", problems.First(s.path), defaultValue);
    return value;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    Values(s)[std::string(key)] = value;
    Persist(s);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    JsonProblems problems;
    std::string value = JsonField(Values(s), problems)[key].String(defaultValue);
    if (!problems.empty()) LogWarning("{}; the default is used", problems.First(s.path));
    return value;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    Values(s)[std::string(key)] = std::string(value);
    Persist(s);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    return Values(s).contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    // Deleting an absent key changes nothing, so the file is not rewritten.
    if (Values(s).erase(std::string(key)) > 0) Persist(s);
}

void PlayerPrefs::DeleteAll() {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    // Going through Values matters even though its content is discarded: it sets the path Persist
    // writes to and moves an unreadable file aside first.
    Values(s) = Json::object();
    Persist(s);
}

void PlayerPrefs::Reload() {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    s.values.reset();
}

}  // namespace engine
