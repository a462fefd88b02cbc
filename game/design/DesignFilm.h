#pragma once
// What the child did on a design, as a short list of steps that can be played back as a film: the
// brush strokes as the pixels the brush passed through (with its size, colour and kind), the items
// as they stood after each step, and the tool tabs opened. What is not a stroke of plain colour (a
// nail paper, a peeled stencil, a gradient, an undo) shows as the nail's picture after that step.
//
// The recording keeps its own copy of the nails as the strokes make them ("shadow"); when a step
// ends, a nail whose shadow differs from what the design shows gets its picture as a step. So
// playing every step back ends exactly on the design as kept, pixel for pixel and item for item.
#include "engine/core/Math.h"
#include "game/design/DesignKeeper.h"
#include "game/design/PaintMerge.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// Visits the pixels of one brush step on a `width` × `height` layer: the disc of `radius` around
// `p`, or (while a stroke runs, `drawing`) the capsule from `q` to `p`. The box visited is
// returned (empty when nothing was visited). The painter and the film share it, so a replayed
// stroke covers exactly the painted pixels. `columnShift` moves the box's columns (the mirror
// brush's half).
template <class Visit>
PixelRect BrushPixels(int width, int height, engine::Vector2Int p, engine::Vector2Int q, int r, bool drawing, Visit&& visit,
                      int columnShift = 0) {
    const int xMin = std::clamp(std::min(p.x, q.x) - r + columnShift, 0, width);
    const int xMax = std::clamp(std::max(p.x, q.x) + r + columnShift, 0, width);
    const int yMin = std::clamp(std::min(p.y, q.y) - r, 0, height);
    const int yMax = std::clamp(std::max(p.y, q.y) + r, 0, height);
    // Holding still during a stroke is 0 ÷ 0 in the projection: nothing in the box qualifies, and
    // the disc there was painted by an earlier step.
    if (xMin >= xMax || yMin >= yMax || (drawing && p == q)) return {};
    const float radiusSquared = static_cast<float>(r * r);
    const float qx = static_cast<float>(q.x), qy = static_cast<float>(q.y);
    const float dx = static_cast<float>(p.x - q.x), dy = static_cast<float>(p.y - q.y);
    const float lengthSquared = dx * dx + dy * dy;
    const float px = static_cast<float>(p.x), py = static_cast<float>(p.y);
    for (int x = xMin; x < xMax; ++x) {
        const float cx = static_cast<float>(x);
        for (int y = yMin; y < yMax; ++y) {
            const float cy = static_cast<float>(y);
            float nx = px, ny = py;
            if (drawing) {
                const float t = std::clamp(((cx - qx) * dx + (cy - qy) * dy) / lengthSquared, 0.0f, 1.0f);
                nx = qx + dx * t;
                ny = qy + dy * t;
            }
            const float ex = cx - nx, ey = cy - ny;
            if (!(ex * ex + ey * ey <= radiusSquared)) continue;
            visit(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        }
    }
    return {xMin, yMin, xMax, yMax};
}

struct FilmStroke {
    // How the brush acts (ImageType): plain colour is replayed; the other kinds end in a picture.
    enum class Kind : std::uint8_t { Colour = 0, Gradient = 1, Eraser = 2, Stencil = 3 };
    std::int32_t finger = 0, layer = 1;  // layer 0 is the nail's base, 1 the layer painted over it
    Kind kind = Kind::Colour;
    std::int32_t radius = 12;
    std::int32_t width = 0, height = 0;  // the layer's size in texture pixels
    engine::Color32 colour{0, 0, 0, 255};
    std::vector<engine::Vector2Int> points;  // texture pixels, rows from the bottom
    bool operator==(const FilmStroke&) const = default;
};

struct FilmStep {
    enum class Kind : std::uint8_t { Stroke = 1, Picture = 2, Items = 3, Tool = 4 };
    Kind kind = Kind::Stroke;
    FilmStroke stroke;
    // Picture: finger and the nail's picture, lossless (PNG bytes).
    std::int32_t finger = 0;
    std::vector<std::byte> picture;
    // Items: the design's items after the step (entries from `itemsFrom` on replaced, then the list
    // cut to `itemCount`).
    std::uint32_t itemsFrom = 0, itemCount = 0;
    std::vector<KeptItem> items;
    // Tool: the tool tab opened.
    std::int32_t tool = 0;
    bool operator==(const FilmStep&) const = default;
};

struct DesignFilm {
    static constexpr std::size_t MAX_STEPS = 1u << 20;
    static constexpr std::size_t MAX_POINTS = 1u << 16;  // in one stroke
    std::vector<FilmStep> steps;
    bool operator==(const DesignFilm&) const = default;
};

// The film file: "NVFILM", a version, then the steps; stroke points as deltas in zig-zag varints,
// each step in a frame of its byte length (a later version's unknown step kinds are skipped).
std::vector<std::byte> EncodeFilm(const DesignFilm& film);
// Nullopt with `error` (what is wrong, and at which byte) for anything but a whole, sound file.
std::optional<DesignFilm> DecodeFilm(std::span<const std::byte> bytes, std::string* error);
// The film kept beside the design kept at `designPath`.
std::filesystem::path FilmPathFor(const std::filesystem::path& designPath);

// The nails and items a film shows at one moment.
struct FilmFrame {
    std::array<KeptNail, KeptDesign::NAIL_COUNT> nails;
    std::vector<KeptItem> items;
};

// Applies steps to a frame; the recorder and the player share it.
class FilmCanvas {
public:
    FilmFrame frame;
    // One brush step of `stroke` at its point `i` (the first point starts the stroke).
    void BrushStep(const FilmStroke& stroke, std::size_t i);
    // Applies a whole step; false (logged) when it cannot be (a picture that does not decode).
    bool Apply(const FilmStep& step);
};

// Records the live design scene's steps. One recording is live at a time (the design scene's).
class FilmRecorder {
public:
    // The recording of the design scene running now.
    static FilmRecorder& Live();

    // Starts over: an empty film and blank nails, or (going on with a kept design) `film` with the
    // nails and items of `kept`.
    void Reset(DesignFilm film = {}, const KeptDesign* kept = nullptr);
    // The brush stepped at `p` on finger `finger`'s layer `layer` (`starts`: the stroke's first step).
    void BrushStep(int finger, int layer, FilmStroke::Kind kind, int radius, engine::Color32 colour, int width, int height,
                   engine::Vector2Int p, bool starts);
    void ToolOpened(int tool);
    // A step of the design has ended and `design` is how it shows now: the strokes since the last
    // step are applied to the shadow, and nails and items that differ become steps.
    void StepEnded(const KeptDesign& design);

    const DesignFilm& film() const { return recorded; }

private:
    DesignFilm recorded;
    FilmCanvas shadow;
    std::size_t appliedSteps = 0;
    std::vector<KeptItem> items;  // as the last step left them
    std::array<std::int32_t, KeptDesign::NAIL_COUNT> openStroke{-1, -1, -1, -1, -1};
};

// Plays a film in a fixed number of frames whatever its length: frame k has the share k / (count−1)
// of the film's work done (a stroke point, a picture or an item list is one unit); the last frame
// is the whole film.
class FilmPlayer {
public:
    FilmPlayer(DesignFilm film, int frameCount);
    int FrameCount() const { return frameCount; }
    // Advances to frame `k` (frames only go forward; an earlier one starts over) and returns it.
    const FilmFrame& Frame(int k);

private:
    DesignFilm film;
    int frameCount;
    std::size_t totalUnits = 0, doneUnits = 0, step = 0, point = 0;
    int at = -1;
    FilmCanvas canvas;
};

}  // namespace game
