#pragma once
// Where the design scenes and the features beside them (the share screen) meet without seeing each
// other: what the running design scene answers, and what the share screen offers a capture.
#include "engine/render/Sprite.h"

namespace engine {
class Camera;
}

namespace game {

// The design scene running now. The design layer installs the one lookup that finds it when one
// of its scenes wakes; with no design scene live there is no answer.
class LiveDesignScene {
public:
    // The scene's background picture, the share screen's default page background; null without one.
    virtual engine::SpritePtr Background() const = 0;
    // Rings or a tattoo are on the hand, the scene has no posed hands, or it has no tool menu to say
    // it is bare: the share screen then offers only the pictures of the drawn hand.
    virtual bool HandIsDressed() const = 0;
    // The scene was built as the photo mode (the main menu's camera door): the photo of the
    // player's own hand stands in for the drawn one.
    virtual bool PhotoMode() const = 0;

protected:
    ~LiveDesignScene() = default;
};

// The share screen as a capture sees it, filled in by whatever shows the captured pages.
class SharePages {
public:
    // Puts `camera` over the page being shown, showing exactly that page.
    virtual void AimAtCurrentPage(engine::Camera& camera) const = 0;

protected:
    ~SharePages() = default;
};

namespace live {

using SceneLookup = const LiveDesignScene* (*)();
// The running design scene; null when none runs.
const LiveDesignScene* Scene();
// Set by the design layer: the function that finds the running design scene.
void SetSceneLookup(SceneLookup lookup);

}  // namespace live
}  // namespace game
