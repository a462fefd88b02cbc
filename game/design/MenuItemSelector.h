#pragma once
// The tool menu of the nail level and the owner of each finger's design: the per-finger stack of
// paint layers (a base layer and at most one top layer) and decorations, the stencil sheet, and the
// handlers the menu's buttons call. It wires together the components on its object, each of which
// owns one concern (see OnAdded).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/DesignHistory.h"
#include "game/design/NailLayers.h"

#include <array>
#include <string>

namespace game {

class PaintManager;

class MenuItemSelector : public engine::Behaviour {
public:
    MenuItemSelector() = default;
    MenuItemSelector(const MenuItemSelector& other) = default;
    ENGINE_CLONEABLE(MenuItemSelector)

    static constexpr int FINGER_COUNT = NailLayers::FINGER_COUNT;
    // Glitters follow the gradients in one numbering.
    static constexpr int FIRST_GLITTER = 12;
    // Stencil buttons 0–4 are the shared stencils; 5–9 the character's own (number − 5); from 10 on,
    // the character's downloaded ones.
    static constexpr int COMMON_STENCIL_COUNT = 5, OWN_STENCIL_COUNT = 5;

    static inline engine::Ref<MenuItemSelector> instance;

    // Each finger's paint layers (base first) and decorations.
    engine::Ref<engine::GameObject> painterPrefab;
    int layer = 1;  // sorting order of the next paint layer; never shrinks
    std::array<engine::Ref<engine::GameObject>, FINGER_COUNT> nailDrawingHolder;
    std::array<engine::Ref<engine::GameObject>, FINGER_COUNT> stickerAndGemsHolder;
    std::array<engine::Ref<engine::SpriteRenderer>, FINGER_COUNT> oldSprite;
    // The stencil sheet on the focused nail, and the one last started; isStencilReady is false
    // while one is being laid.
    engine::Ref<engine::GameObject> stencilPrefab, stencilObjectHolder;
    bool isStencilReady = true;
    int lastStencil = -1;
    engine::Ref<engine::GameObject> adsnotfound;  // "no video right now"
    engine::Ref<engine::GameObject> cameraPannel, cameraHand, handRef;
    engine::Ref<engine::GameObject> shopPannel;
    // The decoration palettes place no new piece while set (a match piece is being sized or tinted).
    bool isClickBlock = false;
    // False where the scene's own controller sends the screen view (the match).
    bool sendsScreenView = true;
    // The delete zone for rings: a trigger tagged "ringdelete", shown while a ring is held.
    engine::Ref<engine::GameObject> ringDeleteIcon;
    // Every change of this design, for undo and redo.
    DesignHistory history;

    // Gives the menu's object the components the menu wires together (ItemCounts, PaletteLocks,
    // ToolTabBar, PaintPalette, BrushSize, NailPaperSheet, AllNailsMode, MirrorBrushMode).
    void OnAdded() override;
    void Awake() override;

    // Bound to the menu's buttons and sliders.
    void ActiveSpecificItem(int index);
    void SelectColor(int index);
    void SelectGradent(int index);
    void EraserSelected(int index);
    void PaintBrashSize();
    void MouseDownOnPaintBrash();
    void MouseUpOnPaintBrash();
    void UnlockGemsButtonClick();
    void UnlockColorStickerButtonClick();
    // Where a video would be offered and none can be: says so.
    void AdsNotFound();
    void SelectStencil(int index);
    void SelectNailPaper(int index);
    // The all-nails toggle; turned on at the nail, the paint tool chosen last is given to every nail.
    void ToggleAllNails();
    // The mirror brush's toggle.
    void MirrorBrush();
    void SetAllNails(bool on);
    // Gives every other nail the focused nail's design (NailCopy.h).
    void CopyNailToOthers();
    // The mixing bowl's new colour: kept with the mixed colours and chosen for painting.
    void AddMixedColour(engine::Color32 colour);

    void GetReadyForMergeTexture(bool result);
    void DisableEnablePaintingFeature(bool result);
    void DisableEnableStickerAndGemsFeature(int tabIndex);
    // The palette covers and lock marks (PaletteLocks) as the saved record says.
    void UnlockGems();
    void UnlockColorSticker();
    void CheckUnlockItem();
    bool CheckUnlockNailpaper(int index);
    // Called by the nail paper's peel: the base layer shows the paper.
    void ApplyNailPaper();
    // Takes the nail paper off the focused nail (NailPaperSheet::Remove).
    void RemoveNailPaper(bool alsoApplied = false);
    // The picture of stencil button `index`: "Stencils/common/<index>" or the character's own.
    static std::string StencilPath(int index);

    // Flattens `topLayerTexture` onto `oldTexture` into a new texture: mostly opaque paint
    // replaces the base, faint paint is mixed half and half, untouched pixels keep the base.
    static engine::TexturePtr MergeTexture(const engine::Sprite& oldTexture, const engine::Sprite& topLayerTexture);

    // The focused finger's layers, base first; empty when no finger is focused.
    PaintManager* BaseLayer() const;
    // The paint-layer stacks of the five fingers, over this menu's fields.
    NailLayers Layers();

protected:
    // Sets the scene's own `instance`; each design scene's tool menu has one.
    virtual void RegisterInstance();
    // The screen view (name and class) sent when the menu wakes.
    virtual const char* ScreenViewName() const { return "Custom Gameplay"; }

private:
    void AddStencilLayer(const engine::SpritePtr& picture);
    engine::Routine Stencil(int index);
    void RemoveStencil();
    void ShowBrushSlider(bool visible);
    void OpenShopForCharacterPack();
    static void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
        if (go) go->SetActive(value);
    }
};

}  // namespace game
