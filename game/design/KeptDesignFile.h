#pragma once
// The kept design as data and its file: the nails' pictures, the three picks, the placed items and
// the scene's progress, encoded to and decoded from the bytes of "designs/<scene>.design".
#include "engine/core/Math.h"
#include "game/core/Constant.h"

#include <array>
#include <cstddef>
#include <cstdint>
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
struct KeptDesign {
    static constexpr int NAIL_COUNT = FINGER_COUNT;
    static constexpr int ALLOWANCE_KINDS = static_cast<int>(game::ALLOWANCE_KINDS.size());
    static constexpr std::size_t MAX_ITEMS = 4096;
    // Far above any kept file, far below what could exhaust memory.
    static constexpr std::size_t MAX_FILE_BYTES = 64u << 20;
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

}  // namespace game
