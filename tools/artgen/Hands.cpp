// The drawn hand (greyscale on white, tinted by the game with the skin tone), the enlarged finger, the
// two posed hands of the capture, the foot, the enlarged toe, the camera guide outline, the
// reference hand and the sample camera photo (a hand on a table, for players without a camera). Nail placements are published in layout.json next to the art: world units at
// 100 px per unit, origin at the picture's centre (pivot 0.5, 0.5), y up, rotation in degrees
// counter-clockwise, and the uniform scale to apply to a NAIL_W × NAIL_H nail texture.
#include "Hands.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <string>

#include "Generator.h"
#include "Nails.h"

namespace artgen {

namespace {

const std::string FAMILY = "hands";
constexpr double PPU = 100.0;
constexpr double NAIL_ASPECT = static_cast<double>(NAIL_H) / NAIL_W;

// A finger or toe: from its base point on the palm (or sole) outwards along `angleDeg` (clockwise from
// up), `length` px to the tip, tapering from `baseWidth` to `tipWidth`; `root` px more run back into
// the palm so the joint is hidden inside the union.
struct Digit {
    double baseX, baseY, angleDeg, length, baseWidth, tipWidth, root;
};

const HandColours GREY{Hex(0x8E8E8E), WHITE, Hex(0xD4D4D4), Hex(0xF1F1F1), Hex(0xC4C4C4), {}};

// Tapered digit with a softly oval tip and slightly full sides, wound clockwise on screen.
void DigitPath(cairo_t* cr, const Digit& d) {
    cairo_save(cr);
    cairo_translate(cr, d.baseX, d.baseY);
    cairo_rotate(cr, d.angleDeg * PI / 180);
    const double b = d.baseWidth / 2, t = d.tipWidth / 2, tipK = 1.12;
    const double tipY = -(d.length - t * tipK), bulge = t * 0.1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -b, d.root);
    cairo_line_to(cr, -b, 0);
    cairo_curve_to(cr, -b, -d.length * 0.3, -t - bulge, tipY * 0.7, -t, tipY);
    cairo_save(cr);
    cairo_translate(cr, 0, tipY);
    cairo_scale(cr, 1, tipK);
    cairo_arc(cr, 0, 0, t, PI, 2 * PI);
    cairo_restore(cr);
    cairo_curve_to(cr, t + bulge, tipY * 0.7, b, -d.length * 0.3, b, 0);
    cairo_line_to(cr, b, d.root);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// A point `along` px from the digit's base towards its tip, `across` px to its right.
std::pair<double, double> OnDigit(const Digit& d, double along, double across = 0) {
    const double a = d.angleDeg * PI / 180;
    return {d.baseX + std::sin(a) * along + std::cos(a) * across, d.baseY - std::cos(a) * along + std::sin(a) * across};
}

double WidthAt(const Digit& d, double along) {
    const double f = std::clamp(along / d.length, 0.0, 1.0);
    return d.baseWidth + (d.tipWidth - d.baseWidth) * f;
}

// The nail of a digit: `nailW` wide, its free edge `margin` px below the fingertip.
NailPlacement NailOn(cairo_t* cr, const Digit& d, double nailW, double margin) {
    const double nailH = nailW * NAIL_ASPECT;
    auto [x, y] = OnDigit(d, d.length - margin - nailH * 0.5);
    cairo_user_to_device(cr, &x, &y);
    const double a = d.angleDeg * PI / 180;
    double ux = std::sin(a), uy = -std::cos(a);  // digit direction, to read the on-screen rotation
    cairo_user_to_device_distance(cr, &ux, &uy);
    double sx = nailW, sy = 0;
    cairo_user_to_device_distance(cr, &sx, &sy);
    return {x, y, std::hypot(sx, sy), std::atan2(ux, -uy) * 180 / PI};
}

// A soft crease across the digit: a shallow arc a third of its width, bowed towards the base.
void Crease(cairo_t* cr, const Digit& d, double along, double share) {
    const double half = WidthAt(d, along) * share / 2;
    const auto [x0, y0] = OnDigit(d, along, -half);
    const auto [cx0, cy0] = OnDigit(d, along - half * 0.22, -half * 0.4);
    const auto [cx1, cy1] = OnDigit(d, along - half * 0.22, half * 0.4);
    const auto [x1, y1] = OnDigit(d, along, half);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx0, cy0, cx1, cy1, x1, y1);
}

// Knuckle creases under the nail: one at the last joint, a pair at the middle joint (not on toes' and
// thumbs' short middle).
void Creases(cairo_t* cr, const Digit& d, double nailW, double margin, bool middleJoint, const HandColours& colours,
             double lineWidth) {
    const double cuticle = d.length - margin - nailW * NAIL_ASPECT;
    cairo_save(cr);
    SetColour(cr, colours.crease);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Crease(cr, d, cuticle - d.tipWidth * 0.3, 0.34);
    if (middleJoint) {
        const double at = cuticle * 0.45;
        Crease(cr, d, at + d.baseWidth * 0.05, 0.4);
        Crease(cr, d, at - d.baseWidth * 0.05, 0.3);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void NailBed(cairo_t* cr, const NailPlacement& n, const HandColours& colours, int shape, int index) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_translate(cr, n.x, n.y);
    cairo_rotate(cr, n.rotation * PI / 180);
    const double w = n.width, h = n.width * NAIL_ASPECT;
    const PathFn path = [&](cairo_t* c) { NailShapePath(c, shape, -w / 2, -h / 2, w, h); };
    if (colours.nails.empty()) {
        DrawShape(cr, path, colours.nailBed, Style{std::max(1.5, w * 0.03), colours.crease, 0, false, 0, true});
        InnerShade(cr, path, w * 0.14, colours.crease, 0.7);
        Gloss(cr, path, 0.9);
    } else {
        DrawShape(cr, path, colours.nails[static_cast<std::size_t>(index) % colours.nails.size()],
                  Style{std::max(2.0, w * 0.05), PLUM, 0, true});
    }
    cairo_restore(cr);
}

// One digit or a whole hand or foot: outline, skin, inner shading.
void DrawBody(cairo_t* cr, const PathFn& body, const HandColours& colours, double outline, double shadeRadius) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    body(cr);
    SetColour(cr, colours.outline);
    cairo_set_line_width(cr, 2 * outline);
    cairo_stroke_preserve(cr);
    SetColour(cr, colours.skin);
    cairo_fill(cr);
    InnerShade(cr, body, shadeRadius, colours.shade, 0.8);
    cairo_restore(cr);
}

// Thumb first, then index to little finger.
std::array<Digit, 5> HandDigits(const HandPose& pose) {
    static const std::array<Digit, 5> rest{{
        {-150, 120, -47, 318, 146, 100, 90},
        {-136, -176, -9, 304, 124, 90, 90},
        {-28, -200, -2, 342, 126, 92, 90},
        {78, -188, 5, 316, 120, 88, 90},
        {172, -150, 14, 246, 104, 76, 90},
    }};
    static const double fan[] = {-6, -5, -1.5, 2.5, 5};
    std::array<Digit, 5> digits = rest;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        digits[i].angleDeg += fan[i] * pose.spread + pose.bend[i] + (i == 0 ? -pose.thumbOut : 0);
        digits[i].length *= pose.reach[i];
    }
    return digits;
}

void PalmPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -196, -176);
    cairo_curve_to(cr, -100, -222, 100, -222, 200, -158);
    cairo_curve_to(cr, 238, -60, 236, 130, 188, 300);
    cairo_curve_to(cr, 170, 380, 162, 480, 166, 640);
    cairo_line_to(cr, -172, 640);
    cairo_curve_to(cr, -168, 480, -172, 380, -188, 300);
    // Up the thumb side: the ball of the thumb swells out to meet the thumb's lower edge smoothly.
    cairo_curve_to(cr, -190, 250, -206, 167, -235, 140);
    cairo_curve_to(cr, -250, 110, -242, -60, -196, -176);
    cairo_close_path(cr);
}

}  // namespace

void HandPath(cairo_t* cr, const HandPose& pose) {
    PalmPath(cr);
    for (const Digit& d : HandDigits(pose)) DigitPath(cr, d);
}

std::array<NailPlacement, 5> DrawHand(cairo_t* cr, const HandColours& colours, const HandPose& pose, int nailShape,
                                      double outline, const PathFn& more) {
    const std::array<Digit, 5> digits = HandDigits(pose);
    DrawBody(cr, [&](cairo_t* c) {
        HandPath(c, pose);
        if (more) more(c);
    }, colours, outline, 34);
    std::array<NailPlacement, 5> nails{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const Digit& d = digits[i];
        const double nailW = d.tipWidth * (i == 0 ? 0.74 : 0.72);
        const double margin = d.tipWidth * 0.06;
        nails[i] = NailOn(cr, d, nailW, margin);
        Creases(cr, d, nailW, margin, i != 0, colours, outline * 0.6);
        NailBed(cr, nails[i], colours, nailShape, static_cast<int>(i));
    }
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
struct HandView {
    double cx, cy, rotationDeg;
    bool mirror;
    double scale;
    HandPose pose;
};

void ApplyView(cairo_t* cr, const HandView& v) {
    cairo_translate(cr, v.cx, v.cy);
    cairo_rotate(cr, v.rotationDeg * PI / 180);
    cairo_scale(cr, v.mirror ? -v.scale : v.scale, v.scale);
}

std::array<NailPlacement, 5> HandPicture(Canvas& canvas, const HandColours& colours, const HandView& view) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    ApplyView(cr, view);
    auto nails = DrawHand(cr, colours, view.pose, 2);
    cairo_restore(cr);
    return nails;
}

// An enlarged single digit running off the bottom of its picture, its nail at texture scale 1.
NailPlacement BigDigit(Canvas& canvas, const Digit& d, double margin, bool middleJoint) {
    cairo_t* cr = canvas.Cr();
    DrawBody(cr, [&](cairo_t* c) { DigitPath(c, d); }, GREY, 9, d.baseWidth * 0.2);
    const double nailW = NAIL_W;
    const NailPlacement nail = NailOn(cr, d, nailW, margin);
    Creases(cr, d, nailW, margin, middleJoint, GREY, 9);
    NailBed(cr, nail, GREY, 2, 0);
    return nail;
}

// Where the game lays the five photo nails when the photo is not mirrored (world units, thumb
// first), seen in two pictures: the outline, shown mirrored at scale (0.7, 0.8) on a 1080 × 1500
// picture, and the sample photo, 1280 × 960 shown 16 × 12 units. Both hands are fitted to them.
constexpr std::array<std::pair<double, double>, 5> PHOTO_NAILS{{{1.9, 1.3}, {0.85, 3.42}, {0, 4}, {-1.14, 3.7}, {-2, 2}}};
constexpr int SAMPLE_W = 1280, SAMPLE_H = 960;
constexpr double SAMPLE_UNITS_HIGH = 12;

std::array<std::pair<double, double>, 5> InPicture(double w, double h, double unitsX, double unitsY, bool mirrored) {
    std::array<std::pair<double, double>, 5> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto [x, y] = PHOTO_NAILS[i];
        out[i] = {w / 2 + (mirrored ? -x : x) / unitsX, h / 2 - y / unitsY};
    }
    return out;
}
const std::array<std::pair<double, double>, 5> OUTLINE_NAILS = InPicture(1080, 1500, 0.007, 0.008, true);
const std::array<std::pair<double, double>, 5> SAMPLE_NAILS =
    InPicture(SAMPLE_W, SAMPLE_H, SAMPLE_UNITS_HIGH / SAMPLE_H, SAMPLE_UNITS_HIGH / SAMPLE_H, false);

// The forearm below the wrist, running off the picture.
void ForearmPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 166, 600);
    cairo_curve_to(cr, 170, 900, 220, 1400, 250, 2000);
    cairo_line_to(cr, -260, 2000);
    cairo_curve_to(cr, -230, 1400, -176, 900, -172, 600);
    cairo_close_path(cr);
}

// The view (turn, uniform scale, place) that puts the nails of a hand drawn in `pose` nearest to
// `targets` (picture pixels, thumb first); `mirror` draws the other hand, thumb on the right.
// The nails of a hand drawn in `pose` (mirrored: the other hand), before any view.
std::array<NailPlacement, 5> DrawnNails(const HandPose& pose, bool mirror) {
    Canvas scratch(8, 8);
    cairo_t* cr = scratch.Cr();
    cairo_save(cr);
    if (mirror) cairo_scale(cr, -1, 1);
    const auto nails = DrawHand(cr, GREY, pose, 2);
    cairo_restore(cr);
    return nails;
}

HandView FitHandTo(const std::array<std::pair<double, double>, 5>& targets, const HandPose& pose, bool mirror) {
    const auto nails = DrawnNails(pose, mirror);
    using C = std::complex<double>;
    C zMean, tMean;
    for (std::size_t i = 0; i < 5; ++i) {
        zMean += C(nails[i].x, nails[i].y) / 5.0;
        tMean += C(targets[i].first, targets[i].second) / 5.0;
    }
    C num;
    double den = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const C z = C(nails[i].x, nails[i].y) - zMean, t = C(targets[i].first, targets[i].second) - tMean;
        num += t * std::conj(z);
        den += std::norm(z);
    }
    const C a = num / den, b = tMean - a * zMean;
    return {b.real(), b.imag(), std::arg(a) * 180 / PI, mirror, std::abs(a), pose};
}

// FitHandTo, then each finger turned and lengthened a little at a time while that brings the
// nails nearer their targets: a photo whose nails lie where the game lays its nails.
HandView FitHandClosely(const std::array<std::pair<double, double>, 5>& targets, HandPose pose, bool mirror) {
    auto miss = [&](const HandPose& p) {
        const HandView view = FitHandTo(targets, p, mirror);
        const auto nails = DrawnNails(p, mirror);
        const std::complex<double> a = std::polar(view.scale, view.rotationDeg * PI / 180), b(view.cx, view.cy);
        double sum = 0;
        for (std::size_t i = 0; i < 5; ++i)
            sum += std::norm(a * std::complex<double>(nails[i].x, nails[i].y) + b - std::complex<double>(targets[i].first, targets[i].second));
        return sum;
    };
    double best = miss(pose), bendStep = 2, reachStep = 0.04;
    for (int round = 0; round < 10; ++round) {
        for (std::size_t f = 0; f < 5; ++f)
            for (auto [value, step] : {std::pair{&pose.bend[f], bendStep}, std::pair{&pose.reach[f], reachStep}})
                for (double direction : {1.0, -1.0}) {
                    const double before = *value;
                    *value += direction * step;
                    const double now = miss(pose);
                    if (now < best) best = now;
                    else *value = before;
                }
        bendStep /= 1.6;
        reachStep /= 1.6;
    }
    return FitHandTo(targets, pose, mirror);
}

// The sample camera photo: a left hand, back up and fingers spread a little, lying on a warm wooden
// table under soft daylight, with its nails where the game lays the photo nails.
void CameraSample(Output& out) {
    Canvas c(SAMPLE_W, SAMPLE_H);
    cairo_t* cr = c.Cr();
    Rng rng("Camera/sample-hand");
    // Planks running across, each a little different in tone, with fine wavy grain.
    const double plank = 240;
    for (int p = 0; p * plank < SAMPLE_H; ++p) {
        const Rgb base = Mix(Hex(0xB07A4F), Hex(0x8E5B36), rng.Range(0, 0.6));
        cairo_save(cr);
        cairo_rectangle(cr, 0, p * plank, SAMPLE_W, plank);
        cairo_clip(cr);
        SetColour(cr, base);
        cairo_paint(cr);
        for (int g = 0; g < 70; ++g) {
            const double y0 = p * plank + rng.Range(0, plank), amp = rng.Range(1, 6), wave = rng.Range(160, 520);
            const double phase = rng.Range(0, 2 * PI);
            cairo_new_path(cr);
            for (int x = -10; x <= SAMPLE_W + 10; x += 10)
                cairo_line_to(cr, x, y0 + amp * std::sin(x / wave * 2 * PI + phase));
            SetColour(cr, rng.Chance(0.5) ? Hex(0x6E4326) : Hex(0xC99467), rng.Range(0.08, 0.28));
            cairo_set_line_width(cr, rng.Range(0.8, 3.2));
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        SetColour(cr, Hex(0x4A2C18), 0.55);
        cairo_rectangle(cr, 0, p * plank - 1.5, SAMPLE_W, 3);
        cairo_fill(cr);
    }
    const HandView view = FitHandClosely(SAMPLE_NAILS, HandPose{0.45, {0, -2, 0, 1, 3}, {1, 1, 1, 1, 1}, -4}, true);
    // A soft shadow cast down and to the right, built up from widening faint strokes.
    cairo_save(cr);
    cairo_translate(cr, 26, 30);
    ApplyView(cr, view);
    cairo_new_path(cr);
    HandPath(cr, view.pose);
    ForearmPath(cr);
    for (int w = 60; w >= 0; w -= 6) {
        SetColour(cr, Hex(0x2A160A), 0.045);
        cairo_set_line_width(cr, w / view.scale);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, Hex(0x2A160A), 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    // The hand, then the light falling from the upper left across it.
    const HandColours skin{Hex(0x9C6A52), Hex(0xEBBD9E), Hex(0xC58E72), Hex(0xF1CBC2), Hex(0xD49A7C), {}};
    cairo_save(cr);
    ApplyView(cr, view);
    DrawHand(cr, skin, view.pose, 2, 3, ForearmPath);
    cairo_new_path(cr);
    HandPath(cr, view.pose);
    ForearmPath(cr);
    cairo_restore(cr);
    cairo_pattern_t* light = cairo_pattern_create_linear(view.cx - 300, view.cy - 400, view.cx + 300, view.cy + 400);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 0.97, 0.9, 0.22);
    cairo_pattern_add_color_stop_rgba(light, 0.55, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(light, 1, 0.25, 0.1, 0.05, 0.22);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    // The lens darkens the corners a little.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(SAMPLE_W / 2.0, SAMPLE_H / 2.0, 300, SAMPLE_W / 2.0, SAMPLE_H / 2.0, 820);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0.1, 0.05, 0.02, 0.45);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    out.SavePicture("Camera/sample-hand", "camera", c);
}

void Hand(Output& out) {
    nlohmann::ordered_json layout = LayoutHeader();
    {
        Canvas c(HAND_W, HAND_H);
        const auto nails = HandPicture(c, GREY, {478, 790, 0, false, 1.0, HandPose{}});
        out.SavePicture("Hand/hand", FAMILY, c);
        layout["hand"] = PictureJson("Hand/hand", HAND_W, HAND_H, &nails, nullptr);
    }
    // Poses of the capture: tilted left with the fingers spread wide and the thumb out; and the other
    // hand (mirrored), tilted right, relaxed, the fingers loosely together and gently curled.
    nlohmann::ordered_json poses = nlohmann::ordered_json::array();
    const struct {
        const char* name;
        HandView view;
    } poseList[] = {
        {"Hand/pose1", {500, 800, -12, false, 0.92, HandPose{1.3, {0, -2, 0, 2, 4}, {1, 1, 1, 1, 1}, -6}}},
        {"Hand/pose2",
         {430, 790, 13, true, 0.94, HandPose{-0.5, {0, 3, 1, -1, -2}, {0.95, 0.94, 0.92, 0.93, 0.95}, -10}}},
    };
    for (const auto& p : poseList) {
        Canvas c(HAND_W, HAND_H);
        const auto nails = HandPicture(c, GREY, p.view);
        out.SavePicture(p.name, FAMILY, c);
        poses.push_back(PictureJson(p.name, HAND_W, HAND_H, &nails, nullptr));
    }
    layout["poses"] = poses;

    // The enlarged finger fills the nail level: one soft finger, its nail at full texture size.
    {
        const int w = 600, h = 1500;
        Canvas c(w, h);
        const NailPlacement nail = BigDigit(c, {300, 1560, 0, 1470, 380, 310, 0}, 44, true);
        out.SavePicture("Hand/finger", FAMILY, c);
        layout["finger"] = PictureJson("Hand/finger", w, h, nullptr, &nail);
    }
    // Camera guide: a white hand outline with a soft plum halo, transparent inside.
    {
        const int w = 1080, h = 1500;
        Canvas c(w, h);
        cairo_t* cr = c.Cr();
        const HandView view = FitHandTo(OUTLINE_NAILS, HandPose{0.6}, false);
        ApplyView(cr, view);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_new_path(cr);
        HandPath(cr, view.pose);
        SetColour(cr, PLUM, 0.22);
        cairo_set_line_width(cr, 34);
        cairo_stroke_preserve(cr);
        SetColour(cr, WHITE);
        cairo_set_line_width(cr, 18);
        cairo_stroke_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        out.SavePicture("Hand/outline", FAMILY, c);
        layout["outline"] = {{"picture", "Hand/outline"}, {"width", w}, {"height", h}};
    }
    // Reference hand: full colour, painted nails, a friendly example for the camera screen.
    {
        const int w = 500, h = 700;
        Canvas c(w, h);
        const HandColours skin{PLUM, Hex(0xF7CFB4), Hex(0xE2A988), Hex(0xFFE6EE), Hex(0xE9AF8F),
                               {PINK, LAVENDER, MINT, SKY, LEMON}};
        cairo_save(c.Cr());
        ApplyView(c.Cr(), {258, 420, 0, false, 0.5, HandPose{0.6}});
        DrawHand(c.Cr(), skin, HandPose{0.6}, 2, 9);
        cairo_restore(c.Cr());
        Rng rng("Hand/reference");
        ScatterSparkles(c.Cr(), rng, w, h * 0.4, 6, 10, 22, LEMON);
        out.SavePicture("Hand/reference", FAMILY, c);
        layout["reference"] = {{"picture", "Hand/reference"}, {"width", w}, {"height", h}};
    }
    // Skin tones, light to deep, multiplied over the greyscale art.
    nlohmann::ordered_json tones = nlohmann::ordered_json::array();
    for (const char* hex : {"#FFE3D1", "#F6C9A8", "#E7AE86", "#C98B60", "#9A6342", "#6B4330"}) tones.push_back(hex);
    layout["skinTones"] = tones;
    out.SaveJson("Hand/layout.json", FAMILY, layout);
}

// The top of a right foot, toes up, big toe on the left.
const std::array<Digit, 5> TOES{{
    {-150, -300, -5, 205, 162, 150, 80},
    {-14, -334, 3, 162, 108, 98, 80},
    {88, -312, 10, 142, 98, 88, 80},
    {172, -270, 19, 120, 88, 80, 70},
    {240, -204, 29, 98, 78, 70, 60},
}};

void SolePath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -236, -300);
    cairo_curve_to(cr, -130, -372, 150, -350, 280, -212);
    cairo_curve_to(cr, 300, -120, 290, 100, 240, 330);
    cairo_curve_to(cr, 200, 450, 160, 560, 150, 720);
    cairo_line_to(cr, -160, 720);
    cairo_curve_to(cr, -170, 560, -215, 430, -222, 300);
    cairo_curve_to(cr, -228, 150, -262, -150, -236, -300);
    cairo_close_path(cr);
}

void Foot(Output& out) {
    nlohmann::ordered_json layout = LayoutHeader();
    {
        const int w = 900, h = 1300;
        Canvas c(w, h);
        cairo_t* cr = c.Cr();
        cairo_translate(cr, 440, 640);
        DrawBody(cr, [](cairo_t* cc) {
            SolePath(cc);
            for (const Digit& d : TOES) DigitPath(cc, d);
        }, GREY, OUTLINE, 34);
        std::array<NailPlacement, 5> nails{};
        for (std::size_t i = 0; i < TOES.size(); ++i) {
            const Digit& d = TOES[i];
            const double nailW = d.tipWidth * (i == 0 ? 0.6 : 0.56), margin = d.tipWidth * 0.1;
            nails[i] = NailOn(cr, d, nailW, margin);
            if (i == 0) Creases(cr, d, nailW, margin, false, GREY, OUTLINE * 0.6);
            NailBed(cr, nails[i], GREY, 1, static_cast<int>(i));
        }
        out.SavePicture("Foot/foot", FAMILY, c);
        layout["foot"] = PictureJson("Foot/foot", w, h, &nails, nullptr);
    }
    {
        const int w = 700, h = 1300;
        Canvas c(w, h);
        const NailPlacement nail = BigDigit(c, {350, 1400, 0, 1310, 480, 450, 0}, 56, false);
        out.SavePicture("Foot/toe", FAMILY, c);
        layout["toe"] = PictureJson("Foot/toe", w, h, nullptr, &nail);
    }
    out.SaveJson("Foot/layout.json", FAMILY, layout);
}

}  // namespace

void AddHandJobs(JobList& jobs) {
    jobs.push_back({FAMILY, "hand", Hand});
    jobs.push_back({FAMILY, "foot", Foot});
    jobs.push_back({"camera", "sample-hand", CameraSample});
}

}  // namespace artgen
