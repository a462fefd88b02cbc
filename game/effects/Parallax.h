#pragma once
// An endless side-scrolling background: its pieces stand side by side and drift; a piece that has
// left the view on one side is moved to the other end of the row.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class Parallax : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Parallax)
    engine::Vector2 speed{10, 10};       // units per second on each axis
    engine::Vector2 direction{-1, 0};
    std::vector<engine::Ref<engine::Transform>> backgroundPart;  // the pieces, left to right
    float moveDirection = 0;
    int checkChildNo = 0;  // the piece whose leaving (to the left) moves the first one on

    void Start() override;
    void Update() override;

private:
    void SortByX();
};

}  // namespace game
