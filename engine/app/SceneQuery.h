#pragma once
// Finding objects for scripted runs and describing the scene tree as JSON.
#include "engine/core/Math.h"
#include "engine/io/Json.h"

#include <optional>
#include <string_view>

namespace engine {

class GameObject;

// An object name or a slash path ("Canvas/Panel/OK") in the loaded scenes (persistent objects
// too): the first active match, depth-first in hierarchy order. A trailing '*' on the last part
// matches a name prefix.
GameObject* FindForScript(std::string_view nameOrPath);

// Where a script taps an object, in screen pixels (origin bottom-left): the centre of its UI
// rectangle, else of its collider, else of its sprite; none when it has none of them.
std::optional<Vector2> ScreenPointOf(const GameObject& object);

// Every root of the loaded scenes with its subtree: names, active flags, world pose, and what
// each component adds (sprite, colour, sorting, text, values...).
Json DumpScene();

}  // namespace engine
