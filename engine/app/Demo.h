#pragma once
// The test card `nivetta --demo` shows and the end-to-end test drives: textured sprites, a masked
// group, a rotating sprite, particles, an animated sprite, and the UI widgets on top.
#include <functional>

namespace engine {

class Demo {
public:
    static constexpr const char* SCENE = "demo";
    // Registers the "demo" scene.
    static void Register();
    // The UI half of the card (canvas, button, slider, pager, text) is built by this function,
    // called at the end of the scene build; without one the card shows the world part only.
    static void SetUiBuilder(std::function<void()> builder);
};

}  // namespace engine
