// The save tool as players and support run it: a real process on real files.
#include "game/core/DataHelper.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

using namespace game;
using engine::testing::TempFolder;

namespace {

// The tool's messages and errors arrive in one text, since both streams are joined.
struct ToolRun {
    int status;
    std::string out;
};

// Arguments are our own temporary paths, quoted.
ToolRun Tool(const std::string& args) {
    const std::string command = std::string("'") + NIVETTA_SAVE_TOOL + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // pclose waits for the tool to end, so files it writes are complete when Tool returns.
    const int raw = ::pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

// Quotes a path for the shell. The path itself must not contain a single quote.
std::string Q(const std::string& path) { return "'" + path + "'"; }

// Binary mode keeps the text byte for byte, and the stream closes at the end of the statement,
// before a tool can read the file.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(SaveToolTest, DumpWriteAndCheckRoundTripAFile) {
    TempFolder dir;
    GameData d;
    d.totalCoin = 777;
    d.age = "6-8";
    d.isSoundOn = true;
    d.hand7MatchComplete = true;
    // The game's own serializer provides the reference bytes that the tool has to reproduce.
    const auto bytes = DataHelper::Serialize(d, "NivettaGame");
    {
        // The inner scope closes the stream, so the bytes are on file before the tool opens it.
        std::ofstream out(dir / "in.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const ToolRun dump = Tool("dump " + Q(dir / "in.dat"));
    ASSERT_EQ(dump.status, 0) << dump.out;
    // Errors would be mixed into the same text, so parsing it also shows that nothing but JSON was
    // printed.
    const auto json = engine::Json::parse(dump.out);
    EXPECT_EQ(json.size(), 179u);
    EXPECT_EQ(json["totalCoin"], 777);
    EXPECT_TRUE(json["inHouseFileId"].is_null());
    // The first quotation mark of the raw text must open "timesPlayed", which makes it the first
    // key.
    EXPECT_EQ(dump.out.find("\"timesPlayed\""), dump.out.find('"')) << "members come in file order";

    WriteText(dir / "in.json", dump.out);
    const ToolRun written_ = Tool("write " + Q(dir / "in.json") + " " + Q(dir / "out.dat"));
    ASSERT_EQ(written_.status, 0) << written_.out;
    std::ifstream back(dir / "out.dat", std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(back)), {});
    // Comparing whole files catches a change in any member, not just in the few set above.
    EXPECT_EQ(written, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(Tool("check " + Q(dir / "out.dat")).status, 0);
}

TEST(SaveToolTest, BadInputGetsAClearErrorAndNoFile) {
    TempFolder dir;
    WriteText(dir / "junk.dat", "not a saved game at all");
    WriteText(dir / "typo.json", R"({"totalCoins": 3})");
    WriteText(dir / "broken.json", R"({"totalCoin": )");
    struct Case { std::string args; int status; const char* fragment; };
    // Status 1 means that a file could not be used, 2 that the command line itself was wrong. The
    // fragment must appear somewhere in the output.
    for (const auto& [args, status, fragment] : std::vector<Case>{
             {"check " + Q(dir / "junk.dat"), 1, "not a saved game"},
             {"check " + Q(dir / "missing.dat"), 1, "no such file"},
             {"dump " + Q(dir / "junk.dat"), 1, "offset"},
             {"write " + Q(dir / "typo.json") + " " + Q(dir / "o.dat"), 1, "'totalCoins' is not a member"},
             {"write " + Q(dir / "broken.json") + " " + Q(dir / "o.dat"), 1, "not JSON"},
             {"frobnicate", 2, "usage"},
             {"dump", 2, "usage"}}) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.status, status) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(fragment), std::string::npos) << args << "\n" << r.out;
    }
    // Both failing writes name this same file, so one check covers them.
    EXPECT_FALSE(std::filesystem::exists(dir / "o.dat"));
}
