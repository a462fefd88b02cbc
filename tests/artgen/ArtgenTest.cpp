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
#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "tools/artgen/Generator.h"

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = NIVETTA_ASSET_DIR;

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t Be32(const std::string& b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Width and height from the PNG header; {0, 0} when the file is not a PNG.
std::pair<int, int> PngSize(const fs::path& path) {
    const std::string b = ReadBytes(path);
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
    return {static_cast<int>(Be32(b, 16)), static_cast<int>(Be32(b, 20))};
}

int RunGenerator(const std::string& args) {
    const std::string command = std::string(NIVETTA_ARTGEN_EXE) + " " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

class TempDir {
public:
    TempDir() {
        path = fs::temp_directory_path() / ("artgen-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;

private:
    static inline int counter = 0;
};

// What the game loads by path, with the size it needs (0: any). Written from the game's side, not
// from the generator, so a family dropped or resized in the generator fails here.
struct Expect {
    std::string resource;
    int width, height;
};

std::vector<Expect> GameResources() {
    std::vector<Expect> list;
    auto range = [&](const std::string& prefix, int from, int to, int w, int h) {
        for (int i = from; i <= to; ++i) list.push_back({prefix + std::to_string(i), w, h});
    };
    range("Gradientandgliter/", 0, 23, 218, 383);
    range("NailPaper/", 0, 18, 218, 383);
    range("Stencils/common/", 0, 4, 218, 383);
    range("Pattern/", 0, 42, 218, 383);
    for (const char* kind : {"Nails/Shape/", "Nails/Shadow/", "Nails/Outline/"}) range(kind, 0, 8, 218, 383);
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
                             "undo", "redo", "undo_off", "redo_off", "goon", "newdesign"}) {
        list.push_back({std::string("UI/Button/") + icon, 0, 0});
    }
    return list;
}

TEST(ArtgenOutput, EveryResourceTheGameLoadsExistsAtItsSize) {
    for (const Expect& e : GameResources()) {
        const auto [w, h] = PngSize(ASSETS / (e.resource + ".png"));
        ASSERT_GT(w, 0) << e.resource << " is missing or not a PNG";
        if (e.width > 0) {
            EXPECT_EQ(w, e.width) << e.resource;
            EXPECT_EQ(h, e.height) << e.resource;
        }
    }
    // Round buttons stay within the touch size the look asks for.
    const auto [bw, bh] = PngSize(ASSETS / "UI/Button/play.png");
    EXPECT_GE(bw, 150);
    EXPECT_LE(bw, 190);
    EXPECT_EQ(bw, bh);
}

TEST(ArtgenOutput, ManifestMatchesEveryFileOnDisk) {
    const auto manifest = nlohmann::json::parse(ReadBytes(ASSETS / "manifest.json"));
    std::set<std::string> paths;
    for (const auto& f : manifest.at("files")) {
        const std::string path = f.at("path");
        ASSERT_TRUE(paths.insert(path).second) << "listed twice: " << path;
        const fs::path full = ASSETS / path;
        ASSERT_TRUE(fs::exists(full)) << path;
        if (f.at("kind") == "png") {
            EXPECT_EQ(PngSize(full), std::make_pair(f.at("width").get<int>(), f.at("height").get<int>())) << path;
        } else if (f.at("kind") == "wav") {
            const std::string b = ReadBytes(full);
            ASSERT_GE(b.size(), 44u) << path;
            EXPECT_EQ(b.substr(0, 4), "RIFF");
            EXPECT_EQ(Le(b, 20, 2), 1u) << path << ": PCM";
            EXPECT_EQ(Le(b, 22, 2), f.at("channels").get<unsigned>()) << path;
            EXPECT_EQ(Le(b, 24, 4), 44100u) << path;
            EXPECT_EQ(Le(b, 34, 2), 16u) << path;
            EXPECT_EQ(Le(b, 40, 4), b.size() - 44) << path << ": data size";
        }
    }
    // Sounds the game plays, by name.
    for (const char* s : {"menu_music", "design_music", "click1", "click2", "camera", "swipe", "hand_coming",
                          "sparkle1", "sparkle2", "sparkle3", "sparkle4", "erase", "color_fill", "coin", "knife", "end",
                          "daily_bonus", "no", "please", "chosen", "locked"}) {
        EXPECT_TRUE(paths.count(std::string("Sounds/") + s + ".wav")) << s;
    }
}

// Music loops are 20–40 s and seamless: the jump from the last sample to the first is no bigger
// than the ordinary sample-to-sample steps inside the loop.
TEST(ArtgenOutput, MusicLoopsAreSeamless) {
    for (const char* name : {"menu_music", "design_music"}) {
        const std::string b = ReadBytes(ASSETS / "Sounds" / (std::string(name) + ".wav"));
        ASSERT_GT(b.size(), 44u);
        const int channels = static_cast<int>(Le(b, 22, 2));
        const std::size_t frames = (b.size() - 44) / (2 * static_cast<std::size_t>(channels));
        const double seconds = static_cast<double>(frames) / 44100;
        EXPECT_GE(seconds, 20.0) << name;
        EXPECT_LE(seconds, 40.0) << name;
        auto sample = [&](std::size_t frame, int ch) {
            return static_cast<int>(static_cast<std::int16_t>(Le(b, 44 + (frame * channels + ch) * 2, 2)));
        };
        for (int ch = 0; ch < channels; ++ch) {
            int largestStep = 0;
            for (std::size_t i = 1; i < frames; ++i) largestStep = std::max(largestStep, std::abs(sample(i, ch) - sample(i - 1, ch)));
            const int wrapStep = std::abs(sample(0, ch) - sample(frames - 1, ch));
            EXPECT_LE(wrapStep, largestStep) << name << " channel " << ch;
            EXPECT_GT(largestStep, 0) << name << " is silent";
        }
    }
}

TEST(ArtgenOutput, HandLayoutPlacesFiveNailsInsideThePicture) {
    for (const auto& [file, key] : {std::pair{"Hand/layout.json", "hand"}, std::pair{"Foot/layout.json", "foot"}}) {
        const auto layout = nlohmann::json::parse(ReadBytes(ASSETS / file));
        EXPECT_EQ(layout.at("pixelsPerUnit").get<double>(), 100.0);
        const auto& picture = layout.at(key);
        const double halfW = picture.at("width").get<double>() / 200, halfH = picture.at("height").get<double>() / 200;
        ASSERT_EQ(picture.at("nails").size(), 5u) << file;
        for (const auto& nail : picture.at("nails")) {
            EXPECT_LT(std::abs(nail.at("x").get<double>()), halfW) << file;
            EXPECT_LT(std::abs(nail.at("y").get<double>()), halfH) << file;
            EXPECT_NEAR(nail.at("scale").get<double>() * 2.18, nail.at("width").get<double>(), 0.01) << file;
        }
    }
}

// Premultiplied ARGB pixels of a PNG, read back through Cairo.
struct Pixels {
    explicit Pixels(const fs::path& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Pixels() { cairo_surface_destroy(surface); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    bool Ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }
    std::uint32_t At(int x, int y) const {
        const auto* row = cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    cairo_surface_t* surface;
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
        const Pixels png(ASSETS / (name + ".png"));
        ASSERT_TRUE(png.Ok()) << name;
        ASSERT_EQ(png.Width(), picture.at("width").get<int>()) << name;
        int coloured = 0;
        for (int y = 0; y < png.Height(); ++y) {
            for (int x = 0; x < png.Width(); ++x) {
                const std::uint32_t v = png.At(x, y);
                coloured += ((v >> 16) & 0xFF) != (v & 0xFF) || ((v >> 8) & 0xFF) != (v & 0xFF);
            }
        }
        EXPECT_EQ(coloured, 0) << name << " has coloured pixels";
        for (const auto& nail : picture.at("nails")) {
            const int x = static_cast<int>(png.Width() / 2.0 + nail.at("x").get<double>() * 100);
            const int y = static_cast<int>(png.Height() / 2.0 - nail.at("y").get<double>() * 100);
            ASSERT_TRUE(x >= 0 && y >= 0 && x < png.Width() && y < png.Height()) << name;
            const std::uint32_t v = png.At(x, y);
            EXPECT_EQ(v >> 24, 0xFFu) << name << " nail " << nail.at("index") << " is off the art";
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
    EXPECT_EQ(ReadBytes(dir.path / "manifest.json"), ReadBytes(ASSETS / "manifest.json"));
    int compared = 0;
    for (const auto& f : manifest.at("files")) {
        const std::string path = f.at("path");
        ASSERT_EQ(ReadBytes(dir.path / path), ReadBytes(ASSETS / path)) << path << " differs between runs";
        ++compared;
    }
    EXPECT_GT(compared, 800);
}

TEST(ArtgenErrors, BadInputIsRefusedWithoutWriting) {
    TempDir dir;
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
        EXPECT_FALSE(fs::exists(dir.path / "manifest.json")) << c.args;
    }
}

// A subset run writes only that family and lists only it.
TEST(ArtgenErrors, FamilySubsetWritesOnlyThatFamily) {
    TempDir dir;
    artgen::Options options;
    options.outDir = dir.path;
    options.families = {"diamonds"};
    options.sheets = false;
    ASSERT_TRUE(artgen::Generate(options));
    const auto manifest = nlohmann::json::parse(ReadBytes(dir.path / "manifest.json"));
    ASSERT_EQ(manifest.at("files").size(), 23u);
    for (const auto& f : manifest.at("files")) EXPECT_EQ(f.at("family"), "diamonds");
}

}  // namespace
