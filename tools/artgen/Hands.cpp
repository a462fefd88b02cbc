// The drawn hand (greyscale on white, tinted by the game with the skin tone), the enlarged finger, the
// two posed hands of the capture, the foot, the enlarged toe, the camera guide outline and the
// reference hand. Nail placements are published in layout.json next to the art: world units at
// 100 px per unit, origin at the picture's centre (pivot 0.5, 0.5), y up, rotation in degrees
// counter-clockwise, and the uniform scale to apply to a NAIL_W × NAIL_H nail texture.
#include "Hands.h"

#include <cmath>
#include <functional>
#include <string>

#include "Generator.h"
#include "Nails.h"

namespace artgen {

namespace {

const std::string FAMILY = "hands";
constexpr double PPU = 100.0;
constexpr double NAIL_ASPECT = static_cast<double>(NAIL_H) / NAIL_W;

struct Digit {
    double baseX, baseY, angleDeg, length, width;
};

const HandColours GREY{Hex(0x8E8E8E), WHITE, Hex(0xD9D9D9), Hex(0xF2F2F2), {}};

void DigitPath(cairo_t* cr, const Digit& d, double grow) {
    cairo_save(cr);
    cairo_translate(cr, d.baseX, d.baseY);
    cairo_rotate(cr, d.angleDeg * PI / 180);
    RoundRectPath(cr, -d.width / 2 - grow, -d.length - grow, d.width + 2 * grow, d.length + 120 + 2 * grow,
                  d.width / 2 + grow);
    cairo_restore(cr);
}

NailPlacement NailOn(cairo_t* cr, const Digit& d, double widthShare) {
    const double a = d.angleDeg * PI / 180;
    const double nailW = d.width * widthShare, nailH = nailW * NAIL_ASPECT;
    // The nail's free edge reaches a little past the fingertip.
    const double along = d.length - nailH * 0.5 + nailH * 0.1;
    double x = d.baseX + std::sin(a) * along, y = d.baseY - std::cos(a) * along;
    cairo_user_to_device(cr, &x, &y);
    double ux = 0, uy = -1;  // finger direction, to read the on-screen rotation
    cairo_user_to_device_distance(cr, &ux, &uy);
    double sx = nailW, sy = 0;
    cairo_user_to_device_distance(cr, &sx, &sy);
    const double screenAngle = std::atan2(ux, -uy) * 180 / PI;
    return {x, y, std::hypot(sx, sy), screenAngle};
}

void NailBed(cairo_t* cr, const NailPlacement& n, const HandColours& colours, int shape, int index) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_translate(cr, n.x, n.y);
    cairo_rotate(cr, n.rotation * PI / 180);
    const double w = n.width, h = n.width * NAIL_ASPECT;
    const PathFn path = [&](cairo_t* c) { NailShapePath(c, shape, -w / 2, -h / 2, w, h); };
    if (colours.nails.empty()) {
        DrawShape(cr, path, colours.nailBed, Style{2.5, colours.crease, 0, false, 0, true});
    } else {
        DrawShape(cr, path, colours.nails[static_cast<std::size_t>(index) % colours.nails.size()],
                  Style{std::max(2.0, w * 0.05), PLUM, 0, true});
    }
    cairo_restore(cr);
}

}  // namespace

std::array<NailPlacement, 5> DrawHand(cairo_t* cr, const HandColours& colours, double spread, int nailShape,
                                      double outline) {
    // Thumb first, then index to little finger; bases along the top of the palm.
    const std::array<Digit, 5> digits{{
        {-190, 40, -48 - spread * 6, 300, 118},
        {-150, -170, -10 - spread * 5, 330, 104},
        {-42, -190, -2 - spread * 1.5, 370, 108},
        {66, -178, 6 + spread * 2.5, 340, 102},
        {166, -140, 15 + spread * 5, 262, 88},
    }};
    const PathFn palm = [&](cairo_t* c) {
        RoundRectPath(c, -225, -230, 450, 470, 170);
        RoundRectPath(c, -160, 100, 320, 460, 90);  // wrist, running off the bottom
    };
    const PathFn all = [&](cairo_t* c) {
        palm(c);
        for (const Digit& d : digits) DigitPath(c, d, 0);
    };
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    all(cr);
    SetColour(cr, colours.outline);
    cairo_set_line_width(cr, 2 * outline);
    cairo_stroke(cr);
    // Fingers are drawn one by one over the palm so each keeps a faint edge where it overlaps.
    cairo_new_path(cr);
    palm(cr);
    SetColour(cr, colours.skin);
    cairo_fill(cr);
    for (const Digit& d : digits) {
        cairo_new_path(cr);
        DigitPath(cr, d, 0);
        SetColour(cr, colours.skin);
        cairo_fill(cr);
    }
    // Soft creases: knuckle lines and a hint of the palm's edge.
    SetColour(cr, colours.crease);
    cairo_set_line_width(cr, outline * 0.6);
    for (std::size_t i = 1; i < digits.size(); ++i) {
        const Digit& d = digits[i];
        cairo_save(cr);
        cairo_translate(cr, d.baseX, d.baseY);
        cairo_rotate(cr, d.angleDeg * PI / 180);
        for (double at : {0.45, 0.72}) {
            cairo_move_to(cr, -d.width * 0.22, -d.length * at);
            cairo_curve_to(cr, -d.width * 0.08, -d.length * at + 8, d.width * 0.08, -d.length * at + 8, d.width * 0.22,
                           -d.length * at);
        }
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, -120, -120);
    cairo_curve_to(cr, -60, -140, 60, -140, 120, -110);
    cairo_stroke(cr);
    std::array<NailPlacement, 5> nails{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        nails[i] = NailOn(cr, digits[i], i == 0 ? 0.74 : 0.76);
        NailBed(cr, nails[i], colours, nailShape, static_cast<int>(i));
    }
    cairo_restore(cr);
    return nails;
}

namespace {

nlohmann::ordered_json NailJson(const NailPlacement& n, int index, double pictureW, double pictureH) {
    nlohmann::ordered_json j;
    j["index"] = index;
    j["x"] = std::round((n.x - pictureW / 2) / PPU * 1000) / 1000;
    j["y"] = std::round((pictureH / 2 - n.y) / PPU * 1000) / 1000;
    j["width"] = std::round(n.width / PPU * 1000) / 1000;
    j["height"] = std::round(n.width * NAIL_ASPECT / PPU * 1000) / 1000;
    j["scale"] = std::round(n.width / NAIL_W * 10000) / 10000;
    j["rotation"] = std::round(-n.rotation * 100) / 100;
    return j;
}

nlohmann::ordered_json PictureJson(const std::string& resource, int w, int h, const std::array<NailPlacement, 5>* five,
                                   const NailPlacement* one) {
    nlohmann::ordered_json j;
    j["picture"] = resource;
    j["width"] = w;
    j["height"] = h;
    nlohmann::ordered_json nails = nlohmann::ordered_json::array();
    if (five) {
        for (std::size_t i = 0; i < five->size(); ++i) nails.push_back(NailJson((*five)[i], static_cast<int>(i), w, h));
    }
    if (one) nails.push_back(NailJson(*one, 0, w, h));
    j["nails"] = nails;
    return j;
}

nlohmann::ordered_json LayoutHeader() {
    nlohmann::ordered_json j;
    j["pixelsPerUnit"] = PPU;
    j["pivot"] = {0.5, 0.5};
    j["units"] = "x, y: nail centre from the picture's centre, y up; rotation: degrees counter-clockwise; "
                 "scale: uniform scale of a 218 x 383 nail texture";
    return j;
}

constexpr int HAND_W = 900, HAND_H = 1300;

// A hand picture: palm centre placed at (cx, cy), rotated, optionally mirrored.
std::array<NailPlacement, 5> HandPicture(Canvas& canvas, const HandColours& colours, double cx, double cy,
                                         double rotationDeg, bool mirror, double spread, double scale) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotationDeg * PI / 180);
    cairo_scale(cr, mirror ? -scale : scale, scale);
    auto nails = DrawHand(cr, colours, spread, 2);
    cairo_restore(cr);
    return nails;
}

void Hand(Output& out) {
    nlohmann::ordered_json layout = LayoutHeader();
    {
        Canvas c(HAND_W, HAND_H);
        const auto nails = HandPicture(c, GREY, 470, 760, 0, false, 0.3, 1.0);
        out.SavePng("Hand/hand", FAMILY, c);
        layout["hand"] = PictureJson("Hand/hand", HAND_W, HAND_H, &nails, nullptr);
    }
    // Poses of the capture: tilted left with fingers spread, and mirrored, tilted right, fingers closer.
    nlohmann::ordered_json poses = nlohmann::ordered_json::array();
    const struct {
        const char* name;
        double rotation;
        bool mirror;
        double spread;
    } poseList[] = {{"Hand/pose1", -14, false, 1.0}, {"Hand/pose2", 12, true, -0.4}};
    for (const auto& p : poseList) {
        Canvas c(HAND_W, HAND_H);
        const auto nails = HandPicture(c, GREY, 450, 770, p.rotation, p.mirror, p.spread, 0.95);
        out.SavePng(p.name, FAMILY, c);
        poses.push_back(PictureJson(p.name, HAND_W, HAND_H, &nails, nullptr));
    }
    layout["poses"] = poses;

    // The enlarged finger: one finger, nail at full texture size.
    {
        const int w = 600, h = 1500;
        Canvas c(w, h);
        cairo_t* cr = c.Cr();
        const Digit d{300, 1560, 0, 1440, 340};
        cairo_new_path(cr);
        DigitPath(cr, d, 0);
        SetColour(cr, GREY.outline);
        cairo_set_line_width(cr, 16);
        cairo_stroke_preserve(cr);
        SetColour(cr, WHITE);
        cairo_fill(cr);
        SetColour(cr, GREY.crease);
        cairo_set_line_width(cr, 8);
        for (double y : {720.0, 760.0, 1160.0, 1200.0}) {
            cairo_move_to(cr, 220, y);
            cairo_curve_to(cr, 260, y + 14, 340, y + 14, 380, y);
        }
        cairo_stroke(cr);
        const NailPlacement nail{300, 120 - NAIL_H * 0.1 + NAIL_H * 0.5, static_cast<double>(NAIL_W), 0};
        NailBed(cr, nail, GREY, 2, 0);
        out.SavePng("Hand/finger", FAMILY, c);
        layout["finger"] = PictureJson("Hand/finger", w, h, nullptr, &nail);
    }
    // Camera guide: a white outline of the hand with a soft plum halo, transparent inside.
    {
        const int w = 1080, h = 1500;
        Canvas c(w, h);
        cairo_t* cr = c.Cr();
        cairo_push_group(cr);
        const HandColours guide{WHITE, WHITE, WHITE, WHITE, {}};
        HandPicture(c, guide, 560, 880, 0, false, 0.6, 1.1);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        // Keep only the rim: clear the inside by redrawing the hand body slightly shrunk.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        const HandColours inner{Hex(0x000000), Hex(0x000000), Hex(0x000000), Hex(0x000000), {}};
        cairo_translate(cr, 560, 880);
        cairo_scale(cr, 1.1, 1.1);
        DrawHand(cr, inner, 0.6, 2, 0.01);
        cairo_restore(cr);
        out.SavePng("Hand/outline", FAMILY, c);
        layout["outline"] = {{"picture", "Hand/outline"}, {"width", w}, {"height", h}};
    }
    // Reference hand: full colour, painted nails, a friendly example for the camera screen.
    {
        const int w = 500, h = 700;
        Canvas c(w, h);
        const HandColours skin{PLUM, Hex(0xF7CFB4), Hex(0xE6AE90), Hex(0xFFE6EE), {PINK, LAVENDER, MINT, SKY, LEMON}};
        HandPicture(c, skin, 255, 410, 0, false, 0.6, 0.5);
        Rng rng("Hand/reference");
        ScatterSparkles(c.Cr(), rng, w, h * 0.5, 6, 10, 22, LEMON);
        out.SavePng("Hand/reference", FAMILY, c);
        layout["reference"] = {{"picture", "Hand/reference"}, {"width", w}, {"height", h}};
    }
    // Skin tones, light to deep, multiplied over the greyscale art.
    nlohmann::ordered_json tones = nlohmann::ordered_json::array();
    for (const char* hex : {"#FFE3D1", "#F6C9A8", "#E7AE86", "#C98B60", "#9A6342", "#6B4330"}) tones.push_back(hex);
    layout["skinTones"] = tones;
    out.SaveJson("Hand/layout.json", FAMILY, layout);
}

void Foot(Output& out) {
    nlohmann::ordered_json layout = LayoutHeader();
    const std::array<Digit, 5> toes{{
        {-150, -300, -6, 170, 150}, {-20, -330, 2, 140, 100}, {85, -305, 9, 124, 92}, {172, -262, 17, 106, 82},
        {240, -200, 27, 86, 72},
    }};
    const PathFn sole = [](cairo_t* c) {
        RoundRectPath(c, -250, -330, 520, 440, 220);
        RoundRectPath(c, -200, -40, 380, 760, 190);
    };
    auto drawFoot = [&](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_new_path(cr);
        sole(cr);
        for (const Digit& d : toes) DigitPath(cr, d, 0);
        SetColour(cr, GREY.outline);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        cairo_new_path(cr);
        sole(cr);
        SetColour(cr, WHITE);
        cairo_fill(cr);
        for (const Digit& d : toes) {
            cairo_new_path(cr);
            DigitPath(cr, d, 0);
            cairo_fill(cr);
        }
        std::array<NailPlacement, 5> nails{};
        for (std::size_t i = 0; i < toes.size(); ++i) {
            Digit d = toes[i];
            d.length -= d.width * 0.06;
            nails[i] = NailOn(cr, d, 0.7);
            nails[i].y += d.width * 0.7 * NAIL_ASPECT * 0.18;  // toenails sit lower on the toe
            NailBed(cr, nails[i], GREY, 1, static_cast<int>(i));
        }
        return nails;
    };
    {
        const int w = 900, h = 1300;
        Canvas c(w, h);
        cairo_t* cr = c.Cr();
        cairo_translate(cr, 440, 620);
        const auto nails = drawFoot(cr);
        out.SavePng("Foot/foot", FAMILY, c);
        layout["foot"] = PictureJson("Foot/foot", w, h, &nails, nullptr);
    }
    {
        const int w = 700, h = 1300;
        Canvas c(w, h);
        cairo_t* cr = c.Cr();
        const Digit d{350, 1400, 0, 1180, 460};
        cairo_new_path(cr);
        DigitPath(cr, d, 0);
        SetColour(cr, GREY.outline);
        cairo_set_line_width(cr, 16);
        cairo_stroke_preserve(cr);
        SetColour(cr, WHITE);
        cairo_fill(cr);
        SetColour(cr, GREY.crease);
        cairo_set_line_width(cr, 8);
        cairo_move_to(cr, 230, 900);
        cairo_curve_to(cr, 300, 920, 400, 920, 470, 900);
        cairo_stroke(cr);
        const NailPlacement nail{350, 220 + NAIL_H * 0.5, static_cast<double>(NAIL_W), 0};
        NailBed(cr, nail, GREY, 1, 0);
        out.SavePng("Foot/toe", FAMILY, c);
        layout["toe"] = PictureJson("Foot/toe", w, h, nullptr, &nail);
    }
    out.SaveJson("Foot/layout.json", FAMILY, layout);
}

}  // namespace

void AddHandJobs(JobList& jobs) {
    jobs.push_back({FAMILY, "hand", Hand});
    jobs.push_back({FAMILY, "foot", Foot});
}

}  // namespace artgen
