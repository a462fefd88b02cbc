#pragma once
// The test card `nivetta --demo` shows and the end-to-end test drives: textured sprites, a masked
// group, a rotating sprite, particles, an animated sprite, and the UI widgets on top (a button that
// recolours the mint disc, a slider for the spinner's speed, a three-page pager, a sparkle toggle).

namespace engine {

class Demo {
public:
    static constexpr const char* SCENE = "demo";
    // Registers the "demo" scene.
    static void Register();
};

}  // namespace engine
