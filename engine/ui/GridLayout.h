#pragma once
// Places the active children of its element in rows of `columns` equal cells, left to right and
// top to bottom, and makes its element tall enough to hold them (the content of a scroll list).
// Inactive children take no cell, so hiding one closes the gap.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GridLayout : public Behaviour {
public:
    GridLayout() = default;
    GridLayout(const GridLayout& other) = default;
    ENGINE_CLONEABLE(GridLayout)

    int columns = 2;
    Vector2 cellSize{100, 100};  // canvas units; a child sits in the middle of its cell
    float paddingTop = 0, paddingBottom = 0;

    // Lays out now; also done every LateUpdate.
    void Arrange();
    void LateUpdate() override { Arrange(); }
};

}  // namespace engine
