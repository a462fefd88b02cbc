// The pop-ups of the "MainMenu" scene: the hand chooser, the daily bonus, rate-us, the camera
// notices, the settings, the free coins, the promotion and the quit question.
#include "engine/render/Resources.h"
#include "game/ads/AdInHouse.h"
#include "game/core/AdultGate.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SystemBackButton.h"
#include "game/effects/Animations.h"
#include "game/effects/TouchEffects.h"
#include "game/menus/SettingPop.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/MainMenuParts.h"
#include "game/shop/RewardedVideo.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/VideoAdsPop.h"
#include "game/ui/SceneKit.h"

#include <array>
#include <string>
#include <tuple>

namespace game::scenes::mainmenu {
namespace {

// Turns each pop-up into a hidden tree of UI objects under the menu's canvas, made once while the
// scene is being built and later only switched on and off. A card is where content goes, but its
// parent is the object that is shown, hidden and stored in the menu's fields, so the builders keep
// moving between the two with PopUp and PopOf. Taps and the back key reach the menu or the
// pop-up's own component through engine::Ref handles. The scene calls the builders while the menu
// object is still inactive, so the fields they fill are set before the menu starts.
constexpr Vector2 SCREEN{1080, 1920};  // the promotion covers it
// Pop-up cards; positions inside a card are from its centre unless said otherwise.
constexpr Vector2 POP_SIZE{900, 1000}, NOTICE_SIZE{700, 700};
constexpr Vector2 CHOOSER_SIZE{960, 760};
// Three choices of 280 at a step of 300 leave gaps of 20, and the outer edges reach 300 + 140 =
// 440 from the centre, inside the card's half width of 480. A larger step or button must still fit
// within that.
constexpr float CHOICE_STEP = 300;
constexpr Vector2 CHOOSER_CLOSE_POSITION{-60, -60}, CARD_CORNER_BUTTON{150, 150};  // from the card's top right
constexpr Vector2 BONUS_SIZE{1000, 900};
// Boxes of 290 at a step of 310 leave gaps of 20 and reach 455 of the card's half width of 500. An
// amount is centred at 60 - 200 = -140 and is 110 high, so its top is at -85, exactly the bottom
// edge of its box (60 - 145). Moving one of these values means checking the others.
constexpr float DAY_STEP = 310, DAY_Y = 60, DAY_AMOUNT_BELOW = 200;
constexpr Vector2 DAY_BOX_SIZE{290, 290}, DAY_TICK_POSITION{95, 95}, DAY_TICK_SIZE{96, 96}, DAY_AMOUNT_SIZE{280, 110};
// The card is 900 high, so 130 above its bottom is -320 from the centre. The 220 button then
// reaches up to -210, just below the amounts, which end at -195.
constexpr Vector2 COLLECT_POSITION{0, 130};  // from the card's bottom, clear of the amounts
constexpr Vector2 FLYING_COIN_SIZE{110, 110};
constexpr float STAR_STEP = 150, STAR_Y = 220;
constexpr Vector2 STAR_SIZE{140, 140}, RATE_MESSAGE_POSITION{0, 20};
constexpr float RATE_BUTTON_X = 150, RATE_BUTTON_Y = -270;
constexpr Vector2 RATE_CLOSE_POSITION{80, -80};  // from the card's top left
constexpr Vector2 CAMERA_ICON_POSITION{0, 250}, CAMERA_ICON_SIZE{220, 220};
constexpr Vector2 CAMERA_MESSAGE_POSITION{0, -10}, CAMERA_MESSAGE_SIZE{780, 260};
constexpr float POP_BUTTON_Y = -340, POP_BUTTON_X = 150;
// The settings card is taller than the others: the switches, the ways out, the language row, close.
constexpr Vector2 SETTINGS_SIZE{1000, 1340};
constexpr float SWITCH_ROW_Y = 320, SETTINGS_ROW_Y = 70, SETTINGS_ROW_STEP = 250;
// Pills of 180 at a step of 190 put five languages at -380 to 380, with the outer edges at 470 of
// the card's half width of 500. There is no room for a sixth at this size.
constexpr float LANGUAGE_ROW_Y = -190, LANGUAGE_STEP = 190, SETTINGS_CLOSE_Y = -480;
constexpr Vector2 LANGUAGE_SIZE{180, 150}, LANGUAGE_TICK_POSITION{-10, -10}, LANGUAGE_TICK_SIZE{56, 56};
// The second value is taken off the pill's width for its label, which leaves 180 - 50 = 130 for
// the name.
constexpr float LANGUAGE_FONT = 40, LANGUAGE_PILL_ENDS = 50;
constexpr Vector2 MARK_SIZE{110, 110}, APP_TILE_SIZE{46, 46};
constexpr float APP_TILE_STEP = 28;
constexpr Vector2 OFFER_COIN_POSITION{0, 220}, OFFER_COIN_SIZE{260, 260};
constexpr Vector2 REWARD_POSITION{0, 20}, REWARD_SIZE{400, 140};
constexpr float REWARD_FONT = 110;
// The two x values differ because the buttons do: 130 + 110 and 150 + 90 both give 240, so the
// outer edges lie equally far from the centre.
constexpr Vector2 WATCH_POSITION{130, -280}, OFFER_CLOSE_POSITION{-150, -280};
constexpr Vector2 NOTICE_ICON_POSITION{0, 110}, NOTICE_ICON_SIZE{240, 240}, NOTICE_TICK_POSITION{0, -200};
constexpr Vector2 PROMOTION_PICTURE_POSITION{0, 120}, PROMOTION_PICTURE_SIZE{960, 1300};
// On the 1920 reference screen, 220 above the bottom is -740 from the centre, so the 220 buttons
// reach up to -630. The picture ends at 120 - 650 = -530, which leaves 100 between them.
constexpr float PROMOTION_BUTTON_X = 170, PROMOTION_BUTTON_Y = 220;  // from the screen's bottom
constexpr Vector2 PROMOTION_CLOSE_POSITION{110, -110};                // from the screen's top left
constexpr Vector2 QUIT_MESSAGE_POSITION{0, 120};
constexpr float QUIT_BUTTON_X = 150, QUIT_BUTTON_Y = -200;

using kit::Tappable;
engine::RectTransform* Rect(engine::Component* c) { return kit::RectOf(c); }

// Returns the card, not the object that is switched on and off: that is the card's parent, which
// callers get from PopOf. Fields, back-key handlers and closing steps need the parent; pictures,
// texts and buttons go on the card.
engine::RectTransform* PopUp(const std::string& name, engine::Transform* parent, Vector2 size, std::string_view titleIcon) {
    engine::RectTransform* card = kit::MakePopUp(name, parent, size, "UI/Popup", titleIcon);
    // Hidden before the caller adds components and fills their fields, so nothing shows half
    // built; the pop-up appears only when something activates this parent.
    card->parent()->gameObject()->SetActive(false);
    return card;
}

// Relies on the card staying a direct child of the pop-up's root. Putting another object between
// them would make the callers store, close and listen on the wrong one.
engine::GameObject* PopOf(engine::RectTransform* card) { return card->parent()->gameObject(); }

// The card slides (or grows) into place each time its pop-up opens.
void Entrance(engine::RectTransform* card, TweenComponent::AnimationType type, TweenComponent::AnimationLocation from) {
    TweenComponent entrance;
    entrance.animationType = type;
    entrance.showingLocaion = from;
    entrance.rectTransform = card;
    // The animator goes on the root, because that is the object switched on at opening, while
    // rectTransform names the card as the part to move. The list is replaced by this single entry,
    // and a new animator is added on each call, so call this once for a card.
    PopOf(card)->AddComponent<CustomAnimator>()->allComponent = {entrance};
}

// A gentle endless pulse.
void Pulse(engine::Component* icon, float to = 1.12f) {
    auto* pulse = icon->gameObject()->AddComponent<SpriteAnimation>();
    pulse->animationType = SpriteAnimation::AnimationType::Scale;
    pulse->changeInterval = 0.6f;
    pulse->endScaleValue = to;
}

}  // namespace

// Offers the three ways to go on from a chosen character. Both ways out, the corner button and the
// back key, go through the menu's CloseHandChoosePop instead of just hiding the pop-up, so the
// menu's own closing steps run in either case.
void BuildHandChooser(MainMenu& menu, engine::Transform* canvas) {
    // The callbacks outlive this call, so they hold a Ref, which can be tested for a menu that is
    // gone, and not the reference passed in. The other builders do the same for the objects they
    // call.
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* card = PopUp("handChoosePop", canvas, CHOOSER_SIZE, "UI/Icon/hand");
    // The text becomes the button's object name and the member pointer is what a tap runs. Nothing
    // ties the two together, so a renamed handler needs both changed by hand.
    struct Choice { const char* handler; const char* sprite; void (MainMenu::*click)(); };
    const std::array<Choice, 3> choices{{{"HandButtonClick", "UI/Button/hand", &MainMenu::HandButtonClick},
                                         {"LegButtonClick", "UI/Button/foot", &MainMenu::LegButtonClick},
                                         {"CameraButtonClick", "UI/Button/camera", &MainMenu::CameraButtonClick}}};
    for (size_t i = 0; i < choices.size(); ++i) {
        const auto click = choices[i].click;
        // The x offsets are -300, 0 and 300. The button is made with an empty callback because
        // AddChoiceClick attaches the click below, as it does for the portraits in the scene.
        engine::Button* choice = kit::MakeButton(choices[i].handler, card, choices[i].sprite, kit::CENTER,
                                                 {(static_cast<float>(i) - 1) * CHOICE_STEP, 0}, BIG_CHOICE, {}, false);
        gameplay::AddChoiceClick(choice, kit::Bind(handler, click));
        Tappable(choice);
    }
    // The anchor {1, 1} is the card's top right corner, so negative offsets move the button left
    // and down into the card. With {0, 1}, the top left, a positive x does the same.
    Tappable(kit::MakeButton("CloseHandChoosePop", card, "UI/Button/close", {1, 1}, CHOOSER_CLOSE_POSITION, CARD_CORNER_BUTTON,
                             kit::Bind(handler, &MainMenu::CloseHandChoosePop)));
    menu.handChoosePop = PopOf(card);
    kit::OnBack(PopOf(card), kit::Bind(handler, &MainMenu::CloseHandChoosePop));
}

// Each day is a closed box with an opened one of the same size as its child, centred over it and
// hidden. Activating that child is enough to mark a day as done: it covers the closed picture and
// brings its own tick along.
void BuildDailyBonus(MainMenu& menu, engine::Transform* canvas) {
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* card = PopUp("dailyBonusPop", canvas, BONUS_SIZE, "UI/Coin");
    // The coin in the title bar pulses.
    if (engine::Transform* coin = card->Find("TitleIcon")) Pulse(coin);
    Entrance(card, TweenComponent::AnimationType::Scale, {});
    // Pointers to members let one loop fill fields that have separate names. The order must follow
    // the days: d = 0 fills dailyBonusDay1Complete and day1.
    const std::array<engine::Ref<engine::GameObject> MainMenu::*, 3> marks{
        &MainMenu::dailyBonusDay1Complete, &MainMenu::dailyBonusDay2Complete, &MainMenu::dailyBonusDay3Complete};
    const std::array<engine::Ref<engine::Text> MainMenu::*, 3> days{&MainMenu::day1, &MainMenu::day2, &MainMenu::day3};
    for (int d = 0; d < 3; ++d) {
        const std::string n = std::to_string(d + 1);
        const Vector2 at{(static_cast<float>(d) - 1) * DAY_STEP, DAY_Y};
        engine::Image* box = kit::MakeImage("Day" + n, card, "UI/DailyBox/" + n, kit::CENTER, at, DAY_BOX_SIZE);
        engine::Image* mark = kit::MakeImage("dailyBonusDay" + n + "Complete", box->transform(), "UI/DailyBox/" + n + "_open",
                                             kit::CENTER, {}, DAY_BOX_SIZE);
        kit::MakeImage("Tick", mark->transform(), "UI/Tick", kit::CENTER, DAY_TICK_POSITION, DAY_TICK_SIZE);
        mark->gameObject()->SetActive(false);
        menu.*marks[d] = mark->gameObject();
        // The table is indexed from 0 while names and pictures count from 1, so the box named Day1
        // shows DAILY_BONUS_COINS[0]. The table needs at least three entries for this loop.
        const std::string coins = std::to_string(DAILY_BONUS_COINS[static_cast<size_t>(d)]);
        menu.*days[d] = kit::MakeText("day" + n, card, coins, NUMBER_FONT, kit::PLUM, kit::CENTER, {at.x, at.y - DAY_AMOUNT_BELOW},
                                      DAY_AMOUNT_SIZE);
    }
    engine::Button* collect = Tappable(kit::MakeButton("CloseDailyBonusPop", card, "UI/Button/tick", kit::BOTTOM, COLLECT_POSITION,
                                                       WIDE_ROUND, kit::Bind(handler, &MainMenu::CloseDailyBonusPop)));
    // The menu gets the tick as an object so that it can be hidden; the back handler below reads
    // that same state.
    menu.dailybonusClosebtn = collect->gameObject();
    menu.dailyBonusPop = PopOf(card);
    // Back collects the bonus as the tick does; while the coins fly, back waits for them.
    engine::Ref<engine::GameObject> collectRef(collect->gameObject());
    // activeSelf reads the tick's own switch. While the tick is hidden, or once the menu or the
    // button is gone, back does nothing here, so it cannot call CloseDailyBonusPop a second time
    // during the payout.
    kit::OnBack(PopOf(card), [handler, collectRef] {
        if (handler && collectRef && collectRef->activeSelf()) handler->CloseDailyBonusPop();
    });
    // A child of the card, so its size is in canvas units like everything around it. It stays
    // hidden and reaches the menu only through coinPrefab.
    engine::Image* coin = kit::MakeImage("coinPrefab", card, "UI/Coin", kit::CENTER, {}, FLYING_COIN_SIZE);
    coin->gameObject()->SetActive(false);
    menu.coinPrefab = coin->gameObject();
}

// The five stars, at x from -300 to 300, are only decoration: Playful makes them react to a tap,
// but none of them passes a rating on. The answer comes from the three buttons alone.
void BuildRateUs(MainMenu& menu, engine::Transform* canvas) {
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* card = PopUp("rateusPop", canvas, POP_SIZE, "Particles/star");
    for (int s = 0; s < 5; ++s)
        Playful(kit::MakeImage("Star", card, "Particles/star", kit::CENTER, {(static_cast<float>(s) - 2) * STAR_STEP, STAR_Y}, STAR_SIZE));
    Entrance(card, TweenComponent::AnimationType::Position, TweenComponent::AnimationLocation::Top);
    kit::Localized(kit::MakeText("Message", card, "Do you like Nivetta?",
                                 MESSAGE_FONT, kit::PLUM, kit::CENTER, RATE_MESSAGE_POSITION, MESSAGE_SIZE),
                   "rateus.question");
    Tappable(kit::MakeButton("RateusYesButtonClick", card, "UI/Button/tick", kit::CENTER, {RATE_BUTTON_X, RATE_BUTTON_Y}, CONFIRM,
                             kit::Bind(handler, &MainMenu::RateusYesButtonClick)));
    Tappable(kit::MakeButton("RateusNeverButtonClick", card, "UI/Button/close", kit::CENTER, {-RATE_BUTTON_X, RATE_BUTTON_Y}, CONFIRM,
                             kit::Bind(handler, &MainMenu::RateusNeverButtonClick)));
    Tappable(kit::MakeButton("RateusCloseButtonClick", card, "UI/Button/back", {0, 1}, RATE_CLOSE_POSITION, CARD_CORNER_BUTTON,
                             kit::Bind(handler, &MainMenu::RateusCloseButtonClick)));
    menu.rateusPop = PopOf(card);
    // Back counts as closing without an answer, like the corner button, and not as the "never"
    // button.
    kit::OnBack(PopOf(card), kit::Bind(handler, &MainMenu::RateusCloseButtonClick));
}

// Fills two separate notices for the menu to choose between. Their closing buttons only hide the
// pop-up and tell the menu nothing, unlike those of the chooser or the settings.
void BuildCameraPops(MainMenu& menu, engine::Transform* canvas) {
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* first = PopUp("firstTimeDenyPop", canvas, POP_SIZE, "UI/Icon/camera");
    kit::MakeImage("Camera", first, "UI/Icon/camera", kit::CENTER, CAMERA_ICON_POSITION, CAMERA_ICON_SIZE);
    kit::Localized(kit::MakeText("Message", first, "The camera lets you decorate a photo of your own hand. You can allow it next time.",
                  TEXT_FONT, kit::PLUM, kit::CENTER, CAMERA_MESSAGE_POSITION, CAMERA_MESSAGE_SIZE), "camera.firstDenied");
    Tappable(kit::MakeButton("Close", first, "UI/Button/tick", kit::CENTER, {0, POP_BUTTON_Y}, ROUND,
                             kit::Deactivate(PopOf(first))));
    menu.firstTimeDenyPop = PopOf(first);

    engine::RectTransform* always = PopUp("allTimeDenyPop", canvas, POP_SIZE, "UI/Icon/camera");
    kit::MakeImage("Camera", always, "UI/Icon/camera", kit::CENTER, CAMERA_ICON_POSITION, CAMERA_ICON_SIZE);
    kit::Localized(kit::MakeText("Message", always, "To use the camera, allow it in the settings.", TEXT_FONT, kit::PLUM, kit::CENTER,
                  CAMERA_MESSAGE_POSITION, CAMERA_MESSAGE_SIZE), "camera.alwaysDenied");
    // The settings button only where the system has a settings page for the game; else the tick alone.
    if (HasAppSettingsPage()) {
        // Two buttons stand at -150 and 150, mirrored about the centre; the single tick of the
        // other branch takes the centre itself.
        Tappable(kit::MakeButton("GotoAppsSetting", always, "UI/Button/settings", kit::CENTER, {-POP_BUTTON_X, POP_BUTTON_Y}, ROUND,
                                 kit::Bind(handler, &MainMenu::GotoAppsSetting)));
        Tappable(kit::MakeButton("Close", always, "UI/Button/close", kit::CENTER, {POP_BUTTON_X, POP_BUTTON_Y}, ROUND,
                                 kit::Deactivate(PopOf(always))));
    } else {
        Tappable(kit::MakeButton("Close", always, "UI/Button/tick", kit::CENTER, {0, POP_BUTTON_Y}, ROUND, kit::Deactivate(PopOf(always))));
    }
    menu.allTimeDenyPop = PopOf(always);
}

// The switches, links and languages belong to a SettingPop component on the pop-up, and the menu
// is involved only in closing. The door must already exist, so the bottom bar has to be built
// before this runs.
void BuildSettings(MainMenu& menu, engine::Transform* canvas, engine::Button* door) {
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* card = PopUp("SettingPop", canvas, SETTINGS_SIZE, "UI/Icon/settings");
    engine::GameObject* pop = PopOf(card);
    Entrance(card, TweenComponent::AnimationType::Position, TweenComponent::AnimationLocation::Bottom);
    auto* settings = pop->AddComponent<SettingPop>();
    engine::Ref<SettingPop> settingsRef(settings);
    // Both pictures of each switch are handed over because the buttons below are created with the
    // "on" one whatever the saved state is. The component also gets the buttons' images, so it can
    // show either state.
    settings->on = engine::Resources::LoadSprite("UI/Button/sound_on");
    settings->off = engine::Resources::LoadSprite("UI/Button/sound_off");
    settings->musicOn = engine::Resources::LoadSprite("UI/Button/music_on");
    settings->musicOff = engine::Resources::LoadSprite("UI/Button/music_off");
    // Top row: the three switches; bottom row: the ways out, each behind the grown-up's question.
    const auto at = [](int column, float y) { return Vector2{static_cast<float>(column - 1) * SETTINGS_ROW_STEP, y}; };
    settings->sound = Tappable(kit::MakeButton("SoundOnOff", card, "UI/Button/sound_on", kit::CENTER, at(0, SWITCH_ROW_Y), ROUND,
                                               kit::Bind(settingsRef, &SettingPop::SoundOnOff)))
                          ->GetComponent<engine::Image>();
    settings->music = Tappable(kit::MakeButton("MusicOnOff", card, "UI/Button/music_on", kit::CENTER, at(1, SWITCH_ROW_Y), ROUND,
                                               kit::Bind(settingsRef, &SettingPop::MusicOnOff)))
                          ->GetComponent<engine::Image>();
    // The child lock has no pair of button pictures. It is a plain pill with two marks on top of
    // each other: a full padlock, and a faded one with a cross as its child, so the cross comes
    // and goes with it. Both are left active here, and SettingPop holds both to show the right
    // one.
    engine::Button* lock = Tappable(kit::MakeButton("ChildLockOnOff", card, "UI/Pill/peach", kit::CENTER, at(2, SWITCH_ROW_Y), ROUND,
                                                    kit::Bind(settingsRef, &SettingPop::ChildLockOnOff)));
    settings->childLockOnMark = kit::MakeImage("Locked", lock->transform(), "UI/Icon/lock", kit::CENTER, {}, MARK_SIZE)->gameObject();
    engine::Image* open = kit::MakeImage("Unlocked", lock->transform(), "UI/Icon/lock", kit::CENTER, {}, MARK_SIZE);
    open->SetColor({1, 1, 1, 0.4f});
    kit::MakeImage("Cross", open->transform(), "UI/Icon/close", kit::CENTER, {}, MARK_SIZE);
    settings->childLockOffMark = open->gameObject();
    engine::Button* rate = Tappable(kit::MakeButton("RateUs", card, "UI/Pill/lemon", kit::CENTER, at(0, SETTINGS_ROW_Y), ROUND,
                                                    kit::Bind(settingsRef, &SettingPop::RateUs)));
    kit::MakeImage("Star", rate->transform(), "Particles/star", kit::CENTER, {}, MARK_SIZE);
    Tappable(kit::MakeButton("Share", card, "UI/Button/share", kit::CENTER, at(1, SETTINGS_ROW_Y), ROUND,
                             kit::Bind(settingsRef, &SettingPop::Share)));
    engine::Button* more = Tappable(kit::MakeButton("MoreApps", card, "UI/Pill/sky", kit::CENTER, at(2, SETTINGS_ROW_Y), ROUND,
                                                    kit::Bind(settingsRef, &SettingPop::MoreApps)));
    // Four tiles: the sign for "more apps" on every phone.
    const std::array<engine::Color, 4> tiles{kit::CANDY_PINK, kit::MINT, kit::LEMON, kit::LAVENDER};
    for (int i = 0; i < 4; ++i) {
        // The index gives column and row: 0 is (-28, 28), 1 is (28, 28), 2 is (-28, -28) and 3 is
        // (28, -28). Tiles of 46 with centres 56 apart leave a gap of 10.
        const Vector2 tile{(i % 2 == 0 ? -1.0f : 1.0f) * APP_TILE_STEP, (i < 2 ? 1.0f : -1.0f) * APP_TILE_STEP};
        kit::MakeImage("Tile", more->transform(), "UI/Swatch", kit::CENTER, tile, APP_TILE_SIZE, tiles[static_cast<size_t>(i)]);
    }
    settings->moreapp = more->gameObject();
    // Two steps in order: the menu is told first, then the pop-up is hidden. The second step is
    // needed because this builder stores the pop-up in no field of the menu. The button and the
    // back key share this one sequence, so neither can skip a step.
    auto close = kit::Sequence(kit::Bind(handler, &MainMenu::CloseSettingPop), kit::Deactivate(pop));
    // Each language by its own name (no flags); the chosen one is pink and ticked.
    settings->chosenLanguage = engine::Resources::LoadSprite("UI/Pill/pink");
    settings->otherLanguage = engine::Resources::LoadSprite("UI/Pill/lavender");
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        // The offset of 2 centres a row of five: i = 0 lies at -380, i = 2 at 0 and i = 4 at 380.
        // Another LANGUAGE_COUNT needs another offset and step.
        engine::Button* button = Tappable(kit::MakeButton("SelectLanguage#" + std::to_string(i), card, "UI/Pill/lavender", kit::CENTER,
                                                          {(static_cast<float>(i) - 2) * LANGUAGE_STEP, LANGUAGE_ROW_Y}, LANGUAGE_SIZE,
                                                          kit::Bind(settingsRef, &SettingPop::SelectLanguage, i)));
        // One line inside the pill's rounded ends; a long name ("Português") shrinks to fit.
        engine::Text* label = kit::MakeText("Label", button->transform(), std::string(LanguageOwnName(static_cast<LanguageFiles>(i))),
                                            LANGUAGE_FONT, kit::PLUM, kit::CENTER, {}, {LANGUAGE_SIZE.x - LANGUAGE_PILL_ENDS, LANGUAGE_SIZE.y - 40});
        label->SetWrap(false);
        label->SetBestFit(true);
        // The position in languageButtons and languageTicks, the number bound to SelectLanguage
        // and the LanguageFiles value are all the same i. Add to both lists once per language and
        // in this order, or the highlight and tick land on the wrong pill.
        settings->languageButtons.push_back(button->GetComponent<engine::Image>());
        settings->languageTicks.push_back(
            kit::MakeImage("Tick", button->transform(), "UI/Tick", {1, 1}, LANGUAGE_TICK_POSITION, LANGUAGE_TICK_SIZE)->gameObject());
    }
    Tappable(kit::MakeButton("CloseSettingPop", card, "UI/Button/close", kit::CENTER, {0, SETTINGS_CLOSE_Y}, ROUND, close));
    kit::OnBack(pop, close);  // the doors stay blocked until the menu hears it closed
    // The settings door opens the pop-up itself; the menu's handler only blocks its other doors.
    door->onClick.AddListener(kit::Bind(pop, &engine::GameObject::SetActive, true));
}

// Makes the offer and two result notices. The notices hang on the canvas and not inside the offer,
// so each has its own switch and can be shown or hidden apart from it.
void BuildFreeCoins(MainMenu& menu, engine::Transform* canvas) {
    engine::RectTransform* card = PopUp("VideoAdsPop", canvas, POP_SIZE, "UI/Icon/video");
    engine::GameObject* pop = PopOf(card);
    auto* offer = pop->AddComponent<VideoAdsPop>();
    engine::Ref<VideoAdsPop> offerRef(offer);
    kit::MakeImage("Coin", card, "UI/Coin", kit::CENTER, OFFER_COIN_POSITION, OFFER_COIN_SIZE);
    // The amount is fixed text, not read from a constant, so a change to the reward has to be made
    // here as well.
    kit::MakeText("Reward", card, "+100", REWARD_FONT, kit::PLUM, kit::CENTER, REWARD_POSITION, REWARD_SIZE);
    Tappable(kit::MakeButton("WatchAVideo", card, "UI/Button/video", kit::CENTER, WATCH_POSITION, WIDE_ROUND,
                             kit::Bind(offerRef, &VideoAdsPop::WatchAVideo)));
    Tappable(kit::MakeButton("ClosePop", card, "UI/Button/close", kit::CENTER, OFFER_CLOSE_POSITION, ROUND,
                             kit::Bind(offerRef, &VideoAdsPop::ClosePop)));
    // Both tuples must have the same type for this list to compile, so the two fields must be
    // declared alike. The texts may differ in length, since std::tuple stores them as plain const
    // char pointers.
    for (auto [name, icon, field] : {std::tuple{"adscomplete", "UI/Coin", &VideoAdsPop::adscomplete},
                                     std::tuple{"adsnotfound", "UI/Icon/video", &VideoAdsPop::adsnotfound}}) {
        engine::RectTransform* notice = PopUp(name, canvas, NOTICE_SIZE, icon);
        kit::MakeImage("Icon", notice, icon, kit::CENTER, NOTICE_ICON_POSITION, NOTICE_ICON_SIZE);
        // One tap closes the notice and the offer, so the player is back at the menu and not at an
        // offer already dealt with.
        Tappable(kit::MakeButton("Close", notice, "UI/Button/tick", kit::CENTER, NOTICE_TICK_POSITION, ROUND,
                                 kit::Sequence(kit::Deactivate(PopOf(notice)), kit::Deactivate(pop))));
        (*offer).*field = PopOf(notice);
    }
    offer->rewardedVideo = BuildRewardedVideo(*pop);
    kit::OnBack(pop, kit::Bind(offerRef, &VideoAdsPop::ClosePop));
    menu.videoAdsPop = pop;
}

// Does not use PopUp: the dark scrim is itself the root, with the picture and buttons directly on
// it, so it is the object to switch and no PopOf is needed. Closing and clicks go to the
// AdInHouseCanvas on that root.
void BuildPromotion(engine::Transform* canvas) {
    engine::Image* scrim = kit::MakeImage("inHouseAdsPrefab", canvas, "", kit::CENTER, {}, SCREEN, kit::SCRIM);
    // SCREEN fits only the reference shape; stretching makes the scrim follow a canvas of other
    // proportions.
    Rect(scrim)->Stretch();
    // The scrim takes touches itself, so a tap beside the buttons does not reach the menu
    // underneath.
    scrim->raycastTarget = true;
    engine::GameObject* root = scrim->gameObject();
    root->SetActive(false);
    auto* view = root->AddComponent<AdInHouseCanvas>();
    engine::Ref<AdInHouseCanvas> viewRef(view);
    kit::OnBack(root, kit::Bind(viewRef, &AdInHouseCanvas::InHouseCanvasClose));
    view->myImage = kit::MakeImage("myImage", root->transform(), "", kit::CENTER, PROMOTION_PICTURE_POSITION, PROMOTION_PICTURE_SIZE, kit::CREAM);
    view->myImage->SetColor(engine::Color::white());
    Tappable(kit::MakeButton("InHouseAdClick", root->transform(), "UI/Button/play", kit::BOTTOM, {PROMOTION_BUTTON_X, PROMOTION_BUTTON_Y},
                             WIDE_ROUND, kit::Bind(viewRef, &AdInHouseCanvas::InHouseAdClick)));
    Tappable(kit::MakeButton("InHouseNeverClick", root->transform(), "UI/Button/close", kit::BOTTOM,
                             {-PROMOTION_BUTTON_X, PROMOTION_BUTTON_Y}, WIDE_ROUND, kit::Bind(viewRef, &AdInHouseCanvas::InHouseNeverClick)));
    Tappable(kit::MakeButton("InHouseCanvasClose", root->transform(), "UI/Button/back", {0, 1}, PROMOTION_CLOSE_POSITION, ROUND,
                             kit::Bind(viewRef, &AdInHouseCanvas::InHouseCanvasClose)));
    // When the menu is built again, inhouseAds is already set, so no second AdInHouse is added and
    // the file is not read again. Without a manager this step is skipped.
    if (GameManager::instance && !GameManager::instance->inhouseAds) {
        // The promotion lives on the manager for the whole run and reads its file once.
        auto* promotion = GameManager::instance->gameObject()->AddComponent<AdInHouse>();
        GameManager::instance->inhouseAds = promotion;
        promotion->ReadTextFile();
    }
    // AdInHouse sits on the manager, but the view belongs to this build of the menu, so both
    // fields are pointed at the new root each time, also when the component was there before. They
    // name the same object. With no current promotion the view just stays hidden.
    if (AdInHouse* promotion = AdInHouse::Current()) {
        promotion->inHouseAdsPrefab = root;
        promotion->inHouseCanvas = root;
    }
}

// Takes no menu: QuitGame on the pop-up is given the pop-up itself, and both the answer and the
// hiding are handled without MainMenu.
void BuildQuit(engine::Transform* canvas) {
    engine::RectTransform* card = PopUp("quitGamePop", canvas, POP_SIZE, "UI/Icon/home");
    engine::GameObject* pop = PopOf(card);
    auto* quit = pop->AddComponent<QuitGame>();
    quit->quitPop = pop;
    engine::Ref<QuitGame> quitRef(quit);
    kit::Localized(kit::MakeText("Message", card, "Leave Nivetta?",
                                 MESSAGE_FONT, kit::PLUM, kit::CENTER, QUIT_MESSAGE_POSITION, MESSAGE_SIZE),
                   "quit.question");
    Tappable(kit::MakeButton("CloseGame", card, "UI/Button/tick", kit::CENTER, {QUIT_BUTTON_X, QUIT_BUTTON_Y}, CONFIRM,
                             kit::Bind(quitRef, &QuitGame::CloseGame)));
    Tappable(kit::MakeButton("StayInGame", card, "UI/Button/close", kit::CENTER, {-QUIT_BUTTON_X, QUIT_BUTTON_Y}, CONFIRM,
                             kit::Deactivate(pop)));
    // The back handler gets an object of its own because the pop-up is inactive until it is
    // needed, and a component on it would be inactive too. It reaches the pop-up through
    // quitGamePop; no OnBack is registered here.
    auto* back = engine::GameObject::Create("HomeScreenSystemBackButtonHandeler")->AddComponent<HomeScreenSystemBackButtonHandeler>();
    back->quitGamePop = pop;
}

}  // namespace game::scenes::mainmenu
