#pragma once
// The magnifier of the nail level: a pinch, the mouse wheel or its button zooms the enlarged finger
// up to 3× about a point that stays under the fingers, and while painting zoomed in a loupe above
// the brush shows, enlarged, the patch of nail the finger covers with the brush's reach marked.
// The brush keeps its size on the screen, so it paints finer on a nail seen bigger.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"

namespace game {

class PaintManager;

class Magnifier : public engine::Behaviour {
public:
    Magnifier() = default;
    Magnifier(const Magnifier& other) = default;
    ENGINE_CLONEABLE(Magnifier)

    static constexpr float MAX_ZOOM = 3;
    // The button's steps: 1× → 2× → 3× → 1×.
    static constexpr float ZOOM_STEP = 1;
    static constexpr float WHEEL_STEP = 0.25f;
    // The loupe shows this many nail pixels across, on a disc this many world units across, this
    // far above the brush so the finger does not hide it.
    static constexpr int LOUPE_PIXELS = 72;
    static constexpr float LOUPE_UNITS = 1.8f, LOUPE_LIFT_UNITS = 1.7f;

    static inline engine::Ref<Magnifier> instance;

    engine::Ref<engine::GameObject> target;  // the enlarged finger
    // The finger's nail and skin pictures, which the loupe shows under the paint.
    engine::Ref<engine::SpriteRenderer> nailPicture, skinPicture;
    engine::Ref<engine::SpriteRenderer> loupe;
    // The disc on the button with the zoom's number, "2" or "3"; hidden at 1×.
    engine::Ref<engine::GameObject> zoomBadge;
    engine::Ref<engine::Text> zoomNumber;
    // Beside the button while zoomed in: straight back to 1×.
    engine::Ref<engine::GameObject> zoomOutButton;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    float zoom() const { return zoomLevel; }
    // Zooms to `level` (clamped to 1 … MAX_ZOOM) keeping the world point `pivot` where it is; at 1×
    // the finger is back where it stood.
    void SetZoom(float level, engine::Vector2 pivot);
    // Back to 1× (leaving the nail).
    void Reset();
    // The button: the next step, about the spot painted last on this nail (else the nail's centre).
    void ZoomStep();
    // The zoom-out button: back to 1× at once, from any zoom.
    void ZoomOut();

    // The brush radius in nail pixels for a chosen radius of `pixelsAtOneTimes`.
    int BrushRadius(int pixelsAtOneTimes) const;
    // One painting frame on `layer` (the focused nail's) at nail pixel `pixel`, world point `world`:
    // the loupe shows there while zoomed in.
    void ShowLoupe(const PaintManager& layer, engine::Vector2Int pixel, engine::Vector2 world);
    void HideLoupe();
    // Fills `out` (LOUPE_PIXELS² pixels, rows from the bottom) with what the loupe shows around `pixel`.
    void DrawLoupe(const PaintManager& layer, engine::Vector2Int pixel, std::span<engine::Color32> out) const;

private:
    float zoomLevel = 1;
    engine::Vector3 restPosition;
    engine::Vector2 lastBrushWorld;
    bool hasBrushPoint = false;
    bool pinching = false;
    float pinchStartDistance = 1, pinchStartZoom = 1;
    engine::Vector2 lastPinchMiddle;
    engine::TexturePtr loupeTexture;
    void ShowBadge();
};

}  // namespace game
