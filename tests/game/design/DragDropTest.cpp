// The free sticker and the drag-and-drop pair, on their own in a headless world.
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "game/design/Drag.h"
#include "game/design/Drop.h"
#include "game/design/Sticker.h"
#include "tests/game/design/DesignFixture.h"

namespace game::testing {
namespace {

// The fixture builds bare pieces and pointer events by hand. The sticker test sends real pointer
// input through the world, while the drag and drop tests mostly call the handlers directly, so
// there the test itself sets the order of press, begin, drag and release.
class DragDropTest : public DesignTest {
protected:
    static engine::GameObject* MakePiece(std::string name, engine::Vector3 position, float scale = 1) {
        engine::GameObject* go = engine::GameObject::Create(std::move(name));
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalScale({scale, scale, 1});
        go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<engine::BoxCollider2D>();
        return go;
    }
    // Takes a world point and converts it to the screen position an event carries. The dragged
    // object stays null unless a test needs a drop to know which piece arrived.
    static engine::PointerEvent At(engine::Vector2 world, engine::GameObject* dragged = nullptr) {
        engine::PointerEvent e;
        e.position = Screen(world);
        e.dragged = dragged;
        return e;
    }
};

TEST_F(DragDropTest, StickerFollowsTheFingerAndGoesWhenDraggedOffItsArea) {
    struct Case { engine::Vector2 to; bool kept; };
    // The cases bracket the area from both sides: x still holds at 2.7 and fails at 2.9, the top
    // lies between 3.4 and 3.6, the bottom between -2.2 and -2.3. The area is therefore not
    // symmetric about y = 0.
    for (auto [to, kept] : {Case{{2.7f, 3.4f}, true}, {{-2.7f, -2.2f}, true}, {{2.9f, 0}, false}, {{0, 3.6f}, false}, {{0, -2.3f}, false}}) {
        engine::GameObject* go = MakePiece("Sticker", {0.5f, 0, 0});
        go->AddComponent<Sticker>();
        engine::Ref<engine::GameObject> sticker(go);
        Step();
        // The finger lands 0.1 right of and above the sticker's centre, so each later finger
        // position adds the same 0.1 to make the centre arrive exactly at the case's target.
        Down({0.6f, 0.1f});  // off-centre: the sticker keeps its offset from the finger
        Step();
        Move({to.x + 0.1f, to.y + 0.1f});
        Step();
        Up({to.x + 0.1f, to.y + 0.1f});
        Step();
        // The reference turns false once its object is destroyed, which is how a discarded sticker
        // is recognised without touching a dead pointer.
        EXPECT_EQ(bool(sticker), kept) << to.x << ", " << to.y;
        if (sticker) {
            EXPECT_NEAR(sticker->transform()->position().x, to.x, 1e-3) << to.x;
            // A kept sticker has to go before the next case, which presses the same spot and must
            // find only its own sticker there.
            engine::Destroy(sticker.get());
            Step();
        }
    }
}

TEST_F(DragDropTest, RestingPlaceKeepsTheSideMarginsOnly) {
    struct Case { float x, expected; };
    // 1080 px wide: a margin of 70 px, 470 px (2.9375 units) either side of the centre.
    for (auto [x, expected] : {Case{0, 0}, {1.5f, 1.5f}, {-3.3f, -2.9375f}, {3.3f, 2.9375f}}) {
        const engine::Vector3 place = Drag::RestingPlace({x, 2, 1});
        EXPECT_NEAR(place.x, expected, 1e-4) << x;
        EXPECT_EQ(place.y, 2);
        EXPECT_EQ(place.z, 1);
    }
}

TEST_F(DragDropTest, HeldPieceGrowsFollowsWithinTheWindowAndGlidesHome) {
    engine::GameObject* go = MakePiece("Piece", {1, -2, 0});
    auto* piece = go->AddComponent<Drag>();
    Step();
    // The held size is worked out by the first step, from the scale the piece has then: 1 times
    // 1.2 in x and y, with z left at 1.
    EXPECT_EQ(piece->dragSize, (engine::Vector3{1.2f, 1.2f, 1}));
    Down({1, -2});
    Step();
    auto press = At({1, -2});
    piece->OnPointerDown(press);
    EXPECT_TRUE(piece->isDragged);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.2f);
    EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2);
    // The grip offset is taken here, not at the press. The finger is 0.2 right of the piece at x =
    // 1, so dragging to 0.2 puts the piece at 0; an offset from the press would give 0.2.
    auto begin = At({1.2f, -2});
    piece->OnBeginDrag(begin);
    auto drag = At({0.2f, 9});  // far above the window: held just inside its top margin
    piece->OnDrag(drag);
    EXPECT_FALSE(go->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_NEAR(go->transform()->position().x, 0, 1e-3);
    // The margin grows with the held scale: 1.2 * 95 = 114 px below the top edge, so (1920 - 114 -
    // 960) / 160 = 5.2875 units above the centre.
    const float topInside = (1920 - 1.2f * 95 - 960) / 160.0f;
    EXPECT_NEAR(go->transform()->position().y, topInside, 1e-3);

    auto up = At({0.2f, 9});
    piece->OnPointerUp(up);
    // Release restores scale and collider within the call itself, while the way home takes time.
    // isMoving marks that glide and drops once the piece is back at its starting place.
    EXPECT_TRUE(piece->isMoving);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1);
    EXPECT_TRUE(go->GetComponent<engine::BoxCollider2D>()->enabled());
    StepSeconds(5);
    EXPECT_FALSE(piece->isMoving);
    EXPECT_NEAR(go->transform()->position().x, 1, 1e-4);
    EXPECT_NEAR(go->transform()->position().y, -2, 1e-4);
}

TEST_F(DragDropTest, SmallPieceGrowsToOneWhileHeld) {
    auto* piece = MakePiece("Piece", {}, 0.5f)->AddComponent<Drag>();
    Step();
    // Growing 0.5 by 1.2 would give only 0.6, so the held size is raised to 1.
    EXPECT_EQ(piece->dragSize, (engine::Vector3{1, 1, 1}));
}

TEST_F(DragDropTest, DropLightsUpWhileItsPieceIsHeldAndRevealsTheCharacter) {
    engine::GameObject* pieceObject = MakePiece("Piece", {1, -2, 0});
    auto* piece = pieceObject->AddComponent<Drag>();
    engine::GameObject* other = MakePiece("Other", {-1, -2, 0});
    auto* stranger = other->AddComponent<Drag>();
    engine::GameObject* target = MakePiece("Target", {0, 2, 0});
    target->AddComponent<engine::Animator>();
    auto* drop = target->AddComponent<Drop>();
    drop->dragItemRef = piece;
    engine::GameObject* character = engine::GameObject::Create("Character");
    character->SetActive(false);
    drop->character = character;
    Step();
    EXPECT_FALSE(drop->image->enabled());

    // The flag is set directly, with no pointer involved: the drop looks at its piece's state on
    // each step, so the highlight follows one step after the change.
    piece->isDragged = true;
    Step();
    EXPECT_TRUE(drop->image->enabled());
    EXPECT_FLOAT_EQ(drop->image->color.a, 165 / 255.0f);
    piece->isDragged = false;
    Step();
    EXPECT_FALSE(drop->image->enabled());

    auto wrong = At({0, 2}, stranger->gameObject());
    drop->OnDrop(wrong);
    EXPECT_FALSE(character->activeSelf()) << "only its own piece counts";
    // The piece is moved away from home first, so that the later comparison with defaultPosition
    // proves the drop put it back.
    pieceObject->transform()->SetPosition({0, 2, 0});
    auto right = At({0, 2}, pieceObject);
    drop->OnDrop(right);
    EXPECT_TRUE(character->activeSelf());
    // The piece is hidden and reset in the same call that reveals the character; no step is needed
    // in between.
    EXPECT_FALSE(pieceObject->activeSelf());
    EXPECT_EQ(pieceObject->transform()->position(), piece->defaultPosition);
    EXPECT_FALSE(piece->isDropped) << "ready to play again";
    EXPECT_FALSE(target->activeSelf()) << "the highlight's object goes";
}

}  // namespace
}  // namespace game::testing
