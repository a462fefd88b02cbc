#pragma once
// The undo and redo steps of one design. A step is what one action changed: for paint, the changed
// rectangle of a layer's pixels (never a whole texture unless the whole nail changed); for items,
// shapes, skin and background, a pair of small calls that put the state before or after back. A
// rectangle keeps only the pixels of the side not on screen, LZ4-compressed (a painted fill packs to
// a few kilobytes): undoing unpacks them, swaps them with the layer's and packs what it took off, so
// the same change then holds what redo puts back. The history is capped in bytes, not steps.
//
// One action that touches several nails (one stroke fanned out to all five) is one step:
//     history.BeginStep();
//     for (each nail) history.RecordPixels(layer, rect, pixelsBefore);
//     history.EndStep();
// Steps nest; only the outermost EndStep closes the step. A Record outside Begin/End is a step alone.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/PaintMerge.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace game {

// The pixels of `layer` as the game paints them: the paint layer's own array while it paints on
// its texture, else the picture's texture. Empty when the layer has no writable picture.
std::span<engine::Color32> LayerPixels(engine::SpriteRenderer& layer);
int LayerWidth(const engine::SpriteRenderer& layer);
// Copies `rect` of a `width`-wide picture out of / into `pixels` (rect-sized, row after row).
std::vector<engine::Color32> CopyRect(std::span<const engine::Color32> pixels, int width, const PixelRect& rect);
void SwapRect(std::span<engine::Color32> pixels, int width, const PixelRect& rect, std::span<engine::Color32> saved);

class DesignHistory {
public:
    // Undo keeps at most this many bytes of steps (packed pixels, the calls' state and each change's
    // own record); the oldest steps are forgotten first, but the newest step always stays.
    static constexpr std::size_t MAX_BYTES = 12u << 20;

    void BeginStep();
    void EndStep();
    // `layer`'s pixels in `rect` have just changed; `before` holds them as they were (rect-sized).
    void RecordPixels(engine::SpriteRenderer& layer, const PixelRect& rect, std::vector<engine::Color32> before);
    // A change that is not pixels: `undo` and `redo` put the state before and after back; `bytes` is
    // what the calls keep alive.
    void RecordChange(std::function<void()> undo, std::function<void()> redo, std::size_t bytes = 0);

    // False when there was nothing to undo or redo.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !done.empty(); }
    bool CanRedo() const { return !undone.empty(); }
    std::size_t UndoCount() const { return done.size(); }
    std::size_t RedoCount() const { return undone.size(); }
    // Bytes kept by all steps.
    std::size_t MemoryBytes() const;
    void Clear();

    // `top` has been flattened onto `base` (its pixels before the merge in `baseBefore`) and is going
    // away: its steps become steps of `base` that show the same nail, computed with the merge rule.
    void MoveMergedLayer(engine::SpriteRenderer& top, engine::SpriteRenderer& base, std::span<const engine::Color32> baseBefore);

    // Runs after every finished step and after each undo and redo (the design changed).
    std::function<void()> onChanged;

private:
    struct PixelChange {
        engine::Ref<engine::SpriteRenderer> layer;
        PixelRect rect;
        std::vector<char> packed;  // the side of the change that is not on the layer now, compressed
    };
    struct CallChange {
        std::function<void()> undo, redo;
        std::size_t bytes = 0;
    };
    struct Change {
        PixelChange pixels;
        CallChange calls;
        bool isPixels = true;
    };
    struct Step {
        std::vector<Change> changes;
        std::size_t bytes = 0;  // kept up to date whenever a change's packed pixels are replaced
    };

    void Add(Change change);
    void Finish();
    void Put(Step& step, bool forward);
    static void SwapPixels(PixelChange& change);
    static std::size_t Bytes(const Step& step);
    // Forgets the oldest steps while the history is over MAX_BYTES, keeping the newest.
    void Trim();

    std::deque<Step> done, undone;
    std::vector<Change> open;
    int openDepth = 0;
    bool replaying = false;
};

}  // namespace game
