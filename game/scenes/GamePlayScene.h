#pragma once
// Scene content of "GamePlay", the hand design scene.
namespace game::scenes {

void BuildGamePlay();

}  // namespace game::scenes
