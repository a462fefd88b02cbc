// The start-up flow as a player goes through it: the real program, headless, driven by a script.
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using engine::testing::TempFolder;

namespace {

// Runs the built program as a child process, one run for each start a player would make, and
// judges it from outside by its exit status, its output and the files it leaves. Each test hands
// its TempFolder to RunGame, which writes the script there and points the program at the data path
// inside it, so two runs on one folder act as a first and a later start. Scripts dump the save or
// the scene as JSON into that folder, and FindNode looks up a node of a scene dump by name.
struct ProgramRun {
    // Exit codes run from 0 to 255, so -1 can stand for a command that did not end by a normal
    // exit.
    int status;
    std::string output;
};

ProgramRun RunGame(const TempFolder& dir, const std::string& script) {
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the program starts. A second run overwrites the script and leaves the data
    // alone.
    std::ofstream(dir / "script.txt") << script;
    // The cd comes first because the script and its dumps are named relative to the folder. Error
    // output joins standard output, so one string holds both.
    const std::string command = std::string("cd '") + dir.path().string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                NIVETTA_PROGRAM + "' --headless --size 270x480 --seed 3 --data-dir '" + (dir / "data") +
                                "' --script script.txt 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // The output is read to its end before pclose waits, since a child facing a full pipe would
    // block and never finish.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int raw = ::pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

// The first node named `name` in a scene dump.
const engine::Json* FindNode(const engine::Json& node, const std::string& name) {
    // A node is tried before its descendants, so an outer match wins over an inner one. The result
    // points into the given tree and is valid only as long as that tree.
    if (node.is_object() && node.contains("name") && node["name"] == name) return &node;
    const engine::Json* children = node.is_array() ? &node : node.is_object() && node.contains("children") ? &node["children"] : nullptr;
    if (children)
        for (const auto& child : *children)
            if (const auto* found = FindNode(child, name)) return found;
    // Lists under other keys come after the children. An object held directly in a field is not
    // entered.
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
    // A hidden pop-up is still in the dump, so its flag is tested and not its absence.
    EXPECT_EQ((*welcome)["active"], false);
}

// Damaged settings and preferences, and temporary files of killed writes: the game starts on
// defaults, keeps the damaged files aside, clears what dead processes left, and the next start is
// clean.
TEST(StartupFlow, DamagedSettingsPreferencesAndLeftoverTemporaryFilesDoNotStopAStart) {
    TempFolder dir;
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data / "cache" / "bundles");
    // The number 1e400 is well-formed JSON but beyond the largest double, about 1.8e308. Sixty
    // characters stand before it, hence the byte 60 expected in the output.
    std::ofstream(data / "settings.json") << R"({"network": "offline", "adUnits": {"impressionValueMicros": 1e400}})";
    std::ofstream(data / "prefs.json") << R"({"termsacepted": 1e400})";
    // The first number is the largest 32-bit int, above any process number Linux gives out, so its
    // owner counts as dead. The second is this test's own process, which is alive while RunGame
    // waits.
    const std::string dead = ".prefs.json.tmp-2147483647-0", live = ".prefs.json.tmp-" + std::to_string(::getpid()) + "-0";
    for (const auto& leftover : {data / dead, data / live, data / "cache" / "bundles" / ".bundle.tmp-2147483647-3"})
        std::ofstream(leftover) << "half a write";
    // The age and terms taps are needed because the damaged preferences cannot tell that the terms
    // were accepted.
    const std::string toMenu = "wait 2.1\nexpect-scene Splash\ntap-on Age#6-8\ntap-on AcceptTerms\ntap-on PlayButtonClick\nwait 1.5\nexpect-scene MainMenu\n";

    const ProgramRun first = RunGame(dir, toMenu);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("out of range at byte 60"), std::string::npos) << first.output;
    // Three files were planted; the two with the dead number go, one of them down in
    // cache/bundles.
    EXPECT_NE(first.output.find("removed 2 temporary file(s)"), std::string::npos) << first.output;
    int damaged = 0;
    // Only the top of the data folder is listed, and each matching name adds 1.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        damaged += entry.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(damaged, 2) << "settings and preferences kept aside";
    EXPECT_FALSE(std::filesystem::exists(data / dead));
    EXPECT_FALSE(std::filesystem::exists(data / "cache" / "bundles" / ".bundle.tmp-2147483647-3"));
    EXPECT_TRUE(std::filesystem::exists(data / live)) << "a running process's write is left alone";

    const ProgramRun later = RunGame(dir, "wait 2.1\nexpect-scene Splash\n");
    ASSERT_EQ(later.status, 0) << later.output;
    // The first start must have left readable files behind, so the second has nothing to complain
    // of.
    EXPECT_EQ(later.output.find("could not be read"), std::string::npos) << later.output;
    EXPECT_EQ(later.output.find("unreadable"), std::string::npos) << later.output;
}

// A data folder that cannot be written: the game starts and plays, keeps nothing, and says so.
TEST(StartupFlow, AFolderThatCannotBeWrittenStillPlaysWithTheNotSavedNotice) {
    TempFolder dir;
    // A plain file in the folder's place stops its creation even for root, whom permission bits
    // would not hold back.
    std::ofstream(dir / "data") << "a file where the data folder should be";
    const ProgramRun run = RunGame(dir, R"(wait 0.5
dump-scene scene.json
wait 2.1
expect-scene Splash
)");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("playing without saving"), std::string::npos) << run.output;
    auto scene = engine::ReadTextFile(dir / "scene.json");
    ASSERT_TRUE(scene);
    // The parsed tree lives until the end of this statement, long enough for a pointer that is
    // only tested for null.
    EXPECT_TRUE(FindNode(engine::Json::parse(*scene), "NoticeText"));
}
