#pragma once
// How the player's work is compared with the reference: the nail's colour sampled pixel by pixel,
// a piece's size to one decimal, a tint within two steps of the colour slider, and which piece
// holds which target. Plain functions over plain values, so the scene and the tests share them.
#include "engine/core/Math.h"
#include "game/match/MatchDesign.h"

#include <array>
#include <cstdint>
#include <span>

namespace game::match {

// Every 20th pixel from the last one down while the index stays above 0: 4,175 samples.
inline constexpr int COLOR_SAMPLE_STEP = 20;
// The colour matches with at most this many differing samples; the comparison stops at the next
// difference but one.
inline constexpr int COLOR_MISMATCH_LIMIT = 999, COLOR_MISMATCH_STOP = 1001;
inline constexpr int TINT_TOLERANCE = 2;
// The colour slider's knob settles on the reference's place when it comes this near (slider steps;
// the bar's 420 steps are about one canvas pixel each).
inline constexpr int TINT_SETTLE_DISTANCE = 24;

struct ColorCheck {
    int mismatches = 0;
    bool matched = false;
    bool stoppedEarly = false;  // reached COLOR_MISMATCH_STOP
};

// `base` is the nail's base layer, `top` the layer painted over it (empty when there is none): a
// top pixel of any alpha above 0 takes the base's place. Samples compare all four channels exactly
// against `reference`. All three hold NAIL_PIXELS pixels (`top` none or as many); a size that
// differs gives no match.
ColorCheck CheckColorMatch(std::span<const engine::Color32> base, std::span<const engine::Color32> top,
                           std::span<const engine::Color32> reference);
int ColorSampleCount();

// The target's size and the piece's scale each rounded to one decimal, halves to even, in double.
bool SizesMatch(float targetSize, float pieceScale);
// The slider value lies within TINT_TOLERANCE of the target's colour index.
bool TintMatches(int targetColorIndex, int sliderValue);

// Where the colour slider's knob rests when moved to `value` with the reference's place at `reference`.
inline float SettledTint(float value, int reference) {
    return value >= reference - TINT_SETTLE_DISTANCE && value <= reference + TINT_SETTLE_DISTANCE ? static_cast<float>(reference) : value;
}

// A target belongs to the first piece with its picture that touches it, until it is shown again
// (partner 0). Gives whether `pieceId` (never 0) now holds the target, claiming it if it is free.
bool ClaimTarget(std::int32_t& partnerInstanceId, int targetIndexNumber, std::int32_t pieceId, int pieceIndexNumber);

// The first decoration stage the nail has after its colour, as a tool tab (3 patterns, 4 white
// stickers, 5 colour stickers, 6 gems), or −1 when it has none. `after` skips that tab and those
// before it.
struct StageTotals {
    int pattern = 0, whiteStickers = 0, colorStickers = 0, gems = 0;
};
StageTotals TotalsOf(const MatchNail& nail);  // two patterns count as one stage
int NextStageTab(const StageTotals& totals, int after = 0);

// Interstitial ads around a return to the hand: one is loaded when the previous count was 1 or 4,
// one shown when the new count is 2 or 5.
inline bool LoadsInterstitial(int previousFinished) { return previousFinished == 1 || previousFinished == 4; }
inline bool ShowsInterstitial(int finished) { return finished == 2 || finished == 5; }
// The back button leaves at once with no finished nail or all five; otherwise it asks first.
inline bool LeaveNeedsConfirmation(int finished) { return finished != 0 && finished != NAIL_COUNT; }
inline constexpr int MATCH_REWARD_COINS = 150;
// The nail shapes the hand panel's shape tab picks from at random: never 0, 6 or 7.
inline constexpr std::array<int, 6> RANDOM_NAIL_SHAPES{1, 2, 3, 4, 5, 8};
// The skin tone a level starts with.
inline int LevelSkinTone(int level, int toneCount = 6) { return ((level % toneCount) + toneCount) % toneCount; }

}  // namespace game::match
