/*
 * Passes the recorder a file name through the environment, waits for that file to appear and
 * splits it at the NULs. An object must exist before the opener is started, because the child
 * process inherits the variable then.
 */
#pragma once
// Points the opener at the argument recorder and reads back what it was started with.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

struct Recorded {
    long parent = 0;
    std::vector<std::string> arguments;
};

class ArgvRecording {
public:
    explicit ArgvRecording(const std::filesystem::path& folder) : file(folder / "argv") {
        setenv("NIVETTA_ARGV_FILE", file.c_str(), 1);
    }
    // The variable belongs to the whole process, so two recordings must not overlap.
    ~ArgvRecording() { unsetenv("NIVETTA_ARGV_FILE"); }

    static std::string Program() { return NIVETTA_ARGV_RECORDER; }

    // Waits (up to 5 s) for the recorder to have run.
    std::optional<Recorded> Read() const {
        // The file's existence is enough to go on, because the recorder writes under another name
        // and renames the finished file.
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Recorded recorded;
        std::size_t start = 0;
        bool first = true;
        // A record of "41", NUL, "a b", NUL gives parent 41 and the one argument "a b".
        for (std::size_t end; (end = all.find('\0', start)) != std::string::npos; start = end + 1) {
            if (first) recorded.parent = std::stol(all.substr(start, end - start));
            else recorded.arguments.push_back(all.substr(start, end - start));
            first = false;
        }
        return recorded;
    }
    bool Ran() const { return std::filesystem::exists(file); }

private:
    std::filesystem::path file;
};

}  // namespace engine::testing
