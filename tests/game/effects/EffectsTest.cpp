// The animation and touch components on their own objects, case by case.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/SoundManager.h"
#include "game/effects/Animations.h"
#include "game/effects/Parallax.h"
#include "game/effects/TouchEffects.h"
#include "tests/game/core/GameFixture.h"

#include <cmath>

using namespace game;
using namespace game::testing;

class EffectsTest : public GameTest {
protected:
    // Every call makes a canvas of its own, so panels from different loop passes share no parent.
    engine::RectTransform* Panel() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        return engine::MakeUiElement("Panel", canvas->transform());
    }
};

TEST_F(EffectsTest, PanelsSlideInFromTheirSideAndAHiddenPanelIsLeftInPlace) {
    // The start is an offset from the panel's resting place, not a position: from the bottom, (10,
    // 20) plus (0, -800) begins at (10, -780).
    struct Case { TweenComponent::AnimationLocation from; engine::Vector2 start; bool hideMidway; };
    using L = TweenComponent::AnimationLocation;
    for (const Case& c : {Case{L::Bottom, {0, -800}, false}, {L::Top, {0, 500}, false}, {L::Left, {-1500, 0}, false},
                          {L::BottomRight, {1000, -1000}, true}}) {
        engine::RectTransform* panel = Panel();
        panel->SetAnchoredPosition({10, 20});
        engine::GameObject* host = panel->gameObject();
        // The host stays off until the animator has its list, because switching it on is what
        // starts the slide.
        host->SetActive(false);
        auto* animator = host->AddComponent<CustomAnimator>();
        TweenComponent slide;
        slide.showingLocaion = c.from;
        slide.rectTransform = panel;
        slide.animationTime = 0.5f;
        // The list takes a copy, so the slide has to be filled in completely before this line.
        animator->allComponent = {slide};
        host->SetActive(true);
        // Checked without a frame in between: the panel must already stand at its start when it is
        // first drawn, or it would flash at its resting place.
        EXPECT_EQ(panel->anchoredPosition, (engine::Vector2{10, 20} + c.start)) << static_cast<int>(c.from);
        if (c.hideMidway) {
            // 0.2 s into a slide of 0.5 s. Hiding now must put the panel at rest, or the next
            // showing would take a halfway point for its home.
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
    // Degrees for each frame, so a full turn of 360 takes 360 / 3 = 120 frames.
    spin->speed = 3;
    Step();
    spin->startSingleRotate = true;  // as a tap on its collider does
    int frames = 0;
    // The component clears its flag when the turn is done; the limit of 500 ends the test if it
    // never does.
    while (spin->startSingleRotate && frames < 500) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_EQ(spin->angle, 0);
    const float z = go->transform()->localEulerAngles().z;
    // Euler angles may read just below a full turn: 359.5 is only 0.5 away from the start, which
    // the smaller of the two distances gives.
    EXPECT_LT(std::min(z, 360 - z), 1.0f) << "at rest where it started";
    Step(10);
    EXPECT_EQ(spin->angle, 0);
}

TEST_F(EffectsTest, ALoopingMoverMakesItsTripsAndStopsOrGoesOnForever) {
    // A loop count of 0 means without end.
    struct Case { int loops; bool stops; };
    for (const Case& c : {Case{2, true}, Case{0, false}}) {
        // The counter is static and shared by all movers, so each pass has to start it from 0.
        MoveObject::counter = 0;
        engine::GameObject* go = engine::GameObject::Create("Mover");
        auto* move = go->AddComponent<MoveObject>();
        move->isRelativeMovement = true;
        move->distanceX = 1;
        move->speed = 10;  // 0.1 s a way
        move->loop = true;
        move->loopCount = c.loops;
        Step();
        // Two trips there and back take 4 × 0.1 = 0.4 s, so the first mover has long stopped. The
        // endless one has time for about ten trips, well above the 5 asked for below.
        StepSeconds(2);
        EXPECT_EQ(move->isMoving, !c.stops) << c.loops;
        if (c.stops) {
            EXPECT_EQ(MoveObject::counter, 2) << "two trips there and back";
            EXPECT_LE(go->transform()->position().x, 10.0f / 50) << "back at the start (it stops one frame's step on)";
        } else {
            EXPECT_GT(MoveObject::counter, 5);
        }
        // A mover left alive would go on raising the shared counter during the next pass.
        engine::Destroy(go);
        Step();
    }
}

TEST_F(EffectsTest, FallingObjectsSpawnForTheirTimeAndStop) {
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Drop");
    // The sprite sits on a child of the drop, not on its root, so the sorting order below is
    // looked up through the children.
    engine::GameObject::Create("Sprite", prefab->transform())->AddComponent<engine::SpriteRenderer>();
    prefab->AddComponent<MoveObject>();
    prefab->AddComponent<RotateObject>();
    auto* spawner = engine::GameObject::Create("Sparkles")->AddComponent<FallingObjects>();
    spawner->objectPrefab = prefab;
    spawner->selfStopTime = 5;
    spawner->delaySpeed = 0.5f;
    // Two seconds past the stop time. Dropping every 0.5 s for 5 s gives 10 drops, or 11 when both
    // ends of the span count, which is why a range is accepted.
    StepSeconds(7);
    EXPECT_FALSE(spawner->keepFalling);
    const int dropped = spawner->transform()->childCount();
    EXPECT_GE(dropped, 10);
    EXPECT_LE(dropped, 11);
    engine::Transform* first = spawner->transform()->GetChild(0);
    EXPECT_EQ(first->gameObject()->GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder, 25);
    // The template leaves the speed unset, and only its range from 2 to 4.5 is fixed here, not a
    // value.
    const float speed = first->gameObject()->GetComponent<MoveObject>()->speed;
    EXPECT_TRUE(speed >= 2 && speed <= 4.5f);
}

TEST_F(EffectsTest, ATapTintsNeverWhiteAndIgnoresDoubleClicksAndBlockedScreens) {
    // The blocked screen flag is reached through GameManager::instance, so a manager must exist
    // before the first tap.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* go = engine::GameObject::Create("Heart");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* touch = go->AddComponent<TouchColorChange>();
    Step();
    engine::PointerEvent tap;
    tap.clickCount = 1;
    // Repeated because a single tap could miss white by luck.
    for (int i = 0; i < 30; ++i) {
        touch->OnPointerClick(tap);
        EXPECT_NE(renderer->color, engine::Color::white());
    }
    StepSeconds(1);
    EXPECT_EQ(renderer->color, engine::Color::white()) << "back at rest";
    struct Case { int clicks; bool blocked; };
    // Each case breaks one condition only. Both start from the white reached above, so any tint
    // would show.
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
    // Compared exactly and with no frame after the click: the sizes 1.16 and 1 and the opacities 1
    // and 0.85 are set at once, not eased in.
    for (int i = 0; i < 4; ++i) {
        engine::Button* b = group->buttonGroup[static_cast<size_t>(i)].get();
        EXPECT_EQ(b->transform()->localScale().x, i == 2 ? 1.16f : 1.0f) << i;
        EXPECT_EQ(b->GetComponent<engine::Image>()->color.a, i == 2 ? 1.0f : 0.85f) << i;
    }
}

TEST_F(EffectsTest, AStretchedSpriteFillsThePortraitView) {
    // A width to height ratio of 0.5625. With an orthographic size of 5 the view is 10 units high
    // and 5.625 wide.
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5;
    engine::GameObject* go = engine::GameObject::Create("Backdrop");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Create(engine::Texture2D::Create(200, 400));  // 2 × 4 units
    go->AddComponent<AutoStretchSprite>();
    Step();
    // Each axis is stretched on its own: 5.625 / 2 = 2.8125 across and 10 / 4 = 2.5 up, so the
    // picture's proportions are not kept.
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
    // Added after the buttons, as it gathers the ones already below it, the inactive third
    // included.
    auto* bouncer = panel->gameObject()->AddComponent<ButtonEffect>();
    Step();
    ASSERT_EQ(bouncer->allButtons.size(), 3u);
    buttons[1]->onClick.Invoke();
    // The number is the button's place in the gathered list, so the log also shows that each click
    // reaches its own entry.
    EXPECT_TRUE(log.Contains("button 1"));
    Step(2);
    EXPECT_LT(buttons[1]->transform()->localScale().x, 1.0f) << "squashed by the punch";
    StepSeconds(0.3);
    EXPECT_NEAR(buttons[1]->transform()->localScale().x, 1.0f, 1e-3) << "and back";

    engine::RectTransform* list = Panel();
    list->SetAnchoredPosition({5, 40});
    list->gameObject()->SetActive(false);
    list->gameObject()->AddComponent<AnimateVerticleContent>();
    // Shown twice to prove that hiding puts the list back at 40. If it stayed at -60 and took that
    // for its home, the second showing would begin at -160.
    for (int shown = 0; shown < 2; ++shown) {
        list->gameObject()->SetActive(true);
        EXPECT_EQ(list->anchoredPosition, (engine::Vector2{5, -60}));
        list->gameObject()->SetActive(false);
    }
}

TEST_F(EffectsTest, AScrollingBackgroundNeverShowsAGapWhicheverWayItMoves) {
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;  // 5.625 × 10 units in view
    for (float way : {-1.0f, 1.0f}) {
        engine::GameObject* row = engine::GameObject::Create("Parallax");
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* piece = engine::GameObject::Create("Piece" + std::to_string(i), row->transform());
            piece->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(engine::Texture2D::Create(400, 1000));
            // Centres at -4, 0 and 4, so the row reaches from -6 to 6 and is 12 units wide.
            piece->transform()->SetLocalPosition({static_cast<float>(i - 1) * 4, 0, 0});  // 4 units wide each
        }
        // Has no sprite renderer, so the scroller must leave it out of its pieces.
        engine::GameObject::Create("NotAPiece", row->transform());
        auto* parallax = row->AddComponent<Parallax>();
        parallax->speed = {3, 0};
        parallax->direction = {way, 0};
        Step();
        ASSERT_EQ(parallax->backgroundPart.size(), 3u) << "only the pieces that draw";
        float travelled = 3.0f / 60;  // the first frame moved it too
        // The row reaches 6 - 2.8125 = 3.1875 units past the view's edge, which at 0.05 a frame is
        // used up after about 64 frames. 600 frames make 30 units, so pieces have to change ends
        // several times.
        for (int frame = 0; frame < 600; ++frame) {
            Step();
            travelled += 3.0f / 60;
            // The pieces stay side by side and together cover the view's width.
            const float left = parallax->backgroundPart.front()->position().x - 2;
            // First and last entry are taken as the left and right ends, so the list must stay
            // sorted by position when a piece changes ends. The 2 is half a piece's width.
            const float right = parallax->backgroundPart.back()->position().x + 2;
            ASSERT_LE(left, -5.625f / 2) << way << " at frame " << frame;
            ASSERT_GE(right, 5.625f / 2) << way << " at frame " << frame;
            ASSERT_NEAR(right - left, 12, 1e-3) << way << " at frame " << frame;
        }
        // The row itself travels on without wrapping; only the pieces inside it are moved round.
        EXPECT_NEAR(row->transform()->position().x, way * travelled, 1e-2);
        engine::Destroy(row);
        Step();
    }
}

TEST_F(EffectsTest, ATappedToySpinsForTwoSecondsWithItsIdleAnimationPaused) {
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* toy = engine::GameObject::Create("Toy");
    auto* idle = toy->AddComponent<engine::Animator>();
    auto* spin = toy->AddComponent<TouchRotate>();
    spin->objectToRotate = toy->transform();
    spin->speed = 90;
    Step();
    EXPECT_EQ(spin->myAnimator, idle);
    engine::PointerEvent tap;
    struct Case { int clicks; bool blocked; bool spins; };
    // The refused taps come first, while the toy is at rest; after the accepted one the spin is
    // running and they would prove nothing.
    for (const Case& c : {Case{2, false, false}, Case{1, true, false}, Case{1, false, true}}) {
        GameManager::instance->disableClickOnScreen = c.blocked;
        tap.clickCount = c.clicks;
        spin->OnPointerClick(tap);
        EXPECT_EQ(spin->startRotate, c.spins) << c.clicks << c.blocked;
        EXPECT_EQ(idle->enabled(), !c.spins) << c.clicks << c.blocked;
    }
    StepSeconds(1);
    // 90 degrees a second is 1.5 a frame, so the tolerance of 3 allows for two frames.
    EXPECT_NEAR(toy->transform()->localEulerAngles().z, 90, 3);
    StepSeconds(1.1);
    EXPECT_FALSE(spin->startRotate);
    EXPECT_TRUE(idle->enabled());
    // The toy stays where the spin ends, near 180, and does not turn back. The half second below
    // shows that nothing moves it afterwards.
    const float rest = toy->transform()->localEulerAngles().z;
    EXPECT_NEAR(rest, 180, 3);
    StepSeconds(0.5);
    EXPECT_EQ(toy->transform()->localEulerAngles().z, rest);
}

TEST_F(EffectsTest, ATapClearsTheIdleFlagUntilTheReactionEnds) {
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* toy = engine::GameObject::Create("Toy");
    auto* animator = toy->AddComponent<engine::Animator>();
    animator->SetBool(TouchScript::IDLE, true);
    auto* touch = toy->AddComponent<TouchScript>();  // no sound: fine
    Step();
    engine::PointerEvent tap;
    tap.clickCount = 2;
    touch->OnPointerClick(tap);
    EXPECT_TRUE(animator->GetBool(TouchScript::IDLE)) << "a double click does nothing";
    tap.clickCount = 1;
    touch->OnPointerClick(tap);
    EXPECT_FALSE(animator->GetBool(TouchScript::IDLE));
    // Called by hand in place of the animation's end; it is what sets the flag again.
    touch->OnAnimationComplete();
    EXPECT_TRUE(animator->GetBool(TouchScript::IDLE));
}

TEST_F(EffectsTest, AnAnimationSoundPlaysItsCountWithPausesBetween) {
    engine::GameObject* toy = engine::GameObject::Create("Toy");
    auto* first = toy->AddComponent<engine::AudioSource>();
    auto* second = toy->AddComponent<engine::AudioSource>();
    // Both sources share one clip, so one length serves for all the times below.
    first->clip = second->clip = engine::AudioClip::Load("Sounds/click1");
    ASSERT_TRUE(first->clip);
    const double length = first->clip->lengthSeconds();
    auto* sounds = toy->AddComponent<PlaySoundOnAnimation>();
    Step();
    ASSERT_EQ(sounds->allSounds.size(), 2u) << "one per audio source, in order";
    EXPECT_EQ(sounds->allSounds[1].audio, second);
    EXPECT_EQ(sounds->allSounds[1].playCount, 1);
    sounds->allSounds[1].playCount = 2;
    sounds->allSounds[1].pauseTime = 0.5f;
    sounds->StartSound(1);
    Step();
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FALSE(first->isPlaying());
    // Counted from the start, the second play begins at length + 0.5. This looks at length + 0.25,
    // inside the pause, and the next look at length + 0.6 is inside the second play.
    StepSeconds(length + 0.25);
    EXPECT_FALSE(second->isPlaying()) << "the pause";
    StepSeconds(0.35);
    EXPECT_TRUE(second->isPlaying()) << "the second time";
    // Now at 2 × length + 1.2. The second play ended at 2 × length + 0.5, and a third would have
    // begun at 2 × length + 1.0.
    StepSeconds(length + 0.6);
    EXPECT_FALSE(second->isPlaying()) << "and no third";
    // One past the last index: it is logged, not played.
    sounds->StartSound(2);
    EXPECT_TRUE(log.Contains("no sound 2"));

    // With sound effects switched off it keeps quiet.
    auto* manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    Step();
    manager->_soundToggle = false;
    // Sound 0 has not been played in this test, so its silence is not the tail of an earlier play.
    sounds->StartSound(0);
    Step();
    EXPECT_FALSE(first->isPlaying());
}
