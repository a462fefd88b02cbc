// The formats the generator writes, read the way the game reads them: each picture family's
// encoding decodes to its picture, sounds load with their length, and damaged files give a clear
// error instead of a crash or a wrong picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/io/Files.h"
#include "engine/io/Image.h"
#include "tests/support/EngineTest.h"
#include "tools/artgen/Output.h"

namespace {

using engine::ImageFormat;

// Only a view: the string must outlive every use of the span, so pass a named string or finish
// with the span in the same expression.
std::span<const std::byte> Bytes(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

// A card with what each family has somewhere: hard edges, a soft gradient, partial alpha and a
// fully transparent corner; no two rows alike, so a picture upside down shows.
void DrawCard(const artgen::Canvas& canvas) {
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, canvas.Width(), canvas.Height());
    cairo_pattern_add_color_stop_rgb(gradient, 0, 1.0, 0.75, 0.85);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.55, 0.45, 0.9);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    // The context took its own reference when the gradient was set as its source, so this gives up
    // only the one held here.
    cairo_pattern_destroy(gradient);
    cairo_set_source_rgb(cr, 0.2, 0.1, 0.3);
    cairo_rectangle(cr, 8, 6, 20, 10);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    // On the 64 by 48 card the disc covers x 32 to 56 and y 18 to 42, so it lies wholly inside and
    // gives pixels of partial alpha over the gradient's edge-free area.
    cairo_arc(cr, 44, 30, 12, 0, 2 * M_PI);
    cairo_fill(cr);
    // Clearing sets pixels to transparent whatever the source colour is. The operator stays set on
    // the context, so this step comes last; anything drawn after it would erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 0, canvas.Height() - 10, 14, 10);
    cairo_fill(cr);
}

struct Difference {
    int alphaMismatches = 0;
    double meanColour = 0;  // over the pixels that are not fully transparent
};

// Both images must have the same number of bytes, which the caller asserts first, since the loop
// is bounded by `a` alone. `a` is the reference: its alpha decides which pixels count towards the
// colour.
Difference Compare(const engine::PixelImage& a, const engine::PixelImage& b) {
    Difference d;
    long counted = 0;
    double total = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        d.alphaMismatches += a.pixels[i + 3] != b.pixels[i + 3];
        // Colour under zero alpha cannot be seen, and a lossy encoder may change it, so it is left
        // out of the mean. Its alpha has already been compared.
        if (a.pixels[i + 3] == 0) continue;
        for (int c = 0; c < 3; ++c) total += std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
        // The mean is per colour channel, not per pixel. One pixel that is off by 6 in red alone
        // gives 6 / 3 = 2.
        counted += 3;
    }
    d.meanColour = counted ? total / static_cast<double>(counted) : 0;
    return d;
}

TEST(PictureFormats, EachFamilysEncodingDecodesToItsPicture) {
    const artgen::Canvas card(64, 48);
    DrawCard(card);
    // Empty options give a PNG, which keeps the pixels exactly and so serves as the reference for
    // every family below.
    const std::string png = artgen::EncodePicture(card, {});
    std::string error;
    const auto reference = engine::DecodePng(Bytes(png), &error);
    ASSERT_TRUE(reference) << error;
    // Pixel(0, 0) is the bottom left, where DrawCard cleared its corner. A decoder that left the
    // rows in file order would find the opaque gradient there.
    ASSERT_EQ(reference->Pixel(0, 0)[3], 0) << "the transparent corner is at the bottom left";

    const struct {
        const char* family;
        ImageFormat format;
        // 0 means lossless and selects a comparison of every byte instead of a mean.
        double meanColour;  // largest mean colour difference from the PNG
    } cases[] = {
        {"backgrounds", ImageFormat::Webp, 4}, {"stickers", ImageFormat::Webp, 4}, {"frames", ImageFormat::Webp, 4},
        {"nail-papers", ImageFormat::Webp, 3}, {"hands", ImageFormat::Webp, 0},    {"patterns", ImageFormat::Webp, 0},
        {"stencils", ImageFormat::Webp, 0},    {"ui-buttons", ImageFormat::Webp, 0}, {"icon", ImageFormat::Png, 0},
        {"sheets", ImageFormat::Png, 0},       {"content-patterns", ImageFormat::Png, 0},
    };
    for (const auto& c : cases) {
        const std::string bytes = artgen::EncodePicture(card, artgen::EncodingOf(c.family));
        EXPECT_EQ(engine::SniffImageFormat(Bytes(bytes)), c.format) << c.family;
        const auto size = engine::ReadImageSize(Bytes(bytes), &error);
        ASSERT_TRUE(size) << c.family << ": " << error;
        EXPECT_EQ(size->width, 64) << c.family;
        EXPECT_EQ(size->height, 48) << c.family;
        const auto decoded = engine::DecodeImage(Bytes(bytes), &error);
        ASSERT_TRUE(decoded) << c.family << ": " << error;
        ASSERT_EQ(decoded->pixels.size(), reference->pixels.size()) << c.family;
        const Difference d = Compare(*reference, *decoded);
        EXPECT_EQ(d.alphaMismatches, 0) << c.family << ": alpha must stay exact";
        if (c.meanColour == 0) {
            // Stricter than a mean of 0: it also covers the colour hidden under fully transparent
            // pixels, which Compare skips.
            EXPECT_EQ(decoded->pixels, reference->pixels) << c.family << ": must decode to the very pixels";
        } else {
            EXPECT_LE(d.meanColour, c.meanColour) << c.family;
        }
    }
}

TEST(PictureFormats, DamagedFilesGiveAnErrorNamingTheProblem) {
    const artgen::Canvas card(64, 48);
    DrawCard(card);
    const std::string lossy = artgen::EncodePicture(card, artgen::EncodingOf("backgrounds"));
    const std::string lossless = artgen::EncodePicture(card, artgen::EncodingOf("ui"));
    const std::string png = artgen::EncodePicture(card, {});
    std::string badHeader = lossy;
    // The first 12 bytes, the RIFF and WEBP marks with the size between them, stay whole. The file
    // is still recognised as WebP, and the error has to come from the WebP decoder.
    for (std::size_t i = 12; i < 30; ++i) badHeader[i] = '\x5A';  // the first chunk's name, size and frame header
    std::string wrongMagic = lossless;
    wrongMagic[8] = 'X';  // "RIFF….XEBP"
    std::string garbage(300, '\0');
    // A fixed formula makes the same bytes on every run, so a failure can be repeated. They start
    // 7, 138, 18, which matches neither format's signature.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"lossy WebP cut in half", lossy.substr(0, lossy.size() / 2), "WebP"},
        {"lossless WebP cut in half", lossless.substr(0, lossless.size() / 2), "WebP"},
        {"WebP cut inside its header", lossy.substr(0, 16), "WebP"},
        {"WebP with a damaged header", badHeader, "WebP"},
        {"WebP with the wrong magic", wrongMagic, "neither a PNG nor a WebP"},
        {"garbage", garbage, "neither a PNG nor a WebP"},
        {"nothing", "", "neither a PNG nor a WebP"},
        {"PNG cut in half", png.substr(0, png.size() / 2), "PNG"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::DecodeImage(Bytes(c.bytes), &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // Bytes flipped inside the compressed data: a picture or an error, never a crash or an overrun
    // (the sanitizer build checks the latter).
    for (const std::string* good : {&lossy, &lossless}) {
        // Starting at 40 leaves the file's opening bytes alone, and a step of 17 samples positions
        // across the rest without decoding once for each byte. Each round damages a fresh copy, so
        // only one byte is wrong at a time.
        for (std::size_t at = 40; at < good->size(); at += 17) {
            std::string flipped = *good;
            flipped[at] = static_cast<char>(~flipped[at]);
            std::string error;
            const auto decoded = engine::DecodeImage(Bytes(flipped), &error);
            // Some changes still decode, only to other pixels, so success is accepted. What is
            // ruled out is a failure that leaves the error text empty.
            EXPECT_TRUE(decoded || !error.empty()) << at;
        }
    }
}

// Adds to the engine fixture a way to put files below its data folder, where AudioClip::Load finds
// them by resource name.
class SoundFormats : public engine::testing::EngineTest {
protected:
    void Write(const std::string& resource, const std::string& bytes) {
        const std::filesystem::path file = std::filesystem::path(data / "assets") / resource;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // complete on disk before a test loads them.
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

TEST_F(SoundFormats, GeneratedOggLoadsWithItsLengthAndCutOrDamagedOnesAreRefused) {
    engine::Folders::SetAssetsPath(data / "assets");
    // 0.75 s at 44100 samples a second is 33075 samples of one channel.
    std::vector<float> tone(static_cast<std::size_t>(44100 * 0.75));
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 440 * i / 44100.0));
    const std::string ogg = artgen::EncodeVorbis(tone, 1, 0.2f, 1);
    Write("Sounds/tone.ogg", ogg);
    const auto clip = engine::AudioClip::Load("Sounds/tone");
    ASSERT_TRUE(clip);
    // The tolerance of 0.005 s is about 220 samples, far less than the losses made below.
    EXPECT_NEAR(clip->lengthSeconds(), 0.75, 0.005);

    std::string damaged = ogg;
    // Overwrites the "OggS" mark and the rest of the first page header, so the file no longer
    // starts as an Ogg stream.
    for (std::size_t i = 0; i < 80; ++i) damaged[i] = '\x33';
    const struct {
        const char* resource;
        std::string bytes;
    } broken[] = {
        {"Sounds/cut_late", ogg.substr(0, ogg.size() - 40)},
        {"Sounds/cut_early", ogg.substr(0, ogg.size() / 3)},
        {"Sounds/headers_only", ogg.substr(0, 60)},
        {"Sounds/damaged", damaged},
        {"Sounds/empty", ""},
    };
    for (const auto& b : broken) {
        Write(std::string(b.resource) + ".ogg", b.bytes);
        EXPECT_EQ(engine::AudioClip::Load(b.resource), nullptr) << b.resource;
        // The log is not cleared between rounds, so each case has its own file name; an error from
        // an earlier case cannot satisfy a later one.
        EXPECT_TRUE(log.ContainsError(std::string(b.resource) + ".ogg")) << b.resource;
    }
}

}  // namespace
