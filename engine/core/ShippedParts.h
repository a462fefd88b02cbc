#pragma once
// Shipped files that may arrive after the start: the browser build fetches the first scenes' files
// before the game starts and the rest in the background. A scene whose files are not all here
// waits (its switch is held, the platform shows its waiting picture); a picture missing while
// files are still coming is not remembered as missing. On the desktop everything is here.
#include <functional>
#include <string_view>

namespace engine::shipped_parts {

// True when every file `scene` may need has arrived.
bool ReadyFor(std::string_view scene);
// True once no shipped file is still on its way.
bool AllHere();
// The platform's waiting picture on (a switch is held) or off.
void ShowWaiting(bool waiting);

// Replaces the platform's answers (tests; null puts the platform's own back).
void SetAnswers(std::function<bool(std::string_view scene)> readyFor, std::function<bool()> allHere);

}  // namespace engine::shipped_parts
