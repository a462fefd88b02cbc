// "MainMenu": the nine characters in a 3 × 3 grid, the match, gallery, shop and settings doors in
// the bottom bar, the coin counter, and every pop-up the menu shows (daily bonus, chooser, rate-us,
// camera, settings, free coins, promotion) with the coin shop.
#include "engine/core/Scene.h"
#include "engine/render/Resources.h"
#include "game/ads/AdInHouse.h"
#include "game/core/SystemBackButton.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PressFeedback.h"
#include "game/menus/SettingPop.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/StartupScenes.h"
#include "game/shop/CharacterUnLockTimer.h"
#include "game/shop/RewardedVideo.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/VideoAdsPop.h"

#include <array>
#include <string>

namespace game::scenes {
namespace {

using engine::Vector2;

constexpr Vector2 SCREEN{1080, 1920};
constexpr Vector2 LOGO_POSITION{0, -230}, LOGO_SIZE{720, 300};
constexpr Vector2 PORTRAIT_SIZE{290, 290};
constexpr float GRID_STEP = 320, GRID_CENTER_Y = 60;
constexpr Vector2 BAR_POSITION{0, 160}, BAR_SIZE{1080, 320};
constexpr float BAR_STEP = 250;
constexpr Vector2 ROUND{180, 180}, BIG_CHOICE{280, 280};
constexpr Vector2 COUNTER_POSITION{-220, -100}, COUNTER_SIZE{380, 130};
constexpr Vector2 POP_SIZE{900, 1000};
constexpr float TEXT_FONT = 56, NUMBER_FONT = 80;
// Characters whose button opens by itself after as many days as their index.
constexpr std::array<int, 3> TIMED_CHARACTERS{1, 2, 3};

using kit::Tappable;
engine::RectTransform* Rect(engine::Component* c) { return kit::RectOf(c); }

engine::RectTransform* PopUp(const std::string& name, engine::Transform* parent, Vector2 size) {
    engine::RectTransform* card = kit::MakePopUp(name, parent, size);
    engine::GameObject* scrim = card->parent()->gameObject();
    // The back key closes the pop-up opened last.
    scrim->AddComponent<game::PopUp>();
    scrim->SetActive(false);
    return card;
}

engine::GameObject* PopOf(engine::RectTransform* card) { return card->parent()->gameObject(); }

void BuildCharacters(MainMenu& menu, engine::Transform* content) {
    engine::Ref<MainMenu> handler(&menu);
    for (int i = 0; i < 9; ++i) {
        const Vector2 at{(static_cast<float>(i % 3) - 1) * GRID_STEP, GRID_CENTER_Y - (static_cast<float>(i / 3) - 1) * GRID_STEP};
        engine::Button* button = Tappable(kit::MakeButton("PlayButtonClick#" + std::to_string(i), content,
                                                          "UI/Portrait/" + std::to_string(i), kit::CENTER, at, PORTRAIT_SIZE,
                                                          [handler, i] { if (handler) handler->PlayButtonClick(i); }));
        if (std::find(TIMED_CHARACTERS.begin(), TIMED_CHARACTERS.end(), i) == TIMED_CHARACTERS.end()) continue;
        button->SetInteractable(false);
        engine::Image* lock = kit::MakeImage("CharacterUnLockTimer", button->transform(), "UI/Swatch", kit::CENTER, {}, PORTRAIT_SIZE,
                                             engine::Color{0.36f, 0.23f, 0.43f, 0.45f});
        kit::MakeImage("Padlock", lock->transform(), "UI/LockBadge", kit::CENTER, {0, 40}, {120, 120});
        auto* timer = lock->gameObject()->AddComponent<CharacterUnLockTimer>();
        timer->index = i;
        timer->_btn = button;
        timer->timer = kit::MakeText("timer", lock->transform(), "", 40, engine::Color::white(), kit::CENTER, {0, -80}, {280, 100});
    }
}

// Returns the settings door, which opens the settings pop-up built later.
engine::Button* BuildBottomBar(MainMenu& menu, engine::Transform* content) {
    engine::Ref<MainMenu> handler(&menu);
    engine::Image* bar = kit::MakeImage("BottomBar", content, "UI/BottomBar", kit::BOTTOM, BAR_POSITION, BAR_SIZE);
    struct Door { const char* handler; const char* sprite; void (MainMenu::*click)(); };
    const std::array<Door, 4> doors{{{"NailMatchButtonClick", "UI/Button/play", &MainMenu::NailMatchButtonClick},
                                     {"GalleryButtonClick", "UI/Button/gallery", &MainMenu::GalleryButtonClick},
                                     {"OpenShop", "UI/Button/shop", &MainMenu::OpenShop},
                                     {"SettingPop", "UI/Button/settings", &MainMenu::SettingPop}}};
    engine::Button* last = nullptr;
    for (size_t i = 0; i < doors.size(); ++i) {
        const auto click = doors[i].click;
        last = Tappable(kit::MakeButton(doors[i].handler, bar->transform(), doors[i].sprite, kit::CENTER,
                                        {(static_cast<float>(i) - 1.5f) * BAR_STEP, 10}, ROUND,
                                        [handler, click] { if (handler) (handler.get()->*click)(); }));
    }
    return last;
}

void BuildHandChooser(MainMenu& menu, engine::Transform* canvas) {
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* card = PopUp("handChoosePop", canvas, {960, 760});
    struct Choice { const char* handler; const char* sprite; void (MainMenu::*click)(); };
    const std::array<Choice, 3> choices{{{"HandButtonClick", "UI/Button/hand", &MainMenu::HandButtonClick},
                                         {"LegButtonClick", "UI/Button/foot", &MainMenu::LegButtonClick},
                                         {"CameraButtonClick", "UI/Button/camera", &MainMenu::CameraButtonClick}}};
    for (size_t i = 0; i < choices.size(); ++i) {
        const auto click = choices[i].click;
        Tappable(kit::MakeButton(choices[i].handler, card, choices[i].sprite, kit::CENTER, {(static_cast<float>(i) - 1) * 300, 0},
                                 BIG_CHOICE, [handler, click] { if (handler) (handler.get()->*click)(); }));
    }
    Tappable(kit::MakeButton("CloseHandChoosePop", card, "UI/Button/close", {1, 1}, {-60, -60}, {150, 150},
                             [handler] { if (handler) handler->CloseHandChoosePop(); }));
    menu.handChoosePop = PopOf(card);
}

void BuildDailyBonus(MainMenu& menu, engine::Transform* canvas) {
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* card = PopUp("dailyBonusPop", canvas, {1000, 900});
    kit::MakeImage("Coin", card, "UI/Coin", kit::TOP, {0, -130}, {160, 160});
    const std::array<engine::Ref<engine::GameObject> MainMenu::*, 3> marks{
        &MainMenu::dailyBonusDay1Complete, &MainMenu::dailyBonusDay2Complete, &MainMenu::dailyBonusDay3Complete};
    const std::array<engine::Ref<engine::Text> MainMenu::*, 3> days{&MainMenu::day1, &MainMenu::day2, &MainMenu::day3};
    for (int d = 0; d < 3; ++d) {
        const std::string n = std::to_string(d + 1);
        const Vector2 at{(static_cast<float>(d) - 1) * 310, 20};
        engine::Image* box = kit::MakeImage("Day" + n, card, "UI/DailyBox/" + n, kit::CENTER, at, {290, 290});
        engine::Image* mark = kit::MakeImage("dailyBonusDay" + n + "Complete", box->transform(), "UI/DailyBox/" + n + "_open",
                                             kit::CENTER, {}, {290, 290});
        kit::MakeImage("Tick", mark->transform(), "UI/Tick", kit::CENTER, {95, 95}, {96, 96});
        mark->gameObject()->SetActive(false);
        menu.*marks[d] = mark->gameObject();
        menu.*days[d] = kit::MakeText("day" + n, card, std::to_string(100 * (d + 1)), NUMBER_FONT, kit::PLUM, kit::CENTER,
                                      {at.x, at.y - 200}, {280, 110});
    }
    engine::Button* collect = Tappable(kit::MakeButton("CloseDailyBonusPop", card, "UI/Button/tick", kit::BOTTOM, {0, 150},
                                                       {220, 220}, [handler] { if (handler) handler->CloseDailyBonusPop(); }));
    menu.dailybonusClosebtn = collect->gameObject();
    menu.dailyBonusPop = PopOf(card);
    engine::Image* coin = kit::MakeImage("coinPrefab", card, "UI/Coin", kit::CENTER, {}, {110, 110});
    coin->gameObject()->SetActive(false);
    menu.coinPrefab = coin->gameObject();
}

void BuildRateUs(MainMenu& menu, engine::Transform* canvas) {
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* card = PopUp("rateusPop", canvas, POP_SIZE);
    for (int s = 0; s < 5; ++s)
        kit::MakeImage("Star", card, "Particles/star", kit::CENTER, {(static_cast<float>(s) - 2) * 150, 220}, {140, 140});
    kit::MakeText("Message", card, "Do you like Nivetta?", 64, kit::PLUM, kit::CENTER, {0, 20}, {780, 140});
    Tappable(kit::MakeButton("RateusYesButtonClick", card, "UI/Button/tick", kit::CENTER, {150, -270}, {200, 200},
                             [handler] { if (handler) handler->RateusYesButtonClick(); }));
    Tappable(kit::MakeButton("RateusNeverButtonClick", card, "UI/Button/close", kit::CENTER, {-150, -270}, {200, 200},
                             [handler] { if (handler) handler->RateusNeverButtonClick(); }));
    Tappable(kit::MakeButton("RateusCloseButtonClick", card, "UI/Button/back", {0, 1}, {80, -80}, {150, 150},
                             [handler] { if (handler) handler->RateusCloseButtonClick(); }));
    menu.rateusPop = PopOf(card);
}

void BuildCameraPops(MainMenu& menu, engine::Transform* canvas) {
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* first = PopUp("firstTimeDenyPop", canvas, POP_SIZE);
    kit::MakeImage("Camera", first, "UI/Icon/camera", kit::CENTER, {0, 250}, {220, 220});
    kit::MakeText("Message", first, "The camera lets you decorate a photo of your own hand. You can allow it next time.",
                  TEXT_FONT, kit::PLUM, kit::CENTER, {0, -10}, {780, 260});
    engine::Ref<engine::GameObject> firstRef(PopOf(first));
    Tappable(kit::MakeButton("Close", first, "UI/Button/tick", kit::CENTER, {0, -340}, ROUND,
                             [firstRef] { if (firstRef) firstRef->SetActive(false); }));
    menu.firstTimeDenyPop = PopOf(first);

    engine::RectTransform* always = PopUp("allTimeDenyPop", canvas, POP_SIZE);
    kit::MakeImage("Camera", always, "UI/Icon/camera", kit::CENTER, {0, 250}, {220, 220});
    kit::MakeText("Message", always, "To use the camera, allow it in the settings.", TEXT_FONT, kit::PLUM, kit::CENTER,
                  {0, -10}, {780, 260});
    engine::Ref<engine::GameObject> alwaysRef(PopOf(always));
    Tappable(kit::MakeButton("GotoAppsSetting", always, "UI/Button/settings", kit::CENTER, {-150, -340}, ROUND,
                             [handler] { if (handler) handler->GotoAppsSetting(); }));
    Tappable(kit::MakeButton("Close", always, "UI/Button/close", kit::CENTER, {150, -340}, ROUND,
                             [alwaysRef] { if (alwaysRef) alwaysRef->SetActive(false); }));
    menu.allTimeDenyPop = PopOf(always);
}

void BuildCoinCounter(MainMenu& menu, engine::Transform* canvas) {
    engine::Image* counter = kit::MakeImage("CoinCounter", canvas, "UI/CoinCounter", {1, 1}, COUNTER_POSITION, COUNTER_SIZE);
    menu.nailmatch = kit::MakeImage("nailmatch", counter->transform(), "UI/Coin", kit::CENTER, {-120, 0}, {100, 100})->gameObject();
    menu.coinBalanceText = kit::MakeText("coinBalanceText", counter->transform(), "0", NUMBER_FONT, kit::PLUM, kit::CENTER, {40, 0},
                                         {240, 110});
}

void BuildSettings(MainMenu& menu, engine::Transform* canvas, engine::Button* door) {
    engine::Ref<MainMenu> handler(&menu);
    engine::RectTransform* card = PopUp("SettingPop", canvas, POP_SIZE);
    engine::GameObject* pop = PopOf(card);
    auto* settings = pop->AddComponent<SettingPop>();
    engine::Ref<SettingPop> settingsRef(settings);
    settings->on = engine::Resources::LoadSprite("UI/Button/sound_on");
    settings->off = engine::Resources::LoadSprite("UI/Button/sound_off");
    // One on/off pair: the music switch shows the music pictures by its own icon child.
    settings->sound = Tappable(kit::MakeButton("SoundOnOff", card, "UI/Button/sound_on", kit::CENTER, {-150, 200}, {220, 220},
                                               [settingsRef] { if (settingsRef) settingsRef->SoundOnOff(); }))
                          ->GetComponent<engine::Image>();
    engine::Button* music = Tappable(kit::MakeButton("MusicOnOff", card, "UI/Button/sound_on", kit::CENTER, {150, 200}, {220, 220},
                                                     [settingsRef] { if (settingsRef) settingsRef->MusicOnOff(); }));
    settings->music = music->GetComponent<engine::Image>();
    kit::MakeImage("Note", music->transform(), "UI/Icon/music_on", kit::BOTTOM, {60, 30}, {80, 80});
    Tappable(kit::MakeButton("RateUs", card, "Particles/star", kit::CENTER, {-250, -80}, ROUND,
                             [settingsRef] { if (settingsRef) settingsRef->RateUs(); }));
    Tappable(kit::MakeButton("Share", card, "UI/Button/share", kit::CENTER, {0, -80}, ROUND,
                             [settingsRef] { if (settingsRef) settingsRef->Share(); }));
    settings->moreapp = Tappable(kit::MakeButton("MoreApps", card, "UI/Button/play", kit::CENTER, {250, -80}, ROUND,
                                                 [settingsRef] { if (settingsRef) settingsRef->MoreApps(); }))
                            ->gameObject();
    engine::Ref<engine::GameObject> popRef(pop);
    Tappable(kit::MakeButton("CloseSettingPop", card, "UI/Button/close", kit::CENTER, {0, -340}, ROUND, [handler, popRef] {
        if (handler) handler->CloseSettingPop();
        if (popRef) popRef->SetActive(false);
    }));
    // The settings door opens the pop-up itself; the menu's handler only blocks its other doors.
    door->onClick.AddListener([popRef] { if (popRef) popRef->SetActive(true); });
}

void BuildFreeCoins(MainMenu& menu, engine::Transform* canvas) {
    engine::RectTransform* card = PopUp("VideoAdsPop", canvas, POP_SIZE);
    engine::GameObject* pop = PopOf(card);
    auto* offer = pop->AddComponent<VideoAdsPop>();
    engine::Ref<VideoAdsPop> offerRef(offer);
    kit::MakeImage("Coin", card, "UI/Coin", kit::CENTER, {0, 220}, {260, 260});
    kit::MakeText("Reward", card, "+100", 110, kit::PLUM, kit::CENTER, {0, 20}, {400, 140});
    Tappable(kit::MakeButton("WatchAVideo", card, "UI/Button/video", kit::CENTER, {130, -280}, {220, 220},
                             [offerRef] { if (offerRef) offerRef->WatchAVideo(); }));
    Tappable(kit::MakeButton("ClosePop", card, "UI/Button/close", kit::CENTER, {-150, -280}, ROUND,
                             [offerRef] { if (offerRef) offerRef->ClosePop(); }));
    for (auto [name, icon, field] : {std::tuple{"adscomplete", "UI/Coin", &VideoAdsPop::adscomplete},
                                     std::tuple{"adsnotfound", "UI/Icon/video", &VideoAdsPop::adsnotfound}}) {
        engine::RectTransform* notice = PopUp(name, canvas, {700, 700});
        kit::MakeImage("Icon", notice, icon, kit::CENTER, {0, 110}, {240, 240});
        engine::Ref<engine::GameObject> noticeRef(PopOf(notice));
        engine::Ref<engine::GameObject> popRef(pop);
        Tappable(kit::MakeButton("Close", notice, "UI/Button/tick", kit::CENTER, {0, -200}, ROUND, [noticeRef, popRef] {
            if (noticeRef) noticeRef->SetActive(false);
            if (popRef) popRef->SetActive(false);
        }));
        (*offer).*field = PopOf(notice);
    }
    offer->rewardedVideo = BuildRewardedVideo(*pop);
    menu.videoAdsPop = pop;
}

void BuildPromotion(engine::Transform* canvas) {
    engine::Image* scrim = kit::MakeImage("inHouseAdsPrefab", canvas, "", kit::CENTER, {}, SCREEN, kit::SCRIM);
    Rect(scrim)->Stretch();
    scrim->raycastTarget = true;
    engine::GameObject* root = scrim->gameObject();
    root->SetActive(false);
    root->AddComponent<game::PopUp>();
    auto* view = root->AddComponent<AdInHouseCanvas>();
    engine::Ref<AdInHouseCanvas> viewRef(view);
    view->myImage = kit::MakeImage("myImage", root->transform(), "", kit::CENTER, {0, 120}, {960, 1300}, kit::CREAM);
    view->myImage->color = engine::Color::white();
    for (auto [name, sprite, id, x] : {std::tuple{"InHouseAdClick", "UI/Button/play", 11, 170.0f},
                                       std::tuple{"InHouseNeverClick", "UI/Button/close", 10, -170.0f}}) {
        engine::Button* button = Tappable(kit::MakeButton(name, root->transform(), sprite, kit::BOTTOM, {x, 220}, {220, 220}, {}));
        button->gameObject()->AddComponent<PressandHold>()->buttonId = id;
    }
    Tappable(kit::MakeButton("InHouseCanvasClose", root->transform(), "UI/Button/back", {0, 1}, {110, -110}, ROUND,
                             [viewRef] { if (viewRef) viewRef->InHouseCanvasClose(); }));
    if (GameManager::instance && !GameManager::instance->inhouseAds) {
        // The promotion lives on the manager for the whole run and reads its file once.
        auto* promotion = GameManager::instance->gameObject()->AddComponent<AdInHouse>();
        GameManager::instance->inhouseAds = promotion;
        promotion->ReadTextFile();
    }
    if (AdInHouse* promotion = AdInHouse::Current()) {
        promotion->inHouseAdsPrefab = root;
        promotion->inHouseCanvas = root;
    }
}

// With no pop-up open, the back key asks whether to quit.
void BuildQuit(engine::Transform* canvas) {
    engine::RectTransform* card = PopUp("quitGamePop", canvas, POP_SIZE);
    engine::GameObject* pop = PopOf(card);
    auto* quit = pop->AddComponent<QuitGame>();
    quit->quitPop = pop;
    engine::Ref<QuitGame> quitRef(quit);
    engine::Ref<engine::GameObject> popRef(pop);
    kit::MakeText("Message", card, "Leave Nivetta?", 64, kit::PLUM, kit::CENTER, {0, 120}, {780, 140});
    Tappable(kit::MakeButton("CloseGame", card, "UI/Button/tick", kit::CENTER, {150, -200}, {200, 200},
                             [quitRef] { if (quitRef) quitRef->CloseGame(); }));
    Tappable(kit::MakeButton("StayInGame", card, "UI/Button/close", kit::CENTER, {-150, -200}, {200, 200},
                             [popRef] { if (popRef) popRef->SetActive(false); }));
    auto* back = engine::GameObject::Create("HomeScreenSystemBackButtonHandeler")->AddComponent<HomeScreenSystemBackButtonHandeler>();
    back->quitGamePop = pop;
}

}  // namespace

void BuildMainMenu() {
    BuildPersistentManagers();  // a run may start here
    kit::MainCamera(kit::CREAM);
    engine::GameObject* menuObject = engine::GameObject::Create("MainMenu");
    menuObject->SetActive(false);  // starts once its fields are set
    auto* menu = menuObject->AddComponent<MainMenu>();
    engine::Canvas* canvas = kit::MakeCanvas("Canvas");
    engine::Transform* root = canvas->transform();
    kit::MakeBackground(root, "BG/0/0");

    engine::RectTransform* content = kit::MakeFill("content", root);
    menu->content = content;
    kit::MakeImage("Logo", content, "UI/Logo", kit::TOP, LOGO_POSITION, LOGO_SIZE);
    engine::Ref<MainMenu> handler(menu);
    Tappable(kit::MakeButton("BackButtonClick", content, "UI/Button/back", {0, 1}, {110, -100}, {160, 160},
                             [handler] { if (handler) handler->BackButtonClick(); }));
    BuildCharacters(*menu, content);
    engine::Button* settingsDoor = BuildBottomBar(*menu, content);

    BuildHandChooser(*menu, root);
    BuildCameraPops(*menu, root);
    BuildRateUs(*menu, root);
    BuildDailyBonus(*menu, root);
    BuildCoinCounter(*menu, root);
    BuildSettings(*menu, root, settingsDoor);
    ShopPage* shop = BuildShopPage(root, [handler] {
        if (handler && handler->content) handler->content->gameObject()->SetActive(true);
    });
    menu->shopPannel = shop->gameObject();
    BuildFreeCoins(*menu, root);
    BuildPromotion(root);
    BuildQuit(root);
    menuObject->SetActive(true);
}

}  // namespace game::scenes
