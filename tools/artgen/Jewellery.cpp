// Diamonds 0…22, rings 0…37 (a band across the finger with stones on top; the back of the band is
// hidden by the finger, so only its front arc is drawn) and line-art tattoos 1…26 (0 is the bare hand).
#include <cmath>
#include <string>

#include "Draw.h"
#include "Generator.h"

namespace artgen {

namespace {

// Queues one drawing job per numbered diamond, ring and tattoo. When a job runs, it makes its own
// canvas, moves the origin to or near the middle, draws around (0, 0) and saves under its resource
// name. The number picks the design through remainders, so colours, cuts and layouts cycle at
// different rates. Where chance plays a part, the Rng is built from the resource name. The tattoo
// designs are put together from Outline, Dots and Vine, which ink and clear the path before
// returning, so the next shape starts empty.
constexpr int DIAMOND = 160;
constexpr int RING_W = 300, RING_H = 220;
constexpr int TATTOO = 420;
const Rgb HENNA = Hex(0x8A4A3E);

struct Metal {
    Rgb colour;
};
const Metal METALS[] = {{Hex(0xF5C542)}, {Hex(0xDCDDEA)}, {Hex(0xF2A7A0)}, {Hex(0xFFB3D6)}, {Hex(0xC9B8FF)}, {Hex(0xA8EBD3)}};

void Diamond(cairo_t* cr, int n) {
    static const Rgb colours[] = {Hex(0xEAF6FF), PINK, SKY, LAVENDER, MINT, LEMON, PEACH, Hex(0xFF8FC7)};
    // Since 5 and 11 share no factor, eleven numbers in a row get eleven different cuts. Cut and
    // colour together repeat only after 88, so diamonds 0…22 all differ; n = 3 gives cut 4 in
    // LAVENDER.
    const int cut = (n * 5) % 11;
    DrawGem(cr, cut, 140, colours[static_cast<std::size_t>(n) % 8], 5);
}

void Ring(cairo_t* cr, int n, Rng& rng) {
    const Rgb metal = METALS[static_cast<std::size_t>(n) % 6].colour;
    // Front arc of the band: a thick smile across the finger.
    const PathFn band = [](cairo_t* c) {
        // Without a new sub-path, cairo would draw a line from any current point to the start of
        // the arc.
        cairo_new_sub_path(c);
        cairo_save(c);
        cairo_translate(c, 0, 10);
        // The squash turns both arcs into flat ellipses: at the bottom the band runs from about y
        // = 50 to y = 64, thinner than at its ends. It is undone before the path is closed, so it
        // shapes the points but not the later outline.
        cairo_scale(c, 1.0, 0.42);
        cairo_arc(c, 0, 0, 128, 0.12, PI - 0.12);
        // The inner arc runs backwards, from left to right, so the two arcs join at their ends
        // into one closed strip.
        cairo_arc_negative(c, 0, 0, 96, PI - 0.16, 0.16);
        cairo_restore(c);
        cairo_close_path(c);
    };
    DrawShape(cr, band, metal, Style{6, PLUM, 6, true});
    // Metal, kind and stone come from separate remainders of n. Ring 7 has metal 1, kind 2 (the
    // row) and stone 3, LAVENDER. Kinds 3 and 4 both end in the default case.
    const int kind = n % 5;
    static const Rgb stones[] = {Hex(0xEAF6FF), PINK, SKY, LAVENDER, MINT, LEMON, PEACH};
    const Rgb stone = stones[static_cast<std::size_t>(n / 2) % 7];
    switch (kind) {
        case 0:  // solitaire
            // Only multiples of 5 get here, so n / 5 steps through cuts 0…7 for rings 0…35.
            DrawGem(cr, (n / 5) % 11, 110, stone, 5);
            break;
        case 1:  // three stones
            for (int k = -1; k <= 1; ++k) {
                cairo_save(cr);
                // The side stones sit at x = ±62 and 6 px lower than the middle one.
                cairo_translate(cr, k * 62, 14 + std::abs(k) * 6);
                DrawGem(cr, k == 0 ? 0 : 2, k == 0 ? 90 : 62, k == 0 ? stone : stones[(n + 3) % 7], 4);
                cairo_restore(cr);
            }
            break;
        case 2:  // a row of small stones along the band
            for (int k = 0; k < 7; ++k) {
                // Seven even steps from 0.5 to PI - 0.5 keep the stones away from the band's ends.
                const double a = 0.5 + k * (PI - 1.0) / 6;
                cairo_save(cr);
                // Radius 112 is midway between the band's 96 and 128, with the same 0.42 squash
                // and offset of 10, so change these together with the band. The middle stone lands
                // at about (0, 57).
                cairo_translate(cr, 112 * std::cos(a), 10 + 112 * 0.42 * std::sin(a));
                DrawGem(cr, 0, 34, stones[static_cast<std::size_t>(n + k) % 7], 2.5);
                cairo_restore(cr);
            }
            break;
        default: {  // a motif topper with a gem heart
            static const Motif toppers[] = {Motif::Heart, Motif::Star, Motif::Flower, Motif::Butterfly, Motif::Bow,
                                            Motif::Crown, Motif::Moon, Motif::Snowflake};
            const Motif m = toppers[static_cast<std::size_t>(n) % 8];
            cairo_save(cr);
            cairo_translate(cr, 0, -8);
            DrawMotif(cr, m, 118, stone, metal, Style{5, PLUM, 5, true});
            cairo_restore(cr);
            // Only kind 4 gets this centre gem; kind 3 leaves the motif plain. It is drawn after
            // the restore, so it sits 8 px below the motif's origin.
            if (kind == 4) DrawGem(cr, 0, 40, stones[(n + 2) % 7], 3);
            break;
        }
    }
    Sparkle(cr, rng.Range(-100, -60), rng.Range(-60, -30), 16, WHITE);
}

// Tattoo strokes: everything is outline, in henna ink.
void Ink(cairo_t* cr, double width) {
    // Strokes whatever path has been built so far; cairo_stroke then clears it, so the next shape
    // does not ink this one again.
    SetColour(cr, HENNA, 0.9);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Spaces the dots evenly round a circle, starting at the right. With r = 0 and count = 1 it places
// a single dot at (cx, cy), which is how the designs draw lone dots.
void Dots(cairo_t* cr, double cx, double cy, double r, int count, double dotR) {
    SetColour(cr, HENNA, 0.9);
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * PI / count;
        CirclePath(cr, cx + r * std::cos(a), cy + r * std::sin(a), dotR);
    }
    cairo_fill(cr);
}

// The angle is in radians. Cairo keeps the path outside its saved state, so the placed motif
// survives the restore and can still be inked afterwards.
void Outline(cairo_t* cr, Motif m, double x, double y, double size, double angle, double width) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    MotifPath(cr, m, size);
    cairo_restore(cr);
    Ink(cr, width);
}

void Vine(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, int leaves) {
    // The control point is the midpoint pushed sideways by `bend` times the distance between the
    // ends. From (-150, 170) to (130, -150) with bend 0.25 it is (70, 80). For a left-to-right
    // vine a positive bend sags and a negative one arches up.
    const double mx = (x0 + x1) / 2 - (y1 - y0) * bend, my = (y0 + y1) / 2 + (x1 - x0) * bend;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    Ink(cr, 5);
    for (int k = 1; k <= leaves; ++k) {
        // Dividing by leaves + 1 keeps leaves off both ends: six leaves use t = 1/7…6/7.
        const double t = k / (leaves + 1.0);
        const double x = (1 - t) * (1 - t) * x0 + 2 * t * (1 - t) * mx + t * t * x1;
        const double y = (1 - t) * (1 - t) * y0 + 2 * t * (1 - t) * my + t * t * y1;
        const double dx = 2 * (1 - t) * (mx - x0) + 2 * t * (x1 - mx), dy = 2 * (1 - t) * (my - y0) + 2 * t * (y1 - my);
        // Odd leaves turn 0.9 radians one way from the direction of travel and even ones the
        // other, so they alternate sides.
        const double a = std::atan2(dy, dx) + (k % 2 ? 0.9 : -0.9);
        cairo_save(cr);
        cairo_translate(cr, x + 18 * std::cos(a), y + 18 * std::sin(a));
        // The extra quarter turn makes the motif's own up direction point along a.
        cairo_rotate(cr, a + PI / 2);
        cairo_new_path(cr);
        MotifPath(cr, Motif::Leaf, 34);
        cairo_restore(cr);
        Ink(cr, 3.5);
    }
}

void Tattoo(cairo_t* cr, int n, Rng& rng) {
    using M = Motif;
    const double s = TATTOO;
    // Expects n from 1 up: 1 and 14 both give case 0, while 13 and 26 reach the default.
    switch ((n - 1) % 13) {
        case 0:  // mandala
            Outline(cr, M::Mandala, 0, 0, 260, 0, 5);
            Outline(cr, M::Mandala, 0, 0, 150, PI / 8, 4);
            Dots(cr, 0, 0, 150, 24, 5);
            Dots(cr, 0, 0, 0, 1, 14);
            break;
        case 1:  // vine with a flower
            Vine(cr, -150, 170, 130, -150, 0.25, 6);
            Outline(cr, M::Flower, 130, -150, 90, 0, 5);
            Dots(cr, 130, -150, 0, 1, 10);
            break;
        case 2:  // heart with dots
            Outline(cr, M::Heart, 0, 0, 220, 0, 7);
            Outline(cr, M::Heart, 0, 4, 150, 0, 4);
            for (int k = 0; k < 9; ++k) Dots(cr, -120 + k * 30, 150, 0, 1, 5);
            break;
        case 3:  // star cluster
            Outline(cr, M::Star, -40, -30, 170, 0.1, 6);
            Outline(cr, M::Star, 110, 90, 80, -0.2, 5);
            Outline(cr, M::Star, -130, 120, 60, 0.3, 4);
            Dots(cr, 100, -120, 0, 1, 7);
            break;
        case 4:  // paisley
            Outline(cr, M::Paisley, 0, 0, 260, 0.2, 6);
            Outline(cr, M::Paisley, -5, 20, 160, 0.2, 4);
            Dots(cr, -10, 40, 36, 10, 4.5);
            break;
        case 5:  // moon and stars
            Outline(cr, M::Moon, -30, 0, 220, 0, 6);
            Outline(cr, M::Star, 110, -90, 60, 0, 4);
            Outline(cr, M::Star, 130, 40, 40, 0.3, 4);
            break;
        case 6:  // bracelet band with dangles, for the wrist
            cairo_move_to(cr, -s / 2 + 10, 40);
            cairo_curve_to(cr, -100, 80, 100, 80, s / 2 - 10, 40);
            Ink(cr, 6);
            for (int k = 0; k < 7; ++k) {
                // The strings follow the band's curve, starting about 6 px above it (64 against 70
                // in the middle), so they leave no gap.
                const double x = -150 + k * 50, y = 64 - std::fabs(x) * 0.1;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 30);
                Ink(cr, 3);
                Outline(cr, M::Drop, x, y + 48, 30, PI, 3.5);
            }
            break;
        case 7:  // butterfly
            Outline(cr, M::Butterfly, 0, 0, 260, 0, 6);
            Dots(cr, 0, 0, 70, 8, 4);
            break;
        case 8:  // flower bouquet
            Outline(cr, M::Flower, -70, -60, 110, 0, 5);
            Outline(cr, M::Flower, 70, -40, 90, 0.4, 5);
            Outline(cr, M::Flower, 0, 50, 100, 0.2, 5);
            Vine(cr, 0, 100, 0, 190, 0.1, 2);
            break;
        case 9:  // henna lace fan
            for (int k = 0; k < 5; ++k) {
                // Keeps cairo from joining one arc to the next, as all five are inked in a single
                // stroke.
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 160, 60 + k * 40, PI + 0.3, 2 * PI - 0.3);
            }
            Ink(cr, 4);
            // The ring is centred low, at y = 160, so only five of the 16 dots, those above the
            // arcs, land inside the canvas.
            Dots(cr, 0, 160, 240, 16, 5);
            Outline(cr, M::Mandala, 0, 160, 90, 0, 4);
            break;
        case 10:  // swirls
            for (int k = 0; k < 3; ++k) {
                const double cx = -100 + k * 100, cy = (k % 2) * 80 - 40;
                cairo_new_path(cr);
                for (int i = 0; i <= 90; ++i) {
                    // Each swirl makes 2.6 turns while its radius grows from 6 to 56. After the
                    // new path, the first line_to only sets the starting point.
                    const double t = i / 90.0, a = t * 2.6 * 2 * PI, r = 6 + t * 50;
                    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                }
                Ink(cr, 4.5);
            }
            break;
        case 11:  // sun
            Outline(cr, M::Sun, 0, 0, 240, 0, 5);
            Dots(cr, 0, 0, 60, 12, 4);
            break;
        default:  // leaf crown
            for (int k = 0; k < 7; ++k) {
                // Seven leaves span the upper arc, the middle one at (0, -90). Each is turned
                // outwards, then leaned back by 0.5 radians.
                const double a = PI + 0.3 + k * (PI - 0.6) / 6;
                Outline(cr, M::Leaf, 150 * std::cos(a), 60 + 150 * std::sin(a), 70, a + PI / 2 - 0.5, 4);
            }
            Dots(cr, 0, 60, 100, 9, 5);
            break;
    }
    // Tattoos 14…26 repeat the designs mirrored, with scattered dots, so no two look the same.
    if (n > 13) {
        // This is the only use of rng here, so designs 1…13 do not depend on it. The ±180 range
        // keeps the dots inside the ±210 canvas.
        for (int k = 0; k < 10; ++k) Dots(cr, rng.Range(-180, 180), rng.Range(-180, 180), 0, 1, rng.Range(3, 6));
    }
}

// Tattoo n (5…14) of the tattoo bundle: garlands and rings of motifs the built-in tattoos lack.
void ContentTattoo(cairo_t* cr, int n, Rng& rng) {
    using M = Motif;
    const M motifs[] = {M::Crown, M::Bow, M::Cherry, M::Starfish, M::Shell, M::Snowflake, M::Hibiscus, M::Bolt, M::Cupcake, M::Drop};
    // Needs n of at least 5, or the index would be negative. Numbers 5…14 use each motif once
    // while the layout cycles in threes: 5 is a ring of crowns, 6 a garland of bows, 7 one big
    // cherry.
    const M m = motifs[(n - 5) % 10];
    switch ((n - 5) % 3) {
        case 0:  // a ring of motifs around a dotted centre
            for (int k = 0; k < 6; ++k) {
                const double a = k * PI / 3;
                Outline(cr, m, 120 * std::cos(a), 120 * std::sin(a), 70, a + PI / 2, 4);
            }
            Dots(cr, 0, 0, 50, 10, 5);
            Dots(cr, 0, 0, 0, 1, 12);
            break;
        case 1:  // a garland along a vine
            Vine(cr, -170, 60, 170, 60, -0.35, 4);
            // The three motifs hang at (-110, -20), (0, -60) and (110, -20), the outer two tilted
            // 0.3 radians in opposite directions.
            for (int k = 0; k < 3; ++k) Outline(cr, m, -110 + k * 110, -20 - (k % 2) * 40, 80, (k - 1) * 0.3, 5);
            break;
        default:  // one big motif in a dotted halo
            Outline(cr, m, 0, 0, 230, rng.Range(-0.2, 0.2), 6);
            Dots(cr, 0, 0, 175, 20, 4.5);
            break;
    }
}

}  // namespace

// Tattoo bundle sprites 5…14.
void AddContentTattooJobs(JobList& jobs) {
    for (int n = 5; n <= 14; ++n) {
        const std::string res = "tatto/" + std::to_string(n);
        // The name and number are captured by value because the job can run after the loop's
        // variables are gone. The lower-case "tatto/" keeps these names distinct from the "Tatto/"
        // ones in AddJewelleryJobs.
        jobs.push_back({"content-tattoos", res, [res, n](Output& o) {
                            Canvas c(TATTOO, TATTOO);
                            Rng rng(res);
                            cairo_translate(c.Cr(), TATTOO / 2.0, TATTOO / 2.0);
                            ContentTattoo(c.Cr(), n, rng);
                            o.SavePicture(res, "content-tattoos", c);
                        }});
    }
}

void AddJewelleryJobs(JobList& jobs) {
    for (int n = 0; n <= 22; ++n) {
        const std::string res = "Diamond/" + std::to_string(n);
        jobs.push_back({"diamonds", res, [res, n](Output& o) {
                            Canvas c(DIAMOND, DIAMOND);
                            cairo_translate(c.Cr(), DIAMOND / 2.0, DIAMOND / 2.0);
                            Diamond(c.Cr(), n);
                            o.SavePicture(res, "diamonds", c);
                        }});
    }
    for (int n = 0; n <= 37; ++n) {
        const std::string res = "Ring/" + std::to_string(n);
        jobs.push_back({"rings", res, [res, n](Output& o) {
                            Canvas c(RING_W, RING_H);
                            Rng rng(res);
                            // The origin sits slightly below the middle, at y = 114.4, leaving
                            // more room above for the stones; the band's lower edge falls at about
                            // 178 of 220.
                            cairo_translate(c.Cr(), RING_W / 2.0, RING_H * 0.52);
                            Ring(c.Cr(), n, rng);
                            o.SavePicture(res, "rings", c);
                        }});
    }
    for (int n = 1; n <= 26; ++n) {
        const std::string res = "Tatto/" + std::to_string(n);
        jobs.push_back({"tattoos", res, [res, n](Output& o) {
                            Canvas c(TATTOO, TATTOO);
                            Rng rng(res);
                            cairo_translate(c.Cr(), TATTOO / 2.0, TATTOO / 2.0);
                            // The flip must follow the translate so that it mirrors about the
                            // canvas centre; done first, it would send the drawing off the left
                            // edge. Tattoo itself only adds the extra dots.
                            if (n > 13) cairo_scale(c.Cr(), -1, 1);
                            Tattoo(c.Cr(), n, rng);
                            o.SavePicture(res, "tattoos", c);
                        }});
    }
}

}  // namespace artgen
