#pragma once
// The pieces of a match stage, as MatchPlay's files name them.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"

namespace game::match {

// The tool tab whose stage places pieces of `type`: 3 patterns, 4 white stickers, 5 colour stickers, 6 gems.
int TabOf(DesignItemType type);
// The kind of piece the stage of tool tab `tab` (3 … 6) places.
DesignItemType KindOfStage(int tab);
// The picture of a piece or target: on a pattern's first child, else on the object.
engine::SpriteRenderer* PictureOf(engine::GameObject* go, DesignItemType type);

}  // namespace game::match
