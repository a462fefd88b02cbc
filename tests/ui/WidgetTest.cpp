/*
 * Works sliders and toggles through simulated presses and drags and checks both their state and
 * the events they raise. The fixtures register listeners that record every notification in order,
 * so a test can also show that something raised no event. Presses are given in screen pixels,
 * which match canvas units here, and each one is followed by a frame in which the widget reacts.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/ui/UiTest.h"

#include <vector>

namespace engine {
namespace {

using testing::UiTest;

class SliderTest : public UiTest {
protected:
    // A 1000-unit track from x = 40 to 1040 at y = 500, a 60-unit handle.
    SliderTest() {
        RectTransform* track = Element("BrushSize", {540, 500}, {1000, 80});
        slider = track->gameObject()->AddComponent<Slider>();
        RectTransform* handle = Element("Handle", {}, {60, 60}, track);
        // These anchors stretch the handle over the track's height, so its size is 60 across and 0
        // extra in height.
        handle->SetAnchorMin({0, 0});
        handle->SetAnchorMax({0, 1});
        handle->SetSizeDelta({60, 0});
        slider->handleRect = handle;
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        slider->onPointerDown.AddListener([this] { ++downs; });
        slider->onPointerUp.AddListener([this] { ++ups; });
    }
    // Screen x for a share of the track. It holds for the horizontal track only and does not
    // clamp, so 2.0 gives a point past the end.
    float X(float normalized) const { return 40 + 1000 * normalized; }
    Slider* slider;
    std::vector<float> changes;
    int downs = 0, ups = 0;
};

TEST_F(SliderTest, WholeNumbersRoundToNearestHalvesToEven) {
    slider->wholeNumbers = true;
    struct Case { float set, value; };
    // 2.5 and 3.5 lie halfway and go to the even neighbours 2 and 4. Values outside the range are
    // held at its ends, so -1 gives 0 and 11 gives 10.
    for (auto c : {Case{2.5f, 2}, {3.5f, 4}, {7.49f, 7}, {7.51f, 8}, {-1, 0}, {11, 10}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.value) << "set " << c.set;
    }
    slider->wholeNumbers = false;
    slider->SetValue(2.5f);
    EXPECT_EQ(slider->value(), 2.5f);
}

TEST_F(SliderTest, PressJumpsDragFollowsAndTheHandleMoves) {
    slider->wholeNumbers = true;
    // The handle is still at the left end, covering x 10..70, so this press at 290 hits the bare
    // track and jumps.
    Down({X(0.25f), 500});  // 2.5 → 2
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(downs, 1);
    MoveTo({X(0.75f), 500});  // 7.5 → 8
    EXPECT_EQ(slider->value(), 8);
    MoveTo({X(0.76f), 500});  // still 8: no event
    MoveTo({X(2.0f), 500});   // past the end
    Up({X(2.0f), 500});
    EXPECT_EQ(slider->value(), 10);
    // One entry for each new value: moving from 7.5 to 7.6 rounds to 8 both times and adds
    // nothing.
    EXPECT_EQ(changes, (std::vector<float>{2, 8, 10}));
    EXPECT_EQ(ups, 1);
    EXPECT_NEAR(slider->handleRect->ScreenRect().center().x, X(1), 1e-3);

    // Grabbing the handle off-centre keeps the offset instead of jumping.
    slider->wholeNumbers = false;
    slider->SetValue(5);
    // The handle reaches 30 to each side of x 540, so 560 is still on it. Without the kept offset
    // the value would become 5.2, and 6.2 after the drag.
    Down({X(0.5f) + 20, 500});
    EXPECT_FLOAT_EQ(slider->value(), 5);
    MoveTo({X(0.6f) + 20, 500});
    Up({X(0.6f) + 20, 500});
    EXPECT_NEAR(slider->value(), 6, 1e-4);
}

TEST_F(SliderTest, VerticalSliderAndNoInteraction) {
    slider->direction = Slider::Direction::TopToBottom;
    RectTransform* track = slider->rectTransform();
    track->SetSizeDelta({80, 1000});
    track->SetAnchoredPosition({540, 1000});  // y from 500 to 1500
    // The anchors swap axes with the direction: the handle now spans the track's width and is 60
    // high.
    slider->handleRect->SetAnchorMin({0, 0});
    slider->handleRect->SetAnchorMax({1, 0});
    slider->handleRect->SetSizeDelta({0, 60});
    // 1400 is 100 below the top edge at 1500, a tenth of the track, so the value is 1.
    Tap({540, 1400});
    EXPECT_NEAR(slider->value(), 1, 1e-4) << "top is the minimum";

    slider->SetInteractable(false);
    // This tap would set 9 if the slider reacted. The value stays, and the press event is held
    // back as well.
    Tap({540, 600});
    EXPECT_NEAR(slider->value(), 1, 1e-4);
    EXPECT_EQ(downs, 1);
}

class ToggleTest : public UiTest {
protected:
    Toggle* MakeToggle(const char* name, float x, ToggleGroup* group) {
        RectTransform* rt = Element(name, {x, 300}, {150, 150});
        auto* toggle = rt->gameObject()->AddComponent<Toggle>();
        toggle->graphic = Element("Check", {75, 75}, {100, 100}, rt)->gameObject()->GetComponent<Image>();
        // The group may be null for a toggle that stands alone. The listener is added afterwards,
        // so joining a group is not recorded.
        toggle->SetGroup(group);
        // Records the name with + for on and - for off. Only the pointer is captured, so the name
        // has to outlive the toggle, as string literals do.
        toggle->onValueChanged.AddListener([this, name](bool on) { events.push_back(std::string(name) + (on ? "+" : "-")); });
        return toggle;
    }
    std::vector<std::string> events;
};

TEST_F(ToggleTest, TapFlipsAndShowsTheCheckmark) {
    Toggle* music = MakeToggle("Music", 200, nullptr);
    Tap({200, 300});
    EXPECT_TRUE(music->isOn());
    EXPECT_TRUE(music->graphic->enabled());
    Tap({200, 300});
    EXPECT_FALSE(music->isOn());
    EXPECT_FALSE(music->graphic->enabled());
    // Changes the state silently, so the list below still has two entries.
    music->SetIsOnWithoutNotify(true);
    EXPECT_EQ(events, (std::vector<std::string>{"Music+", "Music-"}));
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 200, group);
    Toggle* b = MakeToggle("B", 400, group);
    a->SetIsOn(true);
    Tap({400, 300});
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    Tap({400, 300});
    EXPECT_TRUE(b->isOn()) << "the one on stays on";
    EXPECT_EQ(group->ActiveToggle(), b);
    // A goes off before B reports on, so listeners don't hear of two toggles on at once. The
    // second tap on B changes nothing and adds no entry.
    EXPECT_EQ(events, (std::vector<std::string>{"A+", "A-", "B+"}));

    // With this set, the same tap turns the last toggle off, and the group then has no active one.
    group->allowSwitchOff = true;
    Tap({400, 300});
    EXPECT_EQ(group->ActiveToggle(), nullptr);
}

}  // namespace
}  // namespace engine
