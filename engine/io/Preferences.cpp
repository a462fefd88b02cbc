#include "engine/io/Preferences.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"

#include <mutex>
#include <optional>

namespace engine {
namespace {

struct PrefsStore {
    std::mutex mutex;
    std::optional<Json> values;  // read lazily from the current data folder
    std::string path;
};

PrefsStore& Store() {
    static PrefsStore store;
    return store;
}

Json& Values(PrefsStore& s) {
    if (!s.values) {
        s.path = Folders::persistentDataPath() + "/prefs.json";
        s.values = Json::object();
        std::error_code ec;
        if (std::filesystem::exists(s.path, ec)) {
            std::string error;
            auto text = ReadTextFile(s.path, &error);
            auto parsed = text ? ParseJson(*text, &error) : std::nullopt;
            if (parsed && parsed->is_object()) {
                s.values = std::move(*parsed);
            } else {
                LogError("preferences file {} unreadable ({}); starting from defaults", s.path, error.empty() ? "not an object" : error);
            }
        }
    }
    return *s.values;
}

void Persist(PrefsStore& s) {
    std::string error;
    if (!WriteFileAtomic(s.path, s.values->dump(1), &error)) LogError("cannot save preferences: {}", error);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    const Json& v = Values(s);
    auto it = v.find(key);
    return it != v.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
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
    const Json& v = Values(s);
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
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
    if (Values(s).erase(std::string(key)) > 0) Persist(s);
}

void PlayerPrefs::DeleteAll() {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    Values(s) = Json::object();
    Persist(s);
}

void PlayerPrefs::Reload() {
    PrefsStore& s = Store();
    std::lock_guard lock(s.mutex);
    s.values.reset();
}

}  // namespace engine
