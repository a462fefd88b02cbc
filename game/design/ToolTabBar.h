#pragma once
// The tool menu's row of tabs, one of the tool menu's components: each tab's button, the pictures
// it shows open and closed, and the content it opens (numbered as in ToolTabs.h).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <vector>

namespace game {

class ToolTabBar final : public engine::Behaviour {
public:
    ToolTabBar() = default;
    ToolTabBar(const ToolTabBar& other) = default;
    ENGINE_CLONEABLE(ToolTabBar)

    // Tab `index`: its button (showing its closed picture now), its picture when open, its content.
    void Add(int index, engine::Image* button, engine::SpritePtr openPicture, engine::GameObject* content);
    // Tab `index` opens: its button shows its open picture and only its content shows.
    void Open(int index);
    bool IsOpen(int index) const;
    // The content of tab `index`; null for a tab the scene has not.
    engine::GameObject* Content(int index) const;

private:
    struct Tab {
        engine::Ref<engine::Image> button;
        engine::SpritePtr openPicture, closedPicture;
        engine::Ref<engine::GameObject> content;
    };
    std::vector<Tab> tabs;
};

}  // namespace game
