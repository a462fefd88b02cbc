/*
 * Rules for judging a painted nail against its target: colour, decoration size, tint and pairing,
 * plus the order of the decorating stages. The functions keep no state of their own; ClaimTarget
 * records its result in the caller's variable.
 */
#include "game/match/MatchCheck.h"

#include <cmath>

namespace game::match {

ColorCheck CheckColorMatch(std::span<const engine::Color32> base, std::span<const engine::Color32> top,
                           std::span<const engine::Color32> reference) {
    ColorCheck result;
    const bool hasTop = !top.empty();
    // Buffers of the wrong size are reported like an early stop, before any pixel is read.
    if (base.size() != NAIL_PIXELS || reference.size() != NAIL_PIXELS || (hasTop && top.size() != NAIL_PIXELS)) {
        result.mismatches = COLOR_MISMATCH_STOP;
        result.stoppedEarly = true;
        return result;
    }
    for (int i = NAIL_PIXELS - 1; i > 0; i -= COLOR_SAMPLE_STEP) {
        const size_t at = static_cast<size_t>(i);
        // A top pixel with any opacity hides the base completely; nothing is blended.
        const engine::Color32 seen = hasTop && top[at].a != 0 ? top[at] : base[at];
        if (seen == reference[at]) continue;
        if (++result.mismatches >= COLOR_MISMATCH_STOP) {
            result.stoppedEarly = true;
            return result;
        }
    }
    result.matched = result.mismatches <= COLOR_MISMATCH_LIMIT;
    return result;
}

int ColorSampleCount() {
    int n = 0;
    // Has to walk the same indices as CheckColorMatch, or the count no longer fits. With 10 pixels
    // and a step of 4 both would visit 9, 5 and 1.
    for (int i = NAIL_PIXELS - 1; i > 0; i -= COLOR_SAMPLE_STEP) ++n;
    return n;
}

bool SizesMatch(float targetSize, float pieceScale) {
    // nearbyint rounds halves to even in the default rounding mode.
    auto tenth = [](float v) { return std::nearbyint(static_cast<double>(v) * 10.0); };
    // Widening to double first matters near halves: 0.35f stays just under 3.5 and rounds to 3,
    // whereas a float product would become 3.5 and round to 4.
    return tenth(targetSize) == tenth(pieceScale);
}

bool TintMatches(int targetColorIndex, int sliderValue) {
    return targetColorIndex - TINT_TOLERANCE <= sliderValue && sliderValue <= targetColorIndex + TINT_TOLERANCE;
}

// The first piece with the right index takes the target and keeps it; asking again returns true
// for that piece and false for others. 0 marks a free target, so pieceId must not be 0.
bool ClaimTarget(std::int32_t& partnerInstanceId, int targetIndexNumber, std::int32_t pieceId, int pieceIndexNumber) {
    if (partnerInstanceId == 0 && targetIndexNumber == pieceIndexNumber) partnerInstanceId = pieceId;
    return partnerInstanceId == pieceId;
}

StageTotals TotalsOf(const MatchNail& nail) {
    // Patterns count once at most, however many the nail has.
    return {nail.Count(DesignItemType::PATTERN) > 0 ? 1 : 0, nail.Count(DesignItemType::WHITESTICKER),
            nail.Count(DesignItemType::COLORSTICKER), nail.Count(DesignItemType::GEMS)};
}

int NextStageTab(const StageTotals& totals, int after) {
    const int counts[4] = {totals.pattern, totals.whiteStickers, totals.colorStickers, totals.gems};
    for (int tab = 3; tab <= 6; ++tab)
        if (tab > after && counts[tab - 3] > 0) return tab;
    return -1;
}

}  // namespace game::match
