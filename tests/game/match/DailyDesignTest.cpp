// The design of the day: a year of days each solved through the match checks with the reference's
// own values, the generator's portability and unlocks, and the week's won days on disk.
#include "game/match/DailyCalendar.h"
#include "game/match/DailyDesign.h"
#include "game/match/DailyWeek.h"
#include "game/match/MatchMenu.h"

#include "engine/io/Files.h"
#include "game/content/AssetLayouts.h"
#include "game/core/LocalClock.h"
#include "game/match/MatchCheck.h"
#include "tests/game/core/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace game::match {
namespace {

namespace fs = std::filesystem;

constexpr int COLOR_BAR_WIDTH = 420;  // assets/UI/ColorBar
// The nail area a piece may be dragged in (holder units); beyond it the piece is taken off.
constexpr float NAIL_LEFT = -2, NAIL_RIGHT = 2, NAIL_BOTTOM = -2.8f, NAIL_TOP = 4;

// Reports a missing or unreadable palette as a failure and gives an empty list, since a function
// with a result cannot use ASSERT. Callers have to check for empty before they go on.
std::vector<engine::Color> ShippedPalette() {
    std::string error;
    auto text = engine::ReadTextFile(fs::path(NIVETTA_ASSETS) / PALETTE_FILE, &error);
    auto palette = text ? ParsePalette(*text, error) : std::nullopt;
    EXPECT_TRUE(palette) << error;
    return palette.value_or(std::vector<engine::Color>{});
}

// Design files name pictures without their extension, so either format counts. The validation
// below takes this function as its way to look pictures up.
bool PictureExists(const std::string& path) {
    const fs::path base = fs::path(NIVETTA_ASSETS) / path;
    return fs::exists(base.string() + ".png") || fs::exists(base.string() + ".webp");
}

// What the scene compares a nail's colour with: the palette fill, or the gradient's own picture
// (stood in for by a fill only that picture has).
std::vector<engine::Color32> NailPixels(const MatchNail& nail, const std::vector<engine::Color>& palette) {
    engine::Color32 fill{};
    if (nail.solid) {
        // Empty is the sign for a colour outside the palette; SolveNail turns it into a message.
        if (nail.colorIndex < 0 || nail.colorIndex >= static_cast<int>(palette.size())) return {};
        fill = engine::Color32::From(palette[static_cast<size_t>(nail.colorIndex)]);
    } else {
        fill = {static_cast<std::uint8_t>(nail.colorIndex), 7, 200, 255};
    }
    return std::vector<engine::Color32>(NAIL_PIXELS, fill);
}

// Plays one nail as the player does with the reference's values: picks its colour, then each
// stage's pieces with the reference's picture, the scale slider at its size and the colour slider
// at its tint. Gives what went wrong, empty when the nail is finished.
std::string SolveNail(const MatchNail& reference, const std::vector<engine::Color>& palette, int colorBarWidth) {
    const std::vector<engine::Color32> target = NailPixels(reference, palette);
    if (target.empty()) return "colour outside the palette";
    // Only the colour is copied, as the player starts from a nail without pieces.
    MatchNail picked;
    picked.solid = reference.solid;
    picked.colorIndex = reference.colorIndex;
    if (!CheckColorMatch(NailPixels(picked, palette), {}, target).matched) return "colour does not match";
    const StageTotals totals = TotalsOf(reference);
    // The first call gives the first stage that has something to do, later ones the stage after
    // the given tab, and -1 ends the nail.
    int tab = NextStageTab(totals), pieceId = 1;
    std::set<int> tabsSeen;
    while (tab != -1) {
        tabsSeen.insert(tab);
        for (const MatchItem& item : reference.items) {
            // Turns a kind into the tab of its stage, 3 to 6; whatever is not named here falls to
            // 6.
            const int itemTab = item.itemType == DesignItemType::PATTERN        ? 3
                                : item.itemType == DesignItemType::WHITESTICKER ? 4
                                : item.itemType == DesignItemType::COLORSTICKER ? 5
                                                                                : 6;
            if (itemTab != tab) continue;
            // A fresh target for each item, with 0 for not yet claimed. Piece numbers start at 1
            // so that none of them looks like 0.
            std::int32_t partner = 0;
            if (!ClaimTarget(partner, item.indexNumber, pieceId++, item.indexNumber)) return "target not claimed";
            if (item.size < DAILY_SCALE_MIN || item.size > DAILY_SCALE_MAX) return "size beyond the scale slider";
            // The same size on both sides, so this fails only for a value that even an exact
            // slider setting could not match.
            if (!SizesMatch(item.size, item.size)) return "size never matches";
            // Patterns and white stickers take their tint from the bar, so their index must lie
            // from 0 to the bar's width less one. Other kinds must carry -1.
            const bool tinted = item.itemType == DesignItemType::PATTERN || item.itemType == DesignItemType::WHITESTICKER;
            if (tinted && (item.colorIndex < 0 || item.colorIndex >= colorBarWidth || !TintMatches(item.colorIndex, item.colorIndex)))
                return "tint beyond the colour slider";
            if (!tinted && item.colorIndex != -1) return "a tint on an untinted kind";
            // A target exactly on an edge still counts as on the nail.
            if (item.position.x < NAIL_LEFT || item.position.x > NAIL_RIGHT || item.position.y < NAIL_BOTTOM || item.position.y > NAIL_TOP)
                return "a target off the nail";
        }
        tab = NextStageTab(totals, tab);
    }
    // Items whose stage never came up were not looked at above, so the counts are compared: a
    // pattern and a colour sticker need tabs 3 and 5, and with only one of them seen, 1 is not 2.
    std::set<DesignItemType> kinds;
    for (const MatchItem& item : reference.items) kinds.insert(item.itemType);
    if (tabsSeen.size() != kinds.size()) return "a kind without its stage";
    return {};
}

// Without a record: the free items only.
DailyInventory FreeInventory(int paletteSize) { return UnlockedInventory(paletteSize, COLOR_BAR_WIDTH); }

TEST(DailyDesign, AYearOfDaysIsSolvableFromTheShippedPicturesAndGrowsOverTheWeek) {
    const std::vector<engine::Color> palette = ShippedPalette();
    ASSERT_FALSE(palette.empty());
    const int paletteSize = static_cast<int>(palette.size());
    const DailyInventory inv = FreeInventory(paletteSize);
    ASSERT_FALSE(inv.patterns.empty());
    // Starting on a Monday makes weekday 0 the first day, and 366 days pass through every weekday
    // more than fifty times.
    const long long first = DaysFromCivil(2027, 1, 4);  // a Monday
    ASSERT_EQ(WeekdayOf(first), 0);
    // Gathered over the whole year and judged after the loop, because a single day need not show
    // everything.
    std::set<DesignItemType> kinds;
    bool gradient = false, glitter = false;
    for (long long day = first; day < first + 366; ++day) {
        const MatchDesign design = GenerateDailyDesign(day, inv);
        const std::string text = DesignText(design);
        const std::string where = "day " + std::to_string(day);
        // Checks the written text, not the design in memory, so mistakes in the writing are found
        // as well.
        for (const std::string& problem : ValidateMatchDesign(text, paletteSize, PictureExists, where)) ADD_FAILURE() << problem;
        // The text is a design file the match scene reads back as it was made.
        const std::optional<MatchDesign> read = ParseMatchDesign(text, paletteSize);
        ASSERT_TRUE(read) << where;
        ASSERT_EQ(read->nails.size(), static_cast<size_t>(NAIL_COUNT)) << where;
        EXPECT_EQ(read->characterNumber, design.characterNumber);
        const int weekday = WeekdayOf(day);
        for (int f = 0; f < NAIL_COUNT; ++f) {
            const MatchNail& nail = read->nails[static_cast<size_t>(f)];
            const MatchNail& made = design.nails[static_cast<size_t>(f)];
            ASSERT_EQ(nail.items.size(), made.items.size()) << where;
            for (size_t i = 0; i < nail.items.size(); ++i) {
                // Compared exactly: the text has to carry sizes and positions without rounding, or
                // the design read back would not be the one generated.
                EXPECT_EQ(nail.items[i].size, made.items[i].size) << where;
                EXPECT_EQ(nail.items[i].colorIndex, made.items[i].colorIndex) << where;
                EXPECT_EQ(nail.items[i].position.y, made.items[i].position.y) << where;
            }
            EXPECT_EQ(static_cast<int>(nail.items.size()), DailyKindCount(weekday)) << where;
            if (weekday == 0) {
                EXPECT_TRUE(nail.solid) << where << ": Monday is a plain colour";
            }
            if (weekday == 6) {
                EXPECT_EQ(nail.items.size(), 4u) << where << ": Sunday has every kind";
            }
            // Solves the nail that was read back, since that is what a player gets.
            const std::string failure = SolveNail(nail, palette, COLOR_BAR_WIDTH);
            EXPECT_EQ(failure, "") << where << " nail " << f;
            // Nails come in three sorts: plain, glitter and gradient, the last being whatever is
            // neither of the others.
            gradient |= !nail.solid && !nail.IsGlitter();
            glitter |= nail.IsGlitter();
            for (const MatchItem& item : nail.items) {
                kinds.insert(item.itemType);
                if (item.itemType == DesignItemType::PATTERN) {
                    EXPECT_TRUE(std::count(inv.patterns.begin(), inv.patterns.end(), item.indexNumber)) << where << ": a locked pattern";
                }
            }
        }
        EXPECT_TRUE(std::count(inv.characters.begin(), inv.characters.end(), read->characterNumber)) << where;
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_TRUE(gradient && glitter);
}

TEST(DailyDesign, TheDateAloneDecidesAndTheGeneratorIsTheSameEverywhere) {
    // SplitMix64's published first outputs: any standard library, any platform.
    DailyRng rng(0);
    // Whole numbers fixed for seed 0. The distributions of the standard library may differ between
    // implementations, so a design built on them could differ between devices.
    EXPECT_EQ(rng.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(rng.Next(), 0x6E789E6AA1B965F4ull);
    DailyInventory inv = FreeInventory(36);
    // Six days after Monday the 4th, so a Sunday, when every kind appears. The pattern checks
    // below depend on that.
    const long long day = DaysFromCivil(2027, 1, 10);
    EXPECT_EQ(DesignText(GenerateDailyDesign(day, inv)), DesignText(GenerateDailyDesign(day, inv)));
    std::set<std::string> week;
    // Seven days in a row must give seven different texts; a repeated design would shrink the set.
    for (long long d = day; d < day + 7; ++d) week.insert(DesignText(GenerateDailyDesign(d, inv)));
    EXPECT_EQ(week.size(), 7u);
    // Only what the child may use: one pattern and one character left.
    inv.patterns = {17};
    inv.characters = {8};
    const MatchDesign sunday = GenerateDailyDesign(day, inv);
    EXPECT_EQ(sunday.characterNumber, 8);
    for (const MatchNail& nail : sunday.nails)
        for (const MatchItem& item : nail.items)
            if (item.itemType == DesignItemType::PATTERN) {
                EXPECT_EQ(item.indexNumber, 17);
            }
    // With no pattern usable, no day asks for one.
    inv.patterns.clear();
    // Looping over a data member of the returned design keeps the whole temporary alive until the
    // loop ends. A function that returned a reference to the list would not promise that.
    for (const MatchNail& nail : GenerateDailyDesign(day, inv).nails)
        for (const MatchItem& item : nail.items) EXPECT_NE(item.itemType, DesignItemType::PATTERN);
}

TEST(DailyDesign, DailyLevelsLoadThroughTheLevelLoaderAndStayApartFromTheFixedOnes) {
    const long long day = DaysFromCivil(2027, 1, 6);
    const int level = DailyLevelOf(day);
    EXPECT_TRUE(IsDailyLevel(level));
    // The last of the fixed levels, the one nearest to the daily numbers if those follow on.
    EXPECT_FALSE(IsDailyLevel(LEVEL_COUNT - 1));
    EXPECT_EQ(DayOfDailyLevel(level), day);
    const std::optional<MatchDesign> loaded = LoadLevel(level, 36);
    ASSERT_TRUE(loaded);
    // The 6th is a Wednesday; the number of pieces ties the loaded design to the weekday it was
    // asked for.
    EXPECT_EQ(static_cast<int>(loaded->nails[0].items.size()), DailyKindCount(WeekdayOf(day)));
}

// These tests touch the clock, files on disk and scene objects, so unlike the plain tests above
// they run on the game's fixture.
class DailyCalendarTest : public testing::GameTest {};

TEST_F(DailyCalendarTest, TheWeekRunsMondayToSundayAndOnlyPastDaysOfItArePlayable) {
    const long long wednesday = DaysFromCivil(2027, 1, 6), monday = DaysFromCivil(2027, 1, 4);
    // Wednesday is today. Sunday the 3rd is past but belongs to the week before, so it is refused
    // just like the days still to come.
    struct Case { long long day; bool playable; };
    for (const Case& c : {Case{monday, true}, Case{wednesday, true}, Case{wednesday + 1, false}, Case{monday + 6, false},
                          Case{monday - 1, false}})
        EXPECT_EQ(IsDayPlayable(c.day, wednesday), c.playable) << c.day - monday;
    // Sunday closes the week: it leads back six days to its Monday and does not open a new week.
    EXPECT_EQ(WeekStart(monday + 6), monday);
    EXPECT_EQ(WeekStart(monday), monday);
    // One minute before midnight, so any rounding up to the next day would show.
    LocalClock::Get().Set({2027, 1, 6, 23, 59, 0});
    EXPECT_EQ(Today(), wednesday);
}

TEST_F(DailyCalendarTest, WonDaysSurviveOnDiskOldOnesGoAndADamagedFileIsKeptAside) {
    const long long today = DaysFromCivil(2027, 1, 6);
    EXPECT_TRUE(LoadWonDays().empty());
    // The second argument is the current day. This win is recorded on its own day, and the later
    // calls, made twenty days on, are the ones that must drop it.
    ASSERT_TRUE(MarkDayWon(today - 20, today - 20));
    ASSERT_TRUE(MarkDayWon(today - 1, today));
    // Marked a second time on purpose: the list must still hold the day once.
    ASSERT_TRUE(MarkDayWon(today - 1, today));
    EXPECT_EQ(LoadWonDays(), (std::vector<long long>{today - 1}));
    {
        // Well-formed JSON with a word where a day belongs. The unnamed stream is closed at the
        // end of the statement, so the text is on disk before it is read.
        std::ofstream(DailyFilePath()) << "{\"won\": [\"Monday\"]}";
    }
    EXPECT_TRUE(LoadWonDays().empty());
    EXPECT_TRUE(fs::exists(DailyFilePath() + ".damaged"));
    // Winning goes on from an empty list after the damaged file has been moved away.
    ASSERT_TRUE(MarkDayWon(today, today));
    EXPECT_EQ(LoadWonDays(), (std::vector<long long>{today}));
}

TEST_F(DailyCalendarTest, TheInventoryHoldsTheFreeItemsAndWhatTheRecordSaysWasBought) {
    GameData record;
    record.pattern20Unlock = true;
    record.chubbyCharacterPack = true;
    // Saved before the manager is created, so the purchases are already on disk when it starts.
    DataHelper::Save(record);
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    Step();
    const DailyInventory inv = UnlockedInventory(36, COLOR_BAR_WIDTH);
    // The free patterns 0 to 3 and the single one bought; 20 brings none of its neighbours with
    // it.
    EXPECT_EQ(inv.patterns, (std::vector<int>{0, 1, 2, 3, 20}));
    EXPECT_EQ(inv.characters, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(DailyCalendarTest, TheWeeksCellsPlayTodayAndMissedDaysButNotDaysToComeAndOneTapAtATime) {
    const long long monday = DaysFromCivil(2027, 1, 4);
    // Monday was won and is recorded on Wednesday, so Tuesday is left as the missed day.
    ASSERT_TRUE(MarkDayWon(monday, monday + 2));
    engine::GameObject* menuObject = engine::GameObject::Create("MatchMenu");
    menuObject->AddComponent<MatchMenu>();
    engine::GameObject* weekObject = engine::GameObject::Create("DailyWeek");
    // Kept off until the cells and dates are filled in, so that the component finds them when it
    // is switched on.
    weekObject->SetActive(false);
    auto* week = weekObject->AddComponent<DailyWeek>();
    std::array<engine::GameObject*, DailyWeek::DAYS> ticks{}, locks{};
    for (int d = 0; d < DailyWeek::DAYS; ++d) {
        ticks[static_cast<size_t>(d)] = engine::GameObject::Create("DailyWon");
        locks[static_cast<size_t>(d)] = engine::GameObject::Create("DailyLocked");
        week->cells[static_cast<size_t>(d)].won = ticks[static_cast<size_t>(d)];
        week->cells[static_cast<size_t>(d)].locked = locks[static_cast<size_t>(d)];
    }
    week->weekStart = monday;
    // Set by hand, so the result does not depend on the clock.
    week->today = monday + 2;  // Wednesday
    weekObject->SetActive(true);
    Step();
    for (int d = 0; d < DailyWeek::DAYS; ++d) {
        // Monday alone has a tick and Thursday to Sunday have locks; Tuesday and today show
        // neither.
        EXPECT_EQ(ticks[static_cast<size_t>(d)]->activeSelf(), d == 0) << d;
        EXPECT_EQ(locks[static_cast<size_t>(d)]->activeSelf(), d > 2) << d;
    }
    // A level that no tap here would choose, so a refused tap shows as no change.
    Constant::SELECTEDLEVELDATA = 3;
    week->DailyDesignClick(4);  // Friday: still to come
    EXPECT_EQ(Constant::SELECTEDLEVELDATA, 3);
    week->DailyDesignClick(1);  // Tuesday, missed
    // Follows the tap on Tuesday with no frame between them. The first tap wins, so the level
    // chosen stays Tuesday's and does not become today's.
    week->DailyDesignClickToday();
    EXPECT_EQ(Constant::SELECTEDLEVELDATA, DailyLevelOf(monday + 1));
}

}  // namespace
}  // namespace game::match
