/*
 * Turns a level's JSON text into a MatchDesign and names the pictures it needs. Small readers take
 * one value each and give a default where it is missing or of the wrong type. ReadImageIndex and
 * ReadItem build on them and serve both ParseMatchDesign, which replaces or drops bad entries so
 * play goes on, and ValidateMatchDesign, which walks the same keys and collects the problems as
 * text. Sharing these readers keeps the check in step with what play will read.
 */
#include "game/match/MatchDesign.h"


#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Resources.h"
#include "game/core/ShopCatalog.h"

#include <cmath>

namespace game::match {
namespace {

using engine::Json;

// The pointer leads into `object` itself, so it is good only while that document lives unchanged.
// Any JSON value may be passed: a number standing where a nail should be gives null.
const Json* Key(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Whole numbers and sizes: a missing or non-numeric value reads as the fallback.
double Number(const Json& object, std::string_view key, double fallback = 0) {
    const Json* v = Key(object, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}
// A fraction is cut toward zero (2.9 reads as 2). The bound is tested before the cast because
// converting a double that does not fit an int is undefined; 5e9 gives the fallback.
int Whole(const Json& object, std::string_view key, int fallback = 0) {
    const double d = Number(object, key, fallback);
    return std::isfinite(d) && std::abs(d) < 1e9 ? static_cast<int>(d) : fallback;
}
// Sizes and places on a nail, in world units: beyond this a value (or its float) is no place at all.
constexpr double PLACE_LIMIT = 1e4;
// Beyond the limit the result is 0, not the nearest bound: 10000 is kept, 10001 reads as 0. A NaN
// fails the comparison and ends as 0 too.
float Place(const Json& object, std::string_view key) {
    const double d = Number(object, key);
    return std::abs(d) <= PLACE_LIMIT ? static_cast<float>(d) : 0.0f;
}
std::string Text(const Json& object, std::string_view key) {
    const Json* v = Key(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}
const Json& List(const Json& object, std::string_view key) {
    static const Json empty = Json::array();
    const Json* v = Key(object, key);
    return v && v->is_array() ? *v : empty;
}

// An image nail's "colorIndex" as text ("12" for 12 or "12") and as a number (0 when not one).
void ReadImageIndex(const Json& nail, MatchNail& out) {
    const Json* v = Key(nail, "colorIndex");
    if (v && v->is_string()) {
        out.imageName = v->get<std::string>();
        try {
            // stoi takes leading digits and throws on text without any or on a number too large
            // for an int. imageName keeps the text as written, so "12a" names picture "12a" but
            // has number 12.
            out.colorIndex = std::stoi(out.imageName);
        } catch (...) {
            out.colorIndex = 0;
        }
    } else {
        out.colorIndex = Whole(nail, "colorIndex");
        out.imageName = std::to_string(out.colorIndex);
    }
}

// A tinted kind without a "colorIndex" gets column 0; the other kinds get −1, which
// MakeReferencePiece takes as no tint. A pattern keeps the zero position whatever its entry says.
MatchItem ReadItem(const Json& entry, DesignItemType type) {
    MatchItem item;
    item.itemType = type;
    item.indexNumber = Whole(entry, "indexNumber");
    item.size = Place(entry, "size");
    const bool tinted = type == DesignItemType::PATTERN || type == DesignItemType::WHITESTICKER;
    item.colorIndex = tinted ? Whole(entry, "colorIndex") : -1;
    if (type != DesignItemType::PATTERN) {
        static const Json none = Json::object();
        const Json* p = Key(entry, "position");
        const Json& position = p ? *p : none;
        item.position = {Place(position, "x"), Place(position, "y"), 0};
    }
    return item;
}

}  // namespace

int MatchNail::Count(DesignItemType type) const {
    int n = 0;
    for (const MatchItem& item : items) n += item.itemType == type;
    return n;
}

std::optional<DesignItemType> ItemTypeFromName(std::string_view name) {
    if (name == "PATTERN") return DesignItemType::PATTERN;
    if (name == "WHITESTICKER") return DesignItemType::WHITESTICKER;
    if (name == "COLORSTICKER") return DesignItemType::COLORSTICKER;
    if (name == "GEMS") return DesignItemType::GEMS;
    return std::nullopt;
}

std::string_view ItemTypeName(DesignItemType type) {
    switch (type) {
        case DesignItemType::PATTERN: return "PATTERN";
        case DesignItemType::WHITESTICKER: return "WHITESTICKER";
        case DesignItemType::COLORSTICKER: return "COLORSTICKER";
        case DesignItemType::GEMS: return "GEMS";
        default: return "DIMONDS";
    }
}

std::string NailImagePath(const MatchNail& nail) { return "Gradientandgliter/" + nail.imageName; }

// A pattern's path does not depend on the character, while the other kinds have a folder for each:
// white sticker 4 of character 2 is "WhiteSticker/2/4".
std::string ItemPicturePath(const MatchItem& item, int characterNumber) {
    const std::string c = std::to_string(characterNumber) + "/", n = std::to_string(item.indexNumber);
    switch (item.itemType) {
        case DesignItemType::PATTERN: return FamilyOf(ShopItemType::Pattern).Picture(item.indexNumber);
        case DesignItemType::WHITESTICKER: return "WhiteSticker/" + c + n;
        case DesignItemType::COLORSTICKER: return "Sticker/" + c + n;
        default: return "Gems/" + c + n;
    }
}

engine::SpritePtr ItemSprite(const MatchItem& item, int characterNumber) {
    const engine::SpritePtr loaded = engine::Resources::LoadSprite(ItemPicturePath(item, characterNumber));
    if (!loaded || !loaded->texture) return loaded;
    const float ppu = PixelsPerUnit(item.itemType);
    if (ppu == loaded->pixelsPerUnit) return loaded;
    // Pixels per unit sets the drawn size, so a sprite loaded at another scale is built anew over
    // the same texture, rect and pivot. A colour sticker 560 pixels wide at 280 per unit comes out
    // 2 units wide.
    return engine::Sprite::Create(loaded->texture, loaded->rect, loaded->pivot, ppu);
}

std::optional<MatchDesign> ParseMatchDesign(std::string_view text, int paletteSize, std::string* error,
                                            std::string_view source) {
    std::string why;
    std::optional<Json> root = engine::ParseJson(text, &why);
    if (root && !root->is_object()) why = "not a JSON object";
    if (!root || !root->is_object()) {
        if (error) *error = std::string(source) + ": " + why;
        return std::nullopt;
    }
    MatchDesign design;
    design.characterNumber = Whole(*root, "characterNumber");
    if (design.characterNumber < 0 || design.characterNumber >= CHARACTER_COUNT) {
        engine::LogError(std::string(source) + ": characterNumber " + std::to_string(design.characterNumber) +
                         " is no character; using 0");
        design.characterNumber = 0;
    }
    const Json& fdata = List(*root, "fdata");
    // All five nails exist before the first is read, so a short "fdata" leaves the rest at
    // MatchNail's defaults, and entries past the fifth are not read.
    design.nails.resize(NAIL_COUNT);
    for (size_t f = 0; f < NAIL_COUNT && f < fdata.size(); ++f) {
        const Json& entry = fdata[f];
        MatchNail& nail = design.nails[f];
        // Any other "colorType", also a missing one, makes an image nail; an entry that is not an
        // object becomes image 0 without decorations.
        nail.solid = Text(entry, "colorType") == "color";
        if (nail.solid) {
            nail.colorIndex = Whole(entry, "colorIndex");
            nail.imageName = std::to_string(nail.colorIndex);
            if (nail.colorIndex < 0 || nail.colorIndex >= paletteSize) {
                engine::LogError(std::string(source) + ": fdata[" + std::to_string(f) + "].colorIndex " +
                                 std::to_string(nail.colorIndex) + " is outside the palette; nail skipped");
                // The nail is put back to its defaults as a whole because solid, colorIndex and
                // imageName have been written already; `continue` then leaves its decorations
                // unread.
                nail = MatchNail{};
                continue;
            }
        } else {
            ReadImageIndex(entry, nail);
        }
        for (const Json& item : List(entry, "data")) {
            if (auto type = ItemTypeFromName(Text(item, "itemType"))) nail.items.push_back(ReadItem(item, *type));
        }
    }
    return design;
}

std::vector<std::string> ValidateMatchDesign(std::string_view text, int paletteSize,
                                             const std::function<bool(const std::string&)>& pictureExists,
                                             std::string_view source) {
    std::vector<std::string> problems;
    const std::string at(source);
    auto problem = [&](const std::string& path, const std::string& what) { problems.push_back(at + ": " + path + ": " + what); };
    std::string why;
    std::optional<Json> root = engine::ParseJson(text, &why);
    if (!root || !root->is_object()) {
        problems.push_back(at + ": " + (root ? std::string("not a JSON object") : why));
        return problems;
    }
    // The fallback is −1, not the parser's 0, so a missing or non-numeric value is reported and
    // does not pass as character 0.
    const int c = Whole(*root, "characterNumber", -1);
    if (!Key(*root, "characterNumber") || c < 0 || c >= CHARACTER_COUNT) problem("characterNumber", "not a character 0–8");
    const Json& fdata = List(*root, "fdata");
    if (fdata.size() != NAIL_COUNT) problem("fdata", std::to_string(fdata.size()) + " nails, not 5");
    for (size_t f = 0; f < fdata.size(); ++f) {
        const Json& entry = fdata[f];
        const std::string path = "fdata[" + std::to_string(f) + "]";
        MatchNail nail;
        nail.solid = Text(entry, "colorType") == "color";
        if (nail.solid) {
            const int k = Whole(entry, "colorIndex", -1);
            if (k < 0 || k >= paletteSize) problem(path + ".colorIndex", std::to_string(k) + " outside the palette");
        } else {
            ReadImageIndex(entry, nail);
            if (!pictureExists(NailImagePath(nail))) problem(path + ".colorIndex", "no picture " + NailImagePath(nail));
        }
        const Json& data = List(entry, "data");
        for (size_t i = 0; i < data.size(); ++i) {
            const std::string itemPath = path + ".data[" + std::to_string(i) + "]";
            auto type = ItemTypeFromName(Text(data[i], "itemType"));
            if (!type) {
                problem(itemPath + ".itemType", "unknown kind \"" + Text(data[i], "itemType") + "\"");
                continue;
            }
            const MatchItem item = ReadItem(data[i], *type);
            if (!pictureExists(ItemPicturePath(item, c))) problem(itemPath, "no picture " + ItemPicturePath(item, c));
            // Place has turned a missing, non-numeric or too large size into 0 by now, so this one
            // test catches those along with zero and negative sizes.
            if (!(item.size > 0)) problem(itemPath + ".size", "not above 0 and at most 10000");
            // The raw numbers are read again, since ReadItem has already turned a place beyond the
            // limit into 0. A pattern's position is checked as well, though ReadItem does not use
            // it.
            for (const char* axis : {"x", "y"})
                if (const Json* p = Key(data[i], "position"); p && std::abs(Number(*p, axis)) > PLACE_LIMIT)
                    problem(itemPath + ".position." + axis, "beyond 10000");
            if (item.colorIndex < -1) problem(itemPath + ".colorIndex", "negative");
        }
    }
    return problems;
}

std::string LevelFilePath(int level) {
    return engine::Folders::streamingAssetsPath() + "/match/" + std::to_string(level) + ".json";
}

}  // namespace game::match
