#pragma once
// Scene content of the start-up: the persistent managers, the version screen ("FirstSplash"), the
// welcome and play screen ("Splash"), and the main menu's place until its own content lands.
#include <string_view>

namespace game::scenes {

inline constexpr std::string_view FIRST_SPLASH = "FirstSplash";

// The game manager with its loading canvas, the sound, ad and analytics managers. Each one that
// finds a live copy removes itself, so every start-up scene may build them.
void BuildPersistentManagers();
void BuildFirstSplash();
void BuildSplash();
void BuildMainMenu();
void BuildMatchMenu();
void BuildMatchGamePlay();

// Registers every scene of the game by its name.
void RegisterScenes();

}  // namespace game::scenes
