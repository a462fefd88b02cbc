#pragma once
// The text of one language file ({"items": [{"key": "...", "value": "..."}, ...]}) read into a
// table, without touching the game: the localization manager and the fuzz target share it.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

using LanguageTable = std::map<std::string, std::string, std::less<>>;

// Adds the file's items to `table` in order; false (with the reason in `error`) at the first bad
// or repeated entry, keeping the items before it.
bool ReadLanguageItems(std::string_view text, LanguageTable& table, std::string& error);

}  // namespace game
