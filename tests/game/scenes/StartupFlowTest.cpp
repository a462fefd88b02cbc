// The start-up flow as a player goes through it: the real program, headless, driven by a script.
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

using engine::testing::TempFolder;

namespace {

struct ProgramRun {
    int status;
    std::string output;
};

ProgramRun RunGame(const TempFolder& dir, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    const std::string command = std::string("cd '") + dir.path().string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                NIVETTA_PROGRAM + "' --headless --size 270x480 --seed 3 --data-dir '" + (dir / "data") +
                                "' --script script.txt 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int raw = ::pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

// The first node named `name` in a scene dump.
const engine::Json* FindNode(const engine::Json& node, const std::string& name) {
    if (node.is_object() && node.contains("name") && node["name"] == name) return &node;
    const engine::Json* children = node.is_array() ? &node : node.is_object() && node.contains("children") ? &node["children"] : nullptr;
    if (children)
        for (const auto& child : *children)
            if (const auto* found = FindNode(child, name)) return found;
    if (node.is_object())
        for (const auto& [key, value] : node.items())
            if (value.is_array() && key != "children")
                if (const auto* found = FindNode(value, name)) return found;
    return nullptr;
}

}  // namespace

TEST(StartupFlow, FirstStartThroughWelcomeToTheMainMenuThenLaterStartsSkipTheWelcome) {
    TempFolder dir;
    const ProgramRun first = RunGame(dir, R"(expect-scene FirstSplash
wait 2.1
expect-scene Splash
tap-on Age#6-8
tap-on Age#2-5
tap-on Age#9-12
tap-on AcceptTerms
tap-on PlayButtonClick
wait 1.5
expect-scene MainMenu
dump-save save.json
)");
    ASSERT_EQ(first.status, 0) << first.output;
    auto save = engine::ReadTextFile(dir / "save.json");
    ASSERT_TRUE(save);
    const auto record = engine::Json::parse(*save);
    EXPECT_EQ(record.size(), 179u);
    EXPECT_EQ(record["age"], "9-12") << "the first and third taps pick; the second clears";
    EXPECT_EQ(record["isMusicOn"], true);
    EXPECT_EQ(record["isSoundOn"], true);
    EXPECT_TRUE(record["inHouseFileId"].is_null());
    auto analytics = engine::ReadTextFile(dir / "data/analytics.jsonl");
    ASSERT_TRUE(analytics);
    EXPECT_NE(analytics->find(R"("name":"User_agetype","value":"9-12")"), std::string::npos) << *analytics;
    EXPECT_NE(analytics->find(R"("name":"User_sessioncount","value":"2")"), std::string::npos);

    // The terms were accepted: no welcome, straight to play.
    const ProgramRun later = RunGame(dir, R"(wait 2.1
expect-scene Splash
dump-scene scene.json
tap-on PlayButtonClick
wait 1.5
expect-scene MainMenu
)");
    ASSERT_EQ(later.status, 0) << later.output;
    auto scene = engine::ReadTextFile(dir / "scene.json");
    ASSERT_TRUE(scene);
    const engine::Json tree = engine::Json::parse(*scene);
    const engine::Json* welcome = FindNode(tree, "welcomePop");
    ASSERT_TRUE(welcome);
    EXPECT_EQ((*welcome)["active"], false);
}
