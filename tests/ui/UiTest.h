#pragma once
// A world with the UI event system in its loop, a root canvas and helpers to place elements and
// work the pointer (screen pixels, origin bottom-left).
#include "engine/app/UiLoop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>

namespace engine::testing {

class UiTest : public EngineTest {
protected:
    UiTest() {
        InstallUiEvents(*loop);
        canvas = GameObject::CreateWith(std::make_unique<RectTransform>(), "Canvas")->AddComponent<Canvas>();
    }

    RectTransform* canvasRect() const { return canvas->rectTransform(); }

    // An element centred at `center` (canvas units from the parent's bottom-left) with an Image.
    RectTransform* Element(const std::string& name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::CreateWith(std::make_unique<RectTransform>(), name, parent ? parent : canvasRect());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetAnchoredPosition(center);
        rt->SetSizeDelta(size);
        go->AddComponent<Image>();
        return rt;
    }

    // The mouse, so the pointer also moves while no button is held.
    static void Push(InputEvent::Kind kind, Vector2 at) { Input::Push(InputEvent{kind, 0, at, KeyCode::None}); }
    void Down(Vector2 at) { Push(InputEvent::Kind::PointerDown, at); Step(); }
    void MoveTo(Vector2 at) { Push(InputEvent::Kind::PointerMove, at); Step(); }
    void Up(Vector2 at) { Push(InputEvent::Kind::PointerUp, at); Step(); }
    void Tap(Vector2 at) { Down(at); Up(at); }
    // Moves in `steps` frames from `from` to `to` while held, then releases there.
    void Drag(Vector2 from, Vector2 to, int steps = 6) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Up(to);
    }

    Canvas* canvas;
};

}  // namespace engine::testing
