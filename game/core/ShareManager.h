#pragma once
// The one way the game opens the share sheet: a picture with the share text, or the text alone.
// One request at a time; requests while one is under way are dropped.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/ShareSheet.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

class ShareManager : public engine::Behaviour {
public:
    ShareManager() = default;
    ShareManager(const ShareManager& other) : engine::Behaviour(other), isShareEnable(other.isShareEnable) {}
    ENGINE_CLONEABLE(ShareManager)

    static constexpr float OPEN_DELAY = 0.6f, REARM_DELAY = 1.0f;

    static inline engine::Ref<ShareManager> instance;
    bool isShareEnable = true;

    void Awake() override;

    // Opens the share sheet for the file at `imagePath`, or for the share text alone without one.
    void ShareImage(const std::optional<std::string>& imagePath);

private:
    engine::Routine Share(std::optional<std::string> openImagePath);
    std::shared_ptr<engine::ShareSheet> sheet;
};

}  // namespace game
