#pragma once
// Shared drawing vocabulary of every picture: palette, themes, shape paths and the sticker style
// (soft plum shadow, plum outline, gradient body, glossy top highlight, sparkles).
// Shape paths are centred on the origin and fit a box of `size` across; callers translate/rotate.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Rng.h"
#include "engine/ui/Palette.h"

namespace artgen {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

constexpr Rgb Hex(std::uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The screens' palette (engine/ui/Palette.h), so pictures and UI agree.
inline constexpr Rgb PINK = Hex(engine::palette::hex::CANDY_PINK);
inline constexpr Rgb LAVENDER = Hex(engine::palette::hex::LAVENDER);
inline constexpr Rgb MINT = Hex(engine::palette::hex::MINT);
inline constexpr Rgb SKY = Hex(engine::palette::hex::SKY);
inline constexpr Rgb LEMON = Hex(engine::palette::hex::LEMON);
inline constexpr Rgb PEACH = Hex(engine::palette::hex::PEACH);
inline constexpr Rgb CREAM = Hex(engine::palette::hex::CREAM);
inline constexpr Rgb WHITE = Hex(0xFFFFFF);
inline constexpr Rgb PLUM = Hex(engine::palette::hex::PLUM);

inline constexpr double OUTLINE = 7.0;  // px, at full picture scale
inline constexpr double PI = 3.14159265358979323846;

Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighten(Rgb c, double t) { return Mix(c, WHITE, t); }
// Shades go toward plum, not black, so shadows stay in the palette.
inline Rgb Shade(Rgb c, double t) { return Mix(c, PLUM, t); }
Rgb Hsv(double hueDegrees, double s, double v);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

enum class Motif {
    Heart, Star, Snowflake, Hibiscus, Leaf, Stud, Rainbow, Cloud, Shell, Bubble, Candy, Lollipop,
    Cupcake, Donut, IceCream, Paisley, Mandala, Moon, Drop, Crown, Bow, Butterfly, Bolt, Sun, Flower,
    Pearl, Gem, Starfish, Wave, Cherry,
};

struct Theme {
    std::string name;
    Rgb accentA;
    Rgb accentB;
    Rgb skyTop;     // background gradient
    Rgb skyBottom;
    std::vector<Motif> motifs;  // the first is the theme's signature motif
};

// The nine character themes, c = 0…8.
const Theme& ThemeOf(int character);
inline constexpr int CHARACTER_COUNT = 9;

using PathFn = std::function<void(cairo_t*)>;

// Paths (added to the current path, not drawn).
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double rOuter, double rInner, int points, double rotation = -PI / 2);
// Closed polygon, always wound clockwise on screen like every other path here, so overlapping parts
// of one shape add up under the winding rule instead of cancelling into holes.
void PolygonPath(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
void MotifPath(cairo_t* cr, Motif motif, double size);
// Capsule (a thick round-ended line) as a fillable path.
void CapsulePath(cairo_t* cr, double x0, double y0, double x1, double y1, double width);
void CirclePath(cairo_t* cr, double x, double y, double r);
// Nail-polish bottle standing on (x, y), `size` tall.
void PolishBottle(cairo_t* cr, double x, double y, double size, Rgb colour);

// Sticker style. Draws `path` with a soft shadow, an outline of `outline` px, a vertical gradient of
// `fill`, and a gloss highlight over the top of the shape.
struct Style {
    double outline = OUTLINE;
    Rgb outlineColour = PLUM;
    double shadow = 8.0;    // px drop below, 0 for none
    bool gloss = true;
    double dieCut = 0.0;    // white border outside the outline, px (sticker sheets)
    bool flat = false;      // no gradient
};
void DrawShape(cairo_t* cr, const PathFn& path, Rgb fill, const Style& style = {});
void Gloss(cairo_t* cr, const PathFn& path, double strength = 0.75);

// Full-colour motif with its own details, centred at the origin.
void DrawMotif(cairo_t* cr, Motif motif, double size, Rgb main, Rgb second, const Style& style = {});
// Plain silhouette fill in the current source colour.
void FillMotif(cairo_t* cr, Motif motif, double size);

// Four-point twinkle with a soft glow.
void Sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha = 1.0);
void ScatterSparkles(cairo_t* cr, Rng& rng, double w, double h, int count, double rMin, double rMax, Rgb colour,
                     double alpha = 1.0);

// Faceted gem over a polygon outline (points around the origin, in drawing order).
std::vector<std::pair<double, double>> GemOutline(int cut, double size);
void DrawGem(cairo_t* cr, int cut, double size, Rgb colour, double outline = 5.0);

// Text in the game's rounded bold face, centred at (x, y) baseline-middle.
void WarmUpFonts();
void DrawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill, double outline,
              Rgb outlineColour = PLUM);

// Soft shading inside the filled `path`: `colour` at `strength` along the silhouette's edge, fading
// to nothing about `radius` px inside (a blurred copy of the silhouette, so only the outer edge of the
// union shades, never the seams between overlapping parts). Works under any transform.
void InnerShade(cairo_t* cr, const PathFn& path, double radius, Rgb colour, double strength);

// Vertical two-colour gradient over the whole canvas.
void FillVertical(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);

}  // namespace artgen
