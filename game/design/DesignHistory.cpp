/*
 * Keeps what each action changed and plays it backwards or forwards on request. Recorded changes
 * gather in the open step, and Finish moves that step to the done list when the outermost EndStep
 * comes, or at once for a record made outside a step. Undo and Redo carry a step between the two
 * lists through Put, which swaps pixels or runs the stored calls. Pixel changes hold one side
 * only, so a step must be replayed in strict order against the layer state it was left with.
 */
#include "game/design/DesignHistory.h"

#include "engine/io/Log.h"
#include "game/design/PaintManager.h"
#include "game/design/PaintMerge.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace game {
namespace {

engine::Texture2D* LayerTexture(const engine::SpriteRenderer& layer) {
    return layer.sprite && layer.sprite->texture ? layer.sprite->texture.get() : nullptr;
}

// The paint layer's array, when it is what its texture shows; null otherwise.
PaintManager* PaintingOnTexture(engine::SpriteRenderer& layer) {
    // The array counts as the source only when its PaintManager draws on the very texture the
    // layer shows and has one entry per texture pixel. Otherwise writing to the array would not
    // change what is seen.
    auto* paint = layer.GetComponent<PaintManager>();
    const engine::Texture2D* texture = LayerTexture(layer);
    if (!paint || !texture || paint->m_Texture.get() != texture) return nullptr;
    if (paint->m_Colors.size() != static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height())) return nullptr;
    return paint;
}

// Guards the raw indexing in CopyRect and SwapRect. The max edges are exclusive, so a rectangle
// with yMax 100 on a picture 218 wide needs at least 21800 pixels.
bool Fits(const PixelRect& rect, int width, size_t pixelCount) {
    if (rect.empty() || width <= 0 || rect.xMin < 0 || rect.yMin < 0 || rect.xMax > width) return false;
    return static_cast<size_t>(rect.yMax) * static_cast<size_t>(width) <= pixelCount;
}

}  // namespace

std::span<engine::Color32> LayerPixels(engine::SpriteRenderer& layer) {
    // The painting array comes first because the texture is refreshed from it; a change made to
    // the texture alone would be lost at the next refresh.
    if (PaintManager* paint = PaintingOnTexture(layer)) return paint->m_Colors;
    engine::Texture2D* texture = LayerTexture(layer);
    return texture ? texture->PixelData() : std::span<engine::Color32>{};
}

int LayerWidth(const engine::SpriteRenderer& layer) {
    const engine::Texture2D* texture = LayerTexture(layer);
    return texture ? texture->width() : 0;
}

// Returns an empty vector when the rectangle does not fit. On a picture 10 wide, x 2 to 5 and y 1
// to 3 copies three pixels from index 12 and three from 22, giving six in a row.
std::vector<engine::Color32> CopyRect(std::span<const engine::Color32> pixels, int width, const PixelRect& rect) {
    if (!Fits(rect, width, pixels.size())) return {};
    std::vector<engine::Color32> out(rect.Area());
    const size_t run = static_cast<size_t>(rect.Width());
    for (int y = rect.yMin; y < rect.yMax; ++y)
        std::memcpy(&out[static_cast<size_t>(y - rect.yMin) * run],
                    &pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(rect.xMin)],
                    run * sizeof(engine::Color32));
    return out;
}

// Exchanges the two sides in place, so a second call with the same arguments restores both. A size
// mismatch leaves both untouched.
void SwapRect(std::span<engine::Color32> pixels, int width, const PixelRect& rect, std::span<engine::Color32> saved) {
    if (!Fits(rect, width, pixels.size()) || saved.size() != rect.Area()) return;
    const size_t run = static_cast<size_t>(rect.Width());
    for (int y = rect.yMin; y < rect.yMax; ++y) {
        engine::Color32* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(rect.xMin)];
        std::swap_ranges(row, row + run, &saved[static_cast<size_t>(y - rect.yMin) * run]);
    }
}

void DesignHistory::BeginStep() { ++openDepth; }

void DesignHistory::EndStep() {
    if (openDepth == 0) {
        engine::LogError("A design step was ended that was never begun");
        return;
    }
    // Inner ends just lower the depth; changes of nested steps stay together in one step.
    if (--openDepth == 0) Finish();
}

void DesignHistory::RecordPixels(engine::SpriteRenderer& layer, const PixelRect& rect, std::vector<engine::Color32> before) {
    // Undo and redo may run code that records its own changes; those are dropped while replaying,
    // or they would wipe the redo list.
    if (replaying || rect.empty()) return;
    if (before.size() != rect.Area()) {
        engine::LogError("A paint step's pixels do not fill its rectangle; the step is not kept");
        return;
    }
    Change change;
    // The layer is held by reference, not owned, and may be gone by the time the step is replayed.
    change.pixels = {engine::Ref<engine::SpriteRenderer>(&layer), rect, std::move(before)};
    Add(std::move(change));
}

void DesignHistory::RecordChange(std::function<void()> undo, std::function<void()> redo, std::size_t bytes) {
    if (replaying) return;
    Change change;
    change.isPixels = false;
    change.calls = {std::move(undo), std::move(redo), bytes};
    Add(std::move(change));
}

void DesignHistory::Add(Change change) {
    open.push_back(std::move(change));
    if (openDepth == 0) Finish();
}

// A step in which nothing was recorded leaves no trace and keeps the redo list. Otherwise the redo
// steps are discarded, since they assumed the state before this change, and a 41st step pushes out
// the oldest.
void DesignHistory::Finish() {
    if (open.empty()) return;
    undone.clear();
    done.push_back(std::move(open));
    // A moved-from vector has no promised contents, so it is emptied before the next step gathers
    // in it.
    open.clear();
    while (done.size() > MAX_STEPS) done.pop_front();
    if (onChanged) onChanged();
}

void DesignHistory::SwapPixels(PixelChange& change) {
    engine::SpriteRenderer* layer = change.layer.get();
    if (!layer) return;  // the layer went with its scene or its stencil; nothing left to put back
    std::span<engine::Color32> pixels = LayerPixels(*layer);
    const int width = LayerWidth(*layer);
    // The layer may have received a picture of another size since the step was recorded.
    if (!Fits(change.rect, width, pixels.size())) {
        engine::LogError("A paint step no longer fits its layer " + layer->gameObject()->name);
        return;
    }
    // After this, saved holds the side that was on screen, ready for the opposite replay.
    SwapRect(pixels, width, change.rect, change.saved);
    // The texture mirrors a painting layer's array: the layer brings the rectangle over.
    if (PaintManager* paint = PaintingOnTexture(*layer)) {
        paint->ShowChanged(change.rect);
        return;
    }
    const PixelRect& r = change.rect;
    // Without a painting array the swap wrote to the texture's own pixels, and only the changed
    // rectangle is applied.
    LayerTexture(*layer)->Apply(engine::RectInt{r.xMin, r.yMin, r.Width(), r.Height()});
}

void DesignHistory::Put(Step& step, bool forward) {
    replaying = true;
    auto apply = [&](Change& change) {
        if (change.isPixels)
            SwapPixels(change.pixels);
        else if (const auto& call = forward ? change.calls.redo : change.calls.undo)
            call();
    };
    // Two changes in one step may overlap, so undoing runs from the last to the first; going
    // forwards the first must come first.
    if (forward)
        for (Change& change : step) apply(change);
    else
        for (auto it = step.rbegin(); it != step.rend(); ++it) apply(*it);
    replaying = false;
    if (onChanged) onChanged();
}

bool DesignHistory::Undo() {
    // Refused while a step is open, because its changes lie on top of the last finished one.
    if (done.empty() || openDepth > 0) return false;
    // Moved out of the list first and put on the other one after Put, when its buffers already
    // hold the redo side.
    Step step = std::move(done.back());
    done.pop_back();
    Put(step, false);
    undone.push_back(std::move(step));
    return true;
}

bool DesignHistory::Redo() {
    if (undone.empty() || openDepth > 0) return false;
    Step step = std::move(undone.back());
    undone.pop_back();
    Put(step, true);
    done.push_back(std::move(step));
    return true;
}

std::size_t DesignHistory::MemoryBytes() const {
    std::size_t bytes = 0;
    // Capacity is counted rather than size, as that is what the buffers occupy. Changes in a step
    // still open are left out.
    for (const auto* list : {&done, &undone})
        for (const Step& step : *list)
            for (const Change& change : step)
                bytes += change.isPixels ? change.pixels.saved.capacity() * sizeof(engine::Color32) : change.calls.bytes;
    return bytes;
}

void DesignHistory::Clear() {
    done.clear();
    undone.clear();
    open.clear();
    openDepth = 0;
}

// The saved rectangles of top cannot be swapped into base as they are, since base now shows both
// layers flattened. Each is replaced by the merged pixels base would have had at that moment.
// Layers of different sizes leave the history as it was.
void DesignHistory::MoveMergedLayer(engine::SpriteRenderer& top, engine::SpriteRenderer& base,
                                    std::span<const engine::Color32> baseBefore) {
    const int width = LayerWidth(top);
    std::span<engine::Color32> topNow = LayerPixels(top);
    if (width <= 0 || topNow.size() != baseBefore.size() || LayerWidth(base) != width) return;
    const engine::Ref<engine::SpriteRenderer> baseRef(&base);
    // Walks `top`'s changes away from the present, keeping `scratch` as the top layer at that point:
    // each change becomes the base as the merge would have made it from the top of that moment.
    auto move = [&](auto first, auto last, bool undoList) {
        // Both walks start from the present top, so each gets its own copy.
        std::vector<engine::Color32> scratch(topNow.begin(), topNow.end());
        for (auto step = first; step != last; ++step) {
            auto fix = [&](Change& change) {
                if (!change.isPixels || change.pixels.layer.get() != &top) return;
                PixelChange& pixels = change.pixels;
                if (!Fits(pixels.rect, width, scratch.size()) || pixels.saved.size() != pixels.rect.Area()) return;
                // Steps scratch one change further from the present. Pixels outside the rectangle
                // were not touched by the change and need no merging.
                SwapRect(scratch, width, pixels.rect, pixels.saved);
                std::vector<engine::Color32> merged = CopyRect(baseBefore, width, pixels.rect);
                const std::vector<engine::Color32> topThen = CopyRect(scratch, width, pixels.rect);
                MergePaint(merged, topThen);
                // `saved` now holds the top of after this change; keep the base of then instead.
                pixels.saved = std::move(merged);
                pixels.layer = baseRef;
            };
            // Changes inside a step go back in reverse order (undo list) or forwards (redo list).
            if (undoList)
                for (auto it = step->rbegin(); it != step->rend(); ++it) fix(*it);
            else
                for (Change& change : *step) fix(change);
        }
    };
    // Both lists are walked from the back, where the step nearest the present lies.
    move(done.rbegin(), done.rend(), true);
    move(undone.rbegin(), undone.rend(), false);
}

}  // namespace game
