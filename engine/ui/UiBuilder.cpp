/*
 * Creates UI objects and labels from code, so callers need not assemble the components themselves.
 */
#include "engine/ui/UiBuilder.h"

#include <memory>

namespace engine {

RectTransform* MakeUiElement(std::string name, Transform* parent) {
    GameObject* go = GameObject::CreateWith(std::make_unique<RectTransform>(), std::move(name), parent);
    // The cast holds because the object was created with a RectTransform as its transform.
    return static_cast<RectTransform*>(go->transform());
}

Text* AddUiText(GameObject* go, std::string text, float size, Color color, bool raycastTarget) {
    auto* label = go->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->raycastTarget = raycastTarget;
    return label;
}

}  // namespace engine
