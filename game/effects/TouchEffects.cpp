#include "game/effects/TouchEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"

namespace game {

void TouchColorChange::OnPointerClick(engine::PointerEvent& event) {
    if (event.clickCount != 1 || colors.size() < 2) return;
    if (GameManager::instance && GameManager::instance->disableClickOnScreen) return;
    Tint(colors[static_cast<size_t>(engine::Random::Range(1, static_cast<int>(colors.size())))]);
    if (sound) sound->Play();
    StartCoroutine(RestAfter());
}

void TouchColorChange::Tint(engine::Color color) {
    if (auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->color = color;
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->color = color;
}

engine::Routine TouchColorChange::RestAfter() {
    co_await engine::WaitForSeconds(REST_AFTER_SECONDS);
    Tint(colors[0]);
}

void ToggleButtonGroup::ButtonClick(int btnID) {
    for (size_t i = 0; i < buttonGroup.size(); ++i) {
        engine::Button* button = buttonGroup[i].get();
        if (!button) continue;
        const bool chosen = static_cast<int>(i) == btnID;
        button->transform()->SetLocalScale(chosen ? engine::Vector3{1.16f, 1.16f, 1} : engine::Vector3::one());
        if (auto* image = button->GetComponent<engine::Image>()) image->color = {1, 1, 1, chosen ? 1.0f : 0.85f};
    }
}

void AutoStretchSprite::Start() {
    engine::Camera* camera = engine::Camera::main();
    auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!camera || !renderer || !renderer->sprite || engine::Screen::height() <= 0) return;
    const float height = 2 * camera->orthographicSize;
    const float width = height / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width());
    const engine::Vector2 size = renderer->sprite->size();
    engine::Transform* t = transform();
    if (stretchHeight && stretchWidth) {
        t->SetLocalScale({width / size.x, height / size.y, 1});
        t->SetLocalPosition({0, 0, 0});
    } else if (stretchHeight) {
        t->SetLocalScale({t->localScale().x, height / size.y, 1});
        t->SetLocalPosition({t->localPosition().x, 0, 0});
    } else if (stretchWidth) {
        t->SetLocalScale({width / size.x, t->localScale().y, 1});
        t->SetLocalPosition({0, t->localPosition().y, 0});
    }
}

bool IsPointerOverUI::IsPointerOverUIElement() { return engine::EventSystem::current().IsPointerOverUI(); }

void DestroyParticle::Start() { engine::Destroy(gameObject(), destroyTime); }

void ResetPosition::OnAdded() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) pos = rect->anchoredPosition;
}

void ResetPosition::OnEnable() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->anchoredPosition = pos;
}

}  // namespace game
