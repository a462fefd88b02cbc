/*
 * Pushes pointer and key events and checks the state that Input reports after the next Step. Down
 * and up edges last for one frame, while the held state stays until the matching release.
 */
#include "tests/support/EngineTest.h"

#include "engine/input/Input.h"

using namespace engine;
using namespace engine::testing;

class InputTest : public EngineTest {};

TEST_F(InputTest, PrimaryPointerEdgesLastOneFrame) {
    Input::Push({InputEvent::Kind::PointerDown, 0, {10, 20}});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::Push({InputEvent::Kind::PointerUp, 0, {12, 20}});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FirstTouchIsThePrimaryPointerAndMultiTouchCanBeSwitchedOff) {
    Input::SetMultiTouchEnabled(false);
    Input::Push({InputEvent::Kind::PointerDown, 1, {5, 5}});
    // With multi-touch off, a second finger is refused while the first is down.
    Input::Push({InputEvent::Kind::PointerDown, 2, {50, 50}});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));
    Input::Push({InputEvent::Kind::PointerMove, 2, {60, 60}});
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 5)) << "the ignored finger does not move the pointer";
    Input::SetMultiTouchEnabled(true);
    Input::Push({InputEvent::Kind::PointerDown, 3, {70, 70}});
    Step();
    // Fingers 1 and 3. Finger 2 came down while multi-touch was off and is not taken up
    // afterwards, or the count would be 3.
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, EscapeIsTheBackKey) {
    Input::Push({InputEvent::Kind::KeyDown, 0, {}, KeyCode::Escape});
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // No key release was pushed, so the key is still held although its edge is over.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}
