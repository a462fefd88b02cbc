// The generator's output: every resource the game loads is there at its size, the manifest tells
// the truth about every file, two runs give the same bytes, and bad input is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include "engine/io/Image.h"
#include "tools/artgen/Generator.h"

namespace fs = std::filesystem;

namespace {

// The folder is fixed at compile time through a macro. The tests here only read below it; whatever
// they generate themselves goes into a TempDir.
const fs::path ASSETS = NIVETTA_ASSET_DIR;

// A file that cannot be opened gives an empty string, not an error. PictureSize turns that into
// {0, 0}, while the JSON parser throws on it, so a missing file still shows up as a failure.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Width and height from the picture's header (PNG or WebP); {0, 0} when the file is neither.
std::pair<int, int> PictureSize(const fs::path& path) {
    const std::string b = ReadBytes(path);
    // The span only points into `b`, so the string has to stay alive until the size has been read.
    const auto size = engine::ReadImageSize(std::as_bytes(std::span(b.data(), b.size())));
    return size ? std::pair{size->width, size->height} : std::pair{0, 0};
}

// The shipped file of a picture resource, in whichever format it was written.
fs::path PictureFile(const std::string& resource) {
    // WebP is tried first and wins if both formats are present. When neither exists the .png path
    // is returned anyway, so the caller's read comes back empty and its own assertion reports the
    // resource.
    for (const char* extension : {".webp", ".png"})
        if (fs::exists(ASSETS / (resource + extension))) return ASSETS / (resource + extension);
    return ASSETS / (resource + ".png");
}

// A sound decoded whole: interleaved 16-bit samples.
struct Sound {
    int channels = 0;
    long rate = 0;
    std::vector<std::int16_t> samples;
    // A frame is one sample for each channel, so 88200 stereo samples are 44100 frames. A default
    // Sound has zero channels and gives 0 instead of dividing by zero.
    std::size_t Frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Returns nothing if the file does not open as Vorbis or if any part of the stream fails to
// decode, so a caller never gets a partly decoded sound.
std::optional<Sound> ReadOgg(const fs::path& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
    Sound sound;
    // The info belongs to `file` and goes away with ov_clear, so the two values are copied out
    // now. The -1 asks for the current logical stream.
    const vorbis_info* info = ov_info(&file, -1);
    sound.channels = info->channels;
    sound.rate = info->rate;
    char buffer[8192];
    int section = 0;
    // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples, which the cast below
    // relies on. ov_read gives the number of bytes decoded, 0 at the end and a negative value on
    // an error; it may fill less than the buffer, hence the loop.
    for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) != 0;) {
        // A gap in the stream is also reported as a negative value, so it counts as a failure
        // here, although a player could skip it and go on.
        if (got < 0) {
            ov_clear(&file);
            return std::nullopt;
        }
        const auto* s = reinterpret_cast<const std::int16_t*>(buffer);
        // `got` counts bytes and a sample takes two, so a full buffer of 8192 bytes adds 4096
        // samples, or 2048 stereo frames.
        sound.samples.insert(sound.samples.end(), s, s + got / 2);
    }
    ov_clear(&file);
    return sound;
}

// Runs the real executable through the shell with its output discarded. The result is the raw wait
// status: comparing it with 0 tests for success, but any other exit code must be taken out with
// WEXITSTATUS.
int RunGenerator(const std::string& args) {
    const std::string command = std::string(NIVETTA_ARTGEN_EXE) + " " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

// Picks a folder name and cleans it up, but does not create the folder; the generator does that.
// The process id keeps parallel test processes apart, and the counter keeps apart several folders
// within one process.
class TempDir {
public:
    TempDir() {
        path = fs::temp_directory_path() / ("artgen-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so a folder left by a run that died before its destructor could
        // have the same name and would spoil tests that check which files are absent.
        fs::remove_all(path);
    }
    // Runs on early returns too, so a failed ASSERT does not leave the generated files behind.
    ~TempDir() { fs::remove_all(path); }
    fs::path path;

private:
    static inline int counter = 0;
};

// What the game loads by path, with the size it needs (0: any). Written from the game's side, not
// from the generator, so a family dropped or resized in the generator fails here.
struct Expect {
    // The path has no extension; PictureFile finds the one that was written.
    std::string resource;
    // A width of 0 switches off both size checks, so a height given without a width would not be
    // looked at.
    int width, height;
};

std::vector<Expect> GameResources() {
    std::vector<Expect> list;
    // Both ends are included: 0 to 42 adds 43 resources. The number is joined straight to the
    // prefix, which therefore has to end in a slash.
    auto range = [&](const std::string& prefix, int from, int to, int w, int h) {
        for (int i = from; i <= to; ++i) list.push_back({prefix + std::to_string(i), w, h});
    };
    range("Gradientandgliter/", 0, 23, 218, 383);
    range("NailPaper/", 0, 18, 218, 383);
    range("Stencils/common/", 0, 4, 218, 383);
    range("Pattern/", 0, 42, 218, 383);
    for (const char* kind : {"Nails/Shape/", "Nails/Shadow/", "Nails/Outline/"}) range(kind, 0, 8, 218, 383);
    // Each of the nine rounds adds 51 entries: 8 backgrounds, 5 stencils, three sets of 12 and 2
    // UI pictures, 459 in all.
    for (int c = 0; c <= 8; ++c) {
        const std::string cs = std::to_string(c) + "/";
        range("BG/" + cs, 0, 7, 1080, 1920);
        range("Stencils/" + cs, 0, 4, 218, 383);
        range("WhiteSticker/" + cs, 0, 11, 0, 0);
        range("Sticker/" + cs, 0, 11, 0, 0);
        range("Gems/" + cs, 0, 11, 0, 0);
        list.push_back({"UI/Portrait/" + std::to_string(c), 0, 0});
        list.push_back({"UI/Pack/" + std::to_string(c), 0, 0});
    }
    // Numbering starts at 1 here and for Tatto, but at 0 for the neighbouring sets. The numbers
    // are part of the file names, so evening them out would ask for files under other names.
    range("Specialbg/", 1, 12, 0, 0);
    range("Frames/", 0, 12, 0, 0);
    range("Diamond/", 0, 22, 0, 0);
    range("Ring/", 0, 37, 0, 0);
    range("Tatto/", 1, 26, 0, 0);
    range("ShareSticker/", 0, 19, 0, 0);
    for (int size : {48, 64, 128, 256, 512}) list.push_back({"Icons/" + std::to_string(size), size, size});
    list.push_back({"UI/Gallery/Photo", 340, 640});
    list.push_back({"UI/Gallery/NoPicture", 296, 526});
    list.push_back({"UI/Gallery/Empty", 640, 560});
    list.push_back({"Camera/sample-hand", 1280, 960});
    for (const char* r : {"Hand/hand", "Hand/finger", "Hand/pose1", "Hand/pose2", "Hand/outline", "Hand/reference",
                          "Foot/foot", "Foot/toe", "Gems/twinkle", "UI/Logo", "UI/Loading", "UI/Coin", "UI/Panel",
                          "UI/Popup", "UI/DailyBox/1", "UI/DailyBox/2", "UI/DailyBox/3", "Particles/sparkle",
                          "Particles/star", "Tools/StencilSponge", "Tools/StencilSpongeTip",
                          "Tools/StencilSpongePressing", "Tools/PeelTab"}) {
        list.push_back({r, 0, 0});
    }
    for (const char* icon : {"back", "home", "hand", "foot", "camera", "photo", "save", "share", "close", "forward",
                             "backward", "settings", "gallery", "shop", "coin", "play", "sound_on", "sound_off",
                             "music_on", "music_off", "lock", "tick", "eraser", "brush", "delete", "next", "retake",
                             "mirror", "video", "allnails_on", "allnails_off", "mirrorbrush_on", "mirrorbrush_off", "copynail", "zoom", "mix",
                             "undo", "redo", "undo_off", "redo_off", "goon", "newdesign", "notsaved", "film"}) {
        list.push_back({std::string("UI/Button/") + icon, 0, 0});
    }
    return list;
}

TEST(ArtgenOutput, EveryResourceTheGameLoadsExistsAtItsSize) {
    for (const Expect& e : GameResources()) {
        const auto [w, h] = PictureSize(PictureFile(e.resource));
        // PictureSize gives a width of 0 for a missing or unreadable file, so this one check
        // covers both. It ends the test at the first such resource, whereas a wrong size is only
        // recorded and the loop goes on.
        ASSERT_GT(w, 0) << e.resource << " is missing or not a picture";
        if (e.width > 0) {
            EXPECT_EQ(w, e.width) << e.resource;
            EXPECT_EQ(h, e.height) << e.resource;
        }
    }
    // Round buttons stay within the touch size the look asks for.
    const auto [bw, bh] = PictureSize(PictureFile("UI/Button/play"));
    EXPECT_GE(bw, 150);
    EXPECT_LE(bw, 190);
    EXPECT_EQ(bw, bh);
}

TEST(ArtgenOutput, ManifestMatchesEveryFileOnDisk) {
    const auto manifest = nlohmann::json::parse(ReadBytes(ASSETS / "manifest.json"));
    // Collects the paths for two uses: a failed insert exposes a duplicate entry, and the finished
    // set answers the lookup of sound names at the end.
    std::set<std::string> paths;
    for (const auto& f : manifest.at("files")) {
        const std::string path = f.at("path");
        ASSERT_TRUE(paths.insert(path).second) << "listed twice: " << path;
        const fs::path full = ASSETS / path;
        ASSERT_TRUE(fs::exists(full)) << path;
        if (f.at("kind") == "png" || f.at("kind") == "webp") {
            // extension() includes the dot, so the kind needs one in front before the two can be
            // compared.
            EXPECT_EQ(full.extension(), fmt::format(".{}", f.at("kind").get<std::string>())) << path;
            EXPECT_EQ(PictureSize(full), std::make_pair(f.at("width").get<int>(), f.at("height").get<int>())) << path;
        } else if (f.at("kind") == "ogg") {
            const std::optional<Sound> sound = ReadOgg(full);
            ASSERT_TRUE(sound) << path << " does not decode";
            EXPECT_EQ(sound->channels, f.at("channels").get<int>()) << path;
            EXPECT_EQ(sound->rate, 44100) << path;
            // The length comes from decoding the whole file, not from a header field, so audio
            // lost at the end would show as a smaller count.
            EXPECT_EQ(static_cast<long>(sound->Frames()), f.at("frames").get<long>()) << path << ": length";
        } else {
            // Anything that is neither a picture nor a sound has to be JSON, so a new kind of
            // output fails here until this test learns to check it.
            EXPECT_EQ(f.at("kind"), "json") << path;
        }
    }
    // Sounds the game plays, by name.
    for (const char* s : {"menu_music", "design_music", "click1", "click2", "camera", "swipe", "hand_coming",
                          "sparkle1", "sparkle2", "sparkle3", "sparkle4", "erase", "color_fill", "coin", "knife", "end",
                          "daily_bonus", "no", "please", "chosen", "locked"}) {
        // Looking in the manifest is enough, because the loop above has already shown that each
        // listed path exists and that each listed ogg decodes.
        EXPECT_TRUE(paths.count(std::string("Sounds/") + s + ".ogg")) << s;
    }
}

// Music loops are 20–40 s and seamless: the jump from the last sample to the first is no bigger
// than the ordinary sample-to-sample steps inside the loop.
TEST(ArtgenOutput, MusicLoopsAreSeamless) {
    for (const char* name : {"menu_music", "design_music"}) {
        const std::optional<Sound> sound = ReadOgg(ASSETS / "Sounds" / (std::string(name) + ".ogg"));
        ASSERT_TRUE(sound) << name;
        const int channels = sound->channels;
        const std::size_t frames = sound->Frames();
        const double seconds = static_cast<double>(frames) / 44100;
        EXPECT_GE(seconds, 20.0) << name;
        EXPECT_LE(seconds, 40.0) << name;
        // Samples of the channels alternate, so in a stereo file frame 3 of channel 1 is at index
        // 3 * 2 + 1 = 7. Widening to int leaves room for differences up to 65535, which 16 bits
        // could not hold.
        auto sample = [&](std::size_t frame, int ch) { return static_cast<int>(sound->samples[frame * channels + ch]); };
        for (int ch = 0; ch < channels; ++ch) {
            int largestStep = 0;
            for (std::size_t i = 1; i < frames; ++i) largestStep = std::max(largestStep, std::abs(sample(i, ch) - sample(i - 1, ch)));
            // This is the step a listener hears when the loop restarts. If the largest inner step
            // is 900, a wrap of 850 passes and one of 1200 fails as a click.
            const int wrapStep = std::abs(sample(0, ch) - sample(frames - 1, ch));
            EXPECT_LE(wrapStep, largestStep) << name << " channel " << ch;
            // Without this a silent file would pass, since its wrap step and its largest step are
            // both 0.
            EXPECT_GT(largestStep, 0) << name << " is silent";
        }
    }
}

TEST(ArtgenOutput, HandLayoutPlacesFiveNailsInsideThePicture) {
    for (const auto& [file, key] : {std::pair{"Hand/layout.json", "hand"}, std::pair{"Foot/layout.json", "foot"}}) {
        const auto layout = nlohmann::json::parse(ReadBytes(ASSETS / file));
        EXPECT_EQ(layout.at("pixelsPerUnit").get<double>(), 100.0);
        const auto& picture = layout.at(key);
        // Positions are in units measured from the centre, so half the picture is its width / 2 /
        // 100. A picture 1000 pixels wide reaches from -5 to 5.
        const double halfW = picture.at("width").get<double>() / 200, halfH = picture.at("height").get<double>() / 200;
        ASSERT_EQ(picture.at("nails").size(), 5u) << file;
        for (const auto& nail : picture.at("nails")) {
            EXPECT_LT(std::abs(nail.at("x").get<double>()), halfW) << file;
            EXPECT_LT(std::abs(nail.at("y").get<double>()), halfH) << file;
            // Nail textures are 218 pixels wide, which is 2.18 units at 100 pixels per unit. A
            // nail at scale 0.5 must therefore state a width of 1.09, give or take 0.01.
            EXPECT_NEAR(nail.at("scale").get<double>() * 2.18, nail.at("width").get<double>(), 0.01) << file;
        }
    }
}

// A picture's pixels as 0xAARRGGBB (straight alpha), counted from the top left.
struct Pixels {
    // A failed decode leaves `image` empty. Check Ok() before calling the other methods, which
    // read the image without testing it.
    explicit Pixels(const fs::path& path) {
        const std::string b = ReadBytes(path);
        image = engine::DecodeImage(std::as_bytes(std::span(b.data(), b.size())));
    }
    bool Ok() const { return image.has_value(); }
    int Width() const { return image->width; }
    int Height() const { return image->height; }
    std::uint32_t At(int x, int y) const {
        // The decoded image keeps its bottom row first, so y is turned over: in a picture 480
        // high, y = 0 reads stored row 479. Coordinates are not checked here; the caller must keep
        // them inside the picture.
        const std::uint8_t* p = image->Pixel(x, image->height - 1 - y);
        return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    std::optional<engine::PixelImage> image;
};

// The game multiplies the hand and foot art by the skin tone, so every pixel must be grey; and the
// layout must put each nail on its drawn nail bed (a light grey, darker than the white skin), or the
// painted nails float beside the fingers.
TEST(ArtgenOutput, HandAndFootArtIsGreyWithEachLayoutNailOnItsNailBed) {
    const struct {
        const char* layout;
        const char* key;
        int index;  // into an array of pictures, -1 for a single picture
    } pictures[] = {
        {"Hand/layout.json", "hand", -1},   {"Hand/layout.json", "poses", 0}, {"Hand/layout.json", "poses", 1},
        {"Hand/layout.json", "finger", -1}, {"Foot/layout.json", "foot", -1}, {"Foot/layout.json", "toe", -1},
    };
    for (const auto& p : pictures) {
        const auto layout = nlohmann::json::parse(ReadBytes(ASSETS / p.layout));
        const auto& picture = p.index < 0 ? layout.at(p.key) : layout.at(p.key).at(static_cast<std::size_t>(p.index));
        const std::string name = picture.at("picture");
        const Pixels png(PictureFile(name));
        ASSERT_TRUE(png.Ok()) << name;
        ASSERT_EQ(png.Width(), picture.at("width").get<int>()) << name;
        int coloured = 0;
        for (int y = 0; y < png.Height(); ++y) {
            for (int x = 0; x < png.Width(); ++x) {
                const std::uint32_t v = png.At(x, y);
                // A pixel is grey when red and green both equal blue. The comparison adds 1 for
                // each pixel that is not, and alpha plays no part, so fully transparent pixels
                // must be grey as well.
                coloured += ((v >> 16) & 0xFF) != (v & 0xFF) || ((v >> 8) & 0xFF) != (v & 0xFF);
            }
        }
        EXPECT_EQ(coloured, 0) << name << " has coloured pixels";
        for (const auto& nail : picture.at("nails")) {
            const int x = static_cast<int>(png.Width() / 2.0 + nail.at("x").get<double>() * 100);
            // Layout y grows upwards from the centre and picture y downwards from the top, hence
            // the minus. In a picture 1000 high, a nail at y = 1.5 lands on row 500 - 150 = 350.
            const int y = static_cast<int>(png.Height() / 2.0 - nail.at("y").get<double>() * 100);
            ASSERT_TRUE(x >= 0 && y >= 0 && x < png.Width() && y < png.Height()) << name;
            const std::uint32_t v = png.At(x, y);
            EXPECT_EQ(v >> 24, 0xFFu) << name << " nail " << nail.at("index") << " is off the art";
            // With the art grey, the blue byte alone gives the brightness. A nail bed has to lie
            // strictly between 0xC0 and 0xF8.
            EXPECT_LT(v & 0xFF, 0xF8u) << name << " nail " << nail.at("index") << " is on bare skin";
            EXPECT_GT(v & 0xFF, 0xC0u) << name << " nail " << nail.at("index") << " is on an outline";
        }
    }
    // The enlarged finger and toe show their nail at the texture's own size.
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(ASSETS / "Hand/layout.json")).at("finger").at("nails")[0].at("scale"), 1.0);
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(ASSETS / "Foot/layout.json")).at("toe").at("nails")[0].at("scale"), 1.0);
}

// A second, independent run with another thread count gives the build's assets byte for byte.
TEST(ArtgenDeterminism, SecondRunWritesIdenticalBytes) {
    TempDir dir;
    ASSERT_EQ(RunGenerator("--out " + dir.path.string() + " --threads 3 --no-sheets"), 0);
    const auto manifest = nlohmann::json::parse(ReadBytes(ASSETS / "manifest.json"));
    // The manifests are compared first, which makes it valid to walk the shipped file list for
    // both folders below.
    EXPECT_EQ(ReadBytes(dir.path / "manifest.json"), ReadBytes(ASSETS / "manifest.json"));
    int compared = 0;
    for (const auto& f : manifest.at("files")) {
        const std::string path = f.at("path");
        ASSERT_EQ(ReadBytes(dir.path / path), ReadBytes(ASSETS / path)) << path << " differs between runs";
        ++compared;
    }
    // Guards against an empty pass: a manifest with few or no files would otherwise satisfy the
    // loop without proving much.
    EXPECT_GT(compared, 800);
}

TEST(ArtgenErrors, BadInputIsRefusedWithoutWriting) {
    TempDir dir;
    // Code 2 stands for a command line that cannot be accepted, including one with no arguments.
    // Code 1 is for well-formed options that name an unknown family.
    const struct {
        std::string args;
        int code;
    } cases[] = {
        {"", 2},
        {"--out " + dir.path.string() + " --threads 0", 2},
        {"--out " + dir.path.string() + " --threads many", 2},
        {"--out " + dir.path.string() + " --colour pink", 2},
        {"--out " + dir.path.string() + " --family dragons", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WEXITSTATUS(RunGenerator(c.args)), c.code) << c.args;
        // All cases share one folder and nothing clears it in between, so a manifest written by
        // one case would make the later ones fail too.
        EXPECT_FALSE(fs::exists(dir.path / "manifest.json")) << c.args;
    }
}

// A run of the diamonds alone (23 pictures), without contact sheets, into `folder`.
artgen::Options DiamondsInto(const fs::path& folder) {
    artgen::Options options;
    options.outDir = folder;
    options.families = {"diamonds"};
    options.sheets = false;
    return options;
}

// A subset run writes only that family and lists only it.
TEST(ArtgenErrors, FamilySubsetWritesOnlyThatFamily) {
    TempDir dir;
    ASSERT_TRUE(artgen::Generate(DiamondsInto(dir.path)));
    const auto manifest = nlohmann::json::parse(ReadBytes(dir.path / "manifest.json"));
    // The 23 pictures are Diamond/0 to Diamond/22, the same range that GameResources expects.
    ASSERT_EQ(manifest.at("files").size(), 23u);
    for (const auto& f : manifest.at("files")) EXPECT_EQ(f.at("family"), "diamonds");
}

// A rerun removes what an earlier run of the same families listed and no longer writes (a picture
// stored in another format now), and leaves other families' files and files it never made.
TEST(ArtgenErrors, RerunRemovesWhatItNoLongerMakesAndNothingElse) {
    TempDir dir;
    const artgen::Options options = DiamondsInto(dir.path);
    ASSERT_TRUE(artgen::Generate(options));
    auto manifest = nlohmann::json::parse(ReadBytes(dir.path / "manifest.json"));
    manifest["files"].push_back({{"path", "Diamond/0.png"}, {"family", "diamonds"}, {"kind", "png"}});
    manifest["files"].push_back({{"path", "Ring/0.png"}, {"family", "rings"}, {"kind", "png"}});
    // This file lies in the shared temporary folder, so its name is built from the unique folder
    // name to keep it clear of other runs.
    const std::string outside = dir.path.filename().string() + "-outside.png";  // beside the folder
    manifest["files"].push_back({{"path", "../" + outside}, {"family", "diamonds"}, {"kind", "png"}});
    // The stream is a temporary, closed at the end of the statement, so the edited manifest is
    // fully on disk before the second run reads it.
    std::ofstream(dir.path / "manifest.json") << manifest.dump();
    // A run of the diamonds alone makes no Ring folder, and opening a stream does not create one.
    fs::create_directories(dir.path / "Ring");
    for (const char* file : {"Diamond/0.png", "Diamond/notes.txt", "Ring/0.png"}) std::ofstream(dir.path / file) << "x";
    std::ofstream(dir.path.parent_path() / outside) << "x";

    ASSERT_TRUE(artgen::Generate(options));
    EXPECT_FALSE(fs::exists(dir.path / "Diamond/0.png")) << "left over from the earlier run";
    EXPECT_TRUE(fs::exists(dir.path / "Diamond/0.webp"));
    EXPECT_TRUE(fs::exists(dir.path / "Diamond/notes.txt")) << "never made by the generator";
    EXPECT_TRUE(fs::exists(dir.path / "Ring/0.png")) << "another family, not made in this run";
    EXPECT_TRUE(fs::exists(dir.path.parent_path() / outside)) << "outside the folder";
    // The destructor of `dir` clears only its own folder, so this neighbour has to be removed by
    // hand.
    fs::remove(dir.path.parent_path() / outside);
}

}  // namespace
