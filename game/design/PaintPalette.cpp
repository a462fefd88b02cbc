/*
 * Turns choices of a colour, gradient or eraser into paint layers or brush modes on the nails. A
 * choice moves the tick, is remembered with its index for RepeatLastChoice, and is carried out
 * through ApplyToAllNails, whose callbacks ask the tool menu for its layers afresh on each call.
 * Plain and mixed colours share one list, solidColor, split at builtInColourCount, which must be
 * set before mixed colours can be shown.
 */
#include "game/design/PaintPalette.h"

#include "engine/io/Log.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/AllNails.h"
#include "game/design/ColourMixer.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/NailLayers.h"
#include "game/design/PaintManager.h"

#include <string>

namespace game {
namespace {

// Hides the whole list first, so an index outside it, such as the -1 the erasers pass, leaves no
// tick showing.
template <typename List> void ShowOnly(const List& list, int index) {
    for (const auto& go : list)
        if (go) go->SetActive(false);
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)])
        list[static_cast<size_t>(index)]->SetActive(true);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

MenuItemSelector& PaintPalette::Menu() const { return *GetComponent<MenuItemSelector>(); }

void PaintPalette::SelectColor(int index) {
    if (index < 0 || static_cast<size_t>(index) >= solidColor.size()) {
        engine::LogError("No plain colour " + std::to_string(index));
        return;
    }
    // An open bowl takes the tap as an ingredient: the tick, the last choice and the nails stay as
    // they were.
    if (mixer && mixer->isOpen()) {
        mixer->Pick(engine::Color32::From(solidColor[static_cast<size_t>(index)]));
        return;
    }
    PaintWithColour(index);
}

void PaintPalette::PaintWithColour(int index) {
    ShowOnly(selectedColorIndicator, index);
    SetActive(selectedEraserIndicatorOnColor, false);
    lastPaintChoice = PaintChoice::Colour;
    lastPaintIndex = index;
    ApplyToAllNails(Menu(), [this, index](int) { SelectColorOnFocusedNail(index); });
}

void PaintPalette::SelectColorOnFocusedNail(int index) {
    NailLayers layers = Menu().Layers();
    PaintManager* added = layers.AddPaintLayer();
    if (!added) return;
    added->penColor = engine::Color32::From(solidColor[static_cast<size_t>(index)]);
    layers.FinishAddingLayer(*added);
}

void PaintPalette::SelectGradent(int index) {
    ShowOnly(selectedgradentAndGliterIndicator, index);
    SetActive(selectedEraserIndicatorOnGradent, false);
    SetActive(selectedEraserIndicatorOnGliter, false);
    const std::string path = "Gradientandgliter/" + std::to_string(index);
    engine::SpritePtr picture = engine::Resources::LoadSprite(path);
    // Without its picture the template (and every later colour layer made from it) could not be
    // painted, so a missing picture changes nothing.
    if (!picture) {
        engine::LogError("Missing gradient or glitter picture " + path);
        return;
    }
    const engine::Ref<engine::GameObject>& painter = Menu().painterPrefab;
    if (!painter) return;
    // Set on the template before any layer is added, because a paint layer copies its pixels from
    // the sprite it finds on itself.
    if (auto* renderer = painter->GetComponent<engine::SpriteRenderer>()) renderer->sprite = picture;
    lastPaintChoice = PaintChoice::Gradient;
    lastPaintIndex = index;
    ApplyToAllNails(Menu(), [this](int) { SelectGradentOnFocusedNail(); });
}

void PaintPalette::SelectGradentOnFocusedNail() {
    NailLayers layers = Menu().Layers();
    PaintManager* added = layers.AddPaintLayer();
    if (!added) return;
    // This brush only raises alpha to 255, uncovering the layer's own picture, so no pen colour is
    // needed.
    added->imageType = ImageType::gradientImage;
    layers.FinishAddingLayer(*added);
}

// 0 is the eraser of the plain colours, 1 of the gradients and 2 of the glitters; the last two
// clear the same list of ticks.
void PaintPalette::EraserSelected(int index) {
    if (index == 0) {
        ShowOnly(selectedColorIndicator, -1);
        SetActive(selectedEraserIndicatorOnColor, true);
    } else if (index == 1) {
        ShowOnly(selectedgradentAndGliterIndicator, -1);
        SetActive(selectedEraserIndicatorOnGradent, true);
    } else if (index == 2) {
        ShowOnly(selectedgradentAndGliterIndicator, -1);
        SetActive(selectedEraserIndicatorOnGliter, true);
    }
    lastPaintChoice = PaintChoice::Eraser;
    lastPaintIndex = index;
    ApplyToAllNails(Menu(), [this](int) {
        Menu().GetReadyForMergeTexture(true);
        // Erasing adds no layer: the base layer's own brush now sets alpha to 0 where it passes.
        if (PaintManager* base = Menu().BaseLayer()) base->imageType = ImageType::Eraser;
    });
}

void PaintPalette::ShowMixedColours(const std::vector<engine::Color32>& mixed) {
    if (builtInColourCount < 0 || static_cast<size_t>(builtInColourCount) > solidColor.size()) return;
    // Cutting back to the built-in colours first keeps repeated calls from piling up mixed ones.
    // With 20 built-in and 3 mixed colours, the mixed ones get numbers 20 to 22.
    solidColor.resize(static_cast<size_t>(builtInColourCount));
    for (const engine::Color32& c : mixed) solidColor.push_back(c.ToColor());
    for (size_t i = 0; i < mixedColourSwatches.size(); ++i) {
        engine::Image* swatch = mixedColourSwatches[i].get();
        if (!swatch) continue;
        swatch->gameObject()->SetActive(i < mixed.size());
        if (i < mixed.size()) swatch->SetColor(mixed[i].ToColor());
    }
}

void PaintPalette::AddMixedColour(engine::Color32 colour) {
    // Counted once, before any mixed colour is appended; a later count would take mixed colours
    // for built-in ones.
    if (builtInColourCount < 0) builtInColourCount = static_cast<int>(solidColor.size());
    std::vector<engine::Color32> mixed;
    for (size_t i = static_cast<size_t>(builtInColourCount); i < solidColor.size(); ++i) mixed.push_back(engine::Color32::From(solidColor[i]));
    const int place = MixedColours::Add(mixed, colour);
    MixedColours::Save(mixed);
    ShowMixedColours(mixed);
    // The list must already hold the colour, since its number is looked up there: place 2 after 20
    // built-in colours is 22. Going past SelectColor keeps an open bowl from taking the new colour
    // as an ingredient.
    PaintWithColour(builtInColourCount + place);
}

void PaintPalette::ShowKeptMixedColours() {
    if (builtInColourCount < 0) builtInColourCount = static_cast<int>(solidColor.size());
    ShowMixedColours(MixedColours::Load());
}

void PaintPalette::CloseMixer() {
    if (mixer) mixer->Close();
}

// Replays the whole choice, ticks included; before a first choice it does nothing.
void PaintPalette::RepeatLastChoice() {
    switch (lastPaintChoice) {
        case PaintChoice::Colour: PaintWithColour(lastPaintIndex); break;
        case PaintChoice::Gradient: SelectGradent(lastPaintIndex); break;
        case PaintChoice::Eraser: EraserSelected(lastPaintIndex); break;
        case PaintChoice::None: break;
    }
}

}  // namespace game
