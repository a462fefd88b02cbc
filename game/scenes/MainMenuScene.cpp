// "MainMenu": the nine characters in a 3 × 3 grid, the match, gallery, shop and settings doors in
// the bottom bar, the coin counter, and every pop-up the menu shows (daily bonus, chooser, rate-us,
// camera, settings, free coins, promotion) with the coin shop.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/LoadAsseteBundle.h"
#include "game/effects/Animations.h"
#include "game/effects/FollowPath.h"
#include "game/effects/Parallax.h"
#include "game/effects/TouchEffects.h"
#include "game/menus/MainMenu.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/MainMenuParts.h"
#include "game/scenes/StartupScenes.h"
#include "game/shop/CharacterUnLockTimer.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/PressFeedback.h"
#include "game/ui/SceneKit.h"

#include <algorithm>
#include <array>
#include <string>

namespace game::scenes {
namespace mainmenu {

// A decoration that answers a tap: a quick shake the moment the finger lands, a colour on release.
void Playful(engine::Image* decoration) {
    // Without this the image isn't a target for the finger, and the two touch components below
    // would have nothing to answer.
    decoration->raycastTarget = true;
    decoration->gameObject()->AddComponent<ScaleEffect>();
    decoration->gameObject()->AddComponent<TouchColorChange>();
}

}  // namespace mainmenu

using namespace mainmenu;

namespace {

// Canvas layout (units of the 1080 × 1920 reference; positions from the anchor named at each use).
constexpr Vector2 LOGO_POSITION{0, -230}, LOGO_SIZE{720, 300};
constexpr Vector2 BACK_POSITION{110, -100}, BACK_SIZE{160, 160};
// The character grid, 3 × 3 around the centre; a timed character's lock covers its portrait.
constexpr Vector2 PORTRAIT_SIZE{290, 290};
constexpr float GRID_STEP = 320, GRID_CENTER_Y = 60;
constexpr engine::Color LOCK_TINT{0.36f, 0.23f, 0.43f, 0.45f};
// The padlock in the upper half, the countdown in two lines below it, shrunk to fit in every language.
constexpr Vector2 PADLOCK_POSITION{0, 62}, PADLOCK_SIZE{110, 110};
constexpr Vector2 TIMER_POSITION{0, -72}, TIMER_SIZE{264, 120};
constexpr float TIMER_FONT = 44, TIMER_MIN_FONT = 30;
// The bottom bar with its four doors.
constexpr Vector2 BAR_POSITION{0, 160}, BAR_SIZE{1080, 320};
constexpr float BAR_STEP = 250, DOOR_Y = 10;
constexpr Vector2 COUNTER_POSITION{-220, -100}, COUNTER_SIZE{380, 130};
constexpr Vector2 COUNTER_COIN_POSITION{-120, 0}, COUNTER_COIN_SIZE{100, 100};
constexpr Vector2 COUNTER_TEXT_POSITION{40, 0}, COUNTER_TEXT_SIZE{240, 110};
// The world behind the menu (camera 12 units high, 160 canvas px a unit on the reference screen):
// the background drifting sideways in mirrored pieces, sparkles falling, a heart floating along
// the strip between the grid and the bottom bar. All of it draws under the canvas, so nothing
// covers a button.
constexpr float BACKDROP_SCALE = 12.0f / 19.2f;  // the 1920 px background at 100 px a unit fills the height
// One piece is 10.8 × 0.625 = 6.75 units wide, which is also the width of the portrait screen
// (1080 / 160). A single piece therefore fills the view at the start, and placing the pieces this
// far apart leaves no gap between them.
constexpr float BACKDROP_WIDTH = 10.8f * BACKDROP_SCALE;
// An even count keeps the mirrored pieces alternating as they are recycled; six cover a landscape
// window too, with the unmirrored third one in the middle of a portrait screen at the start.
constexpr int BACKDROP_PIECES = 6, BACKDROP_MIDDLE = 2;
constexpr float BACKDROP_DRIFT = 0.15f;  // units per second
// Higher orders draw in front, so the sparkles and the floating heart (-50) pass before the
// backdrop (-100).
constexpr int BACKDROP_ORDER = -100, FLOATER_ORDER = -50;
// The camera shows y from -6 to 6, so a start at 7 and an end at -7 keep sparkles from popping in
// or out in view. The side limit of 3.2 is just inside the portrait screen's half width of 3.375.
constexpr float SPARKLE_EVERY = 1.1f, SPARKLE_TOP = 7, SPARKLE_BOTTOM = -7, SPARKLE_SIDE = 3.2f, SPARKLE_SCALE = 0.7f;
constexpr float SPARKLE_LIFE = 7.5f;  // the slowest fall (14 units at 2 a second) and a little more
// They start with the scene (built inactive, so not by LetStart) and fall for an hour at most.
constexpr float SPARKLE_SECONDS = 3600;
constexpr engine::Color SPARKLE_TINT{1, 1, 1, 1};
// At 160 px a unit, y from -3.0 to -3.35 is 480 to 536 px below the screen's centre. The grid ends
// at 405 below and the bar begins at 640 below, so moving either of them means moving this path
// too.
constexpr std::array<engine::Vector3, 4> FLOATER_PATH{{{-1.5f, -3.05f, 0}, {-0.5f, -3.35f, 0}, {0.5f, -3.0f, 0}, {1.5f, -3.3f, 0}}};
constexpr float FLOATER_SPEED = 0.6f, FLOATER_SCALE = 1.2f;
// Two toys in the same strip, clear of the portraits above and the bar below: a star that spins
// when tapped and a heart that wiggles with a chime; both sway gently at rest.
constexpr Vector2 TOY_SIZE{150, 150};
// On the reference screen y = 440 from the bottom is 520 below the centre, the same strip the
// floating heart uses. The heart turns back at x = ±240 px, and the toys' inner edges are at ±325,
// so they don't meet.
constexpr float TOY_X = 400, TOY_Y = 440;  // from the bottom centre
constexpr float TOY_SPIN_DEGREES_PER_SECOND = 360;
constexpr float SWAY_DEGREES = 6, SWAY_SECONDS = 2.4f, WIGGLE_DEGREES = 20, WIGGLE_SECONDS = 0.6f;
// Characters whose button opens by itself after as many days as their index.
constexpr std::array<int, 3> TIMED_CHARACTERS{1, 2, 3};

using kit::Tappable;

// Makes a sprite in the world, not on the canvas, so its positions and scales are in camera units.
// A null parent puts it at the top level of the scene, as for the floating heart.
engine::SpriteRenderer* WorldSprite(std::string name, engine::Transform* parent, const std::string& sprite, int order) {
    return gameplay::MakeSprite(std::move(name), parent, engine::Resources::LoadSprite(sprite), order);
}

// Builds three independent groups: the drifting row, the spawner of falling sparkles, and the
// heart with its path. Nothing here touches the menu or the canvas, so it can run at any point of
// the scene's building.
void BuildBackdrop() {
    engine::GameObject* row = engine::GameObject::Create("Parallax");
    for (int i = 0; i < BACKDROP_PIECES; ++i) {
        engine::SpriteRenderer* piece = WorldSprite("Background#" + std::to_string(i), row->transform(), "BG/0/0", BACKDROP_ORDER);
        // Every other piece mirrored, so the pieces meet edge to matching edge.
        piece->flipX = i % 2 != BACKDROP_MIDDLE % 2;
        // The pieces stand at x = -13.5, -6.75, 0, 6.75, 13.5 and 20.25. Piece 2 is at the centre
        // and unmirrored, and its odd-numbered neighbours are the mirrored ones.
        piece->transform()->SetLocalPosition({static_cast<float>(i - BACKDROP_MIDDLE) * BACKDROP_WIDTH, 0, 0});
        piece->transform()->SetLocalScale({BACKDROP_SCALE, BACKDROP_SCALE, 1});
    }
    // The drift is added after the loop, so the row already has its six pieces in place when the
    // component arrives.
    auto* drift = row->AddComponent<Parallax>();
    drift->speed = {BACKDROP_DRIFT, 0};

    // This is a template for the spawner to copy, not something to be seen itself. The picture
    // sits on a child that carries the scale, which leaves the root free for moving, turning and
    // the timed removal.
    engine::GameObject* sparkle = engine::GameObject::CreateTemplate("Sparkle");
    engine::SpriteRenderer* look = WorldSprite("Sprite", sparkle->transform(), "Particles/sparkle", 0);
    look->color = SPARKLE_TINT;
    look->transform()->SetLocalScale({SPARKLE_SCALE, SPARKLE_SCALE, 1});
    sparkle->AddComponent<MoveObject>();
    sparkle->AddComponent<RotateObject>();
    // The lifetime has to outlast the slowest fall: 14 units at 2 a second take 7 seconds, and 7.5
    // leaves half a second spare. Lengthening the fall without raising it would make slow sparkles
    // vanish in view.
    sparkle->AddComponent<DestroyParticle>()->destroyTime = SPARKLE_LIFE;
    auto* falling = engine::GameObject::Create("FallingObjects")->AddComponent<FallingObjects>();
    falling->objectPrefab = sparkle;
    falling->allSprites = {engine::Resources::LoadSprite("Particles/sparkle"), engine::Resources::LoadSprite("Particles/star"),
                           engine::Resources::LoadSprite("Particles/heart")};
    falling->delaySpeed = SPARKLE_EVERY;
    falling->startPositionY = SPARKLE_TOP;
    falling->endPositionY = SPARKLE_BOTTOM;
    falling->maxLeft = -SPARKLE_SIDE;
    falling->maxRight = SPARKLE_SIDE;
    // The template's sprite was made with order 0; the order meant for the falling copies is
    // handed to the spawner here.
    falling->layerIndex = FLOATER_ORDER;
    falling->selfStopTime = SPARKLE_SECONDS;

    engine::GameObject* path = engine::GameObject::Create("MovementPath");
    for (size_t i = 0; i < FLOATER_PATH.size(); ++i)
        engine::GameObject::Create("Point" + std::to_string(i), path->transform())->transform()->SetLocalPosition(FLOATER_PATH[i]);
    // The points are children of this object and are created first, in the order of FLOATER_PATH,
    // so the path component joins an object that already has its whole route.
    auto* points = path->AddComponent<MovementPath>();
    engine::SpriteRenderer* heart = WorldSprite("FollowPath", nullptr, "Particles/heart", FLOATER_ORDER);
    heart->transform()->SetLocalScale({FLOATER_SCALE, FLOATER_SCALE, 1});
    heart->color = kit::LAVENDER;
    auto* follow = heart->gameObject()->AddComponent<FollowPath>();
    follow->myPath = points;
    follow->speed = FLOATER_SPEED;
}

// A clip of one turn about the screen axis through the given angles, evenly spaced.
engine::AnimationClip Sway(std::string name, float seconds, std::initializer_list<float> degrees, bool loop) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.lengthSeconds = seconds;
    clip.loop = loop;
    // The first angle is at time 0 and the last at the end, so n angles make n - 1 steps. The
    // sway's five angles over 2.4 seconds give a step of 0.6 and keys at 0, 0.6, 1.2, 1.8 and 2.4.
    // At least two angles are needed: a single one would make the divisor zero.
    const float step = seconds / static_cast<float>(degrees.size() - 1);
    float at = 0;
    for (float d : degrees) {
        clip.rotationZDegrees.push_back({at, d});
        at += step;
    }
    return clip;
}

// A toy sways at rest and shakes the moment a finger lands on it.
engine::Animator* Toy(engine::Image* toy) {
    toy->raycastTarget = true;
    toy->gameObject()->AddComponent<ScaleEffect>();
    auto* animator = toy->gameObject()->AddComponent<engine::Animator>();
    // The clip starts and ends at 0 degrees, so the loop has no jump. The animator is returned so
    // that a caller can add clips and transitions to it, as BuildToys does for the heart; the star
    // keeps this one clip.
    animator->clips.push_back(Sway("idle", SWAY_SECONDS, {0, SWAY_DEGREES, 0, -SWAY_DEGREES, 0}, true));
    return animator;
}

// Both toys go on the content layer, so they are hidden and shown with the grid and the bottom
// bar. The star spins through its own component, while the heart's tap goes through the animator's
// states.
void BuildToys(engine::Transform* content) {
    engine::Image* star = kit::MakeImage("TouchRotate", content, "Particles/star", kit::BOTTOM, {-TOY_X, TOY_Y}, TOY_SIZE);
    Toy(star);
    auto* spin = star->gameObject()->AddComponent<TouchRotate>();
    spin->objectToRotate = star->transform();
    spin->speed = TOY_SPIN_DEGREES_PER_SECOND;

    engine::Image* heart = kit::MakeImage("TouchScript", content, "Particles/heart", kit::BOTTOM, {TOY_X, TOY_Y}, TOY_SIZE, kit::CANDY_PINK);
    engine::Animator* animator = Toy(heart);
    auto* touch = heart->gameObject()->AddComponent<TouchScript>();
    auto* chime = heart->gameObject()->AddComponent<engine::AudioSource>();
    chime->clip = engine::AudioClip::Load("Sounds/sparkle1");
    auto* sounds = heart->gameObject()->AddComponent<PlaySoundOnAnimation>();
    // The wiggle starts its chime and, just before its end, hands back to the sway.
    engine::AnimationClip wiggle = Sway("wiggle", WIGGLE_SECONDS, {0, WIGGLE_DEGREES, -WIGGLE_DEGREES, WIGGLE_DEGREES / 2, 0}, false);
    // The clip's events hold checked references, not plain pointers, so an event that fires after
    // its component has gone does nothing.
    engine::Ref<PlaySoundOnAnimation> soundsRef(sounds);
    engine::Ref<TouchScript> touchRef(touch);
    wiggle.events.push_back({0, "StartSound", [soundsRef] {
                                 if (soundsRef) soundsRef->StartSound(0);
                             }});
    // This fires at 0.6 × 0.9 = 0.54 seconds. The wiggle's keys are 0.15 apart, so by then the
    // angle is on its way from 10 back to 0 and the sway takes over close to its own starting
    // angle.
    wiggle.events.push_back({WIGGLE_SECONDS * 0.9f, "OnAnimationComplete", [touchRef] {
                                 if (touchRef) touchRef->OnAnimationComplete();
                             }});
    // The clip is moved into the list, so its events have to be complete by now; a later change to
    // the local variable would not reach the animator.
    animator->clips.push_back(std::move(wiggle));
    // One flag drives both directions: false leads from the sway to the wiggle, true leads back.
    // The clip names here must match the names given to Sway, or the transition has no state to go
    // to.
    animator->transitions.push_back({.from = "idle", .to = "wiggle", .boolName = TouchScript::IDLE, .boolValue = false});
    animator->transitions.push_back({.from = "wiggle", .to = "idle", .boolName = TouchScript::IDLE, .boolValue = true});
    // The heart has to begin with the flag set. Were it false, the first transition would already
    // be satisfied and the heart would wiggle and chime with no tap.
    animator->SetBool(TouchScript::IDLE, true);
}

void BuildCharacters(MainMenu& menu, engine::Transform* content) {
    engine::Ref<MainMenu> handler(&menu);
    for (int i = 0; i < 9; ++i) {
        const Vector2 at{(static_cast<float>(i % 3) - 1) * GRID_STEP, GRID_CENTER_Y - (static_cast<float>(i / 3) - 1) * GRID_STEP};
        engine::Button* button = kit::MakeButton("PlayButtonClick#" + std::to_string(i), content, "UI/Portrait/" + std::to_string(i),
                                                 kit::CENTER, at, PORTRAIT_SIZE, {}, false);
        engine::Transform* portrait = button->transform();
        // The chosen character pops with a chime as the chooser opens over it.
        gameplay::AddChoiceClick(button, kit::Bind(handler, &MainMenu::PlayButtonClick, i));
        Tappable(button);
        if (std::find(TIMED_CHARACTERS.begin(), TIMED_CHARACTERS.end(), i) == TIMED_CHARACTERS.end()) continue;
        button->SetInteractable(false);
        engine::Image* lock = kit::MakeImage("CharacterUnLockTimer", button->transform(), "UI/Swatch", kit::CENTER, {}, PORTRAIT_SIZE, LOCK_TINT);
        // A tap on a locked character: the portrait shakes, the padlock pulses, a soft knock; then the
        // shop shows the pack that opens it. The padlock sits on the (clear) button, so it dips at the touch.
        engine::Button* locked = kit::MakeButton("LockedCharacterClick#" + std::to_string(i), lock->transform(), "", kit::CENTER, {},
                                                 PORTRAIT_SIZE, {}, false);
        locked->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
        engine::Transform* padlock =
            kit::MakeImage("Padlock", locked->transform(), "UI/LockBadge", kit::CENTER, PADLOCK_POSITION, PADLOCK_SIZE)->transform();
        locked->onClick.AddListener(
            kit::Sequence([portrait, padlock] { LockedNudge(portrait, padlock); }, kit::Bind(handler, &MainMenu::LockedCharacterClick, i)));
        Tappable(locked);
        auto* timer = lock->gameObject()->AddComponent<CharacterUnLockTimer>();
        timer->index = i;
        timer->_btn = button;
        timer->timer = kit::MakeText("timer", lock->transform(), "", TIMER_FONT, engine::Color::white(), kit::CENTER, TIMER_POSITION, TIMER_SIZE);
        timer->timer->SetBestFit(true);
        timer->timer->SetMinFontSize(TIMER_MIN_FONT);
        timer->timer->SetLineSpacing(0.9f);
    }
}

// Returns the settings door, which opens the settings pop-up built later.
engine::Button* BuildBottomBar(MainMenu& menu, engine::Transform* content) {
    engine::Ref<MainMenu> handler(&menu);
    engine::Image* bar = kit::MakeImage("BottomBar", content, "UI/BottomBar", kit::BOTTOM, BAR_POSITION, BAR_SIZE);
    struct Door { const char* handler; const char* sprite; void (MainMenu::*click)(); };
    const std::array<Door, 4> doors{{{"NailMatchButtonClick", "UI/Button/match", &MainMenu::NailMatchButtonClick},
                                     {"GalleryButtonClick", "UI/Button/gallery", &MainMenu::GalleryButtonClick},
                                     {"OpenShop", "UI/Button/shop", &MainMenu::OpenShop},
                                     {"SettingPop", "UI/Button/settings", &MainMenu::SettingPop}}};
    engine::Button* last = nullptr;
    for (size_t i = 0; i < doors.size(); ++i) {
        const auto click = doors[i].click;
        last = Tappable(kit::MakeButton(doors[i].handler, bar->transform(), doors[i].sprite, kit::CENTER,
                                        {(static_cast<float>(i) - 1.5f) * BAR_STEP, DOOR_Y}, ROUND,
                                        kit::Bind(handler, click)));
    }
    return last;
}

void BuildCoinCounter(MainMenu& menu, engine::Transform* canvas) {
    engine::Image* counter = kit::MakeImage("CoinCounter", canvas, "UI/CoinCounter", {1, 1}, COUNTER_POSITION, COUNTER_SIZE);
    // The counter hangs on the canvas and not on the content layer, so the two are switched
    // separately; the shop's closing callback turns both back on. The text starts at 0 until the
    // menu writes the balance.
    menu.coinCounter = counter->gameObject();
    menu.nailmatch =
        kit::MakeImage("nailmatch", counter->transform(), "UI/Coin", kit::CENTER, COUNTER_COIN_POSITION, COUNTER_COIN_SIZE)->gameObject();
    menu.coinBalanceText = kit::MakeText("coinBalanceText", counter->transform(), "0", NUMBER_FONT, kit::PLUM, kit::CENTER,
                                         COUNTER_TEXT_POSITION, COUNTER_TEXT_SIZE);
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
    BuildBackdrop();

    engine::RectTransform* content = kit::MakeFill("content", root);
    menu->content = content;
    Playful(kit::MakeImage("Logo", content, "UI/Logo", kit::TOP, LOGO_POSITION, LOGO_SIZE));
    engine::Ref<MainMenu> handler(menu);
    Tappable(kit::MakeButton("BackButtonClick", content, "UI/Button/back", {0, 1}, BACK_POSITION, BACK_SIZE,
                             kit::Bind(handler, &MainMenu::BackButtonClick)));
    BuildCharacters(*menu, content);
    BuildToys(content);
    engine::Button* settingsDoor = BuildBottomBar(*menu, content);

    BuildHandChooser(*menu, root);
    BuildCameraPops(*menu, root);
    BuildRateUs(*menu, root);
    BuildDailyBonus(*menu, root);
    BuildCoinCounter(*menu, root);
    BuildSettings(*menu, root, settingsDoor);
    ShopPage* shop = BuildShopPage(root, [handler] {
        if (!handler) return;
        handler->isTapAnotherButton = false;  // the shop was the menu button that acted
        if (handler->content) handler->content->gameObject()->SetActive(true);
        if (handler->coinCounter) handler->coinCounter->SetActive(true);
    });
    menu->shopPannel = shop->gameObject();
    // Earning by designing starts at the chooser of the first character, which is always free.
    shop->earnByDesign = [handler] {
        if (handler) handler->PlayButtonClick(0);
    };
    BuildFreeCoins(*menu, root);
    BuildPromotion(root);
    BuildQuit(root);
    // The content bundles download while the player chooses, so the design scene has them to show.
    engine::GameObject::Create("LoadAsseteBundle")->AddComponent<LoadAsseteBundle>();
    menuObject->SetActive(true);
}

}  // namespace game::scenes
