/*
 * Turns the command line into a RunOptions by looking each argument up in one table, whose rows
 * hold the spelling, the help text and a small function that checks and stores the value. The
 * usage text is printed from the same table, so parsing and help stay in step. Parsing stops at
 * the first bad argument. The start scene is filled in last from the registered game entry, so the
 * game must register before the options are parsed.
 */
#include "engine/app/RunOptions.h"

#include "engine/app/Application.h"

#include <algorithm>
#include <charconv>

#ifndef NIVETTA_VERSION
#error "NIVETTA_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace engine {
namespace {

// std::stod throws when there is no number or it does not fit, and stops quietly at trailing text.
// Comparing `used` with the length catches the latter: "1.5s" uses 3 of 4 characters and is
// refused.
bool ParseNumber(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// std::from_chars skips no spaces, takes no plus sign and reports overflow through `ec`. The end
// check refuses text left over, as in "12x".
template <typename T> bool ParseWhole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// `apply` is a plain function pointer, so the lambdas in the table capture nothing and work only
// through their parameters.
struct Option {
    const char* name;
    const char* shortName;  // or null
    const char* argument;   // null for a switch
    const char* help;
    // Stores `value` (empty for a switch); false with the reason in `error`.
    bool (*apply)(RunOptions& o, const std::string& value, std::string& error);
};

// The switch rows return the value of their assignment, which is true: one expression both sets
// the flag and reports success.
const Option OPTIONS[] = {
    {"--help", "-h", nullptr, "show this help and exit",
     [](RunOptions& o, const std::string&, std::string&) { return o.help = true; }},
    {"--version", nullptr, nullptr, "show the version and exit",
     [](RunOptions& o, const std::string&, std::string&) { return o.version = true; }},
    {"--data-dir", nullptr, "DIR", "keep saves, preferences and pictures in DIR (default: the XDG data folder)",
     [](RunOptions& o, const std::string& v, std::string&) {
         o.dataDir = v;
         return true;
     }},
    {"--settings", nullptr, "FILE", "read the run's settings from FILE (default: settings.json in the data folder)",
     [](RunOptions& o, const std::string& v, std::string&) {
         o.settingsFile = v;
         return true;
     }},
    {"--size", nullptr, "WxH", "window size in pixels, or with --headless the screen size",
     [](RunOptions& o, const std::string& v, std::string& error) {
         // Splits at the first 'x', so "1080x1920" gives 1080 and 1920. "1080x" fails on its empty
         // second half and "10x20x30" on the "20x30" left there. Each side must lie from 16 to
         // 8192.
         const size_t x = v.find('x');
         int w = 0, h = 0;
         if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h) || w < 16 ||
             h < 16 || w > 8192 || h > 8192) {
             error = "--size needs WIDTHxHEIGHT, not '" + v + "'";
             return false;
         }
         o.width = w;
         o.height = h;
         // Tells a size asked for apart from the defaults, even when the numbers are the same.
         o.sizeGiven = true;
         return true;
     }},
    {"--headless", nullptr, nullptr, "run without a window, on a fixed 1/60 s clock",
     [](RunOptions& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--script", nullptr, "FILE", "replay the steps in FILE, then exit (needs --headless)",
     [](RunOptions& o, const std::string& v, std::string&) {
         o.script = v;
         return true;
     }},
    {"--frames", nullptr, "N", "headless without a script: run N frames (default 120)",
     [](RunOptions& o, const std::string& v, std::string& error) {
         int n = 0;
         // Zero frames is a valid request; the default of -1 means the option was not given.
         if (!ParseWhole(v, n) || n < 0) {
             error = "--frames needs a whole number, not '" + v + "'";
             return false;
         }
         o.frames = n;
         return true;
     }},
    {"--seed", nullptr, "N", "seed the random source with N",
     [](RunOptions& o, const std::string& v, std::string& error) {
         // Unsigned 64-bit, so the full range is accepted and a minus sign is refused.
         uint64_t seed = 0;
         if (!ParseWhole(v, seed)) {
             error = "--seed needs a whole number, not '" + v + "'";
             return false;
         }
         o.seed = seed;
         return true;
     }},
    {"--fixed-dt", nullptr, "SECONDS", "advance every frame by SECONDS of game time",
     [](RunOptions& o, const std::string& v, std::string& error) {
         double dt = 0;
         if (!ParseNumber(v, dt) || dt <= 0 || dt > 1) {
             error = "--fixed-dt needs seconds between 0 and 1, not '" + v + "'";
             return false;
         }
         o.fixedDt = dt;
         return true;
     }},
    {"--start-scene", nullptr, "NAME", "start in the scene NAME",
     [](RunOptions& o, const std::string& v, std::string&) {
         o.startScene = v;
         return true;
     }},
    {"--record", nullptr, "FILE", "write what is played in the window to FILE as a script",
     [](RunOptions& o, const std::string& v, std::string&) {
         o.record = v;
         return true;
     }},
    {"--demo", nullptr, nullptr, "show the engine's test card instead of the game",
     [](RunOptions& o, const std::string&, std::string&) { return o.demo = true; }},
    {"--monkey", nullptr, "SECONDS", "play at random for SECONDS of wall time (from --seed), then report",
     [](RunOptions& o, const std::string& v, std::string& error) {
         double seconds = 0;
         // At most one day, 86400 seconds.
         if (!ParseNumber(v, seconds) || seconds <= 0 || seconds > 24 * 3600) {
             error = "--monkey needs seconds of play, not '" + v + "'";
             return false;
         }
         o.monkeySeconds = seconds;
         return true;
     }},
};

}  // namespace

const char* ProgramVersion() { return NIVETTA_VERSION; }

std::string RunOptionsUsage() {
    std::string text = "usage: nivetta [OPTION]...\nPlays Nivetta, the nail-art salon game.\n\n";
    for (const Option& option : OPTIONS) {
        std::string left = "  ";
        if (option.shortName) left += std::string(option.shortName) + ", ";
        left += option.name;
        if (option.argument) left += std::string(" ") + option.argument;
        // Pads the left part so the help texts line up at column 26. A left part longer than 24
        // characters pushes its help text right but keeps two spaces before it.
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text += left + option.help + "\n";
    }
    return text;
}

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Option* option = nullptr;
        // Names must match in full; there are no abbreviations and no "--name=value" form.
        for (const Option& candidate : OPTIONS)
            if (a == candidate.name || (candidate.shortName && a == candidate.shortName)) option = &candidate;
        if (!option) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        std::string value;
        if (option->argument) {
            if (i + 1 >= args.size()) {
                error = a + " needs " + option->argument;
                return std::nullopt;
            }
            // Takes the next argument as it stands, even if it looks like an option, and moves `i`
            // past it so the loop does not read it again.
            value = args[++i];
        }
        if (!option->apply(o, value, error)) return std::nullopt;
    }
    // A scene named on the command line wins over the game's first one. With --demo and no name
    // given, the start scene stays empty.
    if (o.startScene.empty() && !o.demo) o.startScene = GetGameEntry().firstScene;
    return o;
}

}  // namespace engine
