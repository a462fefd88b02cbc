// The match design files: every shipped level keeps the format's promises, and the reader's
// defaults and skips.
#include "game/match/MatchDesign.h"

#include "engine/io/Files.h"
#include "game/content/AssetLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace game::match {
namespace {

namespace fs = std::filesystem;

// Checks the level JSON from two sides. The shipped levels go through both ValidateMatchDesign and
// ParseMatchDesign with the size of the shipped palette, while small inline texts pin the
// validator's exact messages and the reader's fallbacks. The two functions differ on purpose: the
// validator reports a bad value, whereas the reader replaces or drops it and carries on, so a
// colour index outside the palette is a problem in one and entry 0 in the other. Helpers that
// cannot load a file return 0 or an empty string, and the first content test asserts on both
// before it uses them.
int ShippedPaletteSize() {
    std::string error;
    auto text = engine::ReadTextFile(fs::path(NIVETTA_ASSETS) / PALETTE_FILE, &error);
    EXPECT_TRUE(text) << error;
    // Parsing is skipped when the read failed, so the second message still shows the read error.
    auto palette = text ? ParsePalette(*text, error) : std::nullopt;
    EXPECT_TRUE(palette) << error;
    // ASSERT macros need a void function, so failure goes back as 0 for the caller to stop on.
    return palette ? static_cast<int>(palette->size()) : 0;
}

// In either format the art may be shipped in.
bool PictureExists(const std::string& path) {
    const fs::path base = fs::path(NIVETTA_ASSETS) / path;
    // Paths arrive without an extension, as in Pattern/7, so it is appended rather than replaced.
    return fs::exists(base.string() + ".webp") || fs::exists(base.string() + ".png");
}

std::string LevelText(int level) {
    auto text = engine::ReadTextFile(fs::path(NIVETTA_CONTENT) / "match" / (std::to_string(level) + ".json"));
    return text.value_or("");
}

TEST(MatchContent, EveryLevelKeepsTheFormatAndTogetherTheyUseEveryKind) {
    const int palette = ShippedPaletteSize();
    ASSERT_GT(palette, 0);
    std::set<DesignItemType> kinds;
    std::set<int> characters;
    bool gradient = false, glitter = false;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const std::string text = LevelText(level);
        ASSERT_FALSE(text.empty()) << "match/" << level << ".json";
        // Each problem is its own non-fatal failure, so one run lists what is wrong across all
        // levels.
        for (const std::string& problem : ValidateMatchDesign(text, palette, PictureExists, "match/" + std::to_string(level) + ".json"))
            ADD_FAILURE() << problem;
        auto design = ParseMatchDesign(text, palette);
        ASSERT_TRUE(design);
        characters.insert(design->characterNumber);
        for (const MatchNail& nail : design->nails) {
            // An image nail counts as a gradient unless it is glitter; solid nails set neither
            // flag.
            gradient |= !nail.solid && !nail.IsGlitter();
            glitter |= nail.IsGlitter();
            for (const MatchItem& item : nail.items) kinds.insert(item.itemType);
        }
    }
    // These totals cover all levels together, so editing a single level can break them, for
    // example by removing the only use of a kind.
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_TRUE(gradient && glitter);
    EXPECT_EQ(characters.size(), 9u);
    // Pins the end of the numbering: a level 20 needs this line changed too.
    EXPECT_FALSE(fs::exists(fs::path(NIVETTA_CONTENT) / "match" / "20.json"));
}

TEST(MatchContent, LevelsGrowFromOneColourToEverythingOnEveryNail) {
    const int palette = ShippedPaletteSize();
    auto first = ParseMatchDesign(LevelText(0), palette), last = ParseMatchDesign(LevelText(LEVEL_COUNT - 1), palette);
    ASSERT_TRUE(first && last);
    for (const MatchNail& nail : first->nails) {
        EXPECT_TRUE(nail.solid);
        EXPECT_TRUE(nail.items.empty());
    }
    for (const MatchNail& nail : last->nails) {
        EXPECT_FALSE(nail.solid);
        for (DesignItemType type : {DesignItemType::PATTERN, DesignItemType::WHITESTICKER, DesignItemType::COLORSTICKER, DesignItemType::GEMS})
            EXPECT_GT(nail.Count(type), 0) << ItemTypeName(type);
    }
}

TEST(MatchDesignFormat, ValidationNamesEachBrokenPromise) {
    auto exists = [](const std::string& path) { return path != "Pattern/99" && path != "Gradientandgliter/77"; };
    const std::string four = R"({"characterNumber":2,"fdata":[{},{},{},{}]})";
    // With a palette of 36 the valid indexes are 0 to 35: the first nail's 36 is reported, the
    // last nail's 35 is not.
    const std::string bad = R"({"characterNumber":2,"fdata":[
        {"colorType":"color","colorIndex":36},
        {"colorType":"image","colorIndex":"77"},
        {"colorType":"color","colorIndex":0,"data":[{"itemType":"PATTERN","indexNumber":99,"colorIndex":4,"size":1}]},
        {"colorType":"color","colorIndex":0,"data":[{"itemType":"gems","indexNumber":1,"size":1}]},
        {"colorType":"color","colorIndex":35,"data":[{"itemType":"GEMS","indexNumber":1,"size":1e39,"position":{"x":-1e39,"y":0}}]}]})";
    const struct {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"[1,2]", {"x: not a JSON object"}},
        {four, {"x: fdata: 4 nails, not 5"}},
        {bad,
         {"x: fdata[0].colorIndex: 36 outside the palette", "x: fdata[1].colorIndex: no picture Gradientandgliter/77",
          "x: fdata[2].data[0]: no picture Pattern/99", "x: fdata[3].data[0].itemType: unknown kind \"gems\"",
          "x: fdata[4].data[0].size: not above 0 and at most 10000", "x: fdata[4].data[0].position.x: beyond 10000"}},
    };
    // The whole list is compared, so wording, order and the absence of extra problems all count.
    for (const auto& c : cases) EXPECT_EQ(ValidateMatchDesign(c.text, 36, exists, "x"), c.expected) << c.text;
}

TEST(MatchDesignFormat, ReaderDefaultsSkipsAndKeepsPlayGoing) {
    const std::string text = R"({"characterNumber":3,"fdata":[
        {"colorType":"color","colorIndex":99,"data":[{"itemType":"GEMS","indexNumber":1,"size":1}]},
        {"colorType":"image","colorIndex":12},
        {"colorType":"image","colorIndex":"5","data":[
            {"itemType":"PATTERN","indexNumber":7,"colorIndex":30,"size":0.9,"position":{"x":1,"y":2}},
            {"itemType":"DIMONDS","indexNumber":1},{"itemType":"gems","indexNumber":1},
            {"itemType":"GEMS","indexNumber":3,"size":0.35,"position":{"x":0.12,"y":-0.4}}]},
        {"colorType":"color","colorIndex":1,"data":[{"itemType":"GEMS","indexNumber":2,"size":1e39,"position":{"x":3.5e38,"y":-1}}]}]})";
    auto design = ParseMatchDesign(text, 36);
    ASSERT_TRUE(design);
    // The text holds only four nails; the reader fills up to five.
    ASSERT_EQ(design->nails.size(), 5u);
    EXPECT_EQ(design->characterNumber, 3);
    // A solid colour outside the palette makes the nail bare, with palette entry 0.
    EXPECT_TRUE(design->nails[0].solid);
    EXPECT_EQ(design->nails[0].colorIndex, 0);
    EXPECT_TRUE(design->nails[0].items.empty());
    EXPECT_TRUE(design->nails[1].IsGlitter());
    EXPECT_EQ(NailImagePath(design->nails[1]), "Gradientandgliter/12");
    const MatchNail& third = design->nails[2];
    EXPECT_FALSE(third.IsGlitter());
    // DIMONDS and lowercase gems are dropped, since kinds must match exactly, and the other two
    // keep their order.
    ASSERT_EQ(third.items.size(), 2u);
    EXPECT_EQ(third.items[0].position, (engine::Vector3{0, 0, 0}));  // a pattern's position is ignored
    EXPECT_EQ(third.items[0].colorIndex, 30);
    EXPECT_EQ(ItemPicturePath(third.items[0], 3), "Pattern/7");
    // The gem has no colorIndex in the text, which reads as -1.
    EXPECT_EQ(third.items[1].colorIndex, -1);
    EXPECT_FLOAT_EQ(third.items[1].size, 0.35f);
    EXPECT_EQ(third.items[1].position, (engine::Vector3{0.12f, -0.4f, 0}));
    EXPECT_EQ(ItemPicturePath(third.items[1], 3), "Gems/3/3");
    // Sizes and places no float holds read as 0: nothing is drawn at infinity.
    ASSERT_EQ(design->nails[3].items.size(), 1u);
    // The largest float is about 3.4e38, so 1e39 and 3.5e38 both become 0. The item stays, and its
    // y of -1 is kept because each coordinate is handled separately.
    EXPECT_EQ(design->nails[3].items[0].size, 0.0f);
    EXPECT_EQ(design->nails[3].items[0].position, (engine::Vector3{0, -1, 0}));
    // Missing nails read as bare solid ones.
    EXPECT_TRUE(design->nails[4].solid && design->nails[4].items.empty());
    // Text that isn't valid JSON gives no design at all, unlike the bad values above.
    EXPECT_FALSE(ParseMatchDesign("{broken", 36));
}

}  // namespace
}  // namespace game::match
