/*
 * Turns layout and palette JSON from the assets folder into typed values. Each Load function goes
 * through LoadLogged, which reads the file and passes its text to the matching Parse function. The
 * Parse functions run a reader inside ReadDocument, which collects problems while the reader
 * carries on with defaults. A document with any recorded problem is rejected whole, so a half-read
 * layout is not returned.
 */
#include "game/content/AssetLayouts.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"

#include <fmt/format.h>

#include <functional>

namespace game {
namespace {

// HAND_NAILS is also the count required of a foot picture. Nail and pose counts are minimums, with
// extra entries ignored, while the two MAX values are passed as limits when the arrays are read.
constexpr std::size_t HAND_NAILS = 5, POSE_COUNT = 2, SKIN_TONES_MAX = 64, PALETTE_MAX = 1024;
// 1 << 14 is 16384, the largest picture width or height accepted.
constexpr double COORDINATE_LIMIT = 1e4, PIXELS_LIMIT = 1 << 14;

// Parses `json` and hands the top of it to `read`; any problem recorded becomes the error.
template <typename T>
std::optional<T> ReadDocument(std::string_view json, std::string& error, std::string_view source,
                              const std::function<void(const engine::JsonField&, T&)>& read) {
    std::string parseError;
    auto parsed = engine::ParseJson(json, &parseError);
    if (!parsed) {
        error = fmt::format("{}: {}", source, parseError);
        return std::nullopt;
    }
    // Filled through the JsonField handed to the reader, so it is declared before the read and
    // checked after it.
    engine::JsonProblems problems;
    T value;
    read(engine::JsonField(*parsed, problems), value);
    if (problems.empty()) return value;
    error = problems.First(source);
    return std::nullopt;
}

bool IsHexColour(const std::string& text) {
    // A '#' with six hex digits, or with eight when alpha is given. Checking the length first also
    // means text[0] exists.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    return text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

std::optional<engine::Color> Colour(const engine::JsonField& field) {
    auto text = field.String();
    if (!text) return std::nullopt;
    if (!IsHexColour(*text)) {
        // Recorded on the field, so the message can point at the entry; the empty result only lets
        // the reader move on.
        field.Problem(fmt::format("must be a colour like \"#FF6FAE\", found \"{}\"", *text));
        return std::nullopt;
    }
    return engine::Color::FromHex(text->c_str());
}

float Coordinate(const engine::JsonField& field) {
    // The limits are checked as double before narrowing to float; 0 is used when the field gives
    // no number.
    return static_cast<float>(field.Number(-COORDINATE_LIMIT, COORDINATE_LIMIT).value_or(0));
}

// Reads a picture's name and size, then its first `nails` nail rectangles; a count of 0 skips the
// list.
PictureLayout Picture(const engine::JsonField& field, std::size_t nails) {
    PictureLayout out;
    if (!field.Object()) return out;
    out.picture = field["picture"].String().value_or("");
    out.width = static_cast<int>(field["width"].Integer(1, PIXELS_LIMIT).value_or(0));
    out.height = static_cast<int>(field["height"].Integer(1, PIXELS_LIMIT).value_or(0));
    if (nails == 0) return out;
    const engine::JsonField list = field["nails"];
    const auto count = list.Array();
    if (!count) return out;
    // Too few is recorded, yet those present are still read. With 5 required, a list of 3 records
    // a problem and reads 3, and a list of 7 reads the first 5.
    if (*count < nails) list.Problem(fmt::format("must list {} nails, found {}", nails, *count));
    for (std::size_t i = 0; i < std::min(*count, nails); ++i) {
        const engine::JsonField nail = list[i];
        if (!nail.Object()) continue;
        // Scale falls back to 1, which leaves the size unchanged, where the other fields fall back
        // to 0.
        out.nails.push_back({Coordinate(nail["x"]), Coordinate(nail["y"]),
                             static_cast<float>(nail["width"].Number(0, COORDINATE_LIMIT).value_or(0)),
                             static_cast<float>(nail["height"].Number(0, COORDINATE_LIMIT).value_or(0)),
                             static_cast<float>(nail["scale"].Number(0, COORDINATE_LIMIT).value_or(1)),
                             Coordinate(nail["rotation"])});
    }
    return out;
}

std::optional<std::string> ReadAsset(const char* name, std::string& error) {
    std::string why;
    auto text = engine::ReadTextFile(engine::Folders::assetsPath() + "/" + name, &why);
    // The asset name goes in front of the reason, matching the form of the parse errors.
    if (!text) error = fmt::format("{}: {}", name, why);
    return text;
}

// Reading and parsing write to the same error string, so one log line covers either failure. The
// caller gets an empty optional and has to handle it.
template <typename T>
std::optional<T> LoadLogged(const char* name, std::optional<T> (*parse)(std::string_view, std::string&, std::string_view)) {
    std::string error;
    std::optional<T> value;
    if (auto text = ReadAsset(name, error)) value = parse(*text, error, name);
    if (!value) engine::LogError("{}", error);
    return value;
}

}  // namespace

std::optional<HandLayout> ParseHandLayout(std::string_view json, std::string& error, std::string_view source) {
    return ReadDocument<HandLayout>(json, error, source, [](const engine::JsonField& top, HandLayout& out) {
        // The hand and each pose must list five nails, the single finger one.
        out.hand = Picture(top["hand"], HAND_NAILS);
        const engine::JsonField poses = top["poses"];
        if (auto count = poses.Array()) {
            if (*count < POSE_COUNT) poses.Problem(fmt::format("must list {} poses, found {}", POSE_COUNT, *count));
            for (std::size_t i = 0; i < std::min(*count, POSE_COUNT); ++i) out.poses.push_back(Picture(poses[i], HAND_NAILS));
        }
        out.finger = Picture(top["finger"], 1);
        const engine::JsonField tones = top["skinTones"];
        // A malformed tone is left out, which would shift the later ones, but its recorded problem
        // rejects the document anyway.
        if (auto count = tones.Array(SKIN_TONES_MAX))
            for (std::size_t i = 0; i < *count; ++i)
                if (auto tone = Colour(tones[i])) out.skinTones.push_back(*tone);
    });
}

std::optional<FootLayout> ParseFootLayout(std::string_view json, std::string& error, std::string_view source) {
    return ReadDocument<FootLayout>(json, error, source, [](const engine::JsonField& top, FootLayout& out) {
        // Same picture format as the hand: five nails on the foot, one on the toe.
        out.foot = Picture(top["foot"], HAND_NAILS);
        out.toe = Picture(top["toe"], 1);
    });
}

std::optional<std::vector<engine::Color>> ParsePalette(std::string_view json, std::string& error, std::string_view source) {
    return ReadDocument<std::vector<engine::Color>>(json, error, source, [](const engine::JsonField& top, std::vector<engine::Color>& out) {
        const engine::JsonField colours = top["colors"];
        const auto count = colours.Array(PALETTE_MAX);
        if (!count) return;
        // An empty list would otherwise pass, as the loop below would have nothing to complain
        // about.
        if (*count == 0) colours.Problem("must list at least one colour");
        for (std::size_t i = 0; i < *count; ++i)
            if (auto colour = Colour(colours[i]["hex"])) out.push_back(*colour);
    });
}

// Nothing is cached here: each call of these loaders reads and parses its file again.
std::optional<HandLayout> LoadHandLayout() { return LoadLogged<HandLayout>(HAND_LAYOUT_FILE, ParseHandLayout); }
std::optional<FootLayout> LoadFootLayout() { return LoadLogged<FootLayout>(FOOT_LAYOUT_FILE, ParseFootLayout); }
std::optional<std::vector<engine::Color>> LoadPalette() { return LoadLogged<std::vector<engine::Color>>(PALETTE_FILE, ParsePalette); }

}  // namespace game
