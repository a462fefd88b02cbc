/*
 * Blends up to three picked colours by averaging them in red-yellow-blue, and keeps the resulting
 * colours as a text preference. The bowl's state is the `picked` list: picking and taking out
 * change it and then call Show, which redraws the places, the preview and the mix button from it.
 * Mix uses the same blend as the preview, so the colour handed to the paint palette is the one
 * that was shown. Parse and Save are the two directions of the stored text, and Add keeps the list
 * within its limit.
 */
#include "game/design/ColourMixer.h"

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "game/core/SoundManager.h"
#include "game/design/LiveDesign.h"
#include "game/design/PaintPalette.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace game {
namespace {

using Triple = std::array<float, 3>;

// Red, green, blue (0 … 1) to red, yellow, blue, and back: white and black stay, yellow is a
// primary, and green is yellow with blue.
Triple ToRyb(Triple rgb) {
    auto [r, g, b] = rgb;
    // The share common to all three channels is set aside and added back at the end, so only the
    // pure hue is converted. For a grey nothing is left over, and the test before the scaling
    // avoids a division by zero.
    const float white = std::min({r, g, b});
    r -= white, g -= white, b -= white;
    const float maxGreen = std::max({r, g, b});
    float y = std::min(r, g);
    r -= y, g -= y;
    // Green counts towards both yellow and blue below, so it is halved along with blue to keep the
    // proportions. Cyan (0, 1, 1) becomes (0, 0.5, 1), and ToRgb turns that back into (0, 1, 1).
    if (b > 0 && g > 0) b /= 2, g /= 2;
    y += g;
    b += g;
    if (const float maxYellow = std::max({r, y, b}); maxYellow > 0) {
        // Scales the result so that its strongest channel is as strong as before the conversion.
        const float n = maxGreen / maxYellow;
        r *= n, y *= n, b *= n;
    }
    return {r + white, y + white, b + white};
}

// Undoes ToRyb step by step: the part shared by yellow and blue becomes green, and the yellow left
// over goes equally to red and green.
Triple ToRgb(Triple ryb) {
    auto [r, y, b] = ryb;
    const float white = std::min({r, y, b});
    r -= white, y -= white, b -= white;
    const float maxYellow = std::max({r, y, b});
    float g = std::min(y, b);
    y -= g, b -= g;
    if (b > 0 && g > 0) b *= 2, g *= 2;
    r += y;
    g += y;
    if (const float maxGreen = std::max({r, g, b}); maxGreen > 0) {
        const float n = maxYellow / maxGreen;
        r *= n, g *= n, b *= n;
    }
    return {r + white, g + white, b + white};
}

// Rounds to the nearest step; the clamp catches values that the brightness scaling has pushed past
// 1.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0l, 255l)); }

}  // namespace

engine::Color32 BlendColours(std::span<const engine::Color32> colours) {
    if (colours.empty()) return {0, 0, 0, 255};
    Triple sum{};
    float brightness = 0;
    for (const engine::Color32& c : colours) {
        const Triple rgb{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
        const Triple ryb = ToRyb(rgb);
        for (size_t i = 0; i < 3; ++i) sum[i] += ryb[i];
        brightness += std::max({rgb[0], rgb[1], rgb[2]});
    }
    const float n = static_cast<float>(colours.size());
    Triple rgb = ToRgb({sum[0] / n, sum[1] / n, sum[2] / n});
    // Averaging in red-yellow-blue darkens a bright mix; a coloured mix is brought back to the
    // colours' average brightness, a grey one (all three primaries) stays muddy, as paint does.
    const float top = std::max({rgb[0], rgb[1], rgb[2]});
    // Blue with yellow averages to (0, 0.5, 0.5), which converts to green at 0.5. The average
    // brightness is 1 and the saturation 1, so the scale is 2 and the result is 0, 255, 0. Red,
    // yellow and blue together give a grey of one third with saturation 0, so the scale stays 1
    // and the result is 85, 85, 85. Black skips this, as it would divide by zero.
    if (top > 0) {
        const float saturation = (top - std::min({rgb[0], rgb[1], rgb[2]})) / top;
        const float scale = 1 + (brightness / n / top - 1) * saturation;
        for (float& v : rgb) v *= scale;
    }
    return {Byte(rgb[0]), Byte(rgb[1]), Byte(rgb[2]), 255};
}

std::vector<engine::Color32> MixedColours::Parse(std::string_view text) {
    std::vector<engine::Color32> out;
    size_t start = 0;
    // The last entry ends at the text's size, so `start` moves one past it and the loop stops. A
    // trailing comma yields one more, empty entry, which is logged and left out.
    while (start <= text.size() && !text.empty()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view entry = text.substr(start, end - start);
        unsigned value = 0;
        // Checking length and digits first keeps std::stoul from throwing, and from accepting a
        // sign or a shortened entry.
        const bool hex = entry.size() == 6 && std::all_of(entry.begin(), entry.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
        if (hex) {
            value = static_cast<unsigned>(std::stoul(std::string(entry), nullptr, 16));
            // Each cast keeps the lowest eight bits: FF8000 gives 255, 128 and 0.
            out.push_back({static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value), 255});
        } else {
            engine::LogError("Mixed colour '" + std::string(entry) + "' cannot be read; left out");
        }
        start = end + 1;
    }
    if (out.size() > static_cast<size_t>(LIMIT)) {
        engine::LogError("More than " + std::to_string(LIMIT) + " mixed colours kept; the oldest are left out");
        out.erase(out.begin(), out.end() - LIMIT);
    }
    return out;
}

std::vector<engine::Color32> MixedColours::Load() { return Parse(engine::PlayerPrefs::GetString(PREFERENCE)); }

void MixedColours::Save(const std::vector<engine::Color32>& colours) {
    std::string text;
    for (const engine::Color32& c : colours) {
        char entry[8];
        std::snprintf(entry, sizeof entry, "%02X%02X%02X", c.r, c.g, c.b);
        if (!text.empty()) text += ',';
        text += entry;
    }
    engine::PlayerPrefs::SetString(PREFERENCE, text);
}

int MixedColours::Add(std::vector<engine::Color32>& colours, engine::Color32 added) {
    // Alpha is not stored and Parse returns opaque colours, so it is fixed here for the search to
    // find an equal colour.
    added.a = 255;
    const auto same = std::find(colours.begin(), colours.end(), added);
    if (same != colours.end()) return static_cast<int>(same - colours.begin());
    // Leaves LIMIT - 1 colours so that the new one fits: of 12 the first goes, the other 11 move
    // down one place, and the new colour gets index 11. Indices held from before this call then
    // point one place too far.
    if (colours.size() >= static_cast<size_t>(LIMIT)) colours.erase(colours.begin(), colours.end() - (LIMIT - 1));
    colours.push_back(added);
    return static_cast<int>(colours.size()) - 1;
}

void ColourMixer::Open() {
    gameObject()->SetActive(true);
    Show();
}

void ColourMixer::Close() { gameObject()->SetActive(false); }

void ColourMixer::Toggle() {
    if (gameObject()->activeSelf())
        Close();
    else
        Open();
}

void ColourMixer::Pick(engine::Color32 colour) {
    // A fourth pick pushes out the first. Repeats are kept, so picking red twice and blue once
    // weights the blend towards red.
    if (picked.size() >= static_cast<size_t>(MAX_PICKS)) picked.erase(picked.begin());
    picked.push_back(colour);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonSound(ButtonSoundType::Normal);
    Show();
}

void ColourMixer::TakeOut(int slot) {
    // A tap on an empty place lands here and changes nothing.
    if (slot < 0 || static_cast<size_t>(slot) >= picked.size()) return;
    picked.erase(picked.begin() + slot);
    Show();
}

void ColourMixer::Mix() {
    if (picked.size() < 2) return;
    // Blended before the list is cleared, since BlendColours reads it directly. The places are not
    // redrawn here; Open does that through Show.
    const engine::Color32 mixed = BlendColours(picked);
    picked.clear();
    Close();
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonSound(ButtonSoundType::special);
    if (PaintPalette* palette = live::ToolMenuPart<PaintPalette>()) palette->AddMixedColour(mixed);
}

void ColourMixer::Show() {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        const bool filled = i < picked.size();
        // An empty place shows the bowl's own cream, faint.
        slots[i]->SetColor(filled ? picked[i].ToColor() : engine::Color{1, 1, 1, 0.35f});
    }
    if (preview) {
        preview->gameObject()->SetActive(picked.size() >= 2);
        if (picked.size() >= 2) preview->SetColor(BlendColours(picked).ToColor());
    }
    if (mixButton) mixButton->SetActive(picked.size() >= 2);
}

}  // namespace game
