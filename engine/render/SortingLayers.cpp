/*
 * Holds one process-wide list of names in which a layer's position is its index and its depth. Add
 * only appends, so indices already given out stay valid; Set rebuilds the list, after which an old
 * index may stand for another layer.
 */
#include "engine/render/SortingLayers.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return List(); }

int SortingLayers::Add(std::string_view name) {
    auto& names = List();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.emplace_back(name);
    return static_cast<int>(names.size()) - 1;
}

void SortingLayers::Set(const std::vector<std::string>& namesBackToFront) {
    auto& names = List();
    names.assign(1, "Default");
    // Going through Add drops duplicates: {"a", "Default", "a"} gives "Default", "a".
    for (const auto& n : namesBackToFront) Add(n);
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = List();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // Remembers the unknown names, so one that is looked up again and again does not flood the
    // log.
    static std::set<std::string, std::less<>> reported;
    if (reported.emplace(name).second) LogWarning("unknown sorting layer '{}', drawing it on Default", name);
    return 0;
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& names = List();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace engine
