// nivetta-save: the saved game as JSON and back.
//   nivetta-save dump FILE              all members as JSON, null strings as null
//   nivetta-save write JSON FILE        a saved-game file from JSON ("-" reads standard input)
//   nivetta-save check FILE             exit 0 when FILE is a readable saved game
// Exit status: 0 done, 1 bad input or file, 2 bad command line.
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/DataHelper.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* USAGE =
    "usage: nivetta-save dump FILE\n"
    "       nivetta-save write [--library NAME] JSON FILE   (JSON may be - for standard input)\n"
    "       nivetta-save check FILE\n";

// Returns 1 so that callers can write `return Fail(...)` for bad input or files; command line
// mistakes return 2 from main, except an empty --library name, which also ends here.
int Fail(const std::string& message) {
    std::fprintf(stderr, "nivetta-save: %s\n", message.c_str());
    return 1;
}

// On false, `error` holds a message that already starts with the path, and `out` must not be used.
bool ReadBytes(const std::string& path, std::vector<std::byte>& out, std::string& error) {
    std::error_code ec;
    // The `ec` overload reports a failed lookup as false instead of throwing. Folders, pipes and
    // devices stop here too, with the same message as a missing path.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": no such file";
        return false;
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory. A
    // file of exactly MAX_FILE_BYTES still passes.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > game::DataHelper::MAX_FILE_BYTES) {
        error = path + (ec ? ": " + ec.message() : ": too large for a saved game (" + std::to_string(size) + " bytes)");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.resize(static_cast<size_t>(size));
    // A file that cannot be opened, or has shrunk since it was measured, fails here because `read`
    // must deliver the full count. An empty file passes with zero bytes and is left for
    // Deserialize to judge.
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

std::optional<game::GameData> ReadRecord(const std::string& path, std::string& error) {
    std::vector<std::byte> bytes;
    if (!ReadBytes(path, bytes, error)) return std::nullopt;
    std::string why;
    auto data = game::DataHelper::Deserialize(bytes, why);
    if (!data) error = path + ": not a saved game: " + why;
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    engine::SetConsoleLogging(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(USAGE, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    std::string error;

    if (command == "dump" && args.size() == 2) {
        auto data = ReadRecord(args[1], error);
        if (!data) return Fail(error);
        std::cout << game::ToJson(*data).dump(2) << "\n";
        return 0;
    }
    if (command == "check" && args.size() == 2) {
        if (!ReadRecord(args[1], error)) return Fail(error);
        std::cout << args[1] << ": a readable saved game\n";
        return 0;
    }
    if (command == "write") {
        const engine::Settings defaults;
        std::string library = defaults.libraryName;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // The option counts only directly after `write`: `write --library NAME a.json out` leaves
        // `a.json out` in `rest`, while `write --library NAME` leaves nothing and ends at the
        // usage message.
        if (rest.size() >= 2 && rest[0] == "--library") {
            library = rest[1];
            rest.erase(rest.begin(), rest.begin() + 2);
            if (library.empty()) return Fail("--library needs a name");
        }
        if (rest.size() == 2) {
            std::string text;
            if (rest[0] == "-") {
                text.assign(std::istreambuf_iterator<char>(std::cin), {});
            } else {
                auto read = engine::ReadTextFile(rest[0], &error);
                if (!read) return Fail(rest[0] + ": " + error);
                text = std::move(*read);
            }
            auto json = engine::ParseJson(text, &error);
            if (!json) return Fail(rest[0] + ": not JSON: " + error);
            auto data = game::GameDataFromJson(*json, error);
            if (!data) return Fail(rest[0] + ": " + error);
            // Writing comes last, so input that fails to parse or convert returns earlier and
            // leaves the target file untouched.
            if (!engine::WriteFileAtomic(rest[1], game::DataHelper::Serialize(*data, library), &error))
                return Fail(rest[1] + ": " + error);
            return 0;
        }
    }
    // Known commands with the wrong number of arguments also fall through to here, such as `dump a
    // b`.
    std::fprintf(stderr, "nivetta-save: unknown command or wrong arguments\n%s", USAGE);
    return 2;
}
