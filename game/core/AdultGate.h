#pragma once
// The one door out of the game: every action that leaves it or could cost money (a link, the
// share sheet, the system settings, a store page) runs through Guard, which asks the adult question
// first. The question's pop-up lives in the UI layer and installs itself as the gate's presenter;
// without a presenter nothing is run. The saved isChildLockOff skips the question.
#include <functional>
#include <string>
#include <string_view>

namespace game {

// Shows the adult question and calls `passed` only on a right answer.
using AdultGatePresenter = std::function<void(std::function<void()> passed)>;

// Runs `action` once an adult has answered (at once when the child lock is off). `what` names the
// action in the log.
void GuardedAction(std::string_view what, std::function<void()> action);

// Behind the gate: opens `url`, and `fallback` (when given) if `url` cannot be opened.
void GuardedLink(std::string_view what, std::string url, std::string fallback = {});

// Whether the platform has a system settings page for the game (where camera access is allowed).
// The desktop and the browser have none: their permission answers live in the settings file and
// the browser's own prompt, so no button offers the page there.
bool HasAppSettingsPage();
// Behind the gate: the system settings page for the game, where there is one.
void GuardedAppSettings();

// Whether the saved game has the child lock switched off.
bool ChildLockOff();

}  // namespace game
