// Pixel code and PNG files work with no graphics context at all.
#include "engine/core/ShippedParts.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/Png.h"
#include "engine/render/Resources.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

#include <spng.h>

#include <cstring>
#include <fstream>

namespace engine::testing {
namespace {

using CpuTexture = EngineTest;

// Checks the pixel store of Texture2D and the picture code around it on the CPU alone. Most tests
// paint a texture by formula, send it through EncodePng or SavePngFile, bring it back through
// TextureFromPicture, DecodePng, Resources or the load-later path, and compare pixels with the
// source. libspng serves as an independent reader of the same bytes. Row order is the rule to keep
// in mind: textures and PixelImage hold the bottom row first, PNG data the top row first. The
// Resources tests set the assets path through static calls and finish with UnloadAll.
TEST_F(CpuTexture, PixelsAreRowsFromTheBottomAndWrapOrClampOutside) {
    ASSERT_EQ(GraphicsDevice::current(), nullptr);
    Texture2D t(3, 2);
    t.SetPixel32(0, 0, {1, 0, 0, 255});
    t.SetPixel32(2, 1, {2, 0, 0, 255});
    // Without a bounds check, x 3 in row 0 of a 3-wide texture would land at index 3, which is
    // pixel (0, 1).
    t.SetPixel32(3, 0, {9, 9, 9, 9});  // outside: ignored
    EXPECT_EQ(t.GetPixels32()[0].r, 1);
    // Index is y * width + x, so pixel (2, 1) sits at 1 * 3 + 2 = 5.
    EXPECT_EQ(t.GetPixels32()[5].r, 2);
    struct Case { WrapMode wrap; int x, y; uint8_t r; };
    // Clamp moves (7, 4) to the nearest corner (2, 1). Repeat takes (3, 0) to (0, 0) and (-1, -1)
    // to (2, 1); a bare C++ % would leave the negative coordinates at -1.
    for (auto [wrap, x, y, r] : {Case{WrapMode::Clamp, -5, 0, 1}, {WrapMode::Clamp, 7, 4, 2}, {WrapMode::Repeat, 3, 0, 1}, {WrapMode::Repeat, -1, -1, 2}}) {
        t.wrapMode = wrap;
        EXPECT_EQ(t.GetPixel32(x, y).r, r) << x << "," << y;
    }
    t.Apply();  // no GPU: only marks the change
    EXPECT_EQ(t.GetPixel(0, 0).r, 1 / 255.0f);
}

TEST_F(CpuTexture, SetPixelsNeedsTheExactCountAndRoundsHalvesToEven) {
    Texture2D t(2, 1);
    // 0.5 * 255 lies halfway between 127 and 128 and goes to the even one; plain truncation would
    // give 127.
    std::vector<Color> colours{{0.5f, 0, 0, 1}, {1, 1, 1, 1}};  // 127.5 → 128
    t.SetPixels(colours);
    EXPECT_EQ(t.GetPixel32(0, 0).r, 128);
    // Three colours for a texture of two pixels: the call reports the count and is refused as a
    // whole.
    t.SetPixels(std::vector<Color>(3));
    EXPECT_TRUE(log.ContainsError("SetPixels got 3 pixels"));
    // Still the white of the first call, so the refused call did not write the part that would
    // have fitted.
    EXPECT_EQ(t.GetPixel32(1, 0), (Color32{255, 255, 255, 255}));
}

TEST_F(CpuTexture, BilinearSampleInterpolatesBetweenTexelCentres) {
    Texture2D t(2, 1);
    t.SetPixel32(1, 0, {255, 255, 255, 255});
    // The centres of two texels lie at u 0.25 and 0.75. At 0.5 the position is 0.5 * 2 - 0.5 =
    // 0.5, an equal mix of 0 and 1.
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-4f);
    // 0.25 * 2 - 0.5 is 0, exactly the left centre, so nothing of the white neighbour may leak in.
    EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-4f);
    t.filterMode = FilterMode::Point;
    // Point takes the texel that u falls in: 0.55 * 2 = 1.1 gives texel 1 unmixed, where bilinear
    // would give about 0.6.
    EXPECT_EQ(t.GetPixelBilinear(0.55f, 0.5f).r, 1.0f);
}

TEST_F(CpuTexture, PngRoundTripKeepsEveryPixelAndPutsTheTopRowFirst) {
    Texture2D t(37, 23);  // odd sizes catch stride mistakes
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) t.SetPixel32(x, y, {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x ^ y), uint8_t(255 - x)});
    // Alpha is 255 - x, below 255 from column 1 on, so both sets of options have to keep the alpha
    // channel.
    for (PngOptions options : {PngOptions{}, PngOptions{9, true}}) {
        std::string error;
        auto png = EncodePng(t, options, &error);
        ASSERT_FALSE(png.empty()) << error;
        TexturePtr back = TextureFromPicture(png, &error);
        ASSERT_TRUE(back) << error;
        // The sizes must be settled first: std::equal below takes only the start of the second
        // range and would read past a smaller picture.
        ASSERT_EQ(back->width(), 37);
        ASSERT_EQ(back->height(), 23);
        EXPECT_TRUE(std::equal(t.GetPixels32().begin(), t.GetPixels32().end(), back->GetPixels32().begin()));

        // Other PNG readers see the texture's top row first.
        spng_ctx* ctx = spng_ctx_new(0);
        // The context keeps a pointer to these bytes, so png has to stay alive and unchanged until
        // the decode is done.
        spng_set_png_buffer(ctx, png.data(), png.size());
        std::vector<Color32> raw(37 * 23);
        ASSERT_EQ(spng_decode_image(ctx, raw.data(), raw.size() * 4, SPNG_FMT_RGBA8, 0), 0);
        spng_ctx_free(ctx);
        // The first pixel libspng returns is the top left one, which is y 22 in a texture 23 rows
        // high.
        EXPECT_EQ(raw[0], t.GetPixel32(0, 22));
    }
}

// PNG colour type, from the header: 2 truecolour, 6 truecolour with alpha.
int ColourType(const std::vector<std::byte>& png) { return png.size() > 25 ? static_cast<int>(png[25]) : -1; }

TEST_F(CpuTexture, OpaquePicturesAreWrittenWithoutAlphaAndReadBackTheSame) {
    struct Case { const char* what; int transparentRow; bool dropOpaqueAlpha; int colourType; };
    // Rows are written from the top, so row 0 (the bottom one) is the last one the encoder sees.
    for (auto [what, transparentRow, drop, type] : {Case{"opaque", -1, true, 2}, {"last row written", 0, true, 6},
                                                    {"first row written", 22, true, 6}, {"opaque, alpha kept", -1, false, 6}}) {
        Texture2D t(37, 23);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x) t.SetPixel32(x, y, {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x ^ y), 255});
        // One pixel at 254, one step from opaque and in the last column, is enough to need alpha.
        // Testing both row 0 and row 22 shows that neither end of the picture is skipped.
        if (transparentRow >= 0) t.SetPixel32(36, transparentRow, {1, 2, 3, 254});
        std::string error;
        PngOptions options;
        options.dropOpaqueAlpha = drop;
        auto png = EncodePng(t, options, &error);
        ASSERT_FALSE(png.empty()) << what << ": " << error;
        // Byte 25 follows from the PNG layout: 8 bytes of signature, 8 of chunk length and type, 4
        // of width, 4 of height and 1 of bit depth come before the colour type.
        EXPECT_EQ(ColourType(png), type) << what;
        TexturePtr back = TextureFromPicture(png, &error);
        ASSERT_TRUE(back) << what << ": " << error;
        // Where alpha was left out of the file, the reader has to fill in 255 for the pixels to
        // match.
        EXPECT_TRUE(std::equal(t.GetPixels32().begin(), t.GetPixels32().end(), back->GetPixels32().begin())) << what;
    }
}

TEST_F(CpuTexture, BadPngDataGivesNullWithAReason) {
    struct Case { const char* what; std::vector<std::byte> data; };
    Texture2D t(4, 4);
    auto good = EncodePng(t);
    auto truncated = std::vector<std::byte>(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    auto corrupt = good;
    // The signature (8 bytes) and the header chunk (25) end at offset 33, so byte 40 is the last
    // letter of the next chunk's type.
    corrupt[40] ^= std::byte{0x5A};
    // The 64 equal bytes are longer than a PNG header, so they have to be refused for their
    // content and not for being short.
    for (const Case& c : {Case{"empty", {}}, {"truncated", truncated}, {"corrupt", corrupt}, {"not png", std::vector<std::byte>(64, std::byte{7})}}) {
        std::string error;
        EXPECT_EQ(TextureFromPicture(c.data, &error), nullptr) << c.what;
        EXPECT_NE(error.find("PNG"), std::string::npos) << c.what << ": " << error;
    }
}

// The engine's own inflate-and-unfilter path gives what libspng gives for the same bytes; with the
// checksums left to a container, a wrong chunk CRC is let through but broken data still is not.
TEST_F(CpuTexture, CommonPngFormsDecodeAsLibspngDoes) {
    Texture2D t(61, 29);
    // Columns 0 to 49 are opaque and the rest are not, so each row mixes both. Sums such as 60 * 5
    // + 28 = 328 wrap to 72 in the byte cast, which is well defined.
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 61; ++x) t.SetPixel32(x, y, {uint8_t(x * 5 + y), uint8_t(y * 9), uint8_t((x * y) ^ 0x55), uint8_t(x < 50 ? 255 : 200 + y)});
    Texture2D opaque(61, 29);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 61; ++x) opaque.SetPixel32(x, y, {uint8_t(x * 3), uint8_t(y * 7 + x), uint8_t(x ^ y), 255});
    // Sources with and without real alpha, each under two sets of options, give the decoder
    // different PNG forms to read.
    for (const Texture2D* source : {&t, &opaque})
        for (PngOptions options : {PngOptions{1, false}, PngOptions{9, true}}) {
            const auto png = EncodePng(*source, options);
            spng_ctx* ctx = spng_ctx_new(0);
            spng_set_png_buffer(ctx, png.data(), png.size());
            std::vector<std::uint8_t> reference(61 * 29 * 4);
            ASSERT_EQ(spng_decode_image(ctx, reference.data(), reference.size(), SPNG_FMT_RGBA8, 0), 0);
            spng_ctx_free(ctx);
            for (PngChecks checks : {PngChecks::All, PngChecks::CoveredByContainer}) {
                std::string error;
                auto image = DecodePng(png, &error, checks);
                ASSERT_TRUE(image) << error;
                // A row is 61 * 4 = 244 bytes. Our row 0 is compared with libspng's row 28, at
                // offset 28 * 244 = 6832.
                for (int y = 0; y < 29; ++y)  // ours bottom row first, libspng's top row first
                    ASSERT_EQ(std::memcmp(image->Pixel(0, y), reference.data() + (28 - y) * 61 * 4, 61 * 4), 0) << "row " << y;
            }
        }

    auto png = EncodePng(t);
    auto wrongCrc = png;
    // 8 bytes of signature, 8 of length and type and 13 of header data put the first CRC byte at
    // offset 29. The header fields themselves stay intact.
    wrongCrc[8 + 8 + 13] ^= std::byte{1};  // the header chunk's CRC
    std::string error;
    EXPECT_FALSE(DecodePng(wrongCrc, &error, PngChecks::All));
    EXPECT_NE(error.find("PNG"), std::string::npos) << error;
    EXPECT_TRUE(DecodePng(wrongCrc, &error, PngChecks::CoveredByContainer));
    auto brokenData = png;
    for (size_t i = 45; i < 60; ++i) brokenData[i] = std::byte{0xFF};  // inside the compressed rows
    // The text of the earlier failure also contains "PNG" and could satisfy the last check without
    // a new message.
    error.clear();
    EXPECT_FALSE(DecodePng(brokenData, &error, PngChecks::CoveredByContainer));
    EXPECT_NE(error.find("PNG"), std::string::npos) << error;
}

TEST_F(CpuTexture, ResourcesLoadByPathWithoutExtensionAndMissingOnesLogOnce) {
    Folders::SetAssetsPath(data / "assets");
    Texture2D t(3, 5);
    t.Fill({10, 20, 30, 255});
    // The folder BG/2 is not there beforehand, so saving has to create the folders on the way.
    ASSERT_TRUE(SavePngFile(data / "assets/BG/2/5.png", t));
    SpritePtr sprite = Resources::LoadSprite("BG/2/5");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "BG/2/5");
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 3, 5}));
    EXPECT_EQ(sprite->texture->GetPixel32(2, 4), (Color32{10, 20, 30, 255}));
    // Compares pointers: the second request returns the same sprite object instead of loading the
    // file again.
    EXPECT_EQ(Resources::LoadSprite("BG/2/5"), sprite);  // shared

    EXPECT_EQ(Resources::LoadSprite("BG/2/missing"), nullptr);
    EXPECT_EQ(Resources::LoadTexture("BG/2/missing"), nullptr);
    // A path that climbs out of the assets folder gives null, like a missing picture.
    EXPECT_EQ(Resources::LoadSprite("../escape"), nullptr);
    int lines = 0;
    // The sprite and the texture request failed on the same path, yet together they may leave one
    // line.
    for (const auto& l : log.Lines()) lines += l.text.find("BG/2/missing") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Resources is reached through static calls, so what it still holds would otherwise be there
    // for the next test.
    Resources::UnloadAll();
}

TEST_F(CpuTexture, APictureMissingWhileFilesAreStillComingIsLookedForAgainWhenAsked) {
    Folders::SetAssetsPath(data / "assets");
    bool arrived = false;
    // Both answers read the local flag by reference, so setting it later changes them without
    // another SetAnswers call.
    shipped_parts::SetAnswers([&arrived](std::string_view) { return arrived; }, [&arrived] { return arrived; });
    // This miss happens while the answers say that files are still coming, so it must not be
    // remembered as final.
    EXPECT_EQ(Resources::LoadSprite("BG/3/late"), nullptr);
    Texture2D t(2, 2);
    t.Fill({1, 2, 3, 255});
    ASSERT_TRUE(SavePngFile(data / "assets/BG/3/late.png", t));
    // Set only after the file is written, so that the answers never promise a file that is not
    // there.
    arrived = true;
    SpritePtr sprite = Resources::LoadSprite("BG/3/late");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->GetPixel32(1, 1), (Color32{1, 2, 3, 255}));
    Resources::UnloadAll();
}

// A file loaded for later holds only its bytes; asked for, it gives what decoding (and reducing) it
// now would have, at the size its header promised.
TEST_F(CpuTexture, PicturesLoadedForLaterDecodeAndReduceWhenFirstAsked) {
    Texture2D t(61, 29);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 61; ++x) t.SetPixel32(x, y, {uint8_t(x * 4), uint8_t(y * 8), uint8_t(x ^ y), uint8_t(x < 30 ? 255 : 100)});
    ASSERT_TRUE(SavePngFile(data / "later.png", t));
    // Views the texture's own pixels as bytes, four to a pixel, without a copy; t must not change
    // while the span is in use.
    const auto rgba = std::span(reinterpret_cast<const std::uint8_t*>(t.GetPixels32().data()), t.GetPixels32().size() * 4);
    // Step 100 is larger than both sides of the picture, which tries the reduction at its extreme.
    for (int step : {1, 3, 100}) {
        TexturePtr later = LoadPictureFileWhenNeeded(data / "later.png", nullptr, step);
        ASSERT_TRUE(later) << step;
        // Has to be checked before GetPixels32 below, since that request is what brings the pixels
        // in.
        EXPECT_FALSE(later->pixelsHeld()) << step;
        const PixelImage expected = ReduceImage(rgba, 61, 29, step);
        // The reduced size is compared before any pixels are asked for; it also keeps the memcmp
        // within both buffers.
        ASSERT_EQ(later->width(), expected.width) << step;
        ASSERT_EQ(later->height(), expected.height) << step;
        EXPECT_EQ(std::memcmp(later->GetPixels32().data(), expected.pixels.data(), expected.pixels.size()), 0) << step;
    }
    ASSERT_TRUE(WriteFileAtomic(data / "text.png", std::string_view("not a picture at all, but long enough to have a header")));
    std::string error;
    // Decoding may wait, but the kind of file is checked at once, so a wrong file fails here and
    // not at first use.
    EXPECT_EQ(LoadPictureFileWhenNeeded(data / "text.png", &error), nullptr);
    EXPECT_NE(error.find("neither a PNG nor a WebP"), std::string::npos) << error;
}

TEST_F(CpuTexture, PicturesFromTheNetworkBecomeTexturesAndSpritesTheRightWayUp) {
    // Red is (0, 0), green (1, 0), blue (0, 1) and the half transparent grey (1, 1). All four
    // differ, so a flip in either direction shows.
    PixelImage image{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128}};  // bottom row first
    auto png = EncodePng(image);
    auto decoded = DecodePng(png);
    ASSERT_TRUE(decoded);
    TexturePtr texture = TextureFromImage(*decoded, "remote");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel32(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(texture->GetPixel32(1, 1), (Color32{9, 9, 9, 128}));
    auto sprite = SpriteFromImage(*decoded);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width(), 2);
    auto straight = SpriteFromPng(png, "bundled");
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->name, "bundled");
    EXPECT_EQ(straight->texture->GetPixel32(1, 1), (Color32{9, 9, 9, 128}));
    EXPECT_EQ(straight->size(), sprite->size());
    std::string error;
    // 20 bytes end right after the width, in the middle of the header chunk.
    EXPECT_EQ(SpriteFromPng(std::span(png).first(20), "cut", &error), nullptr);
    EXPECT_FALSE(error.empty());

    Texture2D feed(2, 2);
    EXPECT_TRUE(CopyImageInto(*decoded, feed));
    EXPECT_EQ(feed.GetPixel32(0, 1), (Color32{0, 0, 255, 255}));
    // 3 * 1 * 4 = 12 bytes, so the image is sound in itself and is refused only because its size
    // is not that of the 2 by 2 texture.
    EXPECT_FALSE(CopyImageInto(PixelImage{3, 1, std::vector<uint8_t>(12)}, feed));
    EXPECT_TRUE(log.ContainsError("does not fit"));
    // An image without pixels gives null and not a texture of size zero.
    EXPECT_EQ(TextureFromImage(PixelImage{}), nullptr);
}

}  // namespace
}  // namespace engine::testing
