#pragma once
// The program's command line: one table of options (name, argument, one line of help), read into
// RunOptions. A new option is one row in RunOptions.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<double> fixedDt;  // a fixed frame length; headless runs default to 1/60 s
    std::string dataDir;
    std::string settingsFile;
    std::string script;
    std::string record;
    std::string startScene;
    int width = 1080;   // headless screen, or with sizeGiven the window size
    int height = 1920;
    bool sizeGiven = false;
    int frames = -1;  // headless without a script: frames to run
    bool demo = false;
    std::optional<double> monkeySeconds;  // random play for this much wall time, then a report
    bool help = false;
    bool version = false;
};

// Parses the command line; on a bad argument returns nullopt and says why in `error`.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error);
// "usage: nivetta [OPTION]..." and one line per option.
std::string RunOptionsUsage();
// The version set in the build ("0.1.0").
const char* ProgramVersion();

}  // namespace engine
