/*
 * Places active children in rows of equal cells, centred horizontally, then sets this element's
 * height to fit them.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void GridLayout::Arrange() {
    auto* self = ComponentCast<RectTransform>(transform());
    if (!self) return;
    const int perRow = std::max(1, columns);
    const float rowWidth = cellSize.x * static_cast<float>(perRow);
    int placed = 0;
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = ComponentCast<RectTransform>(self->GetChild(i));
        if (!child || !child->gameObject()->activeSelf()) continue;
        // Counts placed children, so inactive ones leave no gap. With 3 columns, the fifth has
        // placed = 4: column 1, row 1.
        const int column = placed % perRow, row = placed / perRow;
        // Anchored at the top centre of this element.
        child->SetAnchorMin({0.5f, 1});
        child->SetAnchorMax({0.5f, 1});
        // Three columns of 100 give x = -100, 0 and 100.
        child->SetAnchoredPosition({-rowWidth / 2 + (static_cast<float>(column) + 0.5f) * cellSize.x,
                                    -paddingTop - (static_cast<float>(row) + 0.5f) * cellSize.y});
        ++placed;
    }
    // Rounds up: 7 children in 3 columns take 3 rows, none take 0.
    const int rows = (placed + perRow - 1) / perRow;
    self->SetSizeDelta({self->sizeDelta.x, paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y});
}

}  // namespace engine
