// Mixed colours: the blend, the kept list and the mixing bowl in the built "GamePlay" scene.
#include "game/design/ColourMixer.h"

#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "game/design/PaintPalette.h"
#include "tests/game/design/NailLevelFixture.h"

#include <cstdlib>

namespace game::testing {
namespace {

using engine::Color32;

// Red, green and blue may each be off by the tolerance, while alpha must match exactly. The byte
// channels become int before the subtraction, so 0 - 255 gives -255 and not a wrapped value.
bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance && a.a == b.a;
}

// The expected results tell a paint-like blend from a plain average of the channels: averaging
// blue and yellow would give a grey of about 128, 128, 128, where green is expected here.
TEST(BlendColours, MixesAsPaintsDo) {
    struct Case { std::vector<Color32> in; Color32 out; const char* what; };
    const Color32 red{255, 0, 0, 255}, yellow{255, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    for (const auto& [in, out, what] : {Case{{blue, yellow}, {0, 255, 0, 255}, "blue and yellow make green"},
                                        {{red, yellow}, {255, 128, 0, 255}, "red and yellow make orange"},
                                        {{red, blue}, {255, 0, 255, 255}, "red and blue make purple"},
                                        {{red, white}, {255, 128, 128, 255}, "red and white make pink"},
                                        {{red, yellow, blue}, {85, 85, 85, 255}, "all three primaries turn muddy"},
                                        {{{200, 100, 50, 120}, {200, 100, 50, 255}}, {200, 100, 50, 255}, "one colour stays itself, opaque"}}) {
        // Two steps of tolerance leave room for rounding: half of 255 is 127.5, and the table
        // writes it as 128.
        EXPECT_TRUE(Near(BlendColours(in), out, 2)) << what << ": " << int(BlendColours(in).r) << "," << int(BlendColours(in).g) << ","
                                                    << int(BlendColours(in).b);
    }
}

TEST(MixedColours, AddKeepsTwelveReplacingTheOldestAndNeverTwice) {
    std::vector<Color32> colours;
    // Add returns the index at which the colour now stands, so filling an empty list gives 0 to 11
    // in turn.
    for (uint8_t i = 0; i < MixedColours::LIMIT; ++i) EXPECT_EQ(MixedColours::Add(colours, {i, 0, 0, 255}), i);
    EXPECT_EQ(MixedColours::Add(colours, {5, 0, 0, 255}), 5) << "already there";
    // The list is full, so the colour at index 0 goes, the others move down by one and the new one
    // lands at index 11. Its alpha of 200 is kept as 255.
    EXPECT_EQ(MixedColours::Add(colours, {99, 0, 0, 200}), MixedColours::LIMIT - 1);
    ASSERT_EQ(colours.size(), size_t(MixedColours::LIMIT));
    EXPECT_EQ(colours.front(), (Color32{1, 0, 0, 255})) << "the oldest went";
    EXPECT_EQ(colours.back(), (Color32{99, 0, 0, 255}));
}

class MixedColoursKept : public GameTest {};

TEST_F(MixedColoursKept, SavedAndReadBackUnreadableEntriesLeftOutWithAnError) {
    MixedColours::Save({{0x12, 0xAB, 0xEF, 255}, {0, 0, 0, 255}});
    // Has the preferences read again, so that Load must find what Save wrote and not what is still
    // in memory.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(MixedColours::Load(), (std::vector<Color32>{{0x12, 0xAB, 0xEF, 255}, {0, 0, 0, 255}}));
    // count is how many colours Parse keeps and error whether it logs. Empty text gives no colours
    // and no error, zz0000 is dropped while both its neighbours stay, FF00 is too short, and of
    // thirteen entries the first is left out.
    struct Case { const char* text; size_t count; bool error; };
    for (auto [text, count, error] : {Case{"", 0, false}, {"FF0000,zz0000,00FF00", 2, true}, {"FF00", 0, true},
                                      {"000000,000001,000002,000003,000004,000005,000006,000007,000008,000009,00000A,00000B,00000C", 12, true}}) {
        log.Clear();
        const auto read = MixedColours::Parse(text);
        EXPECT_EQ(read.size(), count) << text;
        EXPECT_EQ(log.ContainsError("Mixed colour") || log.ContainsError("mixed colours kept"), error) << text;
        if (count == 12) {
            EXPECT_EQ(read.front(), (Color32{0, 0, 1, 255})) << "the newest are kept";
        }
    }
}

class MixingBowlTest : public NailLevelTest {};

TEST_F(MixingBowlTest, TwoColoursInTheBowlMakeANewPaletteColourThatIsPaintedAndKept) {
    Build();
    Focus();
    // A copy and not a reference, because mixing appends to the palette's own list and the
    // comparison needs the list from before.
    const std::vector<engine::Color> builtIn = menu->GetComponent<PaintPalette>()->solidColor;
    Press("MixingBowl");
    ASSERT_TRUE(menu->GetComponent<PaintPalette>()->mixer->isOpen());
    EXPECT_FALSE(engine::GameObject::Find("Mix")) << "no mix before two colours are in";
    const int layersBefore = menu->nailDrawingHolder[FOCUSED]->transform()->childCount();
    Press("SelectColor#0");
    Press("SelectColor#7");
    EXPECT_EQ(menu->nailDrawingHolder[FOCUSED]->transform()->childCount(), layersBefore) << "into the bowl, not onto the nail";
    // Takes colour 7 back out of the second place, so the mix must come from colours 0 and 12. A
    // bowl that still held 7 would give a different result.
    Press("TakeOut#1");
    Press("SelectColor#12");
    const Color32 expected = BlendColours(std::vector<Color32>{Color32::From(builtIn[0]), Color32::From(builtIn[12])});
    Press("Mix");
    EXPECT_FALSE(menu->GetComponent<PaintPalette>()->mixer->isOpen());
    ASSERT_EQ(menu->GetComponent<PaintPalette>()->solidColor.size(), builtIn.size() + 1);
    EXPECT_TRUE(std::equal(builtIn.begin(), builtIn.end(), menu->GetComponent<PaintPalette>()->solidColor.begin())) << "built-in numbers never change";
    EXPECT_EQ(Color32::From(menu->GetComponent<PaintPalette>()->solidColor.back()), expected);
    // Palette numbers start at 0, so the first mixed colour takes the number equal to the count of
    // built-in ones.
    engine::GameObject* swatch = engine::GameObject::Find("SelectColor#" + std::to_string(builtIn.size()));
    ASSERT_TRUE(swatch) << "the new swatch shows after the built-in ones";
    EXPECT_EQ(Color32::From(swatch->GetComponent<engine::Image>()->color), expected);
    EXPECT_EQ(Layer(FOCUSED, 1)->penColor, expected) << "chosen for painting at once";
    // Opening a tab while mixing ends the mixing: the colour tab's first colour goes onto the nail.
    Press("MixingBowl");
    menu->ActiveSpecificItem(0);
    Step();
    EXPECT_FALSE(menu->GetComponent<PaintPalette>()->mixer->isOpen());
    EXPECT_EQ(Layer(FOCUSED, 1)->penColor, Color32::From(builtIn[0]));
    // A new scene (a new run) finds it in the preferences.
    engine::PlayerPrefs::Reload();
    // An empty scene in between, so that the old design scene is left before Build makes a new one
    // and the palette has to get the mixed colour from the preferences.
    engine::SceneManager::RegisterScene("Blank", [](engine::Scene&) {});
    world->LoadSceneNow("Blank");
    Step();
    Build();
    ASSERT_EQ(menu->GetComponent<PaintPalette>()->solidColor.size(), builtIn.size() + 1);
    EXPECT_EQ(Color32::From(menu->GetComponent<PaintPalette>()->solidColor.back()), expected);
}

}  // namespace
}  // namespace game::testing
