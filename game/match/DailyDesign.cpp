#include "game/match/DailyDesign.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/render/Resources.h"
#include "game/core/ShopCatalog.h"
#include "game/match/MatchMenu.h"

#include <array>
#include <cmath>
#include <utility>

namespace game::match {
namespace {

// Shipped picture counts (assets/Gradientandgliter, Pattern, and each character's WhiteSticker,
// Sticker and Gems folders); the content test checks every generated picture exists.
constexpr int GRADIENT_COUNT = 24, PATTERN_COUNT = 43, STICKER_COUNT = 12;
// Seeds apart from the day numbers' small integers.
constexpr std::uint64_t SEED_MIX = 0x9E3779B97F4A7C15ull, SEED_SALT = 0x6E69766574746131ull;
// Where each kind sits on the nail (holder units; the nail spans x −2 … 2, y −2.8 … 4), so pieces
// of different kinds never lie on each other; x moves by one step either way.
constexpr float WHITE_STICKER_Y = 1.3f, COLOR_STICKER_Y = 0.1f, GEM_Y = -1.3f, X_STEP = 0.4f;
// Sizes in whole tenths, all inside the scale slider's range.
struct TenthsRange { int low, high; };
constexpr TenthsRange PATTERN_TENTHS{10, 10}, STICKER_TENTHS{4, 7}, GEM_TENTHS{4, 6};
// Tints kept off the colour bar's ends, whose columns are the hardest to reach with a finger.
constexpr int TINT_MARGIN = 20;

float Tenths(DailyRng& rng, TenthsRange r) { return static_cast<float>(r.low + rng.Below(r.high - r.low + 1)) / 10.0f; }

int Tint(DailyRng& rng, const DailyInventory& inv) {
    const int span = inv.colorBarWidth - 2 * TINT_MARGIN;
    return span > 0 ? TINT_MARGIN + rng.Below(span) : 0;
}

MatchItem MakeItem(DesignItemType type, DailyRng& rng, const DailyInventory& inv) {
    MatchItem item;
    item.itemType = type;
    const float x = static_cast<float>(rng.Below(3) - 1) * X_STEP;
    switch (type) {
        case DesignItemType::PATTERN:
            item.indexNumber = inv.patterns.empty() ? 0 : inv.patterns[static_cast<size_t>(rng.Below(static_cast<int>(inv.patterns.size())))];
            item.colorIndex = Tint(rng, inv);
            item.size = Tenths(rng, PATTERN_TENTHS);
            break;
        case DesignItemType::WHITESTICKER:
            item.indexNumber = rng.Below(inv.stickerCount);
            item.colorIndex = Tint(rng, inv);
            item.size = Tenths(rng, STICKER_TENTHS);
            item.position = {x, WHITE_STICKER_Y, 0};
            break;
        case DesignItemType::COLORSTICKER:
            item.indexNumber = rng.Below(inv.stickerCount);
            item.size = Tenths(rng, STICKER_TENTHS);
            item.position = {x, COLOR_STICKER_Y, 0};
            break;
        default:
            item.indexNumber = rng.Below(inv.stickerCount);
            item.size = Tenths(rng, GEM_TENTHS);
            item.position = {x, GEM_Y, 0};
            break;
    }
    return item;
}

// One look of a nail: its colour and one piece of each of the day's kinds, in drawing order.
MatchNail MakeNail(int weekday, const std::vector<DesignItemType>& kinds, DailyRng& rng, const DailyInventory& inv) {
    MatchNail nail;
    // Monday is a plain colour; later days may take a gradient or a glitter (one nail look in three).
    const bool image = weekday > 0 && inv.gradientCount > 0 && rng.Below(3) == 0;
    if (image || inv.paletteSize <= 0) {
        nail.solid = false;
        nail.colorIndex = rng.Below(inv.gradientCount);
        nail.imageName = std::to_string(nail.colorIndex);
    } else {
        nail.colorIndex = rng.Below(inv.paletteSize);
    }
    for (DesignItemType type : {DesignItemType::PATTERN, DesignItemType::WHITESTICKER, DesignItemType::COLORSTICKER, DesignItemType::GEMS})
        for (DesignItemType wanted : kinds)
            if (wanted == type) nail.items.push_back(MakeItem(type, rng, inv));
    return nail;
}

// A size or place (whole thousandths at most) as the double nearest its decimal, so the file
// says 0.4 and not 0.4000000059604645, as the design files do.
double Short(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

}  // namespace

std::uint64_t DailyRng::Next() {
    std::uint64_t z = (state += SEED_MIX);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int DailyRng::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

int WeekdayOf(long long dayNumber) {
    // 1970-01-01 was a Thursday (3 counted from Monday).
    return static_cast<int>(((dayNumber + 3) % 7 + 7) % 7);
}

int DailyKindCount(int weekday) {
    static constexpr std::array<int, 7> KINDS{0, 1, 1, 2, 2, 3, 4};
    return weekday >= 0 && weekday < 7 ? KINDS[static_cast<size_t>(weekday)] : 0;
}

DailyInventory UnlockedInventory(int paletteSize, int colorBarWidth) {
    DailyInventory inv;
    inv.paletteSize = paletteSize;
    inv.colorBarWidth = colorBarWidth;
    inv.gradientCount = GRADIENT_COUNT;
    inv.patternCount = PATTERN_COUNT;
    inv.stickerCount = STICKER_COUNT;
    for (int n = 0; n < PATTERN_COUNT; ++n)
        if (IsItemUnlocked(ShopItemType::Pattern, n)) inv.patterns.push_back(n);
    // The menu's own characters always; the pack characters once bought.
    for (int c = 0; c < CHARACTER_COUNT; ++c)
        if (c < MatchMenu::RANDOM_CHARACTER_COUNT || IsItemBought(ShopItemType::character, c)) inv.characters.push_back(c);
    return inv;
}

MatchDesign GenerateDailyDesign(long long dayNumber, const DailyInventory& inventory) {
    DailyRng rng(static_cast<std::uint64_t>(dayNumber) * SEED_MIX ^ SEED_SALT);
    const int weekday = WeekdayOf(dayNumber);
    MatchDesign design;
    design.characterNumber =
        inventory.characters.empty() ? 0 : inventory.characters[static_cast<size_t>(rng.Below(static_cast<int>(inventory.characters.size())))];
    std::array<DesignItemType, 4> all{DesignItemType::PATTERN, DesignItemType::WHITESTICKER, DesignItemType::COLORSTICKER,
                                      DesignItemType::GEMS};
    for (int i = 3; i > 0; --i) std::swap(all[static_cast<size_t>(i)], all[static_cast<size_t>(rng.Below(i + 1))]);
    std::vector<DesignItemType> kinds(all.begin(), all.begin() + DailyKindCount(weekday));
    if (inventory.patterns.empty()) std::erase(kinds, DesignItemType::PATTERN);
    // Two looks, alternating over the fingers: 0, 2 and 4 wear the first, 1 and 3 the second.
    const MatchNail first = MakeNail(weekday, kinds, rng, inventory), second = MakeNail(weekday, kinds, rng, inventory);
    for (int f = 0; f < NAIL_COUNT; ++f) design.nails.push_back(f % 2 ? second : first);
    return design;
}

MatchDesign DailyLevelDesign(long long dayNumber, int paletteSize) {
    const engine::TexturePtr bar = engine::Resources::LoadTexture("UI/ColorBar");
    return GenerateDailyDesign(dayNumber, UnlockedInventory(paletteSize, bar ? bar->width() : 0));
}

std::string DesignText(const MatchDesign& design, int indent) {
    nlohmann::ordered_json root;
    root["characterNumber"] = design.characterNumber;
    nlohmann::ordered_json fdata = nlohmann::ordered_json::array();
    for (const MatchNail& nail : design.nails) {
        nlohmann::ordered_json entry;
        entry["colorType"] = nail.solid ? "color" : "image";
        if (nail.solid)
            entry["colorIndex"] = nail.colorIndex;
        else
            entry["colorIndex"] = nail.imageName;
        nlohmann::ordered_json data = nlohmann::ordered_json::array();
        for (const MatchItem& item : nail.items) {
            nlohmann::ordered_json e;
            e["itemType"] = std::string(ItemTypeName(item.itemType));
            e["indexNumber"] = item.indexNumber;
            if (item.itemType == DesignItemType::PATTERN || item.itemType == DesignItemType::WHITESTICKER) e["colorIndex"] = item.colorIndex;
            e["size"] = Short(item.size);
            if (item.itemType != DesignItemType::PATTERN) e["position"] = {{"x", Short(item.position.x)}, {"y", Short(item.position.y)}};
            data.push_back(std::move(e));
        }
        entry["data"] = std::move(data);
        fdata.push_back(std::move(entry));
    }
    root["fdata"] = std::move(fdata);
    return root.dump(indent);
}

// A level number names a shipped level file or, past them, a day whose design is generated (the
// match file parser stays free of the shop and the menu this needs).
std::optional<MatchDesign> LoadLevel(int level, int paletteSize) {
    if (IsDailyLevel(level)) return DailyLevelDesign(DayOfDailyLevel(level), paletteSize);
    if (level < 0 || level >= LEVEL_COUNT) {
        engine::LogError("No match level " + std::to_string(level));
        return std::nullopt;
    }
    std::string error;
    const std::string path = LevelFilePath(level);
    std::optional<std::string> text = engine::ReadTextFile(path, &error);
    if (!text) {
        engine::LogError("Match level " + std::to_string(level) + ": " + error);
        return std::nullopt;
    }
    std::optional<MatchDesign> design = ParseMatchDesign(*text, paletteSize, &error, "match/" + std::to_string(level) + ".json");
    if (!design) engine::LogError(error);
    return design;
}

}  // namespace game::match
