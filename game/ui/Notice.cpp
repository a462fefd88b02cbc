/*
 * Shows one notice card at a time and removes it by itself. Notice::Show builds a canvas named
 * "Notice", and that name is how Current() finds the open one. Update then counts the seconds,
 * slides the card back up and destroys the whole canvas. SavesWatcher asks engine::SaveHealth
 * every frame whether a failed save should be announced and goes through the same Show.
 */
#include "game/ui/Notice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/SaveHealth.h"
#include "engine/ui/UiTween.h"
#include "game/ui/SceneKit.h"

namespace game {
namespace {

constexpr engine::Vector2 CARD_SIZE{940, 190};
constexpr float CARD_Y = -190;              // from the top, clear of the corner buttons' row
constexpr float HIDDEN_Y = CARD_SIZE.y;     // above the top edge
constexpr float SLIDE_IN_SECONDS = 0.3f, SLIDE_OUT_SECONDS = 0.2f;
constexpr float PANEL_BORDER = 60;
constexpr engine::Vector2 ICON_SIZE{150, 150};
// Centre of the icon measured from the card's centre: -470 + 20 + 75 = -375, which leaves 20 units
// to the card's left edge.
constexpr float ICON_X = -CARD_SIZE.x / 2 + 20 + ICON_SIZE.x / 2;
// Space kept free on each side of the words: 20 + 150 + 24 = 194 on the left for the icon and its
// gaps, 36 on the right. That leaves 940 - 194 - 36 = 710 for the text, centred at x = 79.
constexpr float TEXT_LEFT = 20 + ICON_SIZE.x + 24, TEXT_RIGHT = 36;
constexpr float TEXT_FONT = 46;

constexpr std::string_view NOT_SAVED_TEXT = "We can't save right now, but you can keep playing.";

}  // namespace

Notice* Notice::Current() {
    engine::GameObject* go = engine::GameObject::Find("Notice");
    return go ? go->GetComponent<Notice>() : nullptr;
}

Notice* Notice::Show(std::string_view icon, std::string key, std::string text) {
    if (Notice* open = Current()) engine::Destroy(open->gameObject());
    engine::Canvas* canvas = kit::MakeCanvas("Notice", CANVAS_ORDER);
    auto* notice = canvas->gameObject()->AddComponent<Notice>();
    engine::Image* card = kit::MakeImage("NoticeCard", canvas->transform(), "UI/Panel", kit::TOP, {0, HIDDEN_Y}, CARD_SIZE, kit::CREAM);
    card->SetType(engine::Image::Type::Sliced);
    card->SetBorders(PANEL_BORDER, PANEL_BORDER, PANEL_BORDER, PANEL_BORDER);
    card->SetColor(engine::Color::white());
    kit::MakeImage("NoticeIcon", card->transform(), icon, kit::CENTER, {ICON_X, 0}, ICON_SIZE);
    const float textWidth = CARD_SIZE.x - TEXT_LEFT - TEXT_RIGHT;
    engine::Text* words = kit::MakeText("NoticeText", card->transform(), std::move(text), TEXT_FONT, kit::PLUM, kit::CENTER,
                                        {(TEXT_LEFT - TEXT_RIGHT) / 2, 0}, {textWidth, CARD_SIZE.y - 30});
    words->SetWrap(true);
    words->SetBestFit(true);
    kit::Localized(words, std::move(key));
    // The card was made at HIDDEN_Y, so the slide starts from above the edge; OutBack carries it a
    // little past CARD_Y before it settles.
    engine::tween::AnchorPosY(kit::RectOf(card), CARD_Y, SLIDE_IN_SECONDS).SetEase(engine::Ease::OutBack);
    return notice;
}

void Notice::Update() {
    shownSeconds += engine::Time::deltaTime();
    // The count starts at creation, so the slide-in is part of SHOWN_SECONDS. Once leaving is set,
    // later frames stop here and the slide-out is started only once.
    if (leaving || shownSeconds < SHOWN_SECONDS) return;
    leaving = true;
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Transform* card = transform()->Find("NoticeCard");
    if (!card) {
        engine::Destroy(gameObject());
        return;
    }
    // A newer Show can destroy this notice while it slides out, so the callback holds a Ref and
    // tests it before destroying.
    engine::tween::AnchorPosY(kit::RectOf(card->GetComponent<engine::Image>()), HIDDEN_Y, SLIDE_OUT_SECONDS).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}

Notice* ShowNotSavedNotice() { return Notice::Show(NOT_SAVED_ICON, std::string(NOT_SAVED_KEY), std::string(NOT_SAVED_TEXT)); }

// The watcher has to outlive scene changes, or a save failing in a later scene would go
// unannounced.
void SavesWatcher::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SavesWatcher::Update() {
    if (engine::SaveHealth::TakeNotice()) ShowNotSavedNotice();
}

}  // namespace game
