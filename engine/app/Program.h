#pragma once
// The whole program behind `main`: options, the display, the first scene, then a script, headless
// frames or the window. A game adds itself beforehand, from `main`, with SetGameEntry (engine/app/Application.h).
namespace engine {

int RunProgram(int argc, char** argv);

}  // namespace engine
