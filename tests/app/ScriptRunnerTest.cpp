/*
 * Checks how scripted play finds its objects, how a session is recorded and how a script is
 * parsed. The lookup test builds a small tree and asks for objects by name, path or prefix. The
 * recorder's text is fed straight to the runner's parser, so a change to the step format in one
 * must be made in the other. No script is run here: the tests stop at the parsed steps.
 */
#include "engine/app/Application.h"
#include "engine/app/Recorder.h"
#include "engine/app/SceneQuery.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class SceneLookup : public EngineTest {};

TEST_F(SceneLookup, NamesPathsAndPrefixesFindTheFirstActiveMatchDepthFirst) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    GameObject* hidden = GameObject::Create("OK", panel->transform());
    // The inactive OK comes earlier among its siblings, so a lookup that ignored the active state
    // would return the wrong one.
    hidden->SetActive(false);
    GameObject* ok = GameObject::Create("OK", panel->transform());
    GameObject* other = GameObject::Create("Other");
    GameObject* select = GameObject::Create("SelectColor#3", other->transform());
    struct Case { const char* query; GameObject* found; };
    for (auto [query, found] : {Case{"OK", ok}, {"Panel/OK", ok}, {"Canvas/Panel/OK", ok}, {"Other/OK", nullptr},
                                {"SelectColor*", select}, {"Select", nullptr}, {"", nullptr}})
        EXPECT_EQ(FindForScript(query), found) << query;
}

TEST(Recorder, WritesLogicalTopLeftPointsAndWaits) {
    World world;
    // Half the 1080 × 1920 logical canvas, so points double, and y turns over: (270, 960) at the
    // top becomes 540 0.
    Screen::SetSize(540, 960);
    TempFolder dir;
    Recorder recorder(dir / "session.txt");
    recorder.Pointer(0, {270, 960}, 1.0);
    recorder.Pointer(1, {270, 480}, 1.0);
    recorder.Pointer(2, {270, 480}, 1.25);
    recorder.Escape(2.0);
    EXPECT_EQ(recorder.text(), "# recorded session\ndown 540 0\nmove 540 960\nwait 0.250\nup 540 960\nwait 0.750\nkey escape\n");
    // What it writes, the runner reads.
    RunOptions options;
    Application app(options);
    ScriptRunner runner(app);
    std::string error;
    EXPECT_TRUE(runner.Parse(recorder.text(), "session.txt", error)) << error;
    // The heading is a comment and makes no step; the two waits count like the others.
    EXPECT_EQ(runner.steps().size(), 6u);
}

TEST(ScriptParse, HashInsideANameIsPartOfItAndStartsACommentOnlyAtAWord) {
    RunOptions options;
    Application app(options);
    ScriptRunner runner(app);
    std::string error;
    ASSERT_TRUE(runner.Parse("# heading\ntap-on Age#6-8   # pick an age\ntap-on SelectColor#3\n", "s.txt", error)) << error;
    ASSERT_EQ(runner.steps().size(), 2u);
    EXPECT_EQ(runner.steps()[0].args, std::vector<std::string>{"Age#6-8"});
    EXPECT_EQ(runner.steps()[1].args, std::vector<std::string>{"SelectColor#3"});
}

}  // namespace
}  // namespace engine::testing
