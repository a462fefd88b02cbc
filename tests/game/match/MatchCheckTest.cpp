// The comparisons that decide when the player's work equals the reference.
#include "game/match/MatchCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::match {
namespace {

using engine::Color32;
using Pixels = std::vector<Color32>;

constexpr Color32 PINK{255, 111, 174, 255}, OTHER_PINK{255, 112, 174, 255}, CLEAR{0, 0, 0, 0};

// `count` of the sampled pixels (from the last sample down) changed to `with`.
Pixels WithSamplesChanged(Pixels pixels, int count, Color32 with) {
    for (int i = NAIL_PIXELS - 1; i > 0 && count > 0; i -= COLOR_SAMPLE_STEP, --count) pixels[static_cast<size_t>(i)] = with;
    return pixels;
}

TEST(CheckColorMatch, CountsDifferingSamplesUpToTheLimit) {
    const Pixels reference(NAIL_PIXELS, PINK);
    EXPECT_EQ(ColorSampleCount(), 4175);
    const struct {
        int differing;
        int mismatches;
        bool matched, stoppedEarly;
    } cases[] = {
        {0, 0, true, false},       {999, 999, true, false},     {1000, 1000, false, false},
        {1001, 1001, false, true}, {4175, 1001, false, true},
    };
    for (const auto& c : cases) {
        const ColorCheck r = CheckColorMatch(WithSamplesChanged(reference, c.differing, OTHER_PINK), {}, reference);
        EXPECT_EQ(r.mismatches, c.mismatches) << c.differing;
        EXPECT_EQ(r.matched, c.matched) << c.differing;
        EXPECT_EQ(r.stoppedEarly, c.stoppedEarly) << c.differing;
    }
}

TEST(CheckColorMatch, TopLayerPixelsOfAnyAlphaReplaceTheBase) {
    const Pixels reference(NAIL_PIXELS, PINK), bare(NAIL_PIXELS, CLEAR);
    // Paint of alpha 1 with the palette's colour bytes still wins over the bare base.
    Pixels faint(NAIL_PIXELS, Color32{PINK.r, PINK.g, PINK.b, 1});
    EXPECT_FALSE(CheckColorMatch(bare, faint, reference).matched);  // the alpha byte differs
    Pixels top(NAIL_PIXELS, CLEAR);
    top = WithSamplesChanged(top, 4175, PINK);
    EXPECT_TRUE(CheckColorMatch(bare, top, reference).matched);
    top[NAIL_PIXELS - 1] = Color32{1, 2, 3, 1};
    EXPECT_EQ(CheckColorMatch(bare, top, reference).mismatches, 1);
    // Untouched top pixels let the base show through.
    EXPECT_TRUE(CheckColorMatch(reference, Pixels(NAIL_PIXELS, CLEAR), reference).matched);
    // A picture of another size never matches.
    EXPECT_FALSE(CheckColorMatch(Pixels(10, PINK), {}, reference).matched);
}

TEST(MatchPieces, SizeToOneDecimalTintWithinTwoAndFirstPieceClaims) {
    const struct {
        float target, scale;
        bool match;
    } sizes[] = {{0.35f, 0.34f, true}, {0.35f, 0.36f, false}, {0.5f, 0.54f, true}, {0.5f, 0.56f, false},
                 {0.6f, 1.0f, false},  {0.25f, 0.2f, true},  {0.25f, 0.3f, false}};
    for (const auto& s : sizes) EXPECT_EQ(SizesMatch(s.target, s.scale), s.match) << s.target << " " << s.scale;

    const struct {
        int target, slider;
        bool match;
    } tints[] = {{10, 10, true}, {8, 10, true}, {12, 10, true}, {7, 10, false}, {13, 10, false}, {330, 332, true}};
    for (const auto& t : tints) EXPECT_EQ(TintMatches(t.target, t.slider), t.match) << t.target << " " << t.slider;

    std::int32_t partner = 0;
    EXPECT_FALSE(ClaimTarget(partner, 4, 77, 5));  // the wrong picture never claims
    EXPECT_EQ(partner, 0);
    EXPECT_TRUE(ClaimTarget(partner, 4, 77, 4));
    EXPECT_FALSE(ClaimTarget(partner, 4, 78, 4));  // taken by the first piece
    EXPECT_TRUE(ClaimTarget(partner, 4, 77, 4));
}

TEST(MatchStages, OrderTotalsAndTheLevelsRules) {
    MatchNail nail;
    EXPECT_EQ(NextStageTab(TotalsOf(nail)), -1);  // colour only: the nail is finished
    nail.items = {{DesignItemType::GEMS}, {DesignItemType::PATTERN}, {DesignItemType::PATTERN}, {DesignItemType::WHITESTICKER}};
    const StageTotals totals = TotalsOf(nail);
    EXPECT_EQ(totals.pattern, 1);  // two patterns are one stage
    EXPECT_EQ(NextStageTab(totals), 3);
    EXPECT_EQ(NextStageTab(totals, 3), 4);
    EXPECT_EQ(NextStageTab(totals, 4), 6);
    EXPECT_EQ(NextStageTab(totals, 6), -1);

    for (int n = 0; n <= 5; ++n) {
        EXPECT_EQ(LoadsInterstitial(n), n == 1 || n == 4) << n;
        EXPECT_EQ(ShowsInterstitial(n), n == 2 || n == 5) << n;
        EXPECT_EQ(LeaveNeedsConfirmation(n), n >= 1 && n <= 4) << n;
    }
    EXPECT_EQ(LevelSkinTone(0), 0);
    EXPECT_EQ(LevelSkinTone(6), 0);
    EXPECT_EQ(LevelSkinTone(7), 1);
    EXPECT_EQ(LevelSkinTone(11), 5);
}

}  // namespace
}  // namespace game::match
