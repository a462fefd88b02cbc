/*
 * Parses one language file and checks its shape entry by entry while filling the caller's table.
 * The table is not cleared here, so a caller that wants only this file's texts must empty it
 * first.
 */
#include "game/core/LanguageFile.h"

#include "engine/io/Json.h"

#include <fmt/format.h>

#include <optional>

namespace game {

bool ReadLanguageItems(std::string_view text, LanguageTable& table, std::string& error) {
    std::string parseError;
    const std::optional<engine::Json> data = engine::ParseJson(text, &parseError);
    if (!data) {
        error = parseError;
        return false;
    }
    const auto items = data->is_object() ? data->find("items") : data->end();
    // The order of the tests matters: `items` is dereferenced only once it is known to point at a
    // real member.
    if (!data->is_object() || items == data->end() || !items->is_array()) {
        error = "no \"items\" array";
        return false;
    }
    for (size_t i = 0; i < items->size(); ++i) {
        const engine::Json& item = (*items)[i];
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
            !item["value"].is_string()) {
            error = fmt::format("item {} is not a string key with a string value", i);
            return false;
        }
        const std::string key = item["key"].get<std::string>();
        // emplace does not overwrite, so the first value stays; a key left in the table by an
        // earlier call also counts as repeated.
        if (!table.emplace(key, item["value"].get<std::string>()).second) {
            error = fmt::format("key \"{}\" given twice (item {})", key, i);
            return false;
        }
    }
    return true;
}

}  // namespace game
