// "MatchMenu": the twenty levels, three to a page on seven pages of a pager, each a card with
// its design drawn on a hand, its number and its won mark; the page slider below; the coin
// balance, the main menu and the gallery at the top.
#include "engine/render/Resources.h"
#include "engine/ui/Pager.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "game/core/SystemBackButton.h"
#include "game/match/MatchMenu.h"
#include "game/scenes/DailyWeekScene.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/MatchParts.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"
#include "game/ui/WorldOverRect.h"

namespace game::scenes {
namespace {

using engine::Vector2;
using kit::Tappable;

constexpr int LEVELS_PER_PAGE = MatchMenu::LEVELS_PER_PAGE;
// Both pairs are used against the {0, 1} corner. The gallery button reuses the size and the y here
// and only works out its own x, so moving the home button moves both.
constexpr Vector2 CORNER_BUTTON_SIZE{170, 170}, CORNER_BUTTON_POSITION{110, -110};
constexpr Vector2 COUNTER_POSITION{-220, -110}, COUNTER_SIZE{380, 130};
constexpr Vector2 COUNTER_COIN_POSITION{-120, 0}, COUNTER_COIN_SIZE{100, 100};
constexpr Vector2 COUNTER_TEXT_POSITION{40, 0}, COUNTER_TEXT_SIZE{240, 110};
constexpr float PAGER_HEIGHT = 1300, PAGER_Y = 40;
// Three cards span 2 * 345 + 320 = 1010 units, which fits the 1080 wide page with 25 between
// neighbours. A wider CARD_SIZE or step has to stay within that width, because the view masks what
// falls outside it.
constexpr float CARD_STEP = 345;
constexpr Vector2 CARD_SIZE{320, 620};
constexpr Vector2 NUMBER_POSITION{0, 50}, NUMBER_SIZE{130, 100};  // from the card's bottom
constexpr Vector2 WON_POSITION{-40, -40}, WON_SIZE{110, 110};    // from the card's top right
constexpr Vector2 PICTURE_POSITION{0, 40}, PICTURE_SIZE{300, 500};
constexpr float NUMBER_FONT = 72, COIN_FONT = 80;
constexpr Vector2 PAGE_SLIDER_POSITION{0, 200}, PAGE_SLIDER_SIZE{760, 140};

}  // namespace

// The canvas draws over the world: the card the player sees is a world picture behind the drawn
// hand of `level`, and the button itself is clear.
void DressAsCard(engine::Button& card, std::string backdropName, std::string handName, Vector2 picturePosition, Vector2 pictureSize,
                 int level, const HandLayout& layout, const std::vector<engine::Color>& palette) {
    // Only the alpha goes to zero. The Image component stays on the button, while the panel sprite
    // is drawn by the separate world object made next.
    card.GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    // The backdrop is made with no parent, so it is not moved by the card's transform; the
    // WorldOverRect added to it ties it to the card's rect instead. Order -1 keeps it behind the
    // hand.
    engine::SpriteRenderer* backdrop = gameplay::MakeSprite(std::move(backdropName), nullptr, engine::Resources::LoadSprite("UI/Panel"), -1);
    auto* cardFollow = backdrop->gameObject()->AddComponent<WorldOverRect>();
    cardFollow->target = static_cast<engine::RectTransform*>(card.transform());
    // The follower needs the sprite's size in world units, which is pixels divided by pixels per
    // unit: 300 pixels at 100 per unit give 3. When the panel sprite did not load, the size keeps
    // the component's defaults and nothing is read through a null sprite.
    if (backdrop->sprite) {
        cardFollow->worldHeight = backdrop->sprite->rect.height / backdrop->sprite->pixelsPerUnit;
        cardFollow->worldWidth = backdrop->sprite->rect.width / backdrop->sprite->pixelsPerUnit;
    }
    cardFollow->stretch = true;
    // An empty rect that only marks where the hand goes. The hand follows this window and not the
    // whole card, so picturePosition and pictureSize decide its place.
    engine::RectTransform* window = kit::MakeRect("Picture", card.transform(), kit::CENTER, picturePosition, pictureSize);
    // With `fromList` false the hand shows the `level` passed in, so each card keeps its own
    // design whichever level was last chosen for the match scene.
    LoadLevelData* hand = match::BuildDesignedHand(std::move(handName), nullptr, layout, palette, level, false, false);
    auto* follow = hand->gameObject()->AddComponent<WorldOverRect>();
    follow->target = window;
    // The cast comes before the division, so the fraction survives: a layout height of 1250 gives
    // 12.5. Only the height is set here, while the backdrop above sets both sides and stretch.
    follow->worldHeight = static_cast<float>(layout.hand.height) / 100;
}

namespace {

// Builds one card on `page`. `level` is the zero-based index over all pages and goes into the
// object names, the click handler, the design and the won mark; `slot` is only the place on the
// page, 0 to 2, and affects nothing but x.
void BuildLevelCard(MatchMenu& menu, engine::Transform* page, int level, int slot, const HandLayout& layout,
                    const std::vector<engine::Color>& palette) {
    engine::Ref<MatchMenu> handler(&menu);
    const std::string n = std::to_string(level);
    // Slot 1 is the middle one, so subtracting 1 centres the row: slots 0, 1 and 2 land at x -345,
    // 0 and 345. This holds for three cards a page; another LEVELS_PER_PAGE needs another offset.
    engine::Button* card = Tappable(kit::MakeButton("NailMatchButtonClick#" + n, page, "UI/Panel", kit::CENTER,
                                                    {(static_cast<float>(slot) - 1) * CARD_STEP, 0}, CARD_SIZE,
                                                    kit::Bind(handler, &MatchMenu::NailMatchButtonClick, level)));
    DressAsCard(*card, "LevelCard#" + n, "LevelHand#" + n, PICTURE_POSITION, PICTURE_SIZE, level, layout, palette);
    // The level's number, so levels are told apart without reading their colours.
    engine::Image* badge = kit::MakeImage("Number", card->transform(), "UI/Pill/pink", kit::BOTTOM, NUMBER_POSITION, NUMBER_SIZE);
    // Players count from one, so level 0 reads "1" and level 19 reads "20". Only this label is
    // shifted.
    kit::MakeText("Text", badge->transform(), std::to_string(level + 1), NUMBER_FONT, engine::Color::white(), kit::CENTER, {}, NUMBER_SIZE);
    engine::Image* won = kit::MakeImage("CheckHandMatchComplete", card->transform(), "UI/Tick", {1, 1}, WON_POSITION, WON_SIZE);
    // The mark takes the same zero-based index as the click handler, not the number printed on the
    // badge.
    won->gameObject()->AddComponent<CheckHandMatchComplete>()->index = level;
}

}  // namespace

// Builds the whole scene in one pass. The MatchMenu component is created early because the
// buttons, pager and slider bind to it, but it stays inactive until its fields are filled.
void BuildMatchMenu() {
    BuildPersistentManagers();
    kit::MainCamera(kit::LAVENDER);
    const std::optional<HandLayout> layout = LoadHandLayout();
    const std::optional<std::vector<engine::Color>> palette = LoadPalette();
    // Both values are dereferenced for every card and again for the daily week, so neither may be
    // absent. The test comes before the canvas and the controller are made, so on failure the main
    // menu is requested with no half-built menu behind it.
    if (!layout || !palette) {
        engine::SceneManager::LoadScene(Constant::MAINMENU);
        return;
    }
    engine::Canvas* canvas = kit::MakeCanvas("Canvas");
    engine::Transform* root = canvas->transform();
    engine::GameObject* controller = engine::GameObject::Create("MatchMenu");
    // Switched off before MatchMenu is added and on again as the last step, so the component does
    // not become active while coinAmmount, snap or pageSlider is still unset.
    controller->SetActive(false);
    auto* menu = controller->AddComponent<MatchMenu>();
    engine::Ref<MatchMenu> handler(menu);

    // Back leaves the level menu as its home button does.
    auto* back = engine::GameObject::Create("GamePlaySystemBackButtonHandeler")->AddComponent<GamePlaySystemBackButtonHandeler>();
    back->leaveScene = kit::Bind(handler, &MatchMenu::CharacterButtonClick);
    Tappable(kit::MakeButton("CharacterButtonClick", root, "UI/Button/home", {0, 1}, CORNER_BUTTON_POSITION, CORNER_BUTTON_SIZE,
                             kit::Bind(handler, &MatchMenu::CharacterButtonClick)));
    // Its x is 110 + 170 + 30 = 310: one button width past the home button plus a gap of 30.
    Tappable(kit::MakeButton("GalleryButtonClick", root, "UI/Button/gallery", {0, 1},
                             {CORNER_BUTTON_POSITION.x + CORNER_BUTTON_SIZE.x + 30, CORNER_BUTTON_POSITION.y}, CORNER_BUTTON_SIZE,
                             kit::Bind(handler, &MatchMenu::GalleryButtonClick)));
    engine::Image* counter = kit::MakeImage("CoinCounter", root, "UI/CoinCounter", {1, 1}, COUNTER_POSITION, COUNTER_SIZE);
    kit::MakeImage("Coin", counter->transform(), "UI/Coin", kit::CENTER, COUNTER_COIN_POSITION, COUNTER_COIN_SIZE);
    menu->coinAmmount = kit::MakeText("coinAmmount", counter->transform(), "0", COIN_FONT, kit::PLUM, kit::CENTER,
                                      COUNTER_TEXT_POSITION, COUNTER_TEXT_SIZE);

    engine::RectTransform* view = kit::MakeRect("snap", root, kit::CENTER, {0, PAGER_Y}, {1080, PAGER_HEIGHT});
    view->gameObject()->AddComponent<engine::RectMask>();
    // A fully clear image over the whole view, so a swipe that starts between two cards still has
    // something to land on.
    engine::Image* hitArea = view->gameObject()->AddComponent<engine::Image>();
    hitArea->SetColor({1, 1, 1, 0});
    engine::RectTransform* content = kit::MakeRect("Content", view, {0, 0.5f}, {}, {1080, PAGER_HEIGHT});
    // No page gets a horizontal offset here: all are made at the same position under `content`,
    // which is then handed to the Pager.
    for (int p = 0; p < MatchMenu::PAGE_COUNT; ++p) {
        engine::RectTransform* page = kit::MakeRect("Page" + std::to_string(p), content, kit::CENTER, {}, {1080, PAGER_HEIGHT});
        for (int slot = 0; slot < LEVELS_PER_PAGE; ++slot) {
            const int level = p * LEVELS_PER_PAGE + slot;
            // The last page has more slots than levels: page 6 works out levels 18, 19 and 20, and
            // with twenty levels index 20 is skipped, leaving its third slot empty. The check
            // keeps an index past the end from reaching the design builder.
            if (level < game::match::LEVEL_COUNT) BuildLevelCard(*menu, page, level, slot, *layout, *palette);
        }
    }
    auto* snap = view->gameObject()->AddComponent<engine::Pager>();
    snap->content = content;
    snap->viewport = view;
    snap->onPageChanged.AddListener(kit::Bind(handler, &MatchMenu::SwipeSound));
    // The pager and the slider are not connected to each other here. MatchMenu holds both and gets
    // the events of both, so keeping them in step goes through it.
    menu->snap = snap;

    engine::RectTransform* sliderRoot = kit::MakeRect("PageChange", root, kit::BOTTOM, PAGE_SLIDER_POSITION, PAGE_SLIDER_SIZE);
    engine::Image* sliderHit = sliderRoot->gameObject()->AddComponent<engine::Image>();
    // This clear image covers the full 140 height while the drawn track is only 60 high, which
    // gives the finger a larger target than the visible bar.
    sliderHit->SetColor({1, 1, 1, 0});
    kit::MakeImage("Track", sliderRoot, "UI/Slider/Track", kit::CENTER, {}, {PAGE_SLIDER_SIZE.x, 60});
    engine::RectTransform* area = kit::MakeRect("HandleArea", sliderRoot, kit::CENTER, {}, PAGE_SLIDER_SIZE);
    area->Stretch();
    engine::Image* knob = kit::MakeImage("Handle", area, "UI/Slider/Knob", {0, 0.5f}, {}, {130, 130});
    auto* pageSlider = sliderRoot->gameObject()->AddComponent<engine::Slider>();
    pageSlider->minValue = 0;
    // Values are page indices, so seven pages give 0 to 6. With wholeNumbers the knob stops on
    // pages and PageChange is not given a position between two of them.
    pageSlider->maxValue = MatchMenu::PAGE_COUNT - 1;
    pageSlider->wholeNumbers = true;
    pageSlider->handleRect = static_cast<engine::RectTransform*>(knob->transform());
    pageSlider->onValueChanged.AddListener(kit::Bind(handler, &MatchMenu::PageChange));
    menu->pageSlider = pageSlider;
    BuildDailyWeek(root, *layout, *palette);
    // Must stay after everything that fills or uses the menu's fields, the daily week included.
    controller->SetActive(true);
}

}  // namespace game::scenes
