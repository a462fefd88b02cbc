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
    bool operator==(const KeptNail&) const = default;
};
// One placed decoration or ring, as it shows: its picture is named by the resource it was loaded
// from, so it comes back from the same picture.
struct KeptItem {
    static constexpr std::int32_t ON_HAND = 5;  // `place` of a ring; 0–4 is a finger's nail
    static constexpr std::size_t MAX_PICTURE_NAME = 256;
    std::int32_t place = 0, kind = 0, twinId = 0, sortingOrder = 0;
    std::string picture;
    engine::Rect rect;
    engine::Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // The item's place in its holder; scale, turn and tint of what the sliders act on.
    engine::Vector3 position, scale{1, 1, 1};
    engine::Quaternion rotation;
    engine::Color color = engine::Color::white();
    bool operator==(const KeptItem&) const = default;
};
// What a design scene places items from; the scene fills it in as it builds its palettes.
struct KeptItemTemplates {
    std::array<engine::Ref<engine::GameObject>, 5> decorations;  // by DesignItemType
    engine::Ref<engine::GameObject> ring, ringHolder;
    engine::Ref<engine::GameObject> tattoo;  // the hand's tattoo picture (a sprite renderer)
    // Whether the items on finger `f`'s nail are kept (the match keeps only its finished nails'); null: all.
    std::function<bool(int f)> keepsItemsOn;
};

struct KeptDesign {
    static constexpr int NAIL_COUNT = 5;
    static constexpr int ALLOWANCE_KINDS = static_cast<int>(game::ALLOWANCE_KINDS.size());
    static constexpr std::size_t MAX_ITEMS = 4096;
    std::int32_t nailShape = 1, skinTone = 0, background = 0;
    std::array<KeptNail, NAIL_COUNT> nails;
    // What the scene adds of its own (the match's finished nails); at most MAX_PROGRESS numbers.
    static constexpr std::size_t MAX_PROGRESS = 64;
    std::vector<std::int32_t> progress;
    // Items in the order they were placed (each holder's children in order), the tattoo's picture
    // (empty: the bare hand), each finger's allowances left and the rings on the hand.
    std::vector<KeptItem> items;
    std::string tattoo;
    std::array<std::array<std::int32_t, ALLOWANCE_KINDS>, NAIL_COUNT> allowances{};
    std::int32_t rings = 0;
    // False for a file written before items were kept: the allowances are then left as they are.
    bool hasItems = false;
};

// The kept file: "NVDESIGN", a version, the three picks, per nail its size and RGBA pixels, the
// scene's progress, then (from version 2) the items, each in a frame of its own byte length, so
// that one unreadable item is skipped (and logged) while the rest still read.
std::vector<std::byte> EncodeDesign(const KeptDesign& design);
// Nullopt with `error` (what is wrong, and at which byte) for anything but a whole, sound file.
std::optional<KeptDesign> DecodeDesign(std::span<const std::byte> bytes, std::string* error);
// One item as the kept file holds it (without its frame), and back; nullopt with `error` unless
// `bytes` are exactly one sound item.
std::vector<std::byte> EncodeKeptItem(const KeptItem& item);
std::optional<KeptItem> DecodeKeptItem(std::span<const std::byte> bytes, std::string* error);

class DesignKeeper : public engine::Behaviour {
public:
    DesignKeeper() = default;
    DesignKeeper(const DesignKeeper& other)
        : Behaviour(other), offer(other.offer), templates(other.templates), captureProgress(other.captureProgress),
          restoreProgress(other.restoreProgress), startsAnew(other.startsAnew) {}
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
