/*
 * Keeps a design's undo and redo steps, whose changes are either compressed pixel rectangles or
 * pairs of callbacks. Changes gather in an open step until the outermost EndStep, or form a step
 * of their own when none is open; finishing a step empties the redo list and trims memory. Undo
 * and Redo run a step through Put and move it to the other list. Pixels are swapped with the
 * layer, so one buffer serves both directions. When a layer is merged into another,
 * MoveMergedLayer rewrites the kept pixels to suit the layer that remains.
 */
#include "game/design/DesignHistory.h"

#include "engine/io/Log.h"
#include "game/design/PaintManager.h"
#include "game/design/PaintMerge.h"

#include <lz4.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace game {
namespace {

engine::Texture2D* LayerTexture(const engine::SpriteRenderer& layer) {
    return layer.sprite && layer.sprite->texture ? layer.sprite->texture.get() : nullptr;
}

// The paint layer's array, when it is what its texture shows; null otherwise.
PaintManager* PaintingOnTexture(engine::SpriteRenderer& layer) {
    auto* paint = layer.GetComponent<PaintManager>();
    const engine::Texture2D* texture = LayerTexture(layer);
    if (!paint || !texture || paint->m_Texture.get() != texture) return nullptr;
    // The array must also hold one colour per texture pixel, or an offset worked out from the
    // texture's width would miss its pixel.
    if (paint->m_Colors.size() != static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height())) return nullptr;
    return paint;
}

// Guards the raw row copies below: the rectangle must be non-empty, lie within the row and end on
// a row that the buffer holds. With width 100 and 5000 pixels, yMax may be 50 but not 51.
bool Fits(const PixelRect& rect, int width, size_t pixelCount) {
    if (rect.empty() || width <= 0 || rect.xMin < 0 || rect.yMin < 0 || rect.xMax > width) return false;
    return static_cast<size_t>(rect.yMax) * static_cast<size_t>(width) <= pixelCount;
}

// Pixels in LZ4's block form; the count is the rectangle's area, kept beside it.
std::vector<char> Pack(std::span<const engine::Color32> pixels) {
    const size_t size = pixels.size_bytes();
    // An empty result stands for no pixels as well as for a failure; RecordPixels drops the change
    // in both cases.
    if (size == 0) return {};
    if (size > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) {
        engine::LogError("A paint step is too large to keep");
        return {};
    }
    // The worst-case buffer is reused by later calls on the same thread. The result is copied out
    // at its packed length, so kept steps do not carry the spare room.
    thread_local std::vector<char> scratch;
    scratch.resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(size))));
    const int packed = LZ4_compress_default(reinterpret_cast<const char*>(pixels.data()), scratch.data(),
                                            static_cast<int>(size), static_cast<int>(scratch.size()));
    if (packed <= 0) {
        engine::LogError("A paint step could not be compressed");
        return {};
    }
    return {scratch.begin(), scratch.begin() + packed};
}

// False (and `out` untouched) when `packed` does not unpack to exactly `count` pixels.
bool Unpack(const std::vector<char>& packed, size_t count, std::vector<engine::Color32>& out) {
    const size_t size = count * sizeof(engine::Color32);
    if (packed.empty() || size > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    std::vector<engine::Color32> pixels(count);
    const int got = LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(pixels.data()),
                                        static_cast<int>(packed.size()), static_cast<int>(size));
    // LZ4 returns the number of bytes written, or a negative number for malformed data, so one
    // comparison catches both short and broken blocks.
    if (got != static_cast<int>(size)) return false;
    out = std::move(pixels);
    return true;
}

}  // namespace

// Writing through this span does not bring the change to the screen by itself: SwapPixels follows
// up with ShowChanged for a paint array and with Apply for a plain texture.
std::span<engine::Color32> LayerPixels(engine::SpriteRenderer& layer) {
    if (PaintManager* paint = PaintingOnTexture(layer)) return paint->m_Colors;
    engine::Texture2D* texture = LayerTexture(layer);
    return texture ? texture->PixelData() : std::span<engine::Color32>{};
}

int LayerWidth(const engine::SpriteRenderer& layer) {
    const engine::Texture2D* texture = LayerTexture(layer);
    return texture ? texture->width() : 0;
}

// The rows are laid end to end. For the rectangle from (10, 5) to (14, 8) on a layer 100 wide, row
// 6 is read from pixel 610 and lands at out[4].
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

// Exchanges the pixels, so that saved comes back with what the layer held; a second call with the
// same arguments restores both sides. Nothing changes when the sizes do not match.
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
    // Nested pairs join the outer step: changes are finished as one when the count is back at
    // zero.
    if (--openDepth == 0) Finish();
}

void DesignHistory::RecordPixels(engine::SpriteRenderer& layer, const PixelRect& rect, std::vector<engine::Color32> before) {
    if (replaying || rect.empty()) return;
    if (before.size() != rect.Area()) {
        engine::LogError("A paint step's pixels do not fill its rectangle; the step is not kept");
        return;
    }
    Change change;
    // The layer is held by a Ref, which SwapPixels tests for null before use, so the history can
    // outlast the layer.
    change.pixels = {engine::Ref<engine::SpriteRenderer>(&layer), rect, Pack(before)};
    if (change.pixels.packed.empty()) return;
    Add(std::move(change));
}

void DesignHistory::RecordChange(std::function<void()> undo, std::function<void()> redo, std::size_t bytes) {
    if (replaying) return;
    Change change;
    change.isPixels = false;
    // The byte count is the caller's own figure for what the callbacks hold; it counts towards the
    // memory limit unmeasured.
    change.calls = {std::move(undo), std::move(redo), bytes};
    Add(std::move(change));
}

void DesignHistory::Add(Change change) {
    open.push_back(std::move(change));
    if (openDepth == 0) Finish();
}

void DesignHistory::Finish() {
    // Returning before the redo list is cleared means that a step opened and closed without a
    // change leaves redo possible.
    if (open.empty()) return;
    undone.clear();
    Step step{std::move(open)};
    // A moved-from vector has no guaranteed content, so it is emptied for the next step.
    open.clear();
    step.bytes = Bytes(step);
    done.push_back(std::move(step));
    Trim();
    if (onChanged) onChanged();
}

std::size_t DesignHistory::Bytes(const Step& step) {
    std::size_t bytes = 0;
    for (const Change& change : step.changes)
        bytes += sizeof(Change) + (change.isPixels ? change.pixels.packed.capacity() : change.calls.bytes);
    return bytes;
}

void DesignHistory::Trim() {
    // The loop leaves one step even if that alone exceeds the limit. With a limit of 100 and done
    // steps of 60, 50 and 30, the 60 goes and 80 bytes stay.
    std::size_t total = MemoryBytes();
    // The far end of each list goes first: the oldest undo, then the last redo.
    while (total > MAX_BYTES && done.size() + undone.size() > 1) {
        std::deque<Step>& list = done.empty() ? undone : done;
        total -= list.front().bytes;
        list.pop_front();
    }
}

void DesignHistory::SwapPixels(PixelChange& change) {
    engine::SpriteRenderer* layer = change.layer.get();
    if (!layer) return;  // the layer went with its scene or its stencil; nothing left to put back
    std::span<engine::Color32> pixels = LayerPixels(*layer);
    const int width = LayerWidth(*layer);
    // The layer may show a texture of another size than when the change was recorded, so the
    // rectangle is tested again.
    if (!Fits(change.rect, width, pixels.size())) {
        engine::LogError("A paint step no longer fits its layer " + layer->gameObject()->name);
        return;
    }
    std::vector<engine::Color32> saved;
    if (!Unpack(change.packed, change.rect.Area(), saved)) {
        engine::LogError("A paint step's kept pixels are damaged; " + layer->gameObject()->name + " stays as it is");
        return;
    }
    SwapRect(pixels, width, change.rect, saved);
    // saved now holds what the layer showed a moment ago. Packing it makes the change ready for
    // the opposite direction.
    change.packed = Pack(saved);
    // The texture mirrors a painting layer's array: the layer brings the rectangle over.
    if (PaintManager* paint = PaintingOnTexture(*layer)) {
        paint->ShowChanged(change.rect);
        return;
    }
    const PixelRect& r = change.rect;
    LayerTexture(*layer)->Apply(engine::RectInt{r.xMin, r.yMin, r.Width(), r.Height()});
}

void DesignHistory::Put(Step& step, bool forward) {
    // While this is set, RecordPixels and RecordChange do nothing. Otherwise a callback that
    // records would add a new step and clear the redo list in the middle of an undo.
    replaying = true;
    auto apply = [&](Change& change) {
        if (change.isPixels)
            SwapPixels(change.pixels);
        else if (const auto& call = forward ? change.calls.redo : change.calls.undo)
            call();
    };
    // Undo runs backwards because a later change was made over the result of earlier ones. If A
    // and then B painted the same pixel, B kept what A had left, so B must be put back before A.
    if (forward)
        for (Change& change : step.changes) apply(change);
    else
        for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) apply(*it);
    // The swapped pixels can pack to another length, and Trim relies on these stored sums.
    step.bytes = Bytes(step);
    replaying = false;
    if (onChanged) onChanged();
}

bool DesignHistory::Undo() {
    // Refused while a step is open, as its changes sit on top of the done steps and are not in the
    // list yet.
    if (done.empty() || openDepth > 0) return false;
    Step step = std::move(done.back());
    done.pop_back();
    Put(step, false);
    undone.push_back(std::move(step));
    Trim();
    return true;
}

bool DesignHistory::Redo() {
    if (undone.empty() || openDepth > 0) return false;
    // The step undone last is at the back, so steps return in the reverse of the order they were
    // undone.
    Step step = std::move(undone.back());
    undone.pop_back();
    Put(step, true);
    done.push_back(std::move(step));
    Trim();
    return true;
}

std::size_t DesignHistory::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const auto* list : {&done, &undone})
        for (const Step& step : *list) bytes += step.bytes;
    return bytes;
}

void DesignHistory::Clear() {
    done.clear();
    undone.clear();
    open.clear();
    // An open step is dropped as well, so an EndStep that still arrives for it logs an error and
    // changes nothing.
    openDepth = 0;
}

// Call it while top still holds its paint, with the base's pixels from before the merge. If the
// sizes or widths differ, the history is left as it is.
void DesignHistory::MoveMergedLayer(engine::SpriteRenderer& top, engine::SpriteRenderer& base,
                                    std::span<const engine::Color32> baseBefore) {
    const int width = LayerWidth(top);
    std::span<engine::Color32> topNow = LayerPixels(top);
    if (width <= 0 || topNow.size() != baseBefore.size() || LayerWidth(base) != width) return;
    const engine::Ref<engine::SpriteRenderer> baseRef(&base);
    // Walks `top`'s changes away from the present, keeping `scratch` as the top layer at that point:
    // each change becomes the base as the merge would have made it from the top of that moment.
    auto move = [&](auto first, auto last, bool undoList) {
        // Works on a copy, so the layer itself is not disturbed and the second list starts from
        // the present again.
        std::vector<engine::Color32> scratch(topNow.begin(), topNow.end());
        for (auto step = first; step != last; ++step) {
            auto fix = [&](Change& change) {
                if (!change.isPixels || change.pixels.layer.get() != &top) return;
                PixelChange& pixels = change.pixels;
                std::vector<engine::Color32> saved;
                if (!Fits(pixels.rect, width, scratch.size()) || !Unpack(pixels.packed, pixels.rect.Area(), saved)) return;
                // Say a top pixel went from clear to red to blue. The newest change keeps red and
                // the one before it clear, so scratch goes blue, red, clear. The changes then hold
                // baseBefore with red merged on, and baseBefore with the clear pixel merged on.
                SwapRect(scratch, width, pixels.rect, saved);
                std::vector<engine::Color32> merged = CopyRect(baseBefore, width, pixels.rect);
                const std::vector<engine::Color32> topThen = CopyRect(scratch, width, pixels.rect);
                MergePaint(merged, topThen);
                // The change kept the top of after it; keep the base of then instead.
                pixels.packed = Pack(merged);
                pixels.layer = baseRef;
            };
            // Changes inside a step go back in reverse order (undo list) or forwards (redo list).
            if (undoList)
                for (auto it = step->changes.rbegin(); it != step->changes.rend(); ++it) fix(*it);
            else
                for (Change& change : step->changes) fix(change);
            step->bytes = Bytes(*step);
        }
    };
    // Both lists have the step nearest the present at the back, so both walks begin there.
    move(done.rbegin(), done.rend(), true);
    move(undone.rbegin(), undone.rend(), false);
}

}  // namespace game
