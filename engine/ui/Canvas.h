#pragma once
// The root of a screen overlay: scales its RectTransform tree from the reference resolution to the
// screen and is drawn after the world. Canvases draw by sortingOrder, then in hierarchy order; a
// canvas inside another canvas is part of the outer one's tree.
#include "engine/core/Component.h"

#include <vector>

namespace engine {

class OverlayDrawList;
class RectTransform;

class Canvas : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Canvas, KIND_CANVAS)
    Canvas() { MarkKind(KIND); }
    Canvas(const Canvas& other) = default;
    ENGINE_CLONEABLE(Canvas)

    Vector2 referenceResolution{1080, 1920};
    // 0 scales by width, 1 by height; between, the two scales blend geometrically.
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // True when no ancestor holds an enabled canvas.
    bool isRootCanvas() const;

    // Fits the canvas to the screen and brings every element's position up to date.
    void Layout();
    // Fits a root canvas to the screen (its own rectangle only).
    void FitToScreen();

    // Adds the quads of every root canvas, back to front; the renderer calls it after the world.
    static void DrawAll(OverlayDrawList& list);
    // Enabled root canvases of the current world, back to front.
    static std::vector<Canvas*> RootCanvases();
    // The root canvas `t` is drawn in, or null.
    static Canvas* RootOf(const Transform* t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
