#pragma once
// The design tool menu's tabs, by index: the menu's buttons, its tab contents and what each tab
// makes adjustable all count in these numbers.
namespace game {

enum ToolTab : int {
    TAB_COLOURS = 0,
    TAB_GRADIENTS = 1,
    TAB_GLITTERS = 2,
    TAB_PATTERNS = 3,
    TAB_WHITE_STICKERS = 4,
    TAB_COLOUR_STICKERS = 5,
    TAB_GEMS = 6,
    TAB_DIAMONDS = 7,
    TAB_NAIL_PAPERS = 8,
    TAB_STENCILS = 9,
};
inline constexpr int TOOL_TAB_COUNT = 10;

// A set of tool tabs, one bit per tab number.
constexpr unsigned ToolTabBit(int tab) { return 1u << tab; }
inline constexpr unsigned ALL_TOOL_TABS = (1u << TOOL_TAB_COUNT) - 1;

}  // namespace game
