#pragma once
// Scene content of "GamePlay", the hand design scene, and "LegGamePlay", the foot design scene.
namespace game::scenes {

void BuildGamePlay();
void BuildLegGamePlay();

}  // namespace game::scenes
