#include "engine/ui/Button.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectMask.h"
#include "tests/ui/UiTest.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::UiTest;

// Writes every pointer event it gets into a shared journal.
class Recorder : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler,
                 public BeginDragHandler, public DragHandler, public EndDragHandler, public DropHandler {
public:
    ENGINE_CLONEABLE(Recorder)
    std::vector<std::string>* journal = nullptr;
    void Note(const char* what, const PointerEvent& e) {
        journal->push_back(e.clickCount > 1 ? fmt::format("{}:{}x{}", GetName(), what, e.clickCount) : fmt::format("{}:{}", GetName(), what));
    }
    void OnPointerDown(PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(PointerEvent& e) override { Note("begin", e); }
    void OnDrag(PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(PointerEvent& e) override { Note("end", e); }
    void OnDrop(PointerEvent& e) override { Note("drop", e); }
};

class EventSystemTest : public UiTest {
protected:
    // The button covers x 200..400 and y 200..400. The tests rely on this: (310, 310) is still on
    // it, (600, 300) is on empty screen.
    EventSystemTest() {
        button = Element("Play", {300, 300}, {200, 200})->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    // Hands the journal over right after adding the component, before any input can reach it. All
    // recorders of a test share the one vector, which is what makes the order between two objects
    // visible.
    Recorder* Record(RectTransform* rt) {
        auto* r = rt->gameObject()->AddComponent<Recorder>();
        r->journal = &journal;
        return r;
    }
    Button* button;
    int clicks = 0;
    std::vector<std::string> journal;
};

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedButton) {
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);

    // Leaving the button and releasing outside must undo the pressed look as well as withhold the
    // click, so both the state and the tint are checked before and after.
    Down({300, 300});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->targetGraphic->stateTint(), button->pressedColor);
    MoveTo({600, 300});
    Up({600, 300});
    EXPECT_EQ(clicks, 1) << "dragged off before release";
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->targetGraphic->stateTint(), button->normalColor);

    Down({300, 300});
    MoveTo({600, 300});
    MoveTo({310, 310});
    Up({310, 310});
    EXPECT_EQ(clicks, 2) << "came back before release";

    // The press lands on empty screen and only the release is over the button, so the count stays
    // at 2.
    Down({600, 300});
    Up({300, 300});
    EXPECT_EQ(clicks, 2) << "a release alone is no click";
}

TEST_F(EventSystemTest, DisabledButtonIgnoresTapsButStillCatchesThem) {
    button->SetInteractable(false);
    Tap({300, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->targetGraphic->stateTint(), button->disabledColor);
    EXPECT_TRUE(EventSystem::current().IsPointerOverUI());
}

TEST_F(EventSystemTest, QuickSecondTapOnTheSameElementCountsTwo) {
    Record(button->rectTransform());
    RectTransform* other = Element("Other", {700, 300}, {200, 200});
    Record(other);

    Tap({300, 300});
    Tap({300, 300});  // 2 frames later
    StepSeconds(0.5);
    Tap({300, 300});
    Tap({700, 300});
    // The second tap counts two in all three of its events. The half-second pause makes the third
    // tap count from one again, and the fourth, though quick, is on another element and also
    // starts at one.
    EXPECT_EQ(journal, (std::vector<std::string>{"Play:down", "Play:up", "Play:click", "Play:downx2", "Play:upx2", "Play:clickx2",
                                                 "Play:down", "Play:up", "Play:click", "Other:down", "Other:up", "Other:click"}));
    // The button's own last click was the third tap, a single one; the tap on Other does not touch
    // this value.
    EXPECT_EQ(button->lastClickCount(), 1);
}

TEST_F(EventSystemTest, DragStartsAfterTenPixelsAndEndsWithADrop) {
    RectTransform* card = Element("Card", {300, 800}, {200, 200});
    RectTransform* bin = Element("Bin", {800, 800}, {200, 200});
    Record(card);
    Record(bin);

    Down({300, 800});
    MoveTo({309, 800});
    EXPECT_EQ(journal, (std::vector<std::string>{"Card:down"})) << "9 px is still a tap";
    // 12 px from the press point passes the threshold. This one move produces both the begin and
    // the first drag event.
    MoveTo({312, 800});
    MoveTo({312, 800});  // no movement: no drag event
    MoveTo({800, 800});
    Up({800, 800});
    // The two drags come from the moves to 312 and to 800. On release the dragged card gets its up
    // first, then the bin under the pointer gets the drop, and the card's end comes last.
    EXPECT_EQ(journal, (std::vector<std::string>{"Card:down", "Card:begin", "Card:drag", "Card:drag", "Card:up", "Bin:drop", "Card:end"}));
}

TEST_F(EventSystemTest, DraggingAListFromItsButtonReleasesTheButtonWithoutAClick) {
    RectTransform* list = Element("List", {540, 960}, {1080, 600});
    Record(list);
    // Placed at (540, 300) within the list, whose bottom is at y 660, so the swatch is centred on
    // screen point (540, 960), where the drag and the tap begin.
    RectTransform* swatch = Element("Swatch", {540, 300}, {140, 140}, list);
    auto* swatchButton = swatch->gameObject()->AddComponent<Button>();
    int swatchClicks = 0;
    swatchButton->onClick.AddListener([&] { ++swatchClicks; });

    Drag({540, 960}, {300, 960});
    EXPECT_EQ(swatchClicks, 0);
    EXPECT_FALSE(swatchButton->isPressed());
    // There is no "List:down" or "List:up" because the press belonged to the swatch's button; the
    // list takes over only once the drag begins. The release at x 300 is off the swatch but still
    // over the list, so the list also receives the drop.
    EXPECT_EQ(journal, (std::vector<std::string>{"List:begin", "List:drag", "List:drag", "List:drag", "List:drag", "List:drag",
                                                 "List:drag", "List:drop", "List:end"}));
    Tap({540, 960});
    EXPECT_EQ(swatchClicks, 1) << "a tap still reaches the button through the list";
}

TEST_F(EventSystemTest, PointerOverUIFollowsRaycastTargetsAndClips) {
    EventSystem& events = EventSystem::current();
    MoveTo({300, 300});
    EXPECT_TRUE(events.IsPointerOverUI());
    MoveTo({900, 1500});
    EXPECT_FALSE(events.IsPointerOverUI());

    RectTransform* label = Element("Label", {900, 1500}, {100, 100});
    label->gameObject()->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(events.IsPointerOverUI()) << "not a raycast target";

    RectTransform* viewport = Element("Viewport", {900, 1700}, {200, 200});
    viewport->gameObject()->AddComponent<RectMask>();
    viewport->gameObject()->GetComponent<Image>()->raycastTarget = false;
    // The item spans y 1500..1700 and the viewport y 1600..1800. A pointer at 1650 is inside both,
    // while 1550 is inside the item alone.
    Element("Item", {100, 0}, {200, 200}, viewport);  // half below the viewport
    MoveTo({900, 1650});
    EXPECT_TRUE(events.IsPointerOverUI());
    MoveTo({900, 1550});
    EXPECT_FALSE(events.IsPointerOverUI()) << "clipped away by the viewport";

    // Hiding the viewport takes its child out of hit testing too, although the item itself was not
    // deactivated.
    viewport->gameObject()->SetActive(false);
    MoveTo({900, 1650});
    EXPECT_FALSE(events.IsPointerOverUI());
}

TEST_F(EventSystemTest, ListenersChangedDuringAClickApplyFromTheNextOne) {
    int late = 0;
    int selfId = 0;
    // The id is known only after AddListener returns, so the lambda captures the variable by
    // reference and reads it when the click comes.
    selfId = button->onClick.AddListener([&] {
        button->onClick.AddListener([&] { ++late; });
        button->onClick.RemoveListener(selfId);
        throw std::runtime_error("boom");
    });
    button->onClick.AddListener([&] { clicks += 10; });
    Tap({300, 300});
    // 1 from the fixture's listener plus 10 from the last one. The listener added during this
    // click has not run yet.
    EXPECT_EQ(clicks, 11) << "the listener after a failing one still runs";
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(log.ContainsError("boom"));
    Tap({300, 300});
    EXPECT_EQ(late, 1);
    // Left are the fixture's listener, the one adding 10 and the one added during the first tap.
    // The throwing listener removed itself, so the second tap adds no further one.
    EXPECT_EQ(button->onClick.listenerCount(), 3);
}

// Hears the pointer as a world collider does.
class WorldTaps : public Behaviour {
public:
    ENGINE_CLONEABLE(WorldTaps)
    int downs = 0, clicks = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUpAsButton() override { ++clicks; }
};

TEST_F(EventSystemTest, APressOnAShownModalPanelReachesNoColliderBehindIt) {
    // A collider at the world's origin, the middle of the screen without a camera.
    GameObject* nail = GameObject::Create("Nail");
    nail->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    auto* taps = nail->AddComponent<WorldTaps>();
    RectTransform* pop = Element("Pop", {540, 960}, {800, 800});
    Element("Card", {400, 400}, {200, 200}, pop);
    pop->gameObject()->AddComponent<ModalPanel>();
    Step();
    for (Vector2 at : {Vector2{540, 960}, Vector2{600, 1000}}) Tap(at);
    EXPECT_EQ(taps->downs, 0) << "on the panel and on its card";
    EXPECT_EQ(taps->clicks, 0);

    pop->gameObject()->GetComponent<ModalPanel>()->SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(taps->downs, 1) << "without the panel the world hears the pointer apart from the UI";
    EXPECT_EQ(taps->clicks, 1);
}

}  // namespace
}  // namespace engine
