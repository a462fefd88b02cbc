#pragma once
// A visible UI element (Image, Text): a colour, and whether it catches the pointer. What it looks
// like is read from fields and written through setters, which count the change (UiChanges).
#include "engine/core/Component.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class OverlayDrawList;
class RectTransform;
class Texture2D;

class Graphic : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Graphic, KIND_GRAPHIC)
    Graphic() { MarkKind(KIND); }
    Graphic(const Graphic& other) : Behaviour(other), raycastTarget(other.raycastTarget), color_(other.color_), stateTint_(other.stateTint_) {}

    const Color& color = color_;
    void SetColor(Color c) { Write(color_, c); }
    // Whether the pointer hits this element (and so stops at it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour of the interaction state (pressed, disabled) set by a Button or similar; multiplies
    // `color` when drawn.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { Write(stateTint_, tint); }
    Color drawnColor() const { return color_ * stateTint_; }

    // Active, a raycast target, and `screenPoint` inside its rectangle and every enclosing clip.
    // Read in a pass over a freshly laid-out canvas (raycasts).
    bool IsHitBy(Vector2 screenPoint) const;

    // Adds this element's quads; called in hierarchy order while the canvas draws, right after its
    // layout.
    virtual void Draw(OverlayDrawList& list) = 0;

    bool GetScreenRect(Rect& out) const override;
    void Describe(Json& out) const override;
    void OnEnable() override { UiChanges::Mark(); }
    void OnDisable() override { UiChanges::Mark(); }

protected:
    // Sets a field that changes the look, counting the change.
    template <typename T> static void Write(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        UiChanges::Mark();
    }

    // Draws `local` (own units, pivot at the origin) through this element's transform.
    void DrawLocalRect(OverlayDrawList& list, Rect local, const Texture2D* texture, Rect uv, Color tint) const;

private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
};

}  // namespace engine
