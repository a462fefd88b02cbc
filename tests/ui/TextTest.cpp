/*
 * Covers text from line breaking up to the textured quad on screen, and the font cache beneath it.
 * Line breaking is tested alone with a made-up measure, so its results don't depend on a font. The
 * label tests use a real font and therefore check bounds, counts and relations rather than exact
 * glyph sizes. Their label rasterizes its text into a texture when drawn, and the tests gather the
 * quads first, because the drawn size and the raster count are only up to date after that.
 */
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/ui/UiTest.h"

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

using testing::UiTest;

TEST(BreakLines, WrapsAtWordsNewlinesAndInsideLongWords) {
    // Ten units a byte makes widths easy to check by hand: "pink nails" is 10 bytes and exactly
    // fills 100, which still counts as fitting.
    const MeasureText tenPerByte = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
    struct Case { const char* text; int width; std::vector<std::string> lines; };
    // The space at a break is dropped, while spaces inside a line are kept. A width of 0 turns
    // wrapping off, and an empty text still gives one empty line. "glitterbomb!" has 12 letters
    // and 5 fit in 50, hence pieces of 5, 5 and 2.
    for (const Case& c : {Case{"pink nails shine", 100, {"pink nails", "shine"}},
                          Case{"pink nails shine", 0, {"pink nails shine"}},
                          Case{"one\ntwo three", 60, {"one", "two", "three"}},
                          Case{"glitterbomb!", 50, {"glitt", "erbom", "b!"}},
                          Case{"a  b", 100, {"a  b"}},
                          Case{"", 100, {""}},
                          Case{"\xC3\xA9\xC3\xA9\xC3\xA9", 40, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}}}) {  // é is 2 bytes: never split
        std::vector<std::string> got;
        for (const TextLine& line : BreakLines(c.text, c.width, tenPerByte)) {
            got.push_back(line.text);
            // The reported width belongs to the final text, without the space dropped at the
            // break.
            EXPECT_EQ(line.width, tenPerByte(line.text));
        }
        EXPECT_EQ(got, c.lines) << '"' << c.text << "\" at " << c.width;
    }
}

class TextTest : public UiTest {
protected:
    TextTest() {
        // The box spans x 240..840 and y 760..1160. Element also adds an Image to the same object.
        RectTransform* rt = Element("Title", {540, 960}, {600, 400});
        label = rt->gameObject()->AddComponent<Text>();
        label->SetText("Hello");
        label->SetFontSize(72);
    }
    // The quads the canvases add this frame.
    std::vector<ScreenQuad> Quads() {
        OverlayDrawList list;
        Canvas::DrawAll(list);
        std::vector<ScreenQuad> quads;
        // That Image has no sprite and so no texture. Asking for a texture leaves only the text's
        // own quad.
        for (const auto& c : list.commands())
            if (c.kind == OverlayDrawList::Command::Kind::Quad && c.quad.texture) quads.push_back(c.quad);
        return quads;
    }
    Text* label;
};

TEST_F(TextTest, MeasuresAndWrapsWithTheShippedFont) {
    const float hello = label->preferredWidth();
    EXPECT_GT(hello, 100);
    EXPECT_LT(hello, 300);
    const float oneLine = label->preferredHeight();
    EXPECT_GT(oneLine, 60);

    label->SetText("Hello Hello Hello Hello");
    const auto lines = label->Lines();
    ASSERT_EQ(lines.size(), 2u) << "600 units hold two of four words at 72";
    for (const TextLine& line : lines) EXPECT_LE(line.width, 600);
    // Two lines need not be exactly twice one line's height, so a factor of 1.8 is enough to tell
    // them apart.
    EXPECT_GT(label->preferredHeight(), oneLine * 1.8f);

    label->SetWrap(false);
    EXPECT_EQ(label->Lines().size(), 1u);
    EXPECT_GT(label->preferredWidth(), 600);
}

TEST_F(TextTest, DrawsOnceUntilSomethingThatShowsChanges) {
    // Two frames with nothing changed between them may rasterize the text only once.
    Quads();
    Quads();
    EXPECT_EQ(label->rasterCount(), 1);
    label->SetColor(Color::FromHex("#5B3A6E"));
    Quads();
    EXPECT_EQ(label->rasterCount(), 1) << "colour is a vertex tint";
    label->SetText("Bye");
    Quads();
    EXPECT_EQ(label->rasterCount(), 2);
    // Half the screen size halves the canvas scale, so 72 units now take 36 pixels and the old
    // texture no longer fits.
    Screen::SetSize(540, 960);
    const auto quads = Quads();
    EXPECT_EQ(label->rasterCount(), 3) << "drawn at the new pixel size";
    ASSERT_EQ(quads.size(), 1u);
    // Corner 1 is the bottom-right and corner 2 the top-right, so their difference in y is the
    // quad's height.
    EXPECT_EQ(quads[0].texture->height(), static_cast<int>(quads[0].corners[2].y - quads[0].corners[1].y))
        << "one texel per screen pixel";
    const auto pixels = quads[0].texture->GetPixels32();
    // A fully opaque texel shows that glyphs were really drawn; a blank texture of the right size
    // would pass the checks above.
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](Color32 p) { return p.a == 255; }));
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    struct Case { TextAnchor anchor; int column, row; };
    // Columns count from the left and rows from the top, so row 0 touches the upper edge.
    for (auto c : {Case{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2}}) {
        label->SetAlignment(c.anchor);
        const auto quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        const Vector2 lo = quads[0].corners[0], hi = quads[0].corners[2];
        const float left = 240, right = 840, bottom = 760, top = 1160;
        // The block's size depends on the font, so it is taken from the quad. A block 200 wide
        // would start at 240, at 640 or, centred, at (240 + 840 - 200) / 2 = 440.
        const float expectedX = c.column == 0 ? left : c.column == 2 ? right - (hi.x - lo.x) : (left + right - (hi.x - lo.x)) / 2;
        const float expectedY = c.row == 0 ? top - (hi.y - lo.y) : c.row == 2 ? bottom : (bottom + top - (hi.y - lo.y)) / 2;
        EXPECT_NEAR(lo.x, expectedX, 1e-3) << static_cast<int>(c.anchor);
        EXPECT_NEAR(lo.y, expectedY, 1e-3) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, BestFitShrinksALongTextIntoItsBoxAndLeavesAShortOneAlone) {
    label->SetBestFit(true);
    Quads();
    EXPECT_EQ(label->drawnPixelSize(), 72) << "a text that fits keeps its size";
    label->SetText("Nutzungsbedingungen und Datenschutzerklärung zustimmen, Nutzungsbedingungen und Datenschutzerklärung");
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    const int fitted = label->drawnPixelSize();
    EXPECT_LT(fitted, 72);
    EXPECT_GE(fitted, 16);
    // The half unit of slack leaves room for rounding to whole pixels.
    EXPECT_LE(quads[0].corners[2].x - quads[0].corners[0].x, 600.5f) << "never wider than its box";
    EXPECT_LE(quads[0].corners[2].y - quads[0].corners[0].y, 400.5f) << "never taller than its box";
    label->SetText("Portugu\xC3\xAAs");  // one word: shrunk rather than cut
    label->GetComponent<RectTransform>()->SetSizeDelta({150, 400});
    Quads();
    // Lines() breaks at the set font size, not at the fitted one, so it still reports the word as
    // cut while the drawn text has one line.
    EXPECT_GT(label->Lines().size(), 1u) << "at its own size the word would be cut";
    ASSERT_EQ(Quads().size(), 1u);
    // Two lines would need about twice the drawn size or more, so a height under 1.6 times that
    // size means one.
    EXPECT_LE(Quads()[0].corners[2].y - Quads()[0].corners[0].y, label->drawnPixelSize() * 1.6f) << "one line";
    label->SetBestFit(false);
    Quads();
    EXPECT_EQ(label->drawnPixelSize(), 72);
}

TEST_F(TextTest, MissingFontIsLoggedAndDrawsNothing) {
    // A font that can't be loaded measures as zero wide and yields no quad, so callers get an
    // empty label and a logged error instead of a crash.
    label->SetFont(std::make_shared<Font>(data / "no-such-font.otf"));
    EXPECT_TRUE(Quads().empty());
    EXPECT_EQ(label->preferredWidth(), 0);
    EXPECT_TRUE(log.ContainsError("no-such-font.otf"));
}

}  // namespace
}  // namespace engine

namespace {

// Open descriptors of this process on `path`.
int DescriptorsOn(const std::string& path) {
    int n = 0;
    std::error_code ec;
    // The links under /proc/self/fd hold resolved paths, so the wanted path has to be resolved too
    // before comparing.
    const auto wanted = std::filesystem::canonical(path, ec);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        // A descriptor can be closed between listing and reading it; such an entry is skipped.
        // Sockets and pipes have link texts that match no file path.
        const auto target = std::filesystem::read_symlink(entry.path(), linkError);
        n += !linkError && target == wanted;
    }
    return n;
}

}  // namespace

// Every size a window resize asks for: one read of the file, no descriptor kept, a bounded set of faces.
TEST(Font, SizesShareOneReadOfTheFileAndStayABoundedCache) {
    // A separate Font on the same path starts with an empty cache, whatever sizes other tests have
    // opened in the default one.
    engine::Font font(engine::Font::Default()->path());
    std::vector<std::shared_ptr<const engine::font::Face>> held;
    // Three times as many sizes as the cache may hold, so older faces have to make way for new
    // ones.
    for (int size = 10; size < 10 + 3 * static_cast<int>(engine::MAX_FONT_SIZES_OPEN); ++size) {
        auto face = font.FaceAt(size);
        ASSERT_TRUE(face) << size;
        // Only the first face is kept, as the one with the most later sizes to push it out of the
        // cache.
        if (size == 10) held.push_back(face);
        EXPECT_LE(font.OpenSizes(), engine::MAX_FONT_SIZES_OPEN) << size;
    }
    EXPECT_EQ(DescriptorsOn(font.path()), 0);
    EXPECT_GT(engine::font::LineHeight(*held[0]), 0) << "a face still in use outlives its place in the cache";
    EXPECT_EQ(font.FaceAt(40), font.FaceAt(40)) << "a size asked for again is the same face";
}
