#pragma once
// The match design file: one JSON object per level in content/match/<level>.json, read only.
// A missing key reads as 0, "" or an empty list. Entries that break a promise of the format (a
// solid colour outside the palette, a picture that does not exist) are logged and skipped at play
// time; the content test refuses them at build time (ValidateMatchDesign).
#include "engine/core/Math.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"
#include "game/core/Constant.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::match {

inline constexpr int LEVEL_COUNT = 20, NAIL_COUNT = FINGER_COUNT;
inline constexpr int CHARACTER_COUNT = static_cast<int>(CHARACTERS.size());
// Gradients are 0–11, glitters from 12 on, in one numbering.
inline constexpr int FIRST_GLITTER = 12;
// The number a gradient or glitter image carries on its button: 1, 2, ... within its own tab.
inline int NumberInTab(int imageIndex) { return (imageIndex >= FIRST_GLITTER ? imageIndex - FIRST_GLITTER : imageIndex) + 1; }
// Nail textures: 218 × 383 pixels, 100 pixels per unit.
inline constexpr int NAIL_WIDTH = 218, NAIL_HEIGHT = 383, NAIL_PIXELS = NAIL_WIDTH * NAIL_HEIGHT;
// The tint of a decoration is the colour bar pixel at column colorIndex, this row.
inline constexpr int COLOR_BAR_ROW = 10;

// Pixels per unit of each kind's pictures on a nail (by DesignItemType 0–3: pattern, gems, colour
// sticker, white sticker), as the decoration palettes place them: a reference piece is drawn at
// the size the player's piece has at the same scale.
inline constexpr float PATTERN_PIXELS_PER_UNIT = 100, STICKER_PIXELS_PER_UNIT = 280, GEM_PIXELS_PER_UNIT = 330;
constexpr float PixelsPerUnit(DesignItemType type) {
    return type == DesignItemType::PATTERN ? PATTERN_PIXELS_PER_UNIT
           : type == DesignItemType::GEMS  ? GEM_PIXELS_PER_UNIT
                                           : STICKER_PIXELS_PER_UNIT;
}

// One decoration entry ("data" element).
struct MatchItem {
    DesignItemType itemType = DesignItemType::PATTERN;
    int indexNumber = 0;
    int colorIndex = -1;  // tint column for patterns and white stickers; −1 for the others
    float size = 0;
    engine::Vector3 position{};  // (0, 0, 0) for patterns, which cover the nail
};

// One nail ("fdata" element).
struct MatchNail {
    bool solid = true;       // "colorType" is "color"
    int colorIndex = 0;      // palette entry (solid) or Gradientandgliter number (image)
    std::string imageName;   // the text form of "colorIndex", naming "Gradientandgliter/<imageName>"
    std::vector<MatchItem> items;  // drawing order
    bool IsGlitter() const { return !solid && colorIndex >= FIRST_GLITTER; }
    int Count(DesignItemType type) const;
};

struct MatchDesign {
    int characterNumber = 0;
    std::vector<MatchNail> nails;  // always NAIL_COUNT after parsing; missing nails are bare
};

// The decoration kind named by an "itemType" text; none for any other text (entry ignored).
std::optional<DesignItemType> ItemTypeFromName(std::string_view name);
std::string_view ItemTypeName(DesignItemType type);

// The picture of `item` as a nail shows it (its kind's pixels per unit); null when it does not exist.
engine::SpritePtr ItemSprite(const MatchItem& item, int characterNumber);

// Sprite paths of the pictures a design names.
std::string NailImagePath(const MatchNail& nail);                        // "Gradientandgliter/<n>"
std::string ItemPicturePath(const MatchItem& item, int characterNumber);  // "Pattern/n", "Gems/c/n", …

// Parses the text of a design file. A text that is not a JSON object gives nullopt and `error`;
// keys of the wrong type, and sizes or places beyond ±10000 units, read as their defaults.
// `paletteSize` bounds a solid "colorIndex": a nail outside it is logged and made bare (palette
// entry 0, no decorations) so play goes on.
std::optional<MatchDesign> ParseMatchDesign(std::string_view text, int paletteSize, std::string* error = nullptr,
                                            std::string_view source = "match design");

// Every broken promise of the format in `text`, each "source: path: problem": not an object, a
// character outside 0–8, a nail count other than five, a solid colour outside the palette, an
// unknown "itemType", a picture for which `pictureExists` (given a sprite path) says no.
std::vector<std::string> ValidateMatchDesign(std::string_view text, int paletteSize,
                                             const std::function<bool(const std::string&)>& pictureExists,
                                             std::string_view source);

// content/match/<level>.json in the shipped content folder.
std::string LevelFilePath(int level);
// The design of `level` (0–19) with the shipped palette; logged and nullopt when it cannot be read.
std::optional<MatchDesign> LoadLevel(int level, int paletteSize);

}  // namespace game::match
