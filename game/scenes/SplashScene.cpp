// "Splash": logo and a big play button; on the first run a welcome card asks for the age group and
// the acceptance of the terms; the camera pop-ups follow when access is refused.
#include "engine/core/Scene.h"
#include "game/core/Constant.h"
#include "game/core/AdultGate.h"
#include "game/core/SystemBackButton.h"
#include "game/menus/Splash.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"

#include <array>

namespace game::scenes {
namespace {

constexpr engine::Vector2 LOGO_POSITION{0, -420}, LOGO_SIZE{960, 400};
constexpr engine::Vector2 PLAY_POSITION{0, -120}, PLAY_SIZE{380, 380};
constexpr engine::Vector2 CARD_SIZE{900, 1300};
constexpr engine::Vector2 AGE_SIZE{380, 150};
// Columns at -205 and 205 are 410 apart, leaving 30 between pills 380 wide; a row step of 190
// leaves 40 between pills 150 high.
constexpr float AGE_COLUMN_X = 205, AGE_TOP_ROW_Y = 260, AGE_ROW_STEP = 190;
constexpr float AGE_FONT_SIZE = 84;
constexpr engine::Vector2 CHOSEN_MARK_SIZE{80, 80};
constexpr engine::Vector2 TERMS_POSITION{0, -230}, TERMS_SIZE{780, 170};
constexpr float TERMS_FONT_SIZE = 40;
constexpr engine::Vector2 PRIVACY_POSITION{0, -390}, PRIVACY_SIZE{500, 140};
constexpr engine::Vector2 ACCEPT_POSITION{0, -560}, ACCEPT_SIZE{200, 200};
constexpr engine::Vector2 POP_SIZE{900, 1000};
constexpr engine::Vector2 POP_ICON_POSITION{0, 250}, POP_ICON_SIZE{220, 220};
constexpr engine::Vector2 POP_TEXT_POSITION{0, -10}, POP_TEXT_SIZE{780, 260};
constexpr engine::Vector2 POP_BUTTON_POSITION{0, -340}, POP_BUTTON_SIZE{180, 180};
// Used when a pop-up has two buttons: the first takes this x, the second its negative, so the pair
// stays centred.
constexpr engine::Vector2 POP_SECOND_BUTTON_POSITION{-150, -340};

// Indexed by the position in AGE_GROUPS without a bounds check, so a fifth age group needs a fifth
// pill here.
constexpr std::array<const char*, 4> AGE_PILLS{"UI/Pill/pink", "UI/Pill/lavender", "UI/Pill/mint", "UI/Pill/sky"};

// Builds the age and terms card and fills the Splash fields that go with it: ageChosenMarks,
// welcomePop and yesBtn. Unlike the camera pop-ups, it is not deactivated here.
void BuildWelcomePop(Splash& splash, engine::Transform* canvas) {
    engine::Ref<Splash> handler(&splash);
    engine::RectTransform* card = kit::MakePopUp("welcomePop", canvas, CARD_SIZE, "UI/Popup", "Particles/heart");
    for (size_t i = 0; i < AGE_GROUPS.size(); ++i) {
        const std::string age = AGE_GROUPS[i];
        // Fills two columns row by row: even indices go left, odd ones right, and the integer
        // division i / 2 gives the row. Indices 0 to 3 land at (-205, 260), (205, 260), (-205, 70)
        // and (205, 70).
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * AGE_COLUMN_X;
        const float y = AGE_TOP_ROW_Y - static_cast<float>(i / 2) * AGE_ROW_STEP;
        // Age plays its own click sound.
        engine::Button* button = kit::MakeButton("Age#" + age, card, AGE_PILLS[i], kit::CENTER, {x, y}, AGE_SIZE,
                                                 kit::Bind(handler, &Splash::Age, age), /*clickSound=*/false);
        kit::MakeText("Label", button->transform(), age, AGE_FONT_SIZE, kit::PLUM, kit::CENTER, {}, AGE_SIZE);
        engine::GameObject* chosen = kit::MakeImage("Chosen", button->transform(), "UI/Tick", {0.9f, 0.8f}, {}, CHOSEN_MARK_SIZE)->gameObject();
        chosen->SetActive(false);
        // The mark is filed under the same string that the button passes to Splash::Age, so the
        // handler can find it by its argument. Age names must be distinct, or a later mark would
        // replace an earlier one.
        splash.ageChosenMarks[age] = chosen;
    }
    kit::Localized(kit::MakeText("termsText", card, "Pick your age, then tap the tick to agree to our terms and privacy policy.",
                  TERMS_FONT_SIZE, kit::PLUM, kit::CENTER, TERMS_POSITION, TERMS_SIZE), "splash.terms");
    engine::Button* privacy = kit::MakeButton("PrivacyPolicy", card, "UI/Pill/lemon", kit::CENTER, PRIVACY_POSITION, PRIVACY_SIZE,
                                              kit::Bind(handler, &Splash::PrivacyPolicy));
    kit::Localized(kit::MakeText("privacyText", privacy->transform(), "Privacy policy",
                                 TERMS_FONT_SIZE, kit::PLUM, kit::CENTER, {}, PRIVACY_SIZE),
                   "splash.privacy");
    engine::Button* accept = kit::MakeButton("AcceptTerms", card, "UI/Button/tick", kit::CENTER, ACCEPT_POSITION, ACCEPT_SIZE,
                                             kit::Bind(handler, &Splash::AcceptTerms));
    // MakePopUp returns the inner card, while the pop-up as a whole is its parent. The parent is
    // what gets stored and given the back action, so hiding it hides the card and its surroundings
    // together.
    splash.welcomePop = card->gameObject()->transform()->parent()->gameObject();
    kit::OnBack(splash.welcomePop.get(), {});  // the terms are answered with the tick, not skipped by back
    splash.yesBtn = accept->gameObject();
}

// Builds the two notices for refused camera access, one for a first refusal and one for a lasting
// one. Both are left inactive, with their outer objects stored in Splash so that it can show them
// later.
void BuildCameraPops(Splash& splash, engine::Transform* canvas) {
    engine::Ref<Splash> handler(&splash);
    engine::RectTransform* first = kit::MakePopUp("firstTimeDenyPop", canvas, POP_SIZE, "UI/Popup", "UI/Icon/camera");
    kit::MakeImage("Camera", first, "UI/Icon/camera", kit::CENTER, POP_ICON_POSITION, POP_ICON_SIZE);
    kit::Localized(kit::MakeText("Message", first, "The camera lets you decorate a photo of your own hand. You can allow it next time.",
                  TERMS_FONT_SIZE, kit::PLUM, kit::CENTER, POP_TEXT_POSITION, POP_TEXT_SIZE), "camera.firstDenied");
    // The outer object is needed before the button below, whose action switches off the entire
    // pop-up and not just the card.
    engine::GameObject* firstPop = first->parent()->gameObject();
    kit::MakeButton("Close", first, "UI/Button/tick", kit::CENTER, POP_BUTTON_POSITION, POP_BUTTON_SIZE,
                    kit::Deactivate(firstPop));
    firstPop->SetActive(false);
    splash.firstTimeDenyPop = firstPop;

    engine::RectTransform* always = kit::MakePopUp("allTimeDenyPop", canvas, POP_SIZE, "UI/Popup", "UI/Icon/camera");
    kit::MakeImage("Camera", always, "UI/Icon/camera", kit::CENTER, POP_ICON_POSITION, POP_ICON_SIZE);
    kit::Localized(kit::MakeText("Message", always, "To use the camera, allow it in the settings.", TERMS_FONT_SIZE, kit::PLUM, kit::CENTER,
                  POP_TEXT_POSITION, POP_TEXT_SIZE), "camera.alwaysDenied");
    engine::GameObject* alwaysPop = always->parent()->gameObject();
    // The settings button only where the system has a settings page for the game; else the tick alone.
    if (HasAppSettingsPage()) {
        // The two buttons sit at x -150 and 150. Being 180 wide, they leave 120 between them.
        kit::MakeButton("GotoAppsSetting", always, "UI/Button/settings", kit::CENTER, POP_SECOND_BUTTON_POSITION, POP_BUTTON_SIZE,
                        kit::Bind(handler, &Splash::GotoAppsSetting));
        kit::MakeButton("Close", always, "UI/Button/close", kit::CENTER, {-POP_SECOND_BUTTON_POSITION.x, POP_SECOND_BUTTON_POSITION.y},
                        POP_BUTTON_SIZE, kit::Deactivate(alwaysPop));
    } else {
        // Without a settings page the notice can only be dismissed, so a single centred button
        // takes the place of the pair.
        kit::MakeButton("Close", always, "UI/Button/tick", kit::CENTER, POP_BUTTON_POSITION, POP_BUTTON_SIZE, kit::Deactivate(alwaysPop));
    }
    alwaysPop->SetActive(false);
    splash.allTimeDenyPop = alwaysPop;
}

}  // namespace

// Builds the splash screen. The Splash component is made before the canvas contents because the
// play button binds to it and both pop-up builders write into its fields.
void BuildSplash() {
    BuildPersistentManagers();
    kit::MainCamera(kit::CREAM);
    // The first screen: back closes its pop-ups and, with none open, stays.
    auto* back = engine::GameObject::Create("GamePlaySystemBackButtonHandeler")->AddComponent<GamePlaySystemBackButtonHandeler>();
    back->leaveScene = [] {};
    auto* splash = engine::GameObject::Create("Splash")->AddComponent<Splash>();
    engine::Ref<Splash> handler(splash);
    engine::Canvas* canvas = kit::MakeCanvas("Canvas");
    kit::MakeBackground(canvas->transform(), "BG/5/4");
    kit::MakeImage("Logo", canvas->transform(), "UI/Logo", kit::TOP, LOGO_POSITION, LOGO_SIZE);
    kit::MakeButton("PlayButtonClick", canvas->transform(), "UI/Button/play", kit::CENTER, PLAY_POSITION, PLAY_SIZE,
                    kit::Bind(handler, &Splash::PlayButtonClick), /*clickSound=*/true);
    // The pop-ups are added after the background, logo and play button, so they come later among
    // the canvas's children.
    BuildWelcomePop(*splash, canvas->transform());
    BuildCameraPops(*splash, canvas->transform());
}

// Ties each scene name to the function that builds it. It has to run before a LoadScene call that
// uses one of these names, such as the return to MAINMENU when the match menu has no layout or
// palette. The builders take no arguments, so the Scene passed in is ignored, and a new scene
// needs its own line here.
void RegisterScenes() {
    engine::SceneManager::RegisterScene(FIRST_SPLASH, [](engine::Scene&) { BuildFirstSplash(); });
    engine::SceneManager::RegisterScene(Constant::SPLASH, [](engine::Scene&) { BuildSplash(); });
    engine::SceneManager::RegisterScene(Constant::MAINMENU, [](engine::Scene&) { BuildMainMenu(); });
    engine::SceneManager::RegisterScene(Constant::GAMEPLAY, [](engine::Scene&) { BuildGamePlay(); });
    engine::SceneManager::RegisterScene(Constant::LEGGAMEPLAY, [](engine::Scene&) { BuildLegGamePlay(); });
    engine::SceneManager::RegisterScene(Constant::GALLERY, [](engine::Scene&) { BuildGallery(); });
    engine::SceneManager::RegisterScene(Constant::MATCHMENU, [](engine::Scene&) { BuildMatchMenu(); });
    engine::SceneManager::RegisterScene(Constant::MATCHGAMEPLAY, [](engine::Scene&) { BuildMatchGamePlay(); });
}

}  // namespace game::scenes
