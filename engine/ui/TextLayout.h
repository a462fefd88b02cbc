#pragma once
// Breaking text into lines: at newlines, and (when a width is given) between words, breaking a word
// that alone is too wide between its characters. Widths come from `measure`, in pixels.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    int width = 0;
};

using MeasureText = std::function<int(std::string_view)>;

// maxWidth <= 0: lines break only at newlines.
std::vector<TextLine> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure);

}  // namespace engine
