// The animation and touch components on their own objects, case by case.
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/effects/Animations.h"
#include "game/effects/TouchEffects.h"
#include "tests/game/core/GameFixture.h"

#include <cmath>

using namespace game;
using namespace game::testing;

class EffectsTest : public GameTest {
protected:
    engine::RectTransform* Panel() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        return engine::MakeUiElement("Panel", canvas->transform());
    }
};

TEST_F(EffectsTest, PanelsSlideInFromTheirSideAndAHiddenPanelIsLeftInPlace) {
    struct Case { TweenComponent::AnimationLocation from; engine::Vector2 start; bool hideMidway; };
    using L = TweenComponent::AnimationLocation;
    for (const Case& c : {Case{L::Bottom, {0, -800}, false}, {L::Top, {0, 500}, false}, {L::Left, {-1500, 0}, false},
                          {L::BottomRight, {1000, -1000}, true}}) {
        engine::RectTransform* panel = Panel();
        panel->anchoredPosition = {10, 20};
        engine::GameObject* host = panel->gameObject();
        host->SetActive(false);
        auto* animator = host->AddComponent<CustomAnimator>();
        TweenComponent slide;
        slide.showingLocaion = c.from;
        slide.rectTransform = panel;
        slide.animationTime = 0.5f;
        animator->allComponent = {slide};
        host->SetActive(true);
        EXPECT_EQ(panel->anchoredPosition, (engine::Vector2{10, 20} + c.start)) << static_cast<int>(c.from);
        if (c.hideMidway) {
            StepSeconds(0.2);
            host->SetActive(false);
        } else {
            StepSeconds(0.7);
        }
        EXPECT_NEAR(panel->anchoredPosition.x, 10, 1e-3) << static_cast<int>(c.from);
        EXPECT_NEAR(panel->anchoredPosition.y, 20, 1e-3) << static_cast<int>(c.from);
    }
}

TEST_F(EffectsTest, OneTapTurnsOnceFullyInAbout120FramesThenRests) {
    engine::GameObject* go = engine::GameObject::Create("Star");
    auto* spin = go->AddComponent<RotateObject>();
    spin->singleRotate = true;
    spin->speed = 3;
    Step();
    spin->startSingleRotate = true;  // as a tap on its collider does
    int frames = 0;
    while (spin->startSingleRotate && frames < 500) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_EQ(spin->angle, 0);
    const float z = go->transform()->localEulerAngles().z;
    EXPECT_LT(std::min(z, 360 - z), 1.0f) << "at rest where it started";
    Step(10);
    EXPECT_EQ(spin->angle, 0);
}

TEST_F(EffectsTest, ALoopingMoverMakesItsTripsAndStopsOrGoesOnForever) {
    struct Case { int loops; bool stops; };
    for (const Case& c : {Case{2, true}, Case{0, false}}) {
        MoveObject::counter = 0;
        engine::GameObject* go = engine::GameObject::Create("Mover");
        auto* move = go->AddComponent<MoveObject>();
        move->isRelativeMovement = true;
        move->distanceX = 1;
        move->speed = 10;  // 0.1 s a way
        move->loop = true;
        move->loopCount = c.loops;
        Step();
        StepSeconds(2);
        EXPECT_EQ(move->isMoving, !c.stops) << c.loops;
        if (c.stops) {
            EXPECT_EQ(MoveObject::counter, 2) << "two trips there and back";
            EXPECT_LE(go->transform()->position().x, 10.0f / 50) << "back at the start (it stops one frame's step on)";
        } else {
            EXPECT_GT(MoveObject::counter, 5);
        }
        engine::Destroy(go);
        Step();
    }
}

TEST_F(EffectsTest, FallingObjectsSpawnForTheirTimeAndStop) {
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Drop");
    engine::GameObject::Create("Sprite", prefab->transform())->AddComponent<engine::SpriteRenderer>();
    prefab->AddComponent<MoveObject>();
    prefab->AddComponent<RotateObject>();
    auto* spawner = engine::GameObject::Create("Sparkles")->AddComponent<FallingObjects>();
    spawner->objectPrefab = prefab;
    spawner->selfStopTime = 5;
    spawner->delaySpeed = 0.5f;
    StepSeconds(7);
    EXPECT_FALSE(spawner->keepFalling);
    const int dropped = spawner->transform()->childCount();
    EXPECT_GE(dropped, 10);
    EXPECT_LE(dropped, 11);
    engine::Transform* first = spawner->transform()->GetChild(0);
    EXPECT_EQ(first->gameObject()->GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder, 25);
    const float speed = first->gameObject()->GetComponent<MoveObject>()->speed;
    EXPECT_TRUE(speed >= 2 && speed <= 4.5f);
}

TEST_F(EffectsTest, ATapTintsNeverWhiteAndIgnoresDoubleClicksAndBlockedScreens) {
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* go = engine::GameObject::Create("Heart");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* touch = go->AddComponent<TouchColorChange>();
    Step();
    engine::PointerEvent tap;
    tap.clickCount = 1;
    for (int i = 0; i < 30; ++i) {
        touch->OnPointerClick(tap);
        EXPECT_NE(renderer->color, engine::Color::white());
    }
    StepSeconds(1);
    EXPECT_EQ(renderer->color, engine::Color::white()) << "back at rest";
    struct Case { int clicks; bool blocked; };
    for (const Case& c : {Case{2, false}, Case{1, true}}) {
        GameManager::instance->disableClickOnScreen = c.blocked;
        tap.clickCount = c.clicks;
        touch->OnPointerClick(tap);
        EXPECT_EQ(renderer->color, engine::Color::white()) << c.clicks << c.blocked;
    }
}

TEST_F(EffectsTest, TheChosenButtonOfAGroupGrowsAndTheOthersDim) {
    auto* group = engine::GameObject::Create("Group")->AddComponent<ToggleButtonGroup>();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* b = engine::GameObject::Create("B" + std::to_string(i), group->transform());
        b->AddComponent<engine::RectTransform>();
        b->AddComponent<engine::Image>();
        group->buttonGroup.emplace_back(b->AddComponent<engine::Button>());
    }
    group->ButtonClick(2);
    for (int i = 0; i < 4; ++i) {
        engine::Button* b = group->buttonGroup[static_cast<size_t>(i)].get();
        EXPECT_EQ(b->transform()->localScale().x, i == 2 ? 1.16f : 1.0f) << i;
        EXPECT_EQ(b->GetComponent<engine::Image>()->color.a, i == 2 ? 1.0f : 0.85f) << i;
    }
}

TEST_F(EffectsTest, AStretchedSpriteFillsThePortraitView) {
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5;
    engine::GameObject* go = engine::GameObject::Create("Backdrop");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Create(engine::Texture2D::Create(200, 400));  // 2 × 4 units
    go->AddComponent<AutoStretchSprite>();
    Step();
    EXPECT_NEAR(go->transform()->localScale().x, 5.625f / 2, 1e-4);
    EXPECT_NEAR(go->transform()->localScale().y, 10.0f / 4, 1e-4);
}

TEST_F(EffectsTest, EveryButtonBelowABouncerPunchesOnClickAndAListRisesFromBelow) {
    engine::RectTransform* panel = Panel();
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = engine::MakeUiElement("B" + std::to_string(i), panel)->gameObject();
        buttons.push_back(b->AddComponent<engine::Button>());
        if (i == 2) b->SetActive(false);  // hidden ones too
    }
    auto* bouncer = panel->gameObject()->AddComponent<ButtonEffect>();
    Step();
    ASSERT_EQ(bouncer->allButtons.size(), 3u);
    buttons[1]->onClick.Invoke();
    EXPECT_TRUE(log.Contains("button 1"));
    Step(2);
    EXPECT_LT(buttons[1]->transform()->localScale().x, 1.0f) << "squashed by the punch";
    StepSeconds(0.3);
    EXPECT_NEAR(buttons[1]->transform()->localScale().x, 1.0f, 1e-3) << "and back";

    engine::RectTransform* list = Panel();
    list->anchoredPosition = {5, 40};
    list->gameObject()->SetActive(false);
    list->gameObject()->AddComponent<AnimateVerticleContent>();
    for (int shown = 0; shown < 2; ++shown) {
        list->gameObject()->SetActive(true);
        EXPECT_EQ(list->anchoredPosition, (engine::Vector2{5, -60}));
        list->gameObject()->SetActive(false);
    }
}
