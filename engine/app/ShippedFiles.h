#pragma once
// The game's shipped files, assets/ (pictures, sounds, the manifest) and content/ (authored data),
// live in one share folder: share/nivetta next to the program in a build tree, or
// <prefix>/share/nivetta beside <prefix>/bin when installed. Found from the program's own place,
// never from the working folder, so the game starts the same from anywhere.
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// The share folder for a program in `programFolder`; `looked` gets every place tried, in order.
std::optional<std::filesystem::path> FindShareFolder(const std::filesystem::path& programFolder,
                                                     std::vector<std::filesystem::path>* looked = nullptr);
// The folder of the running program (from /proc/self/exe, else `argv0`).
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace engine
