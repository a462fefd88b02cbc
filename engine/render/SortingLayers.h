#pragma once
// The project's sorting layers: one ordered list of names, back to front. "Default" is always
// first; the game appends its own ("nail1" … "nail10") at start-up.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    // Appends a layer in front of the others; an existing name keeps its place. Returns its index.
    static int Add(std::string_view name);
    // Replaces the list ("Default" is kept first); tests use this to start from a known list.
    static void Set(const std::vector<std::string>& namesBackToFront);
    // Index of a layer in the list; unknown names log once and give the Default layer (0).
    static int IndexOf(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace engine
