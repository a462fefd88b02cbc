#pragma once
// The root of a screen overlay: scales its RectTransform tree from the reference resolution to the
// screen and is drawn after the world. Canvases draw by sortingOrder, then in hierarchy order; a
// canvas inside another canvas is part of the outer one's tree.
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Canvas, KIND_CANVAS)
    Canvas() { MarkKind(KIND); }
    // A copy takes the settings; what the original laid out and drew stays with it.
    Canvas(const Canvas& other)
        : Behaviour(other), referenceResolution_(other.referenceResolution_), matchWidthOrHeight_(other.matchWidthOrHeight_),
          sortingOrder_(other.sortingOrder_) {}
    ENGINE_CLONEABLE(Canvas)

    const Vector2& referenceResolution = referenceResolution_;
    // 0 scales by width, 1 by height; between, the two scales blend geometrically.
    const float& matchWidthOrHeight = matchWidthOrHeight_;
    const int& sortingOrder = sortingOrder_;
    void SetReferenceResolution(Vector2 r);
    void SetMatchWidthOrHeight(float match);
    void SetSortingOrder(int order);

    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // True when no ancestor holds an enabled canvas.
    bool isRootCanvas() const;

    // Fits the canvas to the screen and brings every element's position up to date; nothing to do
    // when no UI changed (UiChanges) and the screen kept its size since the last time.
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

    // How many times this canvas was laid out and drawn anew, rather than kept (tests, benchmarks).
    int layoutCount() const { return layoutCount_; }
    int drawCount() const { return drawCount_; }

    // The UI change count and screen size something was made for.
    struct MadeFor {
        std::uint64_t revision = 0;
        int width = -1, height = -1;
        bool operator==(const MadeFor&) const = default;
        static MadeFor Now();
    };

private:
    Vector2 referenceResolution_{1080, 1920};
    float matchWidthOrHeight_ = 0;
    int sortingOrder_ = 0;

    MadeFor laidOut_;
    MadeFor drawn_;
    std::vector<OverlayDrawList::Command> drawnCommands_;  // this canvas's part of the overlay, as last drawn
    int layoutCount_ = 0;
    int drawCount_ = 0;
};

}  // namespace engine
