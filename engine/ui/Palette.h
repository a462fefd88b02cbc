#pragma once
// The one palette of every screen: the engine's test card, the desktop ad stand-ins, the game's
// scene kit, and the pictures the art generator draws (it reads the `hex` values, so it needs
// nothing else of the engine).
#include "engine/core/Math.h"

#include <cstdint>

namespace engine::palette {

// 0xRRGGBB.
namespace hex {
inline constexpr std::uint32_t CANDY_PINK = 0xFF6FAE;
inline constexpr std::uint32_t LAVENDER = 0xB69CFF;
inline constexpr std::uint32_t MINT = 0x6FE3C1;
inline constexpr std::uint32_t SKY = 0x6EC6FF;
inline constexpr std::uint32_t LEMON = 0xFFE066;
inline constexpr std::uint32_t PEACH = 0xFFB38A;
inline constexpr std::uint32_t CREAM = 0xFFF6FB;
inline constexpr std::uint32_t PLUM = 0x5B3A6E;
}  // namespace hex

// The same channels as Color::FromHex("#RRGGBB").
constexpr Color FromRgb(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

inline constexpr Color CANDY_PINK = FromRgb(hex::CANDY_PINK);
inline constexpr Color LAVENDER = FromRgb(hex::LAVENDER);
inline constexpr Color MINT = FromRgb(hex::MINT);
inline constexpr Color SKY = FromRgb(hex::SKY);
inline constexpr Color LEMON = FromRgb(hex::LEMON);
inline constexpr Color PEACH = FromRgb(hex::PEACH);
inline constexpr Color CREAM = FromRgb(hex::CREAM);
inline constexpr Color PLUM = FromRgb(hex::PLUM);
// Behind pop-ups: the scene stays visible but cannot be tapped (plum at 55 %).
inline constexpr Color SCRIM{0.36f, 0.23f, 0.43f, 0.55f};

}  // namespace engine::palette
