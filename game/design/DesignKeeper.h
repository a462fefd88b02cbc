#pragma once
// Keeps the live design in the data folder, so that closing the game, leaving the scene or the game
// being killed never loses it: after every finished step (and every undo and redo) the nails'
// pictures and the placed items (by picture name, place and look) are copied on the main thread,
// then flattened, encoded and written on a worker, under a
// temporary name renamed over the kept file. Coming back to the scene offers to go on with the kept
// design or to start a new one; a kept file that cannot be read is set aside and play starts anew.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Constant.h"
#include "game/design/KeptDesignFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// What a design scene places items from; the scene fills it in as it builds its palettes.
struct KeptItemTemplates {
    std::array<engine::Ref<engine::GameObject>, 5> decorations;  // by DesignItemType
    engine::Ref<engine::GameObject> ring, ringHolder;
    engine::Ref<engine::GameObject> tattoo;  // the hand's tattoo picture (a sprite renderer)
    // Whether the items on finger `f`'s nail are kept (the match keeps only its finished nails'); null: all.
    std::function<bool(int f)> keepsItemsOn;
};

class DesignKeeper : public engine::Behaviour {
public:
    DesignKeeper() = default;
    DesignKeeper(const DesignKeeper& other)
        : Behaviour(other), offer(other.offer), templates(other.templates), captureProgress(other.captureProgress),
          restoreProgress(other.restoreProgress), startsAnew(other.startsAnew), fileKey(other.fileKey) {}
    ENGINE_CLONEABLE(DesignKeeper)

    // The "go on or new" pop-up, shown at start when a kept design was found.
    engine::Ref<engine::GameObject> offer;
    KeptItemTemplates templates;
    // The scene's own progress, kept beside the design and given back on going on.
    std::function<std::vector<std::int32_t>()> captureProgress;
    std::function<void(const std::vector<std::int32_t>&)> restoreProgress;
    // True when a kept design is not to be offered: play starts anew, as on NewDesign (a match
    // level already won is played again from the start).
    std::function<bool()> startsAnew;

    // The kept file's name without its extension, handed in by the scene that builds the keeper.
    std::string fileKey;
    static inline engine::Ref<DesignKeeper> instance;
    // "designs/<fileKey>.design" in the data folder, of the keeper of the scene running now.
    static std::filesystem::path KeptPath();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Copies the design as it is now and has it written in the background.
    void Keep();
    // Writes the newest copy now, on this thread, when the worker has not written it yet.
    void WriteNow();
    // The offer's buttons: the kept design comes back onto the nails, or a new design starts (the
    // kept one stays beside as "<file>.previous").
    void GoOn();
    void NewDesign();

    // The live design as it is now.
    static KeptDesign Capture(const KeptItemTemplates& templates = {});
    // Puts `design` on the live scene's nails, its items placed anew from `templates` (the scene's
    // own items are taken off first); the history starts empty from there. False (logged) when some
    // nail's picture does not fit the scene's nail.
    static bool Restore(const KeptDesign& design, const KeptItemTemplates& templates = {});

    // Coins for the design being kept, saved to the gallery: true the first time it is saved (its
    // design was not rewarded yet), and it is marked rewarded. A new design can earn again.
    static bool ClaimSavedDesignReward();

    // Shared with the worker's jobs, which may finish after this component is gone.
    struct Writer;

private:
    // Copies the kept file to "<file>.previous" (a design that did not come back whole).
    void KeepFileBeside();

    std::shared_ptr<Writer> writer;
    std::optional<KeptDesign> found;
};

}  // namespace game
