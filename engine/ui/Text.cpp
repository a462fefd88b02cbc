/*
 * Lays text out at screen pixel size, renders it white with its coverage in alpha, and draws that
 * as one tinted rectangle. Draw gathers what the pixels depend on into a Key and calls Rasterize
 * only when it differs from drawnKey. Best fit remembers a request of its own, because its search
 * lays the text out several times. Tint and vertical alignment stay out of the Key, since they
 * apply only when the rectangle is drawn.
 */
#include "engine/ui/Text.h"

#include "engine/io/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Both helpers rely on TextAnchor listing three columns for each row: LowerCenter is 7, so column
// 1 and row 2.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

Text::Text() { raycastTarget = false; }

// The public members are references to this object's own fields. A defaulted copy would bind them
// to the fields of `other`; leaving them out here lets their initialisers in the header run. A new
// stored setting must be added to this list, or copies lose it.
Text::Text(const Text& other)
    : Graphic(other), text_(other.text_), font_(other.font_), fontSize_(other.fontSize_), alignment_(other.alignment_),
      wrap_(other.wrap_), lineSpacing_(other.lineSpacing_), bestFit_(other.bestFit_), minFontSize_(other.minFontSize_) {}

std::shared_ptr<const font::Face> Text::FaceAt(int pixelSize) const {
    const std::shared_ptr<Font> f = font ? font : Font::Default();
    return f->FaceAt(pixelSize);
}

int Text::LineStep(const font::Face& face) const {
    return std::max(1, static_cast<int>(std::nearbyint(font::LineHeight(face) * static_cast<double>(lineSpacing))));
}

std::vector<TextLine> Text::LinesAt(int pixelSize, int wrapWidth) const {
    const std::shared_ptr<const font::Face> face = FaceAt(pixelSize);
    if (!face) return {};
    return BreakLines(text, wrapWidth, [&face](std::string_view s) { return font::MeasureWidth(*face, s); });
}

std::vector<TextLine> Text::Lines() const {
    const RectTransform* rt = rectTransform();
    const int width = wrap && rt ? static_cast<int>(std::floor(rt->rect().width)) : 0;
    return LinesAt(std::max(1, static_cast<int>(std::nearbyint(fontSize))), width);
}

float Text::preferredWidth() const {
    int widest = 0;
    for (const TextLine& line : Lines()) widest = std::max(widest, line.width);
    return static_cast<float>(widest);
}

float Text::preferredHeight() const {
    const std::vector<TextLine> lines = Lines();
    const std::shared_ptr<const font::Face> face = FaceAt(std::max(1, static_cast<int>(std::nearbyint(fontSize))));
    if (!face || text.empty()) return 0;
    // The last line counts its full height and those before it one step each: three lines of
    // height 40 and step 50 need 140.
    return static_cast<float>(LineStep(*face) * static_cast<int>(lines.size() - 1) + font::LineHeight(*face));
}

bool Text::Rasterize(const Key& key) {
    ++rasterCount_;
    // Dropped first, so a failure below leaves nothing to draw instead of the old text.
    texture.reset();
    const std::shared_ptr<const font::Face> face = FaceAt(key.pixelSize);
    if (!face) return false;
    const std::vector<TextLine> lines = LinesAt(key.pixelSize, key.wrapWidth);
    std::vector<font::Coverage> coverage(lines.size());
    // Starting at 1 gives a text of blank lines a texture with a real size.
    int width = 1, lineHeight = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        if (!font::RenderLine(*face, lines[i].text, coverage[i], error)) {
            LogError("text on '{}': {}", GetName(), error);
            return false;
        }
        width = std::max(width, coverage[i].width);
        lineHeight = std::max(lineHeight, coverage[i].height);
    }
    const int step = LineStep(*face);
    const int height = step * static_cast<int>(lines.size() - 1) + lineHeight;
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{255, 255, 255, 0});
    for (size_t i = 0; i < lines.size(); ++i) {
        const font::Coverage& c = coverage[i];
        const int left = (width - c.width) * key.alignColumn / 2;
        const int top = step * static_cast<int>(i);
        for (int y = 0; y < c.height; ++y) {
            const int row = height - 1 - (top + y);  // texture rows run from the bottom
            if (row < 0) break;
            for (int x = 0; x < c.width; ++x) {
                uint8_t& a = pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(left + x)].a;
                // Tight line spacing can make neighbouring lines overlap; the larger alpha keeps
                // both, where a plain write would let the later line erase the earlier.
                a = std::max(a, c.alpha[static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)]);
            }
        }
    }
    texture = Texture2D::Create(width, height, pixels);
    texture->name = "text:" + GetName();
    texture->LetPixelsGoAfterUpload();  // a text run is only ever drawn
    return true;
}

int Text::FitPixelSize(int minPixel, int maxPixel, int wrapWidth, Vector2 box) const {
    auto fits = [&](int pixelSize) {
        const std::shared_ptr<const font::Face> face = FaceAt(pixelSize);
        if (!face) return true;
        const std::vector<TextLine> lines = LinesAt(pixelSize, wrapWidth);
        int widest = 0;
        for (const TextLine& line : lines) widest = std::max(widest, line.width);
        // A word cut in two to wrap does not fit: each whole word must fit the width.
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find_first_of(" \n", start), text.size());
            if (end > start) widest = std::max(widest, font::MeasureWidth(*face, std::string_view(text).substr(start, end - start)));
            start = end + 1;
        }
        const int height = lines.empty() ? 0 : LineStep(*face) * static_cast<int>(lines.size() - 1) + font::LineHeight(*face);
        return static_cast<float>(widest) <= box.x && static_cast<float>(height) <= box.y;
    };
    // A minimum above the maximum doesn't enlarge the text: maxPixel still wins.
    if (maxPixel <= minPixel || fits(maxPixel)) return maxPixel;
    // Fitting grows harder with size (wrapping can only add lines), so the sizes that fit are one run.
    int low = minPixel, high = maxPixel - 1;
    while (low < high) {
        // Rounds up so the range always shrinks: with low 16 and high 17 the middle is 17.
        // Rounding down would give 16, and a fit there would loop forever.
        const int middle = (low + high + 1) / 2;
        if (fits(middle)) low = middle;
        else high = middle - 1;
    }
    // When no tried size fits, this is minPixel, and the text may run past the box.
    return low;
}

void Text::Draw(OverlayDrawList& list) {
    RectTransform* rt = rectTransform();
    const Color tint = drawnColor();
    if (!rt || text.empty() || tint.a <= 0) return;
    const Canvas* canvas = Canvas::RootOf(rt);
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const Rect r = rt->passRect();
    // Sizes here are screen pixels: fontSize 72 at scale 0.5 asks for 36, so a new canvas scale
    // changes the Key.
    Key key{text, (font ? font : Font::Default()).get(), std::max(1, static_cast<int>(std::nearbyint(fontSize * scale))),
            wrap ? static_cast<int>(std::floor(r.width * scale)) : 0, Column(alignment), lineSpacing};
    if (bestFit) {
        const FitRequest request{key, static_cast<int>(std::floor(r.width * scale)), static_cast<int>(std::floor(r.height * scale)),
                                 std::max(1, static_cast<int>(std::nearbyint(minFontSize * scale)))};
        if (!(request == fitRequest)) {
            fitRequest = request;
            fittedPixelSize = FitPixelSize(request.minPixel, key.pixelSize, key.wrapWidth,
                                           {static_cast<float>(request.boxWidth), static_cast<float>(request.boxHeight)});
        }
        // The request keeps the unshrunk size and the Key takes the fitted one, so a new box
        // height that ends at the same size needs no new texture.
        key.pixelSize = fittedPixelSize;
    }
    if (!(key == drawnKey)) {
        // Stored before the attempt, so a text that fails to render isn't tried again on each Draw
        // until its Key changes.
        drawnKey = key;
        Rasterize(key);
    }
    if (!texture) return;
    const float w = static_cast<float>(texture->width()) / scale, h = static_cast<float>(texture->height()) / scale;
    const float x = r.x + (r.width - w) * static_cast<float>(Column(alignment)) / 2;
    // Here y grows upward, so the rows count backwards: 60 spare units put the block 60, 30 or 0
    // above the bottom for upper, middle and lower.
    const float y = r.y + (r.height - h) * static_cast<float>(2 - Row(alignment)) / 2;
    DrawLocalRect(list, {x, y, w, h}, texture.get(), {0, 0, 1, 1}, tint);
}

void Text::Describe(Json& out) const {
    Graphic::Describe(out);
    out["text"] = text;
}

}  // namespace engine
