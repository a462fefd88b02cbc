/*
 * Launches a program without waiting for it, reporting failure to start through the return value
 * and leaving its exit status unused.
 */
#include "engine/platform/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments, std::string* error) {
    // posix_spawnp wants mutable, null-terminated strings, so argv points into these copies.
    std::vector<std::string> owned;
    owned.reserve(arguments.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : owned) argv.push_back(text.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        if (error) *error = std::strerror(rc);
        return false;
    }
    // Without this wait a finished child would remain a zombie; the thread keeps the caller from
    // blocking.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
