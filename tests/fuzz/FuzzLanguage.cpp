// A language file: any text fills the table with string keys and values, once each, or stops at a
// reason; what was read before the reason stays.
#include "game/core/LanguageFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::LanguageTable table;
    std::string error;
    const bool read = game::ReadLanguageItems(text, table, error);
    if (read != error.empty()) std::abort();
    // A second read of the same text repeats its first key, if it had one.
    if (read && !table.empty() && game::ReadLanguageItems(text, table, error)) std::abort();
    return 0;
}
