// A match level file: any text gives a design the match scene can show (a character that exists,
// five nails, solid colours inside the palette, finite sizes and places) or an error naming the
// file; the build-time check gives its problems for the same text without failing.
#include "game/match/MatchDesign.h"

#include "engine/io/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int PALETTE_SIZE = 40;

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::SetConsoleLogging(false), true);
    (void)quiet;
    using namespace game::match;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto design = ParseMatchDesign(text, PALETTE_SIZE, &error, "level")) {
        Check(design->characterNumber >= 0 && design->characterNumber < CHARACTER_COUNT);
        Check(design->nails.size() == static_cast<std::size_t>(NAIL_COUNT));
        for (const MatchNail& nail : design->nails) {
            if (nail.solid) Check(nail.colorIndex >= 0 && nail.colorIndex < PALETTE_SIZE);
            for (const MatchItem& item : nail.items) {
                Check(std::isfinite(item.size) && std::isfinite(item.position.x) && std::isfinite(item.position.y));
                (void)ItemPicturePath(item, design->characterNumber);
            }
            (void)NailImagePath(nail);
        }
    } else {
        Check(error.rfind("level: ", 0) == 0);
    }
    const auto problems = ValidateMatchDesign(text, PALETTE_SIZE, [](const std::string& path) { return path.size() % 2 == 0; }, "level");
    for (const std::string& problem : problems) Check(problem.rfind("level: ", 0) == 0);
    return 0;
}
