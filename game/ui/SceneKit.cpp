/*
 * Builds screens by layering small steps: MakeRect and MakeFill create an element, MakeImage and
 * MakeText add a component to one, and MakeButton, MakeBackground and MakePopUp start from
 * MakeImage. The builders return what the caller is likely to go on adjusting or nest children
 * under. Images start out ignoring taps; buttons, scrims and cards turn that back on for
 * themselves. OnBack finds or adds the PopUp component through which the back key reaches a
 * pop-up.
 */
#include "game/ui/SceneKit.h"

#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/AdManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemBackButton.h"
#include "game/ui/PressFeedback.h"

namespace game::kit {

engine::GameObject* MainCamera(engine::Color background) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    // Half the visible height: size 6 shows 12 world units from top to bottom.
    camera->orthographicSize = 6;
    camera->backgroundColor = background;
    return go;
}

engine::Canvas* MakeCanvas(std::string name, int sortingOrder, engine::Transform* parent) {
    auto* canvas = engine::MakeUiElement(std::move(name), parent)->gameObject()->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // A match of 0 scales by width alone, so the canvas stays 1080 units wide and its height
    // follows the screen's shape.
    canvas->SetMatchWidthOrHeight(0);
    return canvas;
}

engine::RectTransform* MakeRect(std::string name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position,
                                engine::Vector2 size) {
    engine::RectTransform* rt = engine::MakeUiElement(std::move(name), parent);
    rt->AnchorAt(anchor, position, size);
    // With the pivot in the middle, `position` places the element's centre, and a press shrinks it
    // towards that centre.
    rt->SetPivot({0.5f, 0.5f});
    return rt;
}

engine::RectTransform* MakeFill(std::string name, engine::Transform* parent) {
    engine::RectTransform* rt = engine::MakeUiElement(std::move(name), parent);
    rt->Stretch();
    return rt;
}

engine::RectTransform* MakeFillAboveBanner(std::string name, engine::Transform* parent) {
    engine::RectTransform* rt = MakeFill(std::move(name), parent);
    const float banner = AdManager::BannerSpace();
    // On a stretched element the size delta is relative to the parent. With a banner space of 160
    // the element gets 160 shorter and moves up 80, so its top edge stays put and its bottom edge
    // rises 160. The space is read once, when the element is built.
    rt->SetSizeDelta({rt->sizeDelta.x, -banner});
    rt->SetAnchoredPosition({rt->anchoredPosition.x, banner / 2});
    return rt;
}

engine::Image* MakeImage(std::string name, engine::Transform* parent, std::string_view sprite, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, engine::Color tint) {
    auto* rt = MakeRect(std::move(name), parent, anchor, position, size);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(sprite.empty() ? nullptr : engine::Resources::LoadSprite(sprite));
    image->SetColor(tint);
    // Pictures let taps through, so a decoration lying over a button does not swallow its presses.
    image->raycastTarget = false;
    return image;
}

engine::Text* MakeText(std::string name, engine::Transform* parent, std::string text, float fontSize, engine::Color color,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* rt = MakeRect(std::move(name), parent, anchor, position, size);
    engine::Text* label = engine::AddUiText(rt->gameObject(), std::move(text), fontSize, color, false);
    label->SetBestFit(true);  // a longer translation shrinks into the box
    return label;
}

// Returns the same text, so the call can wrap MakeText directly.
engine::Text* Localized(engine::Text* text, std::string key) {
    text->gameObject()->AddComponent<LocalizedUIText>()->key = std::move(key);
    return text;
}

engine::Button* MakeButton(std::string name, engine::Transform* parent, std::string_view sprite, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, std::function<void()> onClick, bool clickSound) {
    engine::Image* image = MakeImage(std::move(name), parent, sprite, anchor, position, size);
    // MakeImage switched this off; without it the button's picture would not catch the tap.
    image->raycastTarget = true;
    engine::GameObject* go = image->gameObject();
    auto* button = go->AddComponent<engine::Button>();
    // An empty std::function throws when called, so a button without a handler gets no listener.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    if (clickSound) go->AddComponent<ButtonSound>();
    return button;
}

engine::Image* MakeBackground(engine::Transform* parent, std::string_view sprite) {
    engine::Image* background = MakeImage("Background", parent, sprite, CENTER, {}, {1080, 1920});
    // Stretching replaces the fixed size above, so the picture also covers a parent taller than
    // 1920.
    RectOf(background)->Stretch();
    if (!background->sprite) background->SetColor(CREAM);
    return background;
}

engine::Button* Tappable(engine::Button* button) {
    button->gameObject()->AddComponent<PressFeedback>();
    return button;
}

// The cast is unchecked: `c` must sit on an object made with a RectTransform, as the builders here
// do.
engine::RectTransform* RectOf(engine::Component* c) { return static_cast<engine::RectTransform*>(c->transform()); }

engine::RectTransform* MakePopUp(std::string name, engine::Transform* parent, engine::Vector2 size, std::string_view card,
                                 std::string_view titleIcon, std::string_view titleText) {
    engine::Image* scrim = MakeImage(std::move(name), parent, "", CENTER, {}, {1080, 1920}, SCRIM);
    RectOf(scrim)->Stretch();
    // The scrim catches the taps meant for whatever lies beneath the pop-up.
    scrim->raycastTarget = true;
    engine::Image* body = MakeImage("Card", scrim->transform(), card, CENTER, {}, size);
    if (!body->sprite) body->SetColor(CREAM);
    body->raycastTarget = true;
    // The back key closes the pop-up opened last.
    scrim->gameObject()->AddComponent<PopUp>();
    constexpr float TITLE_FONT = 64, SIDE_MARGIN = 60, ICON_FILL = 0.8f;
    // For a card 1000 high the bar is 155: the title's centre sits 77.5 below the top edge and an
    // icon is 124 square. Icon and text share that centre, so a caller gives one of them.
    const float bar = size.y * POP_UP_TITLE_BAR;
    if (!titleIcon.empty())
        MakeImage("TitleIcon", body->transform(), titleIcon, TOP, {0, -bar / 2}, {bar * ICON_FILL, bar * ICON_FILL});
    if (!titleText.empty())
        MakeText("Title", body->transform(), std::string(titleText), TITLE_FONT, engine::Color::white(), TOP, {0, -bar / 2},
                 {size.x - 2 * SIDE_MARGIN, bar});
    return RectOf(body);
}

void OnBack(engine::GameObject* popup, std::function<void()> close) {
    // Looks on `popup` itself, so for a pop-up from MakePopUp pass the card's parent, which
    // already carries the component.
    PopUp* popUp = popup->GetComponent<PopUp>();
    if (!popUp) popUp = popup->AddComponent<PopUp>();
    // An empty `close` becomes a function that does nothing, so onBack can be called either way.
    popUp->onBack = close ? std::move(close) : [] {};
}

}  // namespace game::kit
