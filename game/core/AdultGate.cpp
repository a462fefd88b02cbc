/*
 * Outward actions funnel into GuardedAction, which runs them at once, hands them to the installed
 * presenter, or drops them with a logged error when there is none.
 */
#include "game/core/AdultGate.h"

#include "engine/io/Log.h"
#include "engine/platform/Packages.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"

namespace game {

bool ChildLockOff() {
    // A missing manager or record counts as lock on, so the question is still asked.
    const GameManager* manager = GameManager::instance.get();
    return manager && manager->gameData && manager->gameData->isChildLockOff;
}

void GuardedAction(std::string_view what, std::function<void()> action) {
    if (!action) return;
    if (ChildLockOff()) {
        action();
        return;
    }
    const AdultGatePresenter& gate = GameServices::Get().AdultGate();
    if (!gate) {
        engine::LogError("{} not done: no adult question can be shown", what);
        return;
    }
    engine::Log("adult question before {}", what);
    gate(std::move(action));
}

void GuardedLink(std::string_view what, std::string url, std::string fallback) {
    // Both addresses move into the closure, because the answer may come after this function has
    // returned.
    GuardedAction(what, [url = std::move(url), fallback = std::move(fallback)] {
        const engine::LinkOpener& links = GameServices::Get().Links();
        // The fallback is tried only when the first address fails to open and a fallback was
        // given.
        if (links.Open(url) || fallback.empty()) return;
        links.Open(fallback);
    });
}

bool HasAppSettingsPage() { return false; }

void GuardedAppSettings() {
    GuardedAction("the app settings", [] {
        engine::LogError("this platform has no system settings page for {}; camera access is set in the settings file",
                         engine::CurrentPackageName(GameServices::Get().settings()));
    });
}

}  // namespace game
