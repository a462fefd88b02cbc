// Portrait backgrounds per character (BG/<c>/0…7), share-screen page backgrounds (Specialbg/1…12)
// and page frames (Frames/0…12, frame 0 thin and simple). Backgrounds keep the lower middle calm and
// light, where the hand stands.
#include <algorithm>
#include <cmath>
#include <string>

#include "Draw.h"
#include "Generator.h"

namespace artgen {

namespace {

// Sizes in pixels. Background scales its lengths by width / 1080, so a portrait uses them as
// written, while on a 1000 px page a 120 px step becomes about 111 px.
constexpr int BG_W = 1080, BG_H = 1920;
constexpr int PAGE_W = 1000, PAGE_H = 1250;

// Adds a white radial light that fades to nothing at r. The paint covers the whole canvas, but
// beyond r the gradient keeps its last stop, which has zero alpha, so nothing changes there. The
// context holds its own reference to the pattern, so ours is released at the end.
void Glow(cairo_t* cr, double x, double y, double r, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Draws the motif opaque into a temporary group and blends the finished group once with alpha.
// Applying alpha to the separate parts would let the shadow and outline show through the body.
void MotifAt(cairo_t* cr, const Theme& t, int i, double x, double y, double size, double angle, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The clip limits how large the group gets. A motif of size 100 spans about -50 to 50 and the
    // clip -100 to 100, which leaves room for outline and shadow.
    cairo_rectangle(cr, -size, -size, 2 * size, 2 * size);
    cairo_clip(cr);
    cairo_push_group(cr);
    // The index wraps round the theme's list, so callers may count freely from 0. The list must
    // hold at least one motif, or the modulo divides by zero.
    const Motif m = t.motifs[static_cast<std::size_t>(i) % t.motifs.size()];
    // Odd indices swap the two accents, so neighbours differ in colour even when they share a
    // motif. The outline is 4.5% of the size, but at least 3 px, which takes effect below about 67
    // px.
    DrawMotif(cr, m, size, i % 2 ? t.accentB : t.accentA, i % 2 ? t.accentA : t.accentB,
              Style{std::max(3.0, size * 0.045), PLUM, size * 0.05, true});
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// One background picture of `style` 0…7 for theme `t`, at any size.
void Background(cairo_t* cr, double w, double h, const Theme& t, int style, Rng& rng) {
    const double u = w / 1080.0;  // motif sizes follow the width
    // The sky goes down first because the styles are mostly translucent and rely on it showing
    // through.
    FillVertical(cr, w, h, t.skyTop, t.skyBottom);
    switch (style) {
        case 0:  // soft scattered motifs
            // Centres stay in the top 62% of the picture, at most y = 1190 on a portrait, which
            // leaves the hand's area free.
            for (int i = 0; i < 14; ++i) {
                MotifAt(cr, t, i, rng.Range(0, w), rng.Range(0, h * 0.62), rng.Range(90, 170) * u, rng.Range(-0.4, 0.4), 0.55);
            }
            break;
        case 1:  // polka dots
            SetColour(cr, WHITE, 0.38);
            // Rows start at 40 and step by 120, so y / 120 is the row number plus a third.
            // Truncating it gives a steady row index despite rounding in the sum, and odd rows
            // shift by half a step.
            for (double y = 40 * u; y < h; y += 120 * u) {
                for (double x = (static_cast<int>(y / (120 * u)) % 2 ? 60 : 0) * u; x < w + 60 * u; x += 120 * u) {
                    CirclePath(cr, x, y, 26 * u);
                }
            }
            cairo_fill(cr);
            break;
        case 2: {  // sunburst from the top
            cairo_save(cr);
            // The rays meet above the top edge, so their common point is out of view.
            cairo_translate(cr, w / 2, -100 * u);
            SetColour(cr, WHITE, 0.22);
            for (int i = 0; i < 24; ++i) {
                const double a = i * 2 * PI / 24;
                cairo_move_to(cr, 0, 0);
                // Each wedge is 7.5 degrees wide in a 15 degree step, so rays and gaps are equal.
                // The radius of twice the height reaches past the far corners: 3840 px against
                // about 2091 on a portrait.
                cairo_arc(cr, 0, 0, h * 2, a, a + PI / 24);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            cairo_restore(cr);
            for (int i = 0; i < 6; ++i) {
                // Six motifs run from 12% to 88% of the width, with the odd ones 70 units lower,
                // which makes a zigzag garland.
                MotifAt(cr, t, i, w * (0.12 + 0.152 * i), h * 0.1 + (i % 2) * 70 * u, 110 * u, (i - 3) * 0.15, 0.8);
            }
            break;
        }
        case 3:  // motif wallpaper on a diagonal grid
            for (int row = 0; row * 210 * u < h; ++row) {
                // The extra column past the right edge fills the gap that the half-step shift of
                // odd rows would leave. A portrait gets 10 rows of 7.
                for (int col = 0; col * 210 * u < w + 210 * u; ++col) {
                    // Using row + col as the index repeats the same motif along diagonals instead
                    // of in columns.
                    MotifAt(cr, t, row + col, col * 210 * u + (row % 2) * 105 * u, row * 210 * u + 80 * u, 80 * u,
                            rng.Range(-0.3, 0.3), 0.32);
                }
            }
            break;
        case 4:  // bokeh
            // Discs are filled one at a time, so overlaps build up. Collecting them in one path
            // would give them a single colour and alpha.
            for (int i = 0; i < 40; ++i) {
                const Rgb c = i % 3 == 0 ? t.accentA : (i % 3 == 1 ? t.accentB : WHITE);
                SetColour(cr, c, rng.Range(0.12, 0.3));
                CirclePath(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(40, 150) * u);
                cairo_fill(cr);
            }
            break;
        case 5: {  // rolling hills / waves along the bottom, clouds of motifs above
            for (int layer = 0; layer < 3; ++layer) {
                // Layers start at 72%, 81% and 90% of the height and are painted back to front, so
                // each nearer hill covers the foot of the one behind.
                const double base = h * (0.72 + layer * 0.09);
                cairo_move_to(cr, 0, h);
                // Both picture widths, 1080 and 1000, divide by 8, so the crest reaches the right
                // edge exactly. Another width would end it with a short slanted piece.
                for (double x = 0; x <= w; x += 8) {
                    cairo_line_to(cr, x, base + 40 * u * std::sin(x / w * 2 * PI * (1.5 + layer * 0.5) + layer));
                }
                cairo_line_to(cr, w, h);
                cairo_close_path(cr);
                // The share of white falls from 0.45 to 0.25, so nearer hills are stronger in
                // colour.
                const Rgb c = Mix(layer % 2 ? t.accentB : t.accentA, WHITE, 0.45 - layer * 0.1);
                SetColour(cr, c, 0.85);
                cairo_fill_preserve(cr);
                SetColour(cr, PLUM, 0.35);
                cairo_set_line_width(cr, 5 * u);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 4; ++i) {
                cairo_save(cr);
                // Clouds sit at 8%, 20%, 32% and 44% of the height, clear of the first hill at
                // 72%.
                cairo_translate(cr, rng.Range(0.1, 0.9) * w, h * (0.08 + i * 0.12));
                DrawMotif(cr, Motif::Cloud, rng.Range(160, 240) * u, WHITE, WHITE, Style{5 * u, Hex(0xB7A6D6), 0, true});
                cairo_restore(cr);
            }
            break;
        }
        case 6:  // candy stripes with a scalloped awning
            SetColour(cr, WHITE, 0.3);
            for (double x = 0; x < w; x += 140 * u) cairo_rectangle(cr, x, 0, 70 * u, h);
            cairo_fill(cr);
            for (double x = 0; x < w + 90 * u; x += 90 * u) {
                DrawShape(cr, [=](cairo_t* c) {
                    cairo_new_sub_path(c);
                    // With y pointing down, the arc from 0 to PI is the lower half of the circle.
                    // Centred on the top edge, it hangs 45 units into the picture.
                    cairo_arc(c, x + 45 * u, 0, 45 * u, 0, PI);
                    cairo_close_path(c);
                }, static_cast<int>(x / (90 * u)) % 2 ? t.accentA : WHITE, Style{5 * u, PLUM, 6 * u, true});
            }
            break;
        default: {  // salon shelf with polish bottles
            // The shelf's top edge is also the y passed to the bottles, which stand on it. Their
            // centres run from 150 to 930 units, inside the shelf's 60 to 1020 on a portrait.
            const double shelf = h * 0.2;
            DrawShape(cr, [=](cairo_t* c) { RoundRectPath(c, 60 * u, shelf, w - 120 * u, 34 * u, 17 * u); }, CREAM,
                      Style{6 * u, PLUM, 10 * u, true});
            const Rgb bottles[] = {t.accentA, PINK, LAVENDER, MINT, t.accentB, SKY, PEACH};
            for (int i = 0; i < 7; ++i) {
                PolishBottle(cr, (150 + i * 130) * u, shelf, rng.Range(120, 160) * u, bottles[i]);
            }
            MotifAt(cr, t, 0, w * 0.18, h * 0.34, 120 * u, -0.2, 0.7);
            MotifAt(cr, t, 1, w * 0.82, h * 0.36, 110 * u, 0.2, 0.7);
            break;
        }
    }
    // Calm light behind the hand, sparkles everywhere.
    Glow(cr, w / 2, h * 0.66, w * 0.62, 0.5);
    // The sparkles draw from the same rng after the style has, so changing how many numbers a
    // style takes also moves its sparkles.
    ScatterSparkles(cr, rng, w, h, 26, 10 * u, 26 * u, WHITE, 0.9);
}

// Draws page frame n: first the ring as one sticker shape, then a pattern clipped to it, then
// motifs along the sides and at the corners. Frame 0 stops after the ring. The middle is never
// filled, so the page shows through.
void Frame(cairo_t* cr, int n, Rng& rng) {
    const double w = PAGE_W, h = PAGE_H;
    const double band = n == 0 ? 26 : 84, r = n == 0 ? 40 : 64;
    const double bottomExtra = n == 5 ? 140 : 0;  // instant-photo style
    // The ring is kept as a function because it is replayed, once for the sticker shape and once
    // for the clip. It captures by value, so it does not depend on later changes to the locals.
    const PathFn ring = [=](cairo_t* c) {
        RoundRectPath(c, 12, 12, w - 24, h - 24, r);
        cairo_new_sub_path(c);
        // Inner window, wound the other way so it stays open.
        const double x0 = 12 + band, y0 = 12 + band, x1 = w - 12 - band, y1 = h - 12 - band - bottomExtra;
        // The inner corner is rounder than a sharp cut but tighter than the outer one: 64 - 42 =
        // 22 for the wide band, 40 - 13 = 27 for frame 0.
        const double ir = std::max(12.0, r - band / 2);
        cairo_arc_negative(c, x0 + ir, y0 + ir, ir, 3 * PI / 2, PI);
        cairo_arc_negative(c, x0 + ir, y1 - ir, ir, PI, PI / 2);
        cairo_arc_negative(c, x1 - ir, y1 - ir, ir, PI / 2, 0);
        cairo_arc_negative(c, x1 - ir, y0 + ir, ir, 0, -PI / 2);
        cairo_close_path(c);
    };
    if (n == 0) {
        DrawShape(cr, ring, WHITE, Style{6, PLUM, 6, false, 0, true});
        return;
    }
    // Frames 10 to 12 reuse the themes of frames 1 to 3. They still look different, because the
    // fill list has twelve entries: frame 1 is pink, frame 10 white.
    const Theme& t = ThemeOf((n - 1) % 9);
    static const Rgb fills[] = {PINK, Hex(0xBFE6FF), Hex(0xFFE9A8), MINT, CREAM, LAVENDER, Hex(0xFFD1E6),
                                Hex(0xC8F4E6), Hex(0xF5C542), WHITE, PEACH, SKY};
    const Rgb fill = fills[(n - 1) % 12];
    DrawShape(cr, ring, fill, Style{7, PLUM, 10, true});
    cairo_save(cr);
    // Clears leftovers from DrawShape so that only the ring becomes the clip. The clip keeps the
    // pattern out of the open window.
    cairo_new_path(cr);
    ring(cr);
    cairo_clip(cr);
    // Band decoration inside the ring.
    switch (n % 4) {
        // Reached by frames 4, 8 and 12, as frame 0 has already returned.
        case 0:  // stripes
            SetColour(cr, WHITE, 0.45);
            // Each line drops by h while moving right by h, so starting at -h is what brings
            // stripes to the lower left corner.
            for (double x = -h; x < w + h; x += 56) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + h, h);
            }
            cairo_set_line_width(cr, 20);
            cairo_stroke(cr);
            break;
        case 1:  // dots
            SetColour(cr, WHITE, 0.55);
            for (double y = 30; y < h; y += 48) {
                for (double x = 30 + (static_cast<int>(y / 48) % 2) * 24; x < w; x += 48) CirclePath(cr, x, y, 9);
            }
            cairo_fill(cr);
            break;
        // Frames 2, 3, 6, 7, 10 and 11 keep a plain band.
        default: break;
    }
    // Lifts the clip, so the motifs that follow may overlap the band's edges.
    cairo_restore(cr);
    // Motifs along the band, bigger at the corners.
    const double inset = 12 + band / 2;
    const int along = 5;
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < along; ++k) {
            // Gives 0.1, 0.3, 0.5, 0.7 and 0.9, which stays off both ends, where the corner motifs
            // go.
            const double f = (k + 0.5) / along;
            double x = 0, y = 0;
            const double innerH = h - bottomExtra;
            switch (side) {
                case 0: x = inset + f * (w - 2 * inset); y = inset; break;
                case 1: x = w - inset; y = inset + f * (innerH - 2 * inset); break;
                case 2: x = inset + f * (w - 2 * inset); y = innerH - inset + bottomExtra / 2; break;
                default: x = inset; y = inset + f * (innerH - 2 * inset); break;
            }
            // Frame 5 leaves its bottom side to the row of hearts drawn below.
            if (n == 5 && side == 2) continue;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.Range(-0.35, 0.35));
            const Motif m = t.motifs[static_cast<std::size_t>(side + k) % t.motifs.size()];
            DrawMotif(cr, m, band * 0.82, k % 2 ? t.accentA : t.accentB, k % 2 ? t.accentB : t.accentA, Style{4, PLUM, 4, true});
            cairo_restore(cr);
        }
    }
    for (int k = 0; k < 4; ++k) {
        // The corners run top left, top right, bottom left, bottom right. In frame 5 the lower
        // pair moves up with the window, to y = 1056.
        const double x = k % 2 ? w - inset : inset, y = k < 2 ? inset : h - bottomExtra - inset;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        DrawMotif(cr, t.motifs[0], band * 1.3, t.accentA, t.accentB, Style{5, PLUM, 6, true});
        cairo_restore(cr);
    }
    if (n == 5) {
        // Instant-photo strip: a row of small hearts in the wide bottom margin.
        for (int k = 0; k < 5; ++k) {
            cairo_save(cr);
            // The strip reaches from the window's edge at 1014 to the ring's edge at 1238. The
            // hearts sit 10 px below its middle, at y = 1136.
            cairo_translate(cr, w * (0.3 + k * 0.1), h - 12 - band / 2 - bottomExtra / 2 + 10);
            DrawMotif(cr, Motif::Heart, 46, PINK, WHITE, Style{4, PLUM, 3, true});
            cairo_restore(cr);
        }
    }
    ScatterSparkles(cr, rng, w, 90, 6, 10, 20, WHITE);
}

// The theme recoloured for the background bundle: its sky from its accents, its motifs in another order.
Theme ContentTheme(int character) {
    Theme t = ThemeOf(character);
    t.skyTop = Mix(t.accentB, WHITE, 0.6);
    t.skyBottom = Mix(t.accentA, WHITE, 0.35);
    // Taking 2 modulo the size keeps the rotation inside the list: with one or two motifs it
    // becomes 0 and the order stays.
    std::rotate(t.motifs.begin(), t.motifs.begin() + static_cast<std::ptrdiff_t>(2 % t.motifs.size()), t.motifs.end());
    return t;
}

}  // namespace

// Background bundle sprites 8 × c + i: character c's eight new backgrounds.
void AddContentBackgroundJobs(JobList& jobs) {
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        for (int i = 0; i < 8; ++i) {
            // Numbers run through all characters: character 2, picture 3 is bg/19, and the last is
            // bg/71.
            const std::string res = "bg/" + std::to_string(8 * c + i);
            // Captures by value, because the job runs long after the loop variables are gone.
            jobs.push_back({"content-backgrounds", res, [res, c, i](Output& o) {
                                Canvas canvas(BG_W, BG_H);
                                Rng rng(res);
                                // The offset of 3 pairs each index with another style than in BG/,
                                // and the eight pictures still use each style once: index 0 gets
                                // style 3, index 5 style 0.
                                Background(canvas.Cr(), BG_W, BG_H, ContentTheme(c), (i + 3) % 8, rng);
                                o.SavePicture(res, "content-backgrounds", canvas);
                            }});
        }
    }
}

void AddBackgroundJobs(JobList& jobs) {
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        for (int i = 0; i < 8; ++i) {
            const std::string res = "BG/" + std::to_string(c) + "/" + std::to_string(i);
            jobs.push_back({"backgrounds", res, [res, c, i](Output& o) {
                                Canvas canvas(BG_W, BG_H);
                                // Each job seeds its own Rng from its resource name, so jobs on
                                // different threads share no generator.
                                Rng rng(res);
                                Background(canvas.Cr(), BG_W, BG_H, ThemeOf(c), i, rng);
                                o.SavePicture(res, "backgrounds", canvas);
                            }});
        }
    }
    for (int i = 1; i <= 12; ++i) {
        const std::string res = "Specialbg/" + std::to_string(i);
        jobs.push_back({"share-backgrounds", res, [res, i](Output& o) {
                            Canvas canvas(PAGE_W, PAGE_H);
                            Rng rng(res);
                            // Since 3 and 8 have no common factor, pages 1 to 8 use each style
                            // once, in the order 4, 7, 2, 5, 0, 3, 6, 1. Pages 9 to 12 repeat the
                            // first four styles with other themes.
                            Background(canvas.Cr(), PAGE_W, PAGE_H, ThemeOf((i - 1) % 9), (i * 3 + 1) % 8, rng);
                            o.SavePicture(res, "share-backgrounds", canvas);
                        }});
    }
    for (int i = 0; i <= 12; ++i) {
        const std::string res = "Frames/" + std::to_string(i);
        jobs.push_back({"frames", res, [res, i](Output& o) {
                            Canvas canvas(PAGE_W, PAGE_H);
                            Rng rng(res);
                            Frame(canvas.Cr(), i, rng);
                            o.SavePicture(res, "frames", canvas);
                        }});
    }
}

}  // namespace artgen
