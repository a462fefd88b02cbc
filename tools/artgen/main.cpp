// nivetta-artgen: draws every picture and synthesises every sound of the game into one folder.
//   nivetta-artgen --out <folder> [--threads N] [--family NAME]... [--no-sheets] [--list-families] [--content]
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "Generator.h"
#include "engine/io/Log.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: nivetta-artgen --out <folder> [--threads N] [--family NAME]... [--no-sheets] "
                 "[--list-families] [--content]\n");
}

}  // namespace

// Exit codes are 0 for success, help or a listing, 1 when Generate fails, and 2 for a bad command
// line. Arguments are handled left to right, so a repeated --out or --threads keeps the last
// value.
int main(int argc, char** argv) {
    artgen::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument by moving the loop's own i forward, so the loop doesn't read the
        // value again as an option. At the end of argv it logs and returns null, which each caller
        // turns into exit code 2.
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                engine::LogError("artgen: {} needs a value", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--out") {
            const char* v = value(arg);
            if (!v) return 2;
            options.outDir = v;
        } else if (arg == "--threads") {
            const char* v = value(arg);
            if (!v) return 2;
            const std::string_view text = v;
            unsigned n = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // from_chars stops at the first character that doesn't fit, so the end check is what
            // rejects "8x": it parses 8 but stops before the x. Empty text, "-1" and numbers too
            // large for unsigned fail through ec.
            if (ec != std::errc() || end != text.data() + text.size() || n == 0 || n > 256) {
                engine::LogError("artgen: --threads wants a number from 1 to 256, got \"{}\"", text);
                return 2;
            }
            options.threads = n;
        } else if (arg == "--family") {
            const char* v = value(arg);
            if (!v) return 2;
            options.families.emplace_back(v);
        } else if (arg == "--no-sheets") {
            options.sheets = false;
        } else if (arg == "--content") {
            options.content = true;
        } else if (arg == "--list-families") {
            // Answers from inside the loop, so a listing needs no --out and arguments after it are
            // not looked at.
            for (const std::string& name : artgen::FamilyNames(artgen::AllJobs())) std::printf("%s\n", name.c_str());
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            engine::LogError("artgen: unknown argument \"{}\"", arg);
            Usage();
            return 2;
        }
    }
    if (options.outDir.empty()) {
        engine::LogError("artgen: --out <folder> is required");
        Usage();
        return 2;
    }
    return artgen::Generate(options) ? 0 : 1;
}
