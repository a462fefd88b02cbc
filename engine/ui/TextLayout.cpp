/*
 * Breaks text into lines greedily. BreakLines cuts at newlines, BreakParagraph fills a line with
 * words until the next one would not fit, and BreakWord splits a word that is too wide by itself.
 * They append to one shared output vector, so lines come out in reading order.
 */
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// Length of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes).
size_t SequenceLength(unsigned char lead) {
    // Tested from the longest sequence down, because a lead byte of 0xF0 or more would pass the
    // lower thresholds too.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Splits a word too wide for a line into pieces that fit (at least one character each).
void BreakWord(std::string_view word, int maxWidth, const MeasureText& measure, std::vector<TextLine>& out, std::string& rest) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        const size_t n = std::min(SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string candidate = piece + std::string(word.substr(i, n));
        // An empty piece takes its character whatever the width, so a limit narrower than one
        // character gives one character per line.
        if (!piece.empty() && measure(candidate) > maxWidth) {
            out.push_back({piece, measure(piece)});
            piece = std::string(word.substr(i, n));
        } else {
            piece = std::move(candidate);
        }
        i += n;
    }
    // The tail is not pushed: it becomes the caller's current line, so the next words can still
    // join it.
    rest = piece;
}

void BreakParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure, std::vector<TextLine>& out) {
    if (maxWidth <= 0) {
        out.push_back({std::string(paragraph), measure(paragraph)});
        return;
    }
    std::string line;
    size_t pos = 0;
    // With <=, an empty paragraph still gets one pass; after the last word pos is size() + 1,
    // which ends the loop.
    while (pos <= paragraph.size()) {
        size_t end = paragraph.find(' ', pos);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(pos, end - pos);
        pos = end + 1;
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        // At 10 pixels a character and maxWidth 50, "abc defg" measures 80, so "abc" (30) is
        // pushed and "defg" (40) starts the next line.
        if (!line.empty()) out.push_back({line, measure(line)});
        line.clear();
        if (measure(word) > maxWidth)
            BreakWord(word, maxWidth, measure, out, line);
        else
            line = std::string(word);
    }
    // Pushed even when empty, so a blank line in the text keeps its place.
    out.push_back({line, measure(line)});
}

}  // namespace

std::vector<TextLine> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure) {
    std::vector<TextLine> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        BreakParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), maxWidth, measure, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
