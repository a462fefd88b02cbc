#pragma once
// One paint layer on a nail: a sprite whose pixels the finger paints. The layer keeps a private,
// writable copy of its picture and the pixels in memory; every frame the pointer is held on it, it
// paints a round brush along the pointer's path and uploads the pixels once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/core/Constant.h"
#include "game/design/PaintMerge.h"

#include <optional>

#include <vector>

namespace game {

class PaintManager : public engine::Behaviour {
public:
    PaintManager() = default;
    PaintManager(const PaintManager& other) = default;
    ENGINE_CLONEABLE(PaintManager)

    engine::TexturePtr m_Texture;
    // Rows from the bottom: index = y * width + x.
    std::vector<engine::Color32> m_Colors;
    // The stencil picture's pixels in the same layout; empty for layers that are not stencils.
    std::vector<engine::Color32> m_colorsStencil;
    engine::RaycastHit2D hit;
    engine::Ref<engine::SpriteRenderer> spriteRend;
    int erSize = 12;  // brush radius in texture pixels
    engine::Vector2Int lastPos;
    bool Drawing = false;
    engine::Color32 penColor{0, 0, 0, 255};
    bool hasPainted = false;
    ImageType imageType = ImageType::colorImage;
    engine::Ref<engine::GameObject> partical;
    engine::Vector3 startpos;
    // Set by the tool menu once merged work has been put on this layer's sprite: the first Start
    // must then keep it instead of making the picture transparent.
    bool holdsMergedWork = false;
    // Outside this rectangle (texture pixels) the layer's picture is transparent: empty on a fresh
    // layer, grown by every brush step. Nothing when not known, as before Start.
    std::optional<PixelRect> paintedArea;
    // A fresh layer's picture has been made transparent (by Start or MakeReady); it happens once.
    bool prepared = false;

    void OnEnable() override;
    void Start() override;
    // What OnEnable and Start do, for a layer that is not shown (another nail's, painted along
    // with the focused one): its own texture made from the sprite it shows now (again when that
    // sprite was replaced, by a merge or a nail paper), and a fresh layer made transparent once.
    void MakeReady();
    void Update() override;
    void OnMouseDown() override;
    void OnDisable() override;

    // Paints one disc, or the capsule from `lastPos` while a stroke is running, for a pointer at
    // `point` on a collider spanning `colliderBounds` (world units). Returns false when the step
    // stopped part-way (a stencil picture smaller than the layer, no live scene controller).
    bool BrushStep(engine::Vector2 point, const engine::Bounds& colliderBounds);
    // The pixel a world point falls on, for a collider spanning `colliderBounds`.
    engine::Vector2Int PointerPixel(engine::Vector2 point, const engine::Bounds& colliderBounds) const;
    // Ends the stroke begun by the first BrushStep since the last one: what it changed becomes one
    // step of the live design's history.
    void FinishStroke();
    // `rect` of the paint array was changed from outside (an undo): the texture and the GPU get it.
    void ShowChanged(const PixelRect& rect);

private:
    void TakePictureFromSprite();
    // Tells the live film of one brush step at `p` (texture pixels) on this layer.
    void RecordBrushStep(engine::Vector2Int p) const;
    void UploadAll();
    void UploadDirty();
    // Rows and columns changed since the last upload (exclusive upper bounds).
    PixelRect dirty;
    // The pixels as the stroke found them, and the rectangle it has changed so far.
    std::vector<engine::Color32> strokeBefore;
    PixelRect strokeRect;
    engine::Rect spriteRect;
    float spritePixelsPerUnit = 100;
};

}  // namespace game
