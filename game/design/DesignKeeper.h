#pragma once
// Keeps the live design in the data folder, so that closing the game, leaving the scene or the game
// being killed never loses it: after every finished step (and every undo and redo) the nails'
// pictures are copied on the main thread, then flattened, encoded and written on a worker, under a
// temporary name renamed over the kept file. Coming back to the scene offers to go on with the kept
// design or to start a new one; a kept file that cannot be read is set aside and play starts anew.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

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

// One nail's picture as it shows (its top layer flattened onto its base); empty when never painted.
struct KeptNail {
    int width = 0, height = 0;
    std::vector<engine::Color32> pixels;
};
struct KeptDesign {
    static constexpr int NAIL_COUNT = 5;
    std::int32_t nailShape = 1, skinTone = 0, background = 0;
    std::array<KeptNail, NAIL_COUNT> nails;
    // What the scene adds of its own (the match's finished nails); at most MAX_PROGRESS numbers.
    static constexpr std::size_t MAX_PROGRESS = 64;
    std::vector<std::int32_t> progress;
};

// The kept file: "NVDESIGN", a version, the three picks, then per nail its size and RGBA pixels.
std::vector<std::byte> EncodeDesign(const KeptDesign& design);
// Nullopt with `error` (what is wrong, and at which byte) for anything but a whole, sound file.
std::optional<KeptDesign> DecodeDesign(std::span<const std::byte> bytes, std::string* error);

class DesignKeeper : public engine::Behaviour {
public:
    DesignKeeper() = default;
    DesignKeeper(const DesignKeeper& other)
        : Behaviour(other), offer(other.offer), captureProgress(other.captureProgress), restoreProgress(other.restoreProgress) {}
    ENGINE_CLONEABLE(DesignKeeper)

    // The "go on or new" pop-up, shown at start when a kept design was found.
    engine::Ref<engine::GameObject> offer;
    // The scene's own progress, kept beside the design and given back on going on.
    std::function<std::vector<std::int32_t>()> captureProgress;
    std::function<void(const std::vector<std::int32_t>&)> restoreProgress;

    // The kept file of the scene running now: one per design scene, one per match level.
    static std::filesystem::path KeptPath();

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
    static KeptDesign Capture();
    // Puts `design` on the live scene's nails; the history starts empty from there.
    static void Restore(const KeptDesign& design);

    // Shared with the worker's jobs, which may finish after this component is gone.
    struct Writer;

private:
    std::shared_ptr<Writer> writer;
    std::optional<KeptDesign> found;
};

}  // namespace game
