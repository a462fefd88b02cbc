#pragma once
// Small builders for scene content: canvases, images, texts and buttons placed on the 1080 × 1920
// reference, and the palette every screen shares.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Constant.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace game::kit {

// The palette every screen shares (engine/ui/Palette.h).
using engine::palette::CANDY_PINK, engine::palette::LAVENDER, engine::palette::MINT, engine::palette::SKY,
    engine::palette::LEMON, engine::palette::PEACH, engine::palette::CREAM, engine::palette::PLUM, engine::palette::SCRIM;

// The top centre, centre and bottom centre of the parent as anchor points.
inline constexpr engine::Vector2 TOP{0.5f, 1}, CENTER{0.5f, 0.5f}, BOTTOM{0.5f, 0};

// An orthographic camera tagged "MainCamera" with the given clear colour.
engine::GameObject* MainCamera(engine::Color background);
// A root canvas scaled from the reference by width.
engine::Canvas* MakeCanvas(std::string name, int sortingOrder = 0, engine::Transform* parent = nullptr);
// An element at `anchor` of its parent, its centre offset by `position`, of `size` canvas units.
engine::RectTransform* MakeRect(std::string name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position,
                                engine::Vector2 size);
// An element filling its parent.
engine::RectTransform* MakeFill(std::string name, engine::Transform* parent);
// Fills the parent above the banner's space (AdManager::BannerSpace): everything anchored to its
// bottom stays clear of the banner. Every screen with items near the bottom is built on one.
engine::RectTransform* MakeFillAboveBanner(std::string name, engine::Transform* parent);
// A picture from the generated art ("UI/Logo"); a plain `tint` rectangle when the picture is missing.
engine::Image* MakeImage(std::string name, engine::Transform* parent, std::string_view sprite, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, engine::Color tint = engine::Color::white());
engine::Text* MakeText(std::string name, engine::Transform* parent, std::string text, float fontSize, engine::Color color,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// Shows `text` in the chosen language: the words of `key` in the language files (the scene's words
// stay where a file has none).
engine::Text* Localized(engine::Text* text, std::string key);
// A button that calls `onClick`, with a click sound and a shake unless its handler plays its own
// sound. Name it after its handler.
engine::Button* MakeButton(std::string name, engine::Transform* parent, std::string_view sprite, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, std::function<void()> onClick,
                           bool clickSound = true);

// The screen's background picture, filling `parent`; cream when the picture is missing.
engine::Image* MakeBackground(engine::Transform* parent, std::string_view sprite);
// A full-screen scrim named `name` that swallows taps, with a card picture (`card`, else a cream
// panel) of `size` in the middle and, when given, `titleIcon` (a picture saying what the pop-up is
// about) or `titleText` in the card's title bar. Returns the card; the scrim is the pop-up's object
// (its parent), which the back key closes while it is open.
engine::RectTransform* MakePopUp(std::string name, engine::Transform* parent, engine::Vector2 size,
                                 std::string_view card = "UI/Popup", std::string_view titleIcon = {}, std::string_view titleText = {});
// The height of the pop-up card's title bar, a fraction of the card's height.
inline constexpr float POP_UP_TITLE_BAR = 0.155f;
// The back key closes `popup` (made a pop-up the back key knows when it is not yet) by `close`,
// the same work its own close button does; an empty `close` leaves it open (a question that must
// be answered).
void OnBack(engine::GameObject* popup, std::function<void()> close);
// Gives a button the press reaction (shrinks the moment a finger lands, springs back on release).
engine::Button* Tappable(engine::Button* button);
// The element's RectTransform.
engine::RectTransform* RectOf(engine::Component* c);

// A handler for a button, slider or list: calls `method` on `target` with `bound`, and does nothing
// once the target is destroyed. What the event sends (a slider's value, a picked index) follows
// the bound arguments when the method takes it, and is dropped when it does not.
template <typename T, typename Method, typename... Bound>
auto Bind(T* target, Method method, Bound... bound) {
    return [target = engine::Ref<T>(target), method, bound...](auto&&... sent) {
        if (!target) return;
        if constexpr (std::is_invocable_v<Method, T&, const Bound&..., decltype(sent)...>)
            std::invoke(method, *target, bound..., std::forward<decltype(sent)>(sent)...);
        else if constexpr (std::is_invocable_v<Method, T&, const Bound&...>)
            std::invoke(method, *target, bound...);
    };
}
template <typename T, typename Method, typename... Bound>
auto Bind(const engine::Ref<T>& target, Method method, Bound... bound) {
    return Bind(target.get(), method, std::move(bound)...);
}

// A close button's handler: deactivates `popup` while it exists.
inline auto Deactivate(engine::GameObject* popup) { return Bind(popup, &engine::GameObject::SetActive, false); }

// One handler that runs `steps` in order.
template <typename... Steps>
auto Sequence(Steps... steps) {
    return [steps...](auto&&...) { (steps(), ...); };
}

}  // namespace game::kit
