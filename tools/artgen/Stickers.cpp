// Per-character white stickers (tinted by the game), full-colour stickers and faceted gems, the gem
// twinkle, the share-screen stickers and the particle sprites.
#include <cmath>
#include <string>

#include "Draw.h"
#include "Generator.h"

namespace artgen {

namespace {

constexpr int STICKER = 256;
constexpr int GEM = 200;
constexpr int PER_CHARACTER = 12;

// Common frame for the pictures here: puts the origin at the centre of the canvas, so the drawing
// code works around (0, 0), and builds the random generator from the resource name, so a picture's
// variations do not depend on the order of jobs.
template <typename Fn>
void Picture(Output& out, const std::string& res, const std::string& family, int w, int h, Fn draw) {
    Canvas canvas(w, h);
    Rng rng(res);
    cairo_translate(canvas.Cr(), w / 2.0, h / 2.0);
    draw(canvas.Cr(), rng);
    out.SavePicture(res, family, canvas);
}

// Numbers 0 to 5 are solid motifs, 6 and up the outlined set. The motif repeats by modulo, so a
// theme may have fewer than twelve but not none.
void WhiteSticker(cairo_t* cr, const Theme& t, int n) {
    const Motif m = t.motifs[static_cast<std::size_t>(n) % t.motifs.size()];
    SetColour(cr, WHITE);
    if (n < 6) {
        FillMotif(cr, m, 200);
        return;
    }
    // Second set: the motif as a bold outline ring with a small solid copy inside, still pure white.
    // The ring is the silhouette grown by the line width minus the silhouette itself, so the seams of
    // overlapping parts (petals, cloud puffs, cherry stems) never show as extra lines.
    cairo_push_group(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    MotifPath(cr, m, 168);
    // Half of the 34 px line lies outside the silhouette, so the ring is 17 px thick once the
    // inside has been cleared.
    cairo_set_line_width(cr, 34);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // Clears only within the pushed group. Without the group this would also wipe whatever was
    // already on the canvas.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The fill above used up the path, so it is built again.
    MotifPath(cr, m, 168);
    cairo_fill(cr);
    // Must be set back before the small copy is drawn, or that copy would be erased instead of
    // painted.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    FillMotif(cr, m, 64);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// The first six swap the theme's two accents by odd and even number. The second six leave the
// theme: (n + 2) % 6 makes n = 6 MINT, n = 9 PEACH and n = 10 PINK, each with WHITE as second
// colour and two sparkles.
void ColourSticker(cairo_t* cr, const Theme& t, int n) {
    const Motif m = t.motifs[static_cast<std::size_t>(n) % t.motifs.size()];
    static const Rgb extra[] = {PINK, LAVENDER, MINT, SKY, LEMON, PEACH};
    const Rgb main = n < 6 ? (n % 2 ? t.accentB : t.accentA) : extra[(n + 2) % 6];
    const Rgb second = n < 6 ? (n % 2 ? t.accentA : t.accentB) : WHITE;
    DrawMotif(cr, m, 180, main, second, Style{7, PLUM, 8, true, 8});
    if (n >= 6) {
        Sparkle(cr, 72, -76, 22, WHITE);
        Sparkle(cr, -80, 70, 14, WHITE);
    }
}

// `n` must be below 12, the size of the cut table. Every third gem takes a colour from outside the
// theme: n = 2 gives MINT, n = 5 PEACH, n = 8 LAVENDER (8 % 7 = 1) and n = 11 LEMON.
void ThemedGem(cairo_t* cr, const Theme& t, int n) {
    static const Rgb extra[] = {PINK, LAVENDER, MINT, SKY, LEMON, PEACH, Hex(0xEAF6FF)};
    const Rgb colour = n % 3 == 0 ? t.accentA : (n % 3 == 1 ? t.accentB : extra[static_cast<std::size_t>(n) % 7]);
    static const int cuts[] = {0, 2, 1, 3, 5, 6, 9, 4, 7, 10, 8, 2};
    DrawGem(cr, cuts[n], 170, colour, 6);
}

}  // namespace

// Queues three pictures per character and number, then the shared ones. The lambdas draw only when
// a job runs.
void AddStickerJobs(JobList& jobs) {
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        for (int n = 0; n < PER_CHARACTER; ++n) {
            const std::string id = std::to_string(c) + "/" + std::to_string(n);
            // The job outlives this loop, so id, c and n are copied into it. The inner lambda may
            // hold references, as Picture calls it before returning.
            jobs.push_back({"white-stickers", id, [id, c, n](Output& o) {
                                Picture(o, "WhiteSticker/" + id, "white-stickers", STICKER, STICKER,
                                        [&](cairo_t* cr, Rng&) { WhiteSticker(cr, ThemeOf(c), n); });
                            }});
            jobs.push_back({"stickers", id, [id, c, n](Output& o) {
                                Picture(o, "Sticker/" + id, "stickers", STICKER, STICKER,
                                        [&](cairo_t* cr, Rng&) { ColourSticker(cr, ThemeOf(c), n); });
                            }});
            jobs.push_back({"gems", id, [id, c, n](Output& o) {
                                Picture(o, "Gems/" + id, "gems", GEM, GEM,
                                        [&](cairo_t* cr, Rng&) { ThemedGem(cr, ThemeOf(c), n); });
                            }});
        }
    }
    jobs.push_back({"gems", "twinkle", [](Output& o) {
                        Picture(o, "Gems/twinkle", "gems", 96, 96, [](cairo_t* cr, Rng&) {
                            Sparkle(cr, 0, 0, 46, WHITE);
                            // Turns the smaller sparkle by 45 degrees, so its rays fall between
                            // those of the large one.
                            cairo_rotate(cr, PI / 4);
                            Sparkle(cr, 0, 0, 24, WHITE, 0.8);
                        });
                    }});

    // Share-screen stickers: a mix of every theme, die-cut with a white border.
    using M = Motif;
    // Static, because the jobs read the table after this function has returned. It has 24 rows,
    // and the loop below counts to the same 24, so a new row needs both changed.
    static const struct {
        Motif motif;
        Rgb main, second;
    } share[] = {
        {M::Heart, PINK, WHITE},      {M::Star, LEMON, WHITE},        {M::Crown, Hex(0xF5C542), PINK},
        {M::Rainbow, WHITE, WHITE},   {M::Cloud, WHITE, SKY},         {M::Butterfly, LAVENDER, PINK},
        {M::Bow, PINK, WHITE},        {M::Cupcake, PEACH, PINK},      {M::IceCream, Hex(0xFFB3D6), MINT},
        {M::Lollipop, PINK, WHITE},   {M::Donut, PEACH, PINK},        {M::Snowflake, SKY, WHITE},
        {M::Hibiscus, Hex(0xFF8A7A), LEMON}, {M::Shell, PEACH, PINK}, {M::Starfish, Hex(0xFF9E7A), LEMON},
        {M::Sun, LEMON, PEACH},       {M::Moon, LEMON, WHITE},        {M::Cherry, Hex(0xFF4F6E), MINT},
        {M::Gem, SKY, WHITE},         {M::Bolt, LEMON, WHITE},        {M::Flower, LAVENDER, LEMON},
        {M::Mandala, PEACH, Hex(0xE38B5B)}, {M::Bubble, Hex(0xCFF3FF), WHITE}, {M::Leaf, MINT, WHITE},
    };
    for (int n = 0; n < 24; ++n) {
        const std::string res = "ShareSticker/" + std::to_string(n);
        jobs.push_back({"share-stickers", res, [res, n](Output& o) {
                            Picture(o, res, "share-stickers", STICKER, STICKER, [n](cairo_t* cr, Rng& rng) {
                                // A random tilt of up to 0.2 rad, about 11 degrees, either way.
                                // The generator comes from the resource name, so each sticker has
                                // its own.
                                cairo_rotate(cr, rng.Range(-0.2, 0.2));
                                DrawMotif(cr, share[n].motif, 184, share[n].main, share[n].second, Style{7, PLUM, 9, true, 10});
                                Sparkle(cr, 80, -84, 20, WHITE);
                            });
                        }});
    }

    // Particles: white sparkle and heart for tinting, a lemon star, six confetti pieces.
    jobs.push_back({"particles", "all", [](Output& o) {
                        // One job writes all the particle pictures, each through its own call of
                        // Picture and so on its own canvas.
                        Picture(o, "Particles/sparkle", "particles", 64, 64,
                                [](cairo_t* cr, Rng&) { Sparkle(cr, 0, 0, 31, WHITE); });
                        Picture(o, "Particles/star", "particles", 64, 64, [](cairo_t* cr, Rng&) {
                            DrawMotif(cr, Motif::Star, 54, LEMON, WHITE, Style{3, PLUM, 0, true});
                        });
                        Picture(o, "Particles/heart", "particles", 64, 64, [](cairo_t* cr, Rng&) {
                            SetColour(cr, WHITE);
                            FillMotif(cr, Motif::Heart, 56);
                        });
                        const Rgb colours[] = {PINK, LAVENDER, MINT, SKY, LEMON, PEACH};
                        for (int i = 0; i < 6; ++i) {
                            Picture(o, "Particles/confetti/" + std::to_string(i), "particles", 48, 48, [&](cairo_t* cr, Rng&) {
                                // Each piece is turned half a radian further than the one before,
                                // so pieces of the same shape differ in angle as well as colour.
                                cairo_rotate(cr, 0.5 * i);
                                const PathFn piece = [i](cairo_t* c) {
                                    // The remainder picks the shape: 0 and 3 are strips, 1 and 4
                                    // discs, 2 and 5 stars.
                                    if (i % 3 == 0) RoundRectPath(c, -18, -8, 36, 16, 6);
                                    else if (i % 3 == 1) CirclePath(c, 0, 0, 13);
                                    else StarPath(c, 19, 9, 5);
                                };
                                // The outline is a darker shade of the piece's own colour and not
                                // the plum used for the star.
                                DrawShape(cr, piece, colours[i], Style{2.5, Shade(colours[i], 0.45), 0, true});
                            });
                        }
                    }});
}

}  // namespace artgen
