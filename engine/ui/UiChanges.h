#pragma once
// One count of every change that can alter what a canvas lays out or draws: a UI field written
// through its setter, an element enabled, disabled, moved, re-parented or re-ordered. A canvas whose
// layout and quads were made at the current count (and screen size) can use them again as they are.
// UI runs on the main thread only.
#include <cstdint>

namespace engine {

struct UiChanges {
    static std::uint64_t revision() { return revision_; }
    static void Mark() { ++revision_; }

private:
    static inline std::uint64_t revision_ = 1;
};

}  // namespace engine
