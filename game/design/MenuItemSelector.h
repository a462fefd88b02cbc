#pragma once
// The tool menu of the nail level and the owner of each finger's design: the tabs, the per-finger
// stack of paint layers (a base layer and at most one top layer), the brush size and the palette
// locks that lead to the coin shop.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/design/DesignHistory.h"
#include "game/design/NailLayers.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class ColourMixer;
class PaintManager;

class MenuItemSelector : public engine::Behaviour {
public:
    MenuItemSelector() = default;
    MenuItemSelector(const MenuItemSelector& other) = default;
    ENGINE_CLONEABLE(MenuItemSelector)

    static constexpr int FINGER_COUNT = NailLayers::FINGER_COUNT;
    // Glitters follow the gradients in one numbering.
    static constexpr int FIRST_GLITTER = 12;

    std::vector<engine::Ref<engine::GameObject>> allItemHolder;
    std::vector<engine::Color> solidColor;
    engine::Ref<engine::GameObject> painterPrefab;
    engine::Ref<engine::GameObject> selectedEraserIndicatorOnColor, selectedEraserIndicatorOnGradent,
        selectedEraserIndicatorOnGliter;
    engine::Ref<engine::GameObject> stencilPrefab, nailPaperPrefab;
    engine::Ref<engine::GameObject> stencilObjectHolder, nailPaperObjectHolder;
    int layer = 1;  // sorting order of the next paint layer; never shrinks
    std::array<engine::Ref<engine::GameObject>, FINGER_COUNT> nailDrawingHolder;
    std::array<engine::Ref<engine::GameObject>, FINGER_COUNT> stickerAndGemsHolder;
    std::vector<engine::Ref<engine::GameObject>> selectedColorIndicator;
    std::vector<engine::Ref<engine::GameObject>> selectedgradentAndGliterIndicator;
    std::array<engine::Ref<engine::SpriteRenderer>, FINGER_COUNT> oldSprite;
    static inline engine::Ref<MenuItemSelector> instance;
    std::vector<engine::Ref<engine::Image>> menuItem;
    std::vector<engine::SpritePtr> menuItemSelectedImage, menuItemNonSelectedImage;
    engine::Ref<engine::GameObject> colorStickerLock, gemsLock;
    engine::Ref<engine::GameObject> adsnotfound;  // "no video right now"
    // Lock marks; mark i belongs to item i + the family's first locked number (ShopCatalog.h).
    std::vector<engine::Ref<engine::GameObject>> tatoLockImage, ringLockImage;
    std::vector<engine::Ref<engine::GameObject>> nailpaperLockImage;
    // Stencil buttons 0–4 are the shared stencils; 5–9 the character's own (number − 5); from 10 on,
    // the character's downloaded ones.
    static constexpr int COMMON_STENCIL_COUNT = 5, OWN_STENCIL_COUNT = 5;
    engine::Ref<engine::GameObject> brashSizeref;
    engine::Ref<engine::Slider> brushSizeSlider;
    engine::Ref<engine::GameObject> cameraPannel, cameraHand, handRef;
    engine::Ref<engine::GameObject> shopPannel;
    bool isStencilReady = true;
    // The decoration palettes place no new piece while set (a match piece is being sized or tinted).
    bool isClickBlock = false;
    // False where the scene's own controller sends the screen view (the match).
    bool sendsScreenView = true;
    // The delete zone for rings: a trigger tagged "ringdelete", shown while a ring is held.
    engine::Ref<engine::GameObject> ringDeleteIcon;
    // Lock marks, as above.
    std::vector<engine::Ref<engine::GameObject>> patternLockImage, dimondLockImage;
    // Rings on the hand now and whether a tattoo other than the bare hand is on; the capture and its
    // share screen leave out the posed hands when either is worn.
    bool isTattoActive = false;
    int numberOfRingCreated = 0;
    int lastStencil = -1;  // the stencil last started; isStencilReady is false while one is being laid
    bool nailPaper = true;  // false for the rest of the frame after a nail-paper press
    engine::SpritePtr nailPaperSprite;
    // All nails at once: every design step reaches all five nails (AllNails.h). The toggles on the
    // hand and on the nail show the state by their picture.
    bool allNails = false;
    std::vector<engine::Ref<engine::Image>> allNailsToggles;
    engine::SpritePtr allNailsOnIcon, allNailsOffIcon;
    // The mirror brush: strokes paint their mirror image across the nail's long axis too. Its
    // toggle on the nail shows the state by its picture.
    bool mirrorBrush = false;
    engine::Ref<engine::Image> mirrorBrushToggle;
    engine::SpritePtr mirrorBrushOnIcon, mirrorBrushOffIcon;
    // The finger a fan-out step is serving now, -1 outside one; and the last twin number given out.
    int servedFinger = -1;
    int lastTwinNumber = 0;
    // Mixed colours follow the built-in ones in `solidColor`; their swatches (LIMIT of them, hidden
    // until filled) call SelectColor with those numbers. Taps on swatches fill the bowl while it is open.
    int builtInColourCount = -1;
    std::vector<engine::Ref<engine::Image>> mixedColourSwatches;
    engine::Ref<ColourMixer> mixer;
    // Every change of this design, for undo and redo.
    DesignHistory history;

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
    // Gives every other nail the focused nail's design: its paint, with what the top layer holds,
    // a fresh top layer like the focused one's, and its decorations with their allowances.
    void CopyNailToOthers();
    // The mixing bowl's new colour: kept with the mixed colours and chosen for painting.
    void AddMixedColour(engine::Color32 colour);
    // `mixed` (oldest first) after the built-in colours, on their swatches.
    void ShowMixedColours(const std::vector<engine::Color32>& mixed);

    void GetReadyForMergeTexture(bool result);
    void DisableEnablePaintingFeature(bool result);
    void DisableEnableStickerAndGemsFeature(int tabIndex);
    void UnlockGems();
    void UnlockColorSticker();
    void CheckUnlockItem();
    void CheckUnlockTatto();
    void CheckUnlockRing();
    void CheckUnlockDimond();
    void CheckUnlockPattern();
    void CheckUnlockNailpaper();
    bool CheckUnlockNailpaper(int index);
    // Called by the nail paper's peel: the base layer shows the paper.
    void ApplyNailPaper();
    // Takes the nail paper off the focused nail: one not yet tapped goes unapplied, one already
    // tapped is applied at once, so a tap is never lost. A paper already applied keeps flying
    // away unless `alsoApplied`.
    void RemoveNailPaper(bool alsoApplied = false);
    // The picture of stencil button `index`: "Stencils/common/<index>" or the character's own.
    static std::string StencilPath(int index);

    // Flattens `topLayerTexture` onto `oldTexture` into a new texture: mostly opaque paint
    // replaces the base, faint paint is mixed half and half, untouched pixels keep the base.
    static engine::TexturePtr MergeTexture(const engine::Sprite& oldTexture, const engine::Sprite& topLayerTexture);

    // The focused finger's layers, base first; empty when no finger is focused.
    PaintManager* BaseLayer() const;

protected:
    // Sets the scene's own `instance`; each design scene's tool menu has one.
    virtual void RegisterInstance();
    // The screen view (name and class) sent when the menu wakes.
    virtual const char* ScreenViewName() const { return "Custom Gameplay"; }

private:
    // The paint tool chosen last, which turning all nails on gives to every nail.
    enum class PaintChoice { None, Colour, Gradient, Eraser };
    PaintChoice lastPaintChoice = PaintChoice::None;
    int lastPaintIndex = 0;
    // SelectColor past the mixing bowl: the colour's tick, and a layer of it on the nails.
    void PaintWithColour(int index);
    void SelectColorOnFocusedNail(int index);
    void SelectGradentOnFocusedNail();
    bool ApplyNailPaperOnFocusedNail(bool focused);
    // The focused nail takes finger `source`'s design: `paint` as its base, a fresh copy of the
    // source's top layer, the source's decorations.
    void TakeDesignOf(int source, const engine::SpritePtr& paint);
    void AddStencilLayer(const engine::SpritePtr& picture);
    engine::Routine Stencil(int index);
    engine::Routine ChangeBool();
    void RemoveStencil();
    // The paint-layer stacks of the five fingers, over this menu's fields.
    NailLayers Layers();
    void ShowBrushSlider(bool visible);
    void OpenShopForCharacterPack();
    static void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
        if (go) go->SetActive(value);
    }
};

}  // namespace game
