// Random play on two small scenes: it goes through the doors, never reaches what a pop-up covers,
// counts the game's errors but not the tolerated ones, and opens the game again after a quit.
#include "engine/app/Application.h"
#include "engine/app/Monkey.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {
namespace {

// Kept outside the scenes, because a scene's objects are built anew on each load while these
// counts must last for the whole run.
int coveredPresses = 0, brokenPresses = 0;

// Both anchors sit on the parent's bottom left corner, so `center` is measured from there and
// `size` is the element's full size. The Image gives taps something to hit, which is what makes
// the bare scrim below block a button.
RectTransform* Element(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    GameObject* go = GameObject::CreateWith(std::make_unique<RectTransform>(), name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition(center);
    rt->SetSizeDelta(size);
    go->AddComponent<Image>();
    return rt;
}

// The buttons are 300 square: centres at x = 300 and x = 800 span 150 to 450 and 650 to 950, so
// neighbours do not overlap.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 center, std::function<void()> click) {
    auto* button = Element(name, parent, center, {300, 300})->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(click));
    return button;
}

Transform* MakeCanvas() { return GameObject::CreateWith(std::make_unique<RectTransform>(), "Canvas")->AddComponent<Canvas>()->transform(); }

// Two scenes whose Go buttons lead to each other, so random play can keep crossing between them.
void RegisterScenes() {
    SceneManager::RegisterScene("MonkeyA", [](Scene&) {
        Transform* canvas = MakeCanvas();
        MakeButton("GoB", canvas, {300, 300}, [] { SceneManager::LoadScene("MonkeyB"); });
        MakeButton("Offline", canvas, {800, 300}, [] { LogError("the feed could not be fetched: offline"); });
        // A pop-up's scrim over a button: nothing reaches the button beneath.
        MakeButton("Covered", canvas, {540, 1400}, [] { ++coveredPresses; });
        // Created after the button, so it lies on top. It spans 240 to 840 across and 1100 to 1700
        // up, well past the button's 390 to 690 and 1250 to 1550.
        Element("Scrim", canvas, {540, 1400}, {600, 600});
    });
    SceneManager::RegisterScene("MonkeyB", [](Scene&) {
        Transform* canvas = MakeCanvas();
        MakeButton("GoA", canvas, {300, 300}, [] { SceneManager::LoadScene("MonkeyA"); });
        MakeButton("Broken", canvas, {800, 300}, [] {
            // Also makes the "MonkeyB/broken" mode count as shown.
            ++brokenPresses;
            LogError("the tray lost its items");
        });
        MakeButton("Quit", canvas, {540, 1400}, [] { Application::Quit(); });
    });
}

TEST(Monkey, GoesThroughDoorsCountsTheGamesErrorsAndComesBackAfterAQuit) {
    RegisterScenes();
    // These settings are static and outlive the Monkey, so the end of the test clears them again.
    Monkey::SetWaysOut({"Go*"});
    Monkey::SetToleratedErrors({"could not be fetched"});
    // A mode inside a scene counts once it shows; one that never does is reported as missed.
    Monkey::SetModes({{"MonkeyB/broken", "MonkeyB", [] { return brokenPresses > 0; }}, {"MonkeyA/never", "MonkeyA", [] { return false; }}});
    RunOptions options;
    options.headless = true;
    Application app(options);
    app.world().LoadSceneNow("MonkeyA");
    Monkey monkey(app, 7);
    monkey.Run(600, 300);
    EXPECT_GE(monkey.actionCount(), 300);

    EXPECT_TRUE(monkey.scenesVisited().contains("MonkeyA"));
    EXPECT_TRUE(monkey.scenesVisited().contains("MonkeyB"));
    EXPECT_EQ(coveredPresses, 0) << "a covered button is never reached";
    // Has to come before the loop, which would pass without checking anything if the list were
    // empty.
    ASSERT_GT(monkey.errorCount(), 0);
    // The Offline button's message contains the tolerated words, so finding it here would mean the
    // filter failed.
    for (const std::string& e : monkey.firstErrors()) EXPECT_EQ(e, "the tray lost its items");
    EXPECT_GT(monkey.actions().count("restart"), 0u) << "a quit opens the game again";
    // Restarting must also clear the request to quit.
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_NE(monkey.Report().find("scenes visited: MonkeyA MonkeyB MonkeyB/broken"), std::string::npos) << monkey.Report();
    // The mode whose condition stays false is the sole entry: both scenes and the other mode were
    // reached.
    EXPECT_EQ(monkey.scenesMissed(), std::vector<std::string>{"MonkeyA/never"});
    Monkey::SetModes({});
    Monkey::SetWaysOut({});
    Monkey::SetToleratedErrors({});
}

}  // namespace
}  // namespace engine::testing
