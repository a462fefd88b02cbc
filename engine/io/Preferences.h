#pragma once
// Integer and string preferences by key, kept as one small JSON file in the data folder.
#include <string>
#include <string_view>

namespace engine {

// Every change is written at once (atomically), so a killed app keeps what it set.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Forgets what was read, so the next call reads the file of the current data folder again.
    static void Reload();
};

}  // namespace engine
