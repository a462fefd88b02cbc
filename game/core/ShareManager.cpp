/*
 * Carries a share request from the adult's consent through a delayed opening of the sheet to the
 * moment the next request is accepted. isShareEnable is cleared just before the coroutine starts
 * and set again at its end.
 */
#include "game/core/ShareManager.h"

#include "game/core/AdultGate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/core/GameServices.h"
#include "game/core/PersistentInstance.h"

#include <exception>

namespace game {

void ShareManager::Awake() {
    ClaimPersistentInstance(instance, this);
}

void ShareManager::ShareImage(const std::optional<std::string>& imagePath) {
    if (!isShareEnable) return;
    // The share sheet hands the picture to other apps: an adult says yes first.
    engine::Ref<ShareManager> self(this);
    GuardedAction("sharing to other apps", [self, imagePath] {
        // Checked again because consent may come later: this object may be gone, or another
        // request may have started meanwhile.
        if (!self || !self->isShareEnable) return;
        self->isShareEnable = false;
        self->StartCoroutine(self->Share(imagePath));
    });
}

engine::Routine ShareManager::Share(std::optional<std::string> openImagePath) {
    co_await engine::WaitForSeconds(OPEN_DELAY);
    // Exceptions end here so that the routine still reaches its last line; otherwise sharing would
    // stay off.
    try {
        if (!sheet) sheet = std::make_shared<engine::ShareSheet>(GameServices::Get().settings());
        std::optional<std::filesystem::path> file;
        if (openImagePath) file = std::filesystem::path(*openImagePath);
        // The desktop sheet has no choice of target app.
        sheet->Share(file, Constant::SHARESUBJECT,
                     [](const std::string& result) { engine::Log("Share result: {}, selected app: {}", result, "none"); });
    } catch (const std::exception& error) {
        engine::LogError("The share sheet could not be opened: {}", error.what());
    }
    // With the opening delay, a new request is refused for at least 0.6 + 1.0 = 1.6 seconds.
    co_await engine::WaitForSeconds(REARM_DELAY);
    isShareEnable = true;
}

}  // namespace game
