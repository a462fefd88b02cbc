// The art's layout and palette files: the generated ones read whole, broken ones name their field,
// and a broken one sends the player back to the menu instead of building half a scene.
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "game/content/AssetLayouts.h"
#include "game/core/Constant.h"
#include "game/scenes/StartupScenes.h"
#include "tests/game/core/GameFixture.h"

#include <fstream>

using namespace game;
namespace fs = std::filesystem;

namespace {

// A file that cannot be read gives an empty text, so the failure shows up in the parser's error
// message.
std::string GeneratedText(const char* name) { return engine::ReadTextFile(engine::Folders::assetsPath() + "/" + name).value_or(""); }

// The generated file with one value replaced (`pointer` in JSON pointer form), or removed when `with` is absent.
std::string Edited(const char* name, const char* pointer, std::optional<std::string> with) {
    engine::Json json = engine::Json::parse(GeneratedText(name));
    const engine::Json::json_pointer at(pointer);
    // `with` is JSON text, so a string needs its own quotes inside, as in R"("x")". For a removal,
    // "/hand/nails/0/x" splits into the parent "/hand/nails/0" and the key "x"; this works for
    // object members only, since erasing by key throws on an array.
    if (with) json[at] = engine::Json::parse(*with);
    else json[at.parent_pointer()].erase(at.back());
    return json.dump();
}

}  // namespace

TEST(AssetLayouts, TheGeneratedFilesReadWhole) {
    std::string error;
    const auto hand = ParseHandLayout(GeneratedText(HAND_LAYOUT_FILE), error);
    // Stops here on failure, since the optional is dereferenced below; the parser's message tells
    // which field was at fault.
    ASSERT_TRUE(hand) << error;
    EXPECT_EQ(hand->hand.nails.size(), 5u);
    // Fatal, unlike the count above, because poses[1] is read next.
    ASSERT_EQ(hand->poses.size(), 2u);
    EXPECT_EQ(hand->poses[1].nails.size(), 5u);
    EXPECT_EQ(hand->finger.nails.size(), 1u);
    EXPECT_EQ(hand->skinTones.size(), 6u);
    // A nonzero position shows that the number came from the file and is not a default.
    EXPECT_NE(hand->hand.nails[0].x, 0.0f);
    const auto foot = ParseFootLayout(GeneratedText(FOOT_LAYOUT_FILE), error);
    ASSERT_TRUE(foot) << error;
    EXPECT_EQ(foot->foot.nails.size(), 5u);
    EXPECT_EQ(foot->toe.nails.size(), 1u);
    const auto palette = ParsePalette(GeneratedText(PALETTE_FILE), error);
    ASSERT_TRUE(palette) << error;
    EXPECT_GT(palette->size(), 10u);
}

TEST(AssetLayouts, EachBrokenFileNamesItsFileAndField) {
    struct Case {
        const char* file;
        std::string text;
        const char* error;
    };
    // The expected texts carry the full path to the field, indexes included. The width
    // 18446744073709551615 is the largest unsigned 64-bit value and would turn into -1 if read as
    // signed, so the message has to repeat it unchanged. In the 1e400 case byte 26 is the
    // zero-based offset of the digit 1. The text cut at 300 characters ends in the middle of the
    // JSON, and only the start of the library's message is compared.
    const Case cases[] = {
        {HAND_LAYOUT_FILE, Edited(HAND_LAYOUT_FILE, "/hand/nails/0/x", std::nullopt), "Hand/layout.json: hand.nails[0].x: missing"},
        {HAND_LAYOUT_FILE, Edited(HAND_LAYOUT_FILE, "/hand", R"("x")"), "Hand/layout.json: hand: must be an object, found a string"},
        {HAND_LAYOUT_FILE, Edited(HAND_LAYOUT_FILE, "/poses/1/nails/3/rotation", R"("left")"),
         "Hand/layout.json: poses[1].nails[3].rotation: must be a number, found a string"},
        {HAND_LAYOUT_FILE, Edited(HAND_LAYOUT_FILE, "/poses", R"([])"), "Hand/layout.json: poses: must list 2 poses, found 0"},
        {HAND_LAYOUT_FILE, Edited(HAND_LAYOUT_FILE, "/finger/nails", R"([])"), "Hand/layout.json: finger.nails: must list 1 nails, found 0"},
        {HAND_LAYOUT_FILE, Edited(HAND_LAYOUT_FILE, "/skinTones/2", R"("peach")"),
         "Hand/layout.json: skinTones[2]: must be a colour like \"#FF6FAE\", found \"peach\""},
        {HAND_LAYOUT_FILE, Edited(HAND_LAYOUT_FILE, "/hand/width", "18446744073709551615"),
         "Hand/layout.json: hand.width: 18446744073709551615 is outside 1 to 16384"},
        {HAND_LAYOUT_FILE, R"({"hand": {"nails": [{"x": 1e400}]}})", "Hand/layout.json: number 1e400 out of range at byte 26"},
        {HAND_LAYOUT_FILE, GeneratedText(HAND_LAYOUT_FILE).substr(0, 300), "Hand/layout.json: [json.exception.parse_error"},
        {FOOT_LAYOUT_FILE, Edited(FOOT_LAYOUT_FILE, "/toe", std::nullopt), "Foot/layout.json: toe: missing"},
        {PALETTE_FILE, R"({"colors": 5})", "Palette/colors.json: colors: must be an array, found an integer"},
        {PALETTE_FILE, R"({"colors": []})", "Palette/colors.json: colors: must list at least one colour"},
        {PALETTE_FILE, R"({"colors": [{"hex": "#FF6FAE"}, {"name": "x"}]})", "Palette/colors.json: colors[1].hex: missing"},
        {PALETTE_FILE, R"([{"hex": "#FF6FAE"}])", "Palette/colors.json: (top): must be an object, found an array"},
    };
    for (const Case& c : cases) {
        // New for each case, so a message from an earlier one cannot satisfy the check.
        std::string error;
        bool read = false;
        // Compares addresses and not text, so the table has to name its files through these same
        // constants.
        if (c.file == HAND_LAYOUT_FILE) read = ParseHandLayout(c.text, error).has_value();
        else if (c.file == FOOT_LAYOUT_FILE) read = ParseFootLayout(c.text, error).has_value();
        else read = ParsePalette(c.text, error).has_value();
        EXPECT_FALSE(read) << c.error;
        // Cuts the message to the expected length, which lets it go on with further detail. A
        // message that is too short still fails.
        EXPECT_EQ(error.substr(0, std::string_view(c.error).size()), c.error);
    }
}

// The game's scenes over an assets folder that is the generated one but for `file`.
class BrokenAssetTest : public game::testing::GameTest {
protected:
    // Expects data/assets to exist already, because the first links are made directly inside it.
    // `file` has to be one folder deep: for "Hand/layout.json" the folder is "Hand", which is
    // compared with single entry names.
    void UseAssetsWith(const std::string& file, const std::string& text) {
        // Made absolute because a relative link target is resolved from the folder holding the
        // link, not from the working directory.
        const fs::path real = fs::absolute(engine::Folders::assetsPath());
        const fs::path copy = data.path() / "assets";
        const fs::path folder = fs::path(file).parent_path();
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != folder) fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
        // This folder is a real directory with its entries linked one by one, so a single file in
        // it can be swapped.
        fs::create_directories(copy / folder);
        for (const auto& entry : fs::directory_iterator(real / folder))
            fs::create_symlink(entry.path(), copy / folder / entry.path().filename());
        // Removes the link before writing. Opening it for output would follow the link and
        // overwrite the generated file itself.
        fs::remove(copy / file);
        std::ofstream(copy / file) << text;
        engine::Folders::SetAssetsPath(copy.string());
    }
    // The path is set through a static call and outlives the fixture, so it is put back here, even
    // when a test ends early on a fatal assertion.
    ~BrokenAssetTest() override { engine::Folders::SetAssetsPath(""); }
};

TEST_F(BrokenAssetTest, AGamePlayWithoutAUsableLayoutOrPaletteReturnsToTheMenu) {
    struct Case {
        const char* file;
        std::string text;
        const char* error;
    };
    fs::create_directories(data.path() / "assets");
    // Edited reads the generated file while this table is built, before the loop points the assets
    // path elsewhere.
    const Case cases[] = {
        {HAND_LAYOUT_FILE, Edited(HAND_LAYOUT_FILE, "/hand", R"("x")"), "Hand/layout.json: hand: must be an object"},
        {PALETTE_FILE, R"({"colors": 5})", "Palette/colors.json: colors: must be an array"},
    };
    for (const Case& c : cases) {
        fs::remove_all(data.path() / "assets");
        fs::create_directories(data.path() / "assets");
        UseAssetsWith(c.file, c.text);
        scenes::RegisterScenes();
        // Keeps an error logged by the previous case from satisfying the checks below.
        log.Clear();
        engine::SceneManager::LoadScene(Constant::GAMEPLAY);
        Step(3);
        EXPECT_TRUE(log.ContainsError(c.error)) << c.file;
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, Constant::MAINMENU) << c.file;
        // The bad file has to be turned away with its own message, without a general
        // scene-building error on top.
        EXPECT_FALSE(log.ContainsError("building scene")) << c.file;
        EXPECT_NE(engine::GameObject::Find("MainMenu"), nullptr) << c.file;
    }
}
