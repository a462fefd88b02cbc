// The command line: the option table as parsed, and the program's answers to good and bad lines.
#include "engine/app/RunOptions.h"
#include "tests/support/EngineTest.h"

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace engine::testing {
namespace {

// Runs the parser alone over a table of lines, then checks the values it stores for one good line.
TEST(RunOptions, GoodAndBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // null: parses
    };
    // The errors are exact texts, so rewording a message in the parser means changing it here. The
    // refused values mark the limits: 8x8 has the right form but is still turned down, 0 lies
    // outside the range for --fixed-dt, and whole numbers take no minus sign.
    const Case cases[] = {
        {{}, nullptr},
        {{"--headless", "--frames", "3", "--seed", "42", "--fixed-dt", "0.02", "--size", "90x160"}, nullptr},
        {{"-h"}, nullptr},
        {{"--version"}, nullptr},
        {{"--data-dir", "/tmp/x", "--settings", "s.json", "--start-scene", "MainMenu", "--demo"}, nullptr},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-v"}, "unknown option '-v'"},
        {{"--data-dir"}, "--data-dir needs DIR"},
        {{"--seed", "x1"}, "--seed needs a whole number, not 'x1'"},
        {{"--seed", "-1"}, "--seed needs a whole number, not '-1'"},
        {{"--frames", "-2"}, "--frames needs a whole number, not '-2'"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds between 0 and 1, not '0'"},
        {{"--fixed-dt", "0.5s"}, "--fixed-dt needs seconds between 0 and 1, not '0.5s'"},
        {{"--size", "90x"}, "--size needs WIDTHxHEIGHT, not '90x'"},
        {{"--size", "8x8"}, "--size needs WIDTHxHEIGHT, not '8x8'"},
        {{"--headless", "headless"}, "unknown option 'headless'"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from one case cannot pass for the next one's.
        std::string error;
        const auto options = ParseRunOptions(c.args, error);
        std::string line;
        // Joins the arguments again only to name the case in a failure report.
        for (const auto& a : c.args) line += a + " ";
        if (c.error) {
            EXPECT_FALSE(options) << line;
            EXPECT_EQ(error, c.error) << line;
        } else {
            EXPECT_TRUE(options) << line << ": " << error;
        }
    }
    std::string error;
    const auto o = ParseRunOptions({"--headless", "--frames", "3", "--seed", "42", "--size", "90x160", "--data-dir", "d"}, error);
    // The checks below dereference the result, so the test stops here if the line did not parse.
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 3);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->width, 90);
    EXPECT_EQ(o->height, 160);
    EXPECT_TRUE(o->sizeGiven);
    EXPECT_EQ(o->dataDir, "d");
}

// Unlike a single joined output, this keeps stdout and stderr apart, so a test can tell on which
// one an answer came. The status stays -1 when the program could not be started or was ended by a
// signal.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// popen gives a pipe for stdout only, so stderr goes through a file in `folder`. The shell changes
// to / before it opens that file, so `folder` must be an absolute path to an existing folder.
RunResult RunNivetta(const std::string& arguments, const std::string& folder) {
    const std::string errFile = folder + "/stderr.txt";
    const std::string command = "cd / && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(NIVETTA_PROGRAM) + "' " +
                                arguments + " 2>'" + errFile + "'";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    // Waits for the program to end, so stderr.txt is complete before it is read.
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    // Stream buffer iterators keep spaces and line breaks, so messages spanning lines can be
    // compared as printed.
    result.err.assign(std::istreambuf_iterator<char>(in), {});
    return result;
}

TEST(ProgramCommandLine, HelpVersionBadOptionsAndAnUnusableDataFolder) {
    TempFolder dir;
    // A plain file where a folder is needed: a-file/data cannot be made beneath it, whatever
    // rights the user running the test has.
    std::ofstream(dir / "a-file") << "x";
    struct Case {
        std::string args;
        int status;
        const char* out;  // expected in stdout
        const char* err;  // expected in stderr
    };
    // A line that is refused exits with 2 and explains itself on stderr, while help and version
    // exit with 0 and print to stdout. An unusable data folder is reported but does not stop the
    // run, so it still ends with 0.
    const Case cases[] = {
        {"--version", 0, "nivetta " NIVETTA_VERSION "\n", ""},
        {"--help", 0, "  --data-dir DIR ", ""},
        {"-h", 0, "  --version ", ""},
        {"--bogus", 2, "", "nivetta: unknown option '--bogus'\nusage: nivetta [OPTION]..."},
        {"--seed", 2, "", "--seed needs N\nusage:"},
        {"--script x.txt", 2, "", "--script runs headless"},
        // Played without saving (the game shows that it keeps nothing).
        {"--headless --frames 1 --data-dir '" + (dir / "a-file") + "/data'", 0, "",
         "saves cannot be kept: cannot make the folder"},
    };
    for (const Case& c : cases) {
        // The cases share one folder; each run overwrites the stderr.txt of the one before.
        const RunResult run = RunNivetta(c.args, dir.path().string());
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        // Looks for a part of the output, since the table holds just the telling piece of longer
        // texts such as the help.
        EXPECT_NE(run.out.find(c.out), std::string::npos) << c.args << " printed:\n" << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.args << " reported:\n" << run.err;
    }
    // --help has a line for every option the parser takes.
    const std::string help = RunNivetta("--help", dir.path().string()).out;
    // The space added after each name makes the whole name match, not the start of a longer one.
    // The list is kept by hand, so a new option has to be added here too.
    for (const char* option : {"--help", "--version", "--data-dir", "--settings", "--size", "--headless", "--script",
                               "--frames", "--seed", "--fixed-dt", "--start-scene", "--record", "--demo"})
        EXPECT_NE(help.find(std::string(option) + " "), std::string::npos) << option;
}

}  // namespace
}  // namespace engine::testing
