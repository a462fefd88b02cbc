/*
 * Keeps numbered tabs whose buttons swap pictures and whose contents switch on and off, with Open
 * closing every tab before it opens one.
 */
#include "game/design/ToolTabBar.h"

#include <utility>

namespace game {

void ToolTabBar::Add(int index, engine::Image* button, engine::SpritePtr openPicture, engine::GameObject* content) {
    if (index < 0) return;
    const auto slot = static_cast<size_t>(index);
    // Tabs may arrive in any order: adding 4 to an empty bar makes five slots, and 0 to 3 stay
    // blank until their own Add.
    if (tabs.size() <= slot) tabs.resize(slot + 1);
    Tab& tab = tabs[slot];
    tab.button = button;
    tab.closedPicture = button ? button->sprite : nullptr;
    tab.openPicture = openPicture ? std::move(openPicture) : tab.closedPicture;
    tab.content = content;
}

void ToolTabBar::Open(int index) {
    for (Tab& tab : tabs)
        if (tab.button) tab.button->SetSprite(tab.closedPicture);
    // All contents go off before the chosen one goes on, so a content shared by two tabs still
    // ends up shown.
    for (Tab& tab : tabs)
        if (tab.content) tab.content->SetActive(false);
    if (index < 0 || static_cast<size_t>(index) >= tabs.size()) return;
    Tab& open = tabs[static_cast<size_t>(index)];
    if (open.content) open.content->SetActive(true);
    if (open.button) open.button->SetSprite(open.openPicture);
}

bool ToolTabBar::IsOpen(int index) const {
    engine::GameObject* content = Content(index);
    return content && content->activeInHierarchy();
}

engine::GameObject* ToolTabBar::Content(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tabs.size()) return nullptr;
    return tabs[static_cast<size_t>(index)].content.get();
}

}  // namespace game
