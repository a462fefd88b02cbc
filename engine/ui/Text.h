#pragma once
// A block of text in the element's rectangle: font, size (canvas units), colour, alignment and
// word wrapping. The block is drawn once into a texture at the screen's pixel size and kept until
// the text, its size, its width or the canvas scale changes, so unchanged text costs one quad.
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text();
    // A copy shares nothing drawn; it draws its own texture when first shown.
    Text(const Text& other);
    ENGINE_CLONEABLE(Text)

    const std::string& text = text_;
    const std::shared_ptr<Font>& font = font_;  // the shipped font unless set
    const float& fontSize = fontSize_;          // canvas units
    const TextAnchor& alignment = alignment_;
    // Wrap at the rectangle's width; off, lines run past it.
    const bool& wrap = wrap_;
    const float& lineSpacing = lineSpacing_;
    // Shrinks the text, down to minFontSize, until it fits the rectangle's width and height; a text
    // that fits is drawn at fontSize.
    const bool& bestFit = bestFit_;
    const float& minFontSize = minFontSize_;  // canvas units

    void SetText(std::string s) { Write(text_, std::move(s)); }
    void SetFont(std::shared_ptr<Font> f) { Write(font_, std::move(f)); }
    void SetFontSize(float size) { Write(fontSize_, size); }
    void SetAlignment(TextAnchor a) { Write(alignment_, a); }
    void SetWrap(bool on) { Write(wrap_, on); }
    void SetLineSpacing(float spacing) { Write(lineSpacing_, spacing); }
    void SetBestFit(bool on) { Write(bestFit_, on); }
    void SetMinFontSize(float size) { Write(minFontSize_, size); }

    // The lines as laid out for the current rectangle, at fontSize pixels.
    std::vector<TextLine> Lines() const;
    // Size the text needs at fontSize: width of the longest line, height of all lines (canvas units).
    float preferredWidth() const;
    float preferredHeight() const;

    void Draw(OverlayDrawList& list) override;
    void Describe(Json& out) const override;

    // How many times the texture was drawn anew (tests and benchmarks).
    int rasterCount() const { return rasterCount_; }
    // The size the text was last drawn at, in screen pixels (tests).
    int drawnPixelSize() const { return drawnKey.pixelSize; }

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int pixelSize = 0;
        int wrapWidth = 0;
        int alignColumn = 0;
        float lineSpacing = 1;
        bool operator==(const Key&) const = default;
    };
    std::shared_ptr<const font::Face> FaceAt(int pixelSize) const;
    std::vector<TextLine> LinesAt(int pixelSize, int wrapWidth) const;
    int LineStep(const font::Face& face) const;
    bool Rasterize(const Key& key);
    // The largest pixel size from minPixel to maxPixel at which the lines fit `box` (pixels).
    int FitPixelSize(int minPixel, int maxPixel, int wrapWidth, Vector2 box) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 72;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    float minFontSize_ = 16;

    Key drawnKey;
    struct FitRequest {
        Key key;
        int boxWidth = 0, boxHeight = 0, minPixel = 0;
        bool operator==(const FitRequest&) const = default;
    };
    FitRequest fitRequest;
    int fittedPixelSize = 0;
    TexturePtr texture;
    int rasterCount_ = 0;
};

}  // namespace engine
