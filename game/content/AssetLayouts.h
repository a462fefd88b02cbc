#pragma once
// The generated art's layout files (Hand/layout.json, Foot/layout.json) and the colour palette
// (Palette/colors.json), each read once into plain values. A file of the wrong shape gives no
// value and one error naming the file and field ("Hand/layout.json: hand.nails[0].x: missing").
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Where a nail sits on a picture: world units from the picture's centre, y up.
struct NailPlace {
    float x = 0, y = 0;
    float width = 0, height = 0;
    float scale = 1;              // uniform scale of the nail texture
    float rotationDegrees = 0;    // counter-clockwise
};

struct PictureLayout {
    std::string picture;
    int width = 0, height = 0;  // pixels
    std::vector<NailPlace> nails;
};

struct HandLayout {
    PictureLayout hand;                 // five nails
    std::vector<PictureLayout> poses;   // the posed hands of the photograph, five nails each
    PictureLayout finger;               // one nail
    std::vector<engine::Color> skinTones;
};

struct FootLayout {
    PictureLayout foot;  // five nails
    PictureLayout toe;   // one nail
};

constexpr const char* HAND_LAYOUT_FILE = "Hand/layout.json";
constexpr const char* FOOT_LAYOUT_FILE = "Foot/layout.json";
constexpr const char* PALETTE_FILE = "Palette/colors.json";

// From JSON text; `source` names the file in `error`.
std::optional<HandLayout> ParseHandLayout(std::string_view json, std::string& error, std::string_view source = HAND_LAYOUT_FILE);
std::optional<FootLayout> ParseFootLayout(std::string_view json, std::string& error, std::string_view source = FOOT_LAYOUT_FILE);
std::optional<std::vector<engine::Color>> ParsePalette(std::string_view json, std::string& error, std::string_view source = PALETTE_FILE);

// From the assets folder; a failure is logged as an error.
std::optional<HandLayout> LoadHandLayout();
std::optional<FootLayout> LoadFootLayout();
std::optional<std::vector<engine::Color>> LoadPalette();

}  // namespace game
