/*
 * Drives the share manager by simulated time and reads the outcome from the log. ShareImage takes
 * an optional picture path, waits a moment, then shares and logs a result; until it re-arms,
 * further requests are dropped. The fixture clears the static instance before it creates the
 * managers, because a manager that finds another one in place removes itself.
 */
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "game/core/ShareManager.h"
#include "tests/game/core/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace game {
namespace {

class ShareManagerTest : public testing::GameTest {
protected:
    ShareManagerTest() {
        ShareManager::instance = nullptr;
        SaveWithChildLockOff();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        share = engine::GameObject::Create("ShareManager")->AddComponent<ShareManager>();
        Step();
    }
    // Counts the log lines that contain the fragment, whatever their level.
    int Count(std::string_view fragment) const {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                              [&](const engine::LoggedLine& l) { return l.text.find(fragment) != std::string::npos; }));
    }
    std::string Picture() {
        const std::string path = data / "picture.png";
        engine::WriteFileAtomic(path, std::string_view("not really a picture"));
        return path;
    }
    ShareManager* share = nullptr;
};

TEST_F(ShareManagerTest, OpensAfterAPauseAndDropsRequestsUntilReArmed) {
    const std::string picture = Picture();
    share->ShareImage(picture);
    share->ShareImage(picture);  // dropped: one is under way
    // The pause ends between 0.5 and 0.7 s after the request: nothing is shared at the first
    // check, and one picture at the second.
    StepSeconds(0.5);
    EXPECT_EQ(Count("share: picture saved"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(Count("share: picture saved"), 1);
    EXPECT_EQ(Count("Share result: Shared, selected app:"), 1);
    StepSeconds(0.7);  // 1.4 s after the first request: still dropped
    share->ShareImage(picture);
    // At 2.4 s the count is still one, so the request made at 1.4 s was dropped for good and not
    // put off. The next request, at 2.7 s, goes through.
    StepSeconds(1.0);
    EXPECT_EQ(Count("share: picture saved"), 1);
    StepSeconds(0.3);
    share->ShareImage(picture);
    StepSeconds(0.7);
    EXPECT_EQ(Count("share: picture saved"), 2);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "shared" / "picture.png"));
}

TEST_F(ShareManagerTest, WithoutAPictureSharesTheTextAlone) {
    share->ShareImage(std::nullopt);
    StepSeconds(0.7);
    EXPECT_EQ(Count("share: text: "), 1);
    EXPECT_EQ(Count("share: picture"), 0);
}

TEST_F(ShareManagerTest, AMissingFileIsReportedAndTheManagerReArms) {
    share->ShareImage((data / "gone.png"));
    StepSeconds(0.7);
    EXPECT_TRUE(log.ContainsError("is not a file"));
    EXPECT_EQ(Count("Share result: NotShared"), 1);
    // A failed share re-arms as well, at the latest 1.7 s after the request.
    StepSeconds(1.0);
    EXPECT_TRUE(share->isShareEnable);
}

TEST_F(ShareManagerTest, ASecondManagerRemovesItself) {
    auto* second = engine::GameObject::Create("ShareManager")->AddComponent<ShareManager>();
    // The reference turns empty when its object is destroyed, so it can be tested afterwards,
    // which a plain pointer could not.
    engine::Ref<engine::GameObject> secondObject(second->gameObject());
    Step(2);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ShareManager::instance.get(), share);
}

}  // namespace
}  // namespace game
