// A decoration following a path of points: the order it visits them, where a run of cycles ends,
// the turn at its flip point, a fresh start, and the paths it cannot follow.
#include "engine/core/GameObject.h"
#include "game/effects/FollowPath.h"
#include "tests/game/core/GameFixture.h"

#include <vector>

using namespace game;
using namespace game::testing;

// MovementPath holds the points and counts cycles, while FollowPath moves its own object towards
// them. A point's place among the path's children is its number, and Visits reads the route back
// through it.
class FollowPathTest : public GameTest {
protected:
    // A path of points one unit apart along x, taken from its children.
    MovementPath* Path(int points, MovementPath::PathTypes type, int cycles) {
        engine::GameObject* path = engine::GameObject::Create("Path");
        // The path stays inactive until its points and settings are in place, so that activation
        // finds them complete.
        path->SetActive(false);
        for (int i = 0; i < points; ++i)
            engine::GameObject::Create("Point" + std::to_string(i), path->transform())->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
        auto* movement = path->AddComponent<MovementPath>();
        movement->pathType = type;
        movement->cycleCount = cycles;
        path->SetActive(true);
        return movement;
    }
    FollowPath* Follower(MovementPath* path, float speed = 10) {
        auto* follow = engine::GameObject::Create("Butterfly")->AddComponent<FollowPath>();
        follow->myPath = path;
        follow->speed = speed;
        return follow;
    }
    // The points it heads for after leaving the first, until it stops (or a long while passes).
    std::vector<int> Visits(FollowPath* follow) {
        std::vector<int> visits;
        for (int frame = 0; frame < 600 && follow->isMoving; ++frame) {
            Step();
            // A follower without a target gives -1, which is left out. The many frames spent on
            // the way to one point give the same number and are entered once.
            const int at = follow->pointInPath ? follow->pointInPath->GetSiblingIndex() : -1;
            if (at >= 0 && (visits.empty() || visits.back() != at)) visits.push_back(at);
        }
        return visits;
    }
};

// With three points a linear path runs 0, 1, 2 and back through 1 to 0, while a loop goes straight
// from 2 to 0. The start is not listed, as the first Step already heads for 1.
TEST_F(FollowPathTest, ACountedRunVisitsThePointsInOrderAndEndsTurnedAtItsStart) {
    struct Case { MovementPath::PathTypes type; std::vector<int> visits; };
    using P = MovementPath::PathTypes;
    for (const Case& c : {Case{P::linear, {1, 2, 1, 0}}, Case{P::loop, {1, 2, 0}}}) {
        MovementPath* path = Path(3, c.type, 1);
        FollowPath* follow = Follower(path);
        EXPECT_EQ(Visits(follow), c.visits) << static_cast<int>(c.type);
        EXPECT_FALSE(follow->isMoving);
        EXPECT_FALSE(path->isCycleComplete) << "the follower took the path's news";
        EXPECT_NEAR(follow->transform()->position().x, 0, 0.1f) << "ends at the first point";
        EXPECT_NEAR(std::abs(follow->transform()->localEulerAngles().y), 180, 0.5f) << "turned round";

        // The same path object serves the second run, so its cycle counter has to return to zero
        // along with the follower's own state.
        follow->StartAgain();
        EXPECT_TRUE(follow->isMoving);
        EXPECT_EQ(path->cycleCounter, 0);
        EXPECT_EQ(Visits(follow), c.visits) << "the same run again";
        engine::Destroy(follow->gameObject());
        engine::Destroy(path->gameObject());
        Step();
    }
}

TEST_F(FollowPathTest, AnEndlessPathKeepsGoingAndTurnsAtItsFlipPoint) {
    FollowPath* follow = Follower(Path(3, MovementPath::PathTypes::linear, 0));
    follow->flip = true;
    follow->flipNodeNo = 2;
    const std::vector<int> visits = Visits(follow);
    EXPECT_TRUE(follow->isMoving) << "no cycle count: it never stops";
    EXPECT_GT(visits.size(), 20u);
    // It arrives at the far point and turns there, and is turned back there on the next trip.
    follow->transform()->SetLocalRotation(engine::Quaternion::identity());
    // The first loop waits until point 2 is the target, the second until it no longer is, which
    // marks the arrival and the turn. A round trip takes about 24 frames, so 60 is ample.
    for (int guard = 0; guard < 60 && follow->pointInPath->GetSiblingIndex() != 2; ++guard) Step();
    for (int guard = 0; guard < 60 && follow->pointInPath->GetSiblingIndex() == 2; ++guard) Step();
    EXPECT_NEAR(std::abs(follow->transform()->localEulerAngles().y), 180, 0.5f);

    const float before = follow->transform()->position().x;
    follow->StartAgain();
    EXPECT_EQ(follow->transform()->position().x, before) << "ignored while moving";
}

// Speed 6 at 60 frames a second covers 6 / 60 = 0.1 of the remaining distance each frame, so each
// step is 0.9 of the one before. The point is never quite reached; coming within 0.05 counts as
// arrival, after about 29 frames from 1 unit away.
TEST_F(FollowPathTest, LerpingSlowsNearEachPointAndStillArrives) {
    FollowPath* follow = Follower(Path(2, MovementPath::PathTypes::linear, 1), 6);
    follow->Type = FollowPath::MovementType::LerpTowards;
    follow->maxDistanceToGoal = 0.05f;
    Step(2);
    const float before = follow->transform()->position().x;
    Step();
    const float first = follow->transform()->position().x - before;
    Step();
    const float second = follow->transform()->position().x - before - first;
    EXPECT_NEAR(second, first * 0.9f, 1e-4) << "each step a tenth of what is left";
    EXPECT_EQ(Visits(follow), (std::vector<int>{1, 0}));
    EXPECT_FALSE(follow->isMoving);
}

TEST_F(FollowPathTest, WithoutAPathOrPointsItSaysWhyAndStaysPut) {
    FollowPath* lost = Follower(nullptr);
    FollowPath* empty = Follower(Path(0, MovementPath::PathTypes::loop, 0));
    // Placed away from the origin, so that any pull towards a default position would show.
    lost->transform()->SetLocalPosition({3, 4, 0});
    empty->transform()->SetLocalPosition({3, 4, 0});
    Step(5);
    EXPECT_TRUE(log.Contains("Movement Path cannot be null, I must have a path to follow."));
    EXPECT_TRUE(log.Contains("A path must have points in it to follow"));
    for (FollowPath* follow : {lost, empty}) {
        EXPECT_EQ(follow->transform()->position(), (engine::Vector3{3, 4, 0}));
        EXPECT_EQ(follow->pointInPath, nullptr);
    }
    // A single point is visited again and again, the follower resting on it.
    FollowPath* resting = Follower(Path(1, MovementPath::PathTypes::linear, 1));
    Step(30);
    // The cycle count is 1, yet with a single point the follower must not take a cycle as done and
    // stop.
    EXPECT_TRUE(resting->isMoving);
    EXPECT_EQ(resting->transform()->position(), (engine::Vector3{0, 0, 0}));
}
