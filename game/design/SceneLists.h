#pragma once
// Reading the design scene's lists and children by number without going past their ends.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace game::scene_lists {

// Entry `index` of `list`; null when there is none.
template <typename T> T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

inline engine::SpritePtr SpriteAt(const std::vector<engine::SpritePtr>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

// The `T` of child `child` of `parent`; null when there is no such child or it has none.
template <typename T> T* ChildComponent(engine::GameObject& parent, int child) {
    if (parent.transform()->childCount() <= child) return nullptr;
    return parent.transform()->GetChild(child)->gameObject()->GetComponent<T>();
}

}  // namespace game::scene_lists
