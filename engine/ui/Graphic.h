#pragma once
// A visible UI element (Image, Text): a colour, and whether it catches the pointer.
#include "engine/core/Component.h"

namespace engine {

class OverlayDrawList;
class RectTransform;
class Texture2D;

class Graphic : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Graphic, KIND_GRAPHIC)
    Graphic() { MarkKind(KIND); }
    Graphic(const Graphic& other) = default;

    Color color = Color::white();
    // Whether the pointer hits this element (and so stops at it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour of the interaction state (pressed, disabled) set by a Button or similar; multiplies
    // `color` when drawn.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color drawnColor() const { return color * stateTint_; }

    // Active, a raycast target, and `screenPoint` inside its rectangle and every enclosing clip.
    // Read in a pass over a freshly laid-out canvas (raycasts).
    bool IsHitBy(Vector2 screenPoint) const;

    // Adds this element's quads; called in hierarchy order while the canvas draws, right after its
    // layout.
    virtual void Draw(OverlayDrawList& list) = 0;

    bool GetScreenRect(Rect& out) const override;
    void Describe(Json& out) const override;

protected:
    // Draws `local` (own units, pivot at the origin) through this element's transform.
    void DrawLocalRect(OverlayDrawList& list, Rect local, const Texture2D* texture, Rect uv, Color tint) const;

private:
    Color stateTint_ = Color::white();
};

}  // namespace engine
