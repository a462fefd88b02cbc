/*
 * Keeps each finger's drawing holder down to two layers by flattening the covered top layer into
 * the base whenever a third arrives. A new layer comes from AddPaintLayer and must then go through
 * FinishAddingLayer, which gives it its draw order, stops painting on the base and clears away the
 * old top. Adding and merging find their finger through Constant::SELECTEDFINGERID, so it has to
 * stay the same between those two calls. RestoreBase takes the finger as an argument instead and
 * starts an empty stack from a given picture.
 */
#include "game/design/NailLayers.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Constant.h"
#include "game/design/DesignHistory.h"
#include "game/design/LiveDesign.h"
#include "game/design/PaintManager.h"
#include "game/design/PaintMerge.h"

#include <string>

namespace game {

// The range check protects the array access below. FinishAddingLayer and MergeIntoBase index with
// the same number unchecked, so they need a focused finger before they are called.
engine::GameObject* NailLayers::FocusedHolder() const {
    const int f = Constant::SELECTEDFINGERID;
    if (f < 0 || f >= FINGER_COUNT) {
        engine::LogError("No finger is focused (SELECTEDFINGERID " + std::to_string(f) + ")");
        return nullptr;
    }
    return holders[static_cast<size_t>(f)].get();
}

PaintManager* NailLayers::LayerAt(engine::GameObject* holder, int child) {
    if (!holder || holder->transform()->childCount() <= child) return nullptr;
    return holder->transform()->GetChild(child)->gameObject()->GetComponent<PaintManager>();
}

// The copy joins the holder as its last child, so the stack may hold three layers until
// FinishAddingLayer has run.
PaintManager* NailLayers::AddPaintLayer() {
    engine::GameObject* holder = FocusedHolder();
    if (!holder || !painter) {
        if (!painter) engine::LogError("The tool menu has no painter template");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(painter.get(), holder->transform());
    auto* layer = copy->GetComponent<PaintManager>();
    // A nail not on screen (painted along with the focused one) gets its layer ready now, as
    // OnEnable and Start would: transparent, with a texture of its own.
    if (layer && !holder->activeInHierarchy()) layer->MakeReady();
    return layer;
}

void NailLayers::FinishAddingLayer(PaintManager& added) {
    const size_t f = static_cast<size_t>(Constant::SELECTEDFINGERID);
    if (auto* renderer = added.GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = nextOrder;
    ++nextOrder;
    // The first layer of a finger becomes its base and goes on being painted. Later layers find a
    // base here and switch its painting off, so strokes reach only the new top.
    if (!bases[f]) {
        bases[f] = added.GetComponent<engine::SpriteRenderer>();
    } else if (auto* base = bases[f]->GetComponent<PaintManager>()) {
        SetPaintingEnabled(*base, false);
        base->imageType = ImageType::colorImage;
    }
    engine::GameObject* holder = holders[f].get();
    // With base, old top and new layer as children 0, 1 and 2, the old top is child 1. Once it is
    // removed the new layer becomes child 1. With one or two children there is nothing to merge.
    if (holder->transform()->childCount() == 3) {
        engine::GameObject* previousTop = holder->transform()->GetChild(1)->gameObject();
        auto* paint = previousTop->GetComponent<PaintManager>();
        if (paint && paint->hasPainted) MergeIntoBase(*previousTop);
        RemoveLayer(*previousTop);
    }
}

bool NailLayers::RestoreBase(int finger, engine::TexturePtr picture) {
    if (finger < 0 || finger >= FINGER_COUNT || !picture || !painter) return false;
    engine::GameObject* holder = holders[static_cast<size_t>(finger)].get();
    auto* model = painter->GetComponent<engine::SpriteRenderer>();
    // The new sprite borrows the template's rect, pivot and scale, so the picture must match the
    // template's texture in width and height. These checks come before the copy is made, so a
    // refusal here leaves the holder as it was.
    if (!holder || holder->transform()->childCount() != 0 || !model || !model->sprite || !model->sprite->texture) return false;
    const engine::Sprite& shape = *model->sprite;
    if (shape.texture->width() != picture->width() || shape.texture->height() != picture->height()) return false;
    engine::GameObject* copy = engine::Instantiate(painter.get(), holder->transform());
    auto* renderer = copy->GetComponent<engine::SpriteRenderer>();
    auto* paint = copy->GetComponent<PaintManager>();
    if (!renderer || !paint) return false;
    renderer->sortingOrder = nextOrder++;
    renderer->sprite = engine::Sprite::Create(std::move(picture), shape.rect, shape.pivot, shape.pixelsPerUnit);
    // Without this mark, PaintManager::Start would treat the layer as fresh and make the restored
    // picture transparent.
    paint->holdsMergedWork = true;
    // Like a base under a new top layer: shown, not painted, until the eraser wakes it.
    SetPaintingEnabled(*paint, false);
    bases[static_cast<size_t>(finger)] = renderer;
    return true;
}

// Leaves the top layer in the holder; both callers remove it straight afterwards. If either layer
// lacks a picture, nothing is merged.
void NailLayers::MergeIntoBase(engine::GameObject& topLayer) {
    const size_t f = static_cast<size_t>(Constant::SELECTEDFINGERID);
    engine::SpriteRenderer* base = bases[f].get();
    auto* top = topLayer.GetComponent<engine::SpriteRenderer>();
    if (!base || !base->sprite || !top || !top->sprite) return;
    DesignHistory* history = live::History();
    // LayerPixels gives only a view, so the base's pixels are copied before the merge replaces its
    // sprite. The history needs them as they were.
    std::vector<engine::Color32> baseBefore;
    if (history) {
        const std::span<engine::Color32> pixels = LayerPixels(*base);
        baseBefore.assign(pixels.begin(), pixels.end());
    }
    auto* topPaint = topLayer.GetComponent<PaintManager>();
    // The painted area describes the layer's own texture. If the renderer shows another picture,
    // the area is passed as unknown rather than as a wrong limit.
    const std::optional<PixelRect> painted = topPaint && topPaint->m_Texture == top->sprite->texture ? topPaint->paintedArea : std::nullopt;
    engine::TexturePtr merged = MergePaintLayers(*base->sprite, *top->sprite, painted);
    if (!merged) return;
    base->sprite = engine::Sprite::Create(merged, base->sprite->rect, {0.5f, 0.5f}, base->sprite->pixelsPerUnit);
    if (auto* basePaint = base->GetComponent<PaintManager>()) basePaint->holdsMergedWork = true;
    if (history) history->MoveMergedLayer(*top, *base, baseBefore);
}

void NailLayers::MergeTopIntoBase() {
    engine::GameObject* holder = FocusedHolder();
    // A lone base has nothing above it to merge and is left alone.
    if (!holder || holder->transform()->childCount() != 2) return;
    engine::GameObject* top = holder->transform()->GetChild(1)->gameObject();
    auto* paint = top->GetComponent<PaintManager>();
    if (paint && paint->hasPainted) MergeIntoBase(*top);
    RemoveLayer(*top);
}

void NailLayers::RemoveLayer(engine::GameObject& layer) {
    layer.SetActive(false);
    // Detaching moves later siblings down at once, which is how a new layer goes from child 2 to
    // child 1.
    layer.transform()->SetParent(nullptr, false);
    engine::Destroy(&layer);
}

void NailLayers::ShowPicture(engine::SpriteRenderer& layer, engine::SpritePtr sprite) {
    layer.sprite = std::move(sprite);
    auto* paint = layer.GetComponent<PaintManager>();
    if (!paint) return;
    paint->holdsMergedWork = true;
    // A layer that paints keeps its own copy of its picture, taken when it is enabled.
    if (paint->enabled() && paint->gameObject()->activeInHierarchy()) {
        // Called by hand so that the pixel array is filled from the new sprite. Otherwise strokes
        // would keep going into the old texture, which is no longer shown.
        paint->OnDisable();
        paint->OnEnable();
    }
}

void NailLayers::SetPaintingEnabled(PaintManager& layer, bool value) {
    layer.SetEnabled(value);
    // The pointer is matched to a layer by the collider it hits, so a covered base must not keep
    // its collider on.
    if (auto* collider = layer.GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(value);
}

}  // namespace game
