/*
 * Runs the tool menu of the nail level: it opens tabs and turns a picked colour, gradient, eraser,
 * stencil or paper into layers and sheets on the nails. A pick goes through ApplyToAllNails(), and
 * the per-nail helpers it calls read their nail from Constant::SELECTEDFINGERID. Fresh paint sits
 * on a layer above the base and is merged down before erasing, copying or opening a tab that does
 * not paint. Stencils and nail papers use coroutines, with isStencilReady and nailPaper as the
 * gates that turn taps away meanwhile. The last paint choice is remembered so that SetAllNails()
 * can repeat it on more nails.
 */
#include "game/design/MenuItemSelector.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tween.h"
#include "game/content/DownloadedContent.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SoundManager.h"
#include "game/design/AllNails.h"
#include "game/design/ColourMixer.h"
#include "game/design/DesignHistory.h"
#include "game/design/DesignFilm.h"
#include "game/design/DesignItemSteps.h"
#include "game/design/Gems.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/design/NailPaperTopPartRemove.h"
#include "game/design/PaintManager.h"
#include "game/design/PaintMerge.h"
#include "game/design/StencilsTopPartRemover.h"
#include "game/design/ToolTabs.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace game {
namespace {

constexpr engine::Vector3 RING_DELETE_PULSE_SCALE{0.8f, 0.8f, 1.2f};
// The time of one way of the pulse; it runs back and forth without end, so a full beat takes a
// second.
constexpr float RING_DELETE_PULSE_SECONDS = 0.5f;

// The kind of decoration each tab makes adjustable (patterns to diamonds).
std::optional<DesignItemType> TabKind(int tab) {
    switch (tab) {
        case TAB_PATTERNS: return DesignItemType::PATTERN;
        case TAB_WHITE_STICKERS: return DesignItemType::WHITESTICKER;
        case TAB_COLOUR_STICKERS: return DesignItemType::COLORSTICKER;
        case TAB_GEMS: return DesignItemType::GEMS;
        case TAB_DIAMONDS: return DesignItemType::DIMONDS;
        default: return std::nullopt;
    }
}

// Laying a stencil, and peeling the previous sheet before it, block the tabs this long each.
constexpr float STENCIL_STEP_SECONDS = 1;


// Hides the whole list first and then shows one entry, so -1 or an index past the end simply
// leaves nothing shown. The erasers use -1 to clear the colour marks. Empty entries are skipped.
template <typename List> void ShowOnly(const List& list, int index) {
    for (const auto& go : list)
        if (go) go->SetActive(false);
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)])
        list[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace

// The first selector to register stays the instance; a later one does not push it out while it is
// still there.
void MenuItemSelector::RegisterInstance() {
    if (!instance) instance = this;
}

void MenuItemSelector::Awake() {
    RegisterInstance();
    live::InstallSceneLookup();
    for (auto& entry : oldSprite) entry = nullptr;
    if (AdManager* ads = AdManager::instance.get()) ads->ShowBanner();
    UnlockColorSticker();
    UnlockGems();
    if (ringDeleteIcon)
        engine::tween::Scale(ringDeleteIcon->transform(), RING_DELETE_PULSE_SCALE, RING_DELETE_PULSE_SECONDS)
            .SetLoops(-1, engine::LoopType::Yoyo);
    CheckUnlockItem();
    // Has to be measured before ShowMixedColours() appends to solidColor, or the mixed colours
    // would count as built in. A negative count means not measured yet; with 20 built-in and 3
    // mixed colours the list holds 23 and this stays 20.
    if (builtInColourCount < 0) builtInColourCount = static_cast<int>(solidColor.size());
    ShowMixedColours(MixedColours::Load());
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get(); analytics && sendsScreenView)
        analytics->LogEventSceneName(ScreenViewName(), std::string(ScreenViewName()));
}

NailLayers MenuItemSelector::Layers() { return NailLayers(nailDrawingHolder, oldSprite, layer, painterPrefab); }

// Layer 0 of the focused nail, or null when SELECTEDFINGERID is outside 0 … FINGER_COUNT - 1.
// Inside an ApplyToAllNails() callback that is the nail being worked on.
PaintManager* MenuItemSelector::BaseLayer() const {
    const int f = Constant::SELECTEDFINGERID;
    if (f < 0 || f >= FINGER_COUNT) return nullptr;
    return NailLayers::LayerAt(nailDrawingHolder[static_cast<size_t>(f)].get(), 0);
}

void MenuItemSelector::ShowBrushSlider(bool visible) {
    if (brushSizeSlider) brushSizeSlider->gameObject()->SetActive(visible);
}

// Opens tab `index` in a fixed order: close the mixer, swap the panels and icons, take off a laid
// stencil, set up the tab's tool, then limit which decorations can be tapped. An index without a
// panel or icon just leaves them all unselected.
void MenuItemSelector::ActiveSpecificItem(int index) {
    // Turned away while a stencil is being laid, because Stencil() still has a sheet and a layer
    // to add after its wait and would add them under the newly opened tab.
    if (!isStencilReady) return;
    FilmRecorder::Live().ToolOpened(index);
    // Opening a tab (the colour tab too, which gives the nail a layer of its first colour) ends mixing.
    if (mixer) mixer->Close();
    HandItemSelector* scene = live::SceneController();
    if (scene) scene->lastIndex = -1;
    for (size_t i = 0; i < menuItem.size(); ++i)
        if (menuItem[i] && i < menuItemNonSelectedImage.size()) menuItem[i]->SetSprite(menuItemNonSelectedImage[i]);
    ShowOnly(allItemHolder, index);
    if (index >= 0 && static_cast<size_t>(index) < menuItem.size() && menuItem[static_cast<size_t>(index)] &&
        static_cast<size_t>(index) < menuItemSelectedImage.size())
        menuItem[static_cast<size_t>(index)]->SetSprite(menuItemSelectedImage[static_cast<size_t>(index)]);

    // A laid sheet comes off before the tab is set up, so that its merge cannot take away the
    // fresh layer a painting tab has just made.
    RemoveStencil();
    auto hideDesignSliders = [scene] {
        if (scene) scene->DisableEnableSlider(false, false, false);
    };
    switch (index) {
        // SelectColor() gives the colour to the mixer while that is open, so the nail gets its
        // first colour here only because the mixer was closed above.
        case TAB_COLOURS: SelectColor(0); ShowBrushSlider(true); hideDesignSliders(); break;
        case TAB_GRADIENTS: SelectGradent(0); ShowBrushSlider(true); hideDesignSliders(); break;
        case TAB_GLITTERS: SelectGradent(FIRST_GLITTER); ShowBrushSlider(true); hideDesignSliders(); break;
        case TAB_STENCILS:
            if (scene) SetActive(scene->stencilPaintingTool, false);
            ShowBrushSlider(false);
            hideDesignSliders();
            // Merges what was painted and turns painting on for the base; the call after the
            // sliders turns it off again. In the other order the brush would stay on with no
            // stencil chosen.
            GetReadyForMergeTexture(true);
            DisableEnablePaintingFeature(false);
            break;
        default:
            ShowBrushSlider(false);
            GetReadyForMergeTexture(true);
            DisableEnablePaintingFeature(false);
            break;
    }
    DisableEnableStickerAndGemsFeature(index);
    RemoveNailPaper();
    if (scene) SetActive(scene->stencilIdelTool, false);
}

// `index` counts the built-in colours first and the mixed ones after them. With the mixer open the
// tap feeds the mixer and leaves the nails and the last paint choice as they were.
void MenuItemSelector::SelectColor(int index) {
    if (index < 0 || static_cast<size_t>(index) >= solidColor.size()) {
        engine::LogError("No plain colour " + std::to_string(index));
        return;
    }
    if (mixer && mixer->isOpen()) {
        mixer->Pick(engine::Color32::From(solidColor[static_cast<size_t>(index)]));
        return;
    }
    PaintWithColour(index);
}

// Goes past the mixer, straight to the nails. `index` must lie inside solidColor, since the
// per-nail step reads it unchecked: SelectColor() tests it first, and AddMixedColour() extends the
// list before calling. An index without an indicator just clears the marks.
void MenuItemSelector::PaintWithColour(int index) {
    ShowOnly(selectedColorIndicator, index);
    SetActive(selectedEraserIndicatorOnColor, false);
    // Kept for SetAllNails(), which repeats the tool in hand when painting on all nails is
    // switched on.
    lastPaintChoice = PaintChoice::Colour;
    lastPaintIndex = index;
    ApplyToAllNails(*this, [this, index](int) { SelectColorOnFocusedNail(index); });
}

void MenuItemSelector::SelectColorOnFocusedNail(int index) {
    NailLayers layers = Layers();
    PaintManager* added = layers.AddPaintLayer();
    // Without a new layer there is nothing to colour, and this nail is left out while the others
    // still get theirs.
    if (!added) return;
    added->penColor = engine::Color32::From(solidColor[static_cast<size_t>(index)]);
    layers.FinishAddingLayer(*added);
}

// Gradients and glitters share one numbering and one indicator list, the glitters starting at
// FIRST_GLITTER. That is why a pick in either tab clears the eraser marks of both.
void MenuItemSelector::SelectGradent(int index) {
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
    if (!painterPrefab) return;
    // The picture goes onto the layer template, not onto a layer, so it must be set before the
    // nails add their layers. It stays there for layers made later too.
    if (auto* renderer = painterPrefab->GetComponent<engine::SpriteRenderer>()) renderer->sprite = picture;
    // Noted only once the picture has loaded, so that SetAllNails() does not repeat a pick that
    // could not be shown.
    lastPaintChoice = PaintChoice::Gradient;
    lastPaintIndex = index;
    ApplyToAllNails(*this, [this](int) { SelectGradentOnFocusedNail(); });
}

// Takes no index, because the new layer already carries the picture SelectGradent() put on the
// template.
void MenuItemSelector::SelectGradentOnFocusedNail() {
    NailLayers layers = Layers();
    PaintManager* added = layers.AddPaintLayer();
    if (!added) return;
    added->imageType = ImageType::gradientImage;
    layers.FinishAddingLayer(*added);
}

// `index` is the eraser button's tab: 0 colours, 1 gradients, 2 glitters. The last two clear the
// same indicator list but have a mark each.
void MenuItemSelector::EraserSelected(int index) {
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
    ApplyToAllNails(*this, [this](int) {
        // The eraser works on the base layer alone, so paint still on the layer above is merged
        // down first. Without that, the newest strokes would be out of its reach.
        GetReadyForMergeTexture(true);
        if (PaintManager* base = BaseLayer()) base->imageType = ImageType::Eraser;
    });
}

// `result` does not report on the merge: it says whether the base may be painted on afterwards. A
// nail without a holder is skipped.
void MenuItemSelector::GetReadyForMergeTexture(bool result) {
    ApplyToAllNails(*this, [this, result](int) {
        NailLayers layers = Layers();
        if (!layers.FocusedHolder()) return;
        layers.MergeTopIntoBase();
        DisableEnablePaintingFeature(result);
    });
}

// Switches layer 0 only; a nail that has no base yet is passed over.
void MenuItemSelector::DisableEnablePaintingFeature(bool result) {
    ApplyToAllNails(*this, [this, result](int) {
        if (PaintManager* base = NailLayers::LayerAt(Layers().FocusedHolder(), 0)) NailLayers::SetPaintingEnabled(*base, result);
    });
}

// Works on the focused nail alone and does nothing, sliders included, when that nail has no
// decorations.
void MenuItemSelector::DisableEnableStickerAndGemsFeature(int tabIndex) {
    engine::GameObject* holder = live::FocusedDecorationHolder();
    if (!holder || holder->transform()->childCount() == 0) return;
    HandItemSelector* scene = live::SceneController();
    const std::optional<DesignItemType> kind = TabKind(tabIndex);
    // Only the open tab's kind can be tapped and dragged; the last one in hierarchy order is the
    // sliders' target.
    int adjustable = 0;
    for (Gems* item : holder->GetComponentsInChildren<Gems>()) {
        auto* collider = item->GetComponent<engine::BoxCollider2D>();
        if (collider) collider->SetEnabled(false);
        item->SetEnabled(false);
        // On a tab without decorations `kind` is empty, and an empty optional differs from every
        // item type, so all items stay switched off. With two stickers and three gems on the nail,
        // the gems tab wakes the three gems and a colour tab none.
        if (item->itemType != kind) continue;
        if (scene) scene->SelectObjectByTapping(item->SliderTarget(), item->itemType);
        if (collider) collider->SetEnabled(true);
        item->SetEnabled(true);
        ++adjustable;
    }
    // With nothing to adjust the sliders have no target, so they are hidden; otherwise
    // SelectObjectByTapping() has already been given one.
    if (adjustable == 0 && scene) scene->DisableEnableSlider(false, false, false);
}

// The brush takes the whole part of the slider's value while the preview keeps the fraction: at
// 12.7 the brush size is 12 and the preview is scaled by 12.7.
void MenuItemSelector::PaintBrashSize() {
    if (!brushSizeSlider) return;
    const float v = brushSizeSlider->value();
    Constant::PAINTBRASHSIZE = static_cast<int>(std::trunc(v));
    if (brashSizeref) brashSizeref->transform()->SetLocalScale({v, v, v});
}

// The size preview shows from press to release of the slider.
void MenuItemSelector::MouseDownOnPaintBrash() { SetActive(brashSizeref, true); }
void MenuItemSelector::MouseUpOnPaintBrash() { SetActive(brashSizeref, false); }

// Anything missing on the way, be it the manager, its data or a flag for this character, counts as
// not bought, so the locks stay on.
static bool CharacterPackBought() {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->gameData) return false;
    bool* flag = CharacterPackFlag(*manager->gameData, Constant::SELECTEDCHARACTER);
    return flag && *flag;
}

// One purchase, the character's pack, opens both the colour stickers and the gems. These two locks
// are set either way, so they can come back when another character is selected and this runs
// again.
void MenuItemSelector::UnlockColorSticker() { SetActive(colorStickerLock, !CharacterPackBought()); }
void MenuItemSelector::UnlockGems() { SetActive(gemsLock, !CharacterPackBought()); }

// Hides mark i when item i + the family's first locked number is bought; marks are never shown again here.
static void HideUnlockedMarks(const std::vector<engine::Ref<engine::GameObject>>& marks, ShopItemType family) {
    // Marks count from 0 but items from the family's first locked number: if that is 4, mark 0
    // belongs to item 4 and mark 2 to item 6.
    const int first = FamilyOf(family).firstNumber;
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i] && IsItemBought(family, static_cast<int>(i) + first)) marks[i]->SetActive(false);
}

void MenuItemSelector::CheckUnlockItem() {
    CheckUnlockTatto();
    CheckUnlockRing();
    CheckUnlockDimond();
    CheckUnlockNailpaper();
    CheckUnlockPattern();
}
void MenuItemSelector::CheckUnlockTatto() { HideUnlockedMarks(tatoLockImage, ShopItemType::Tatto); }
void MenuItemSelector::CheckUnlockRing() { HideUnlockedMarks(ringLockImage, ShopItemType::Ring); }
void MenuItemSelector::CheckUnlockDimond() { HideUnlockedMarks(dimondLockImage, ShopItemType::Dimond); }
void MenuItemSelector::CheckUnlockNailpaper() { HideUnlockedMarks(nailpaperLockImage, ShopItemType::Nailpaper); }
void MenuItemSelector::CheckUnlockPattern() { HideUnlockedMarks(patternLockImage, ShopItemType::Pattern); }

// Unlike the version without a number, this changes no mark; it answers whether paper `index` may
// be used, where `index` is the item's own number and not a mark's place.
bool MenuItemSelector::CheckUnlockNailpaper(int index) { return IsItemUnlocked(ShopItemType::Nailpaper, index); }

void MenuItemSelector::OpenShopForCharacterPack() {
    // Raised before the shop opens, so that code run by the opening already sees it.
    Constant::isShopOpenForColorOrGemsLock = true;
    live::OpenShopOn(ShopItemType::character, Constant::SELECTEDCHARACTER);
    engine::Log("Character is lock");
}

void MenuItemSelector::UnlockGemsButtonClick() { OpenShopForCharacterPack(); }
void MenuItemSelector::UnlockColorStickerButtonClick() { OpenShopForCharacterPack(); }

void MenuItemSelector::AdsNotFound() {
    if (adsnotfound) adsnotfound->SetActive(true);
}

engine::TexturePtr MenuItemSelector::MergeTexture(const engine::Sprite& oldTexture, const engine::Sprite& topLayerTexture) {
    return MergePaintLayers(oldTexture, topLayerTexture);
}

// Common stencils come first and the character's own follow, numbered from 0 again in the
// character's folder. If there were 10 common ones, index 9 would be common/9 and index 12 would
// be picture 2 of the character. Downloaded stencils do not pass through here.
std::string MenuItemSelector::StencilPath(int index) {
    if (index < COMMON_STENCIL_COUNT) return "Stencils/common/" + std::to_string(index);
    return "Stencils/" + std::to_string(Constant::SELECTEDCHARACTER) + "/" + std::to_string(index - COMMON_STENCIL_COUNT);
}

// Starts laying a stencil unless one is still being laid or this very one already lies on the
// nail.
void MenuItemSelector::SelectStencil(int index) {
    if (!isStencilReady) return;
    if (index < 0) {
        engine::LogError("No stencil " + std::to_string(index));
        return;
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonSound(ButtonSoundType::special);
    if (HandItemSelector* scene = live::SceneController()) scene->changableObject = nullptr;
    // A sheet already peeling off is no longer laid, so its stencil can be laid again at once.
    const auto* sheet = stencilObjectHolder ? stencilObjectHolder->GetComponent<StencilsTopPartRemover>() : nullptr;
    if (stencilObjectHolder && index == lastStencil && !(sheet && sheet->isRemoving())) return;
    lastStencil = index;
    // Closed before the coroutine starts, so a second tap cannot start another one beside it;
    // Stencil() opens it again as its last step.
    isStencilReady = false;
    StartCoroutine(Stencil(index));
}

// Lays the sheet over time: a first stencil takes one step of a second, and one that replaces
// another takes two, since the old sheet peels off first. Tabs and stencil taps are refused until
// the end.
engine::Routine MenuItemSelector::Stencil(int index) {
    ShowBrushSlider(true);
    if (HandItemSelector* scene = live::SceneController()) {
        SetActive(scene->stencilIdelTool, true);
        scene->DisableEnableSlider(false, false, true);
    }
    // Numbers run common, then the character's own, then downloaded. With 10 common and 5 own
    // ones, index 17 is downloaded stencil 2, while index 14 gives -1 and is loaded from the
    // built-in pictures.
    const int downloaded = index - COMMON_STENCIL_COUNT - OWN_STENCIL_COUNT;
    const std::string path = downloaded >= 0 ? "downloaded stencil " + std::to_string(downloaded) : StencilPath(index);
    // Without its picture the sheet shows nothing and the layer has no holes to paint through.
    const engine::SpritePtr picture = downloaded >= 0 ? DownloadedContent::Get().ExtraItem(ContentKind::Stencil, downloaded)
                                                      : engine::Resources::LoadSprite(path);
    if (!picture) engine::LogError("Missing stencil picture " + path);
    if (stencilObjectHolder) {
        RemoveStencil();
        // Gives the old sheet time to peel and merge its paint before the new layer is added; a
        // merge coming later could take the new layer with it.
        co_await engine::WaitForSeconds(STENCIL_STEP_SECONDS);
    }
    // Looked up after the wait and not before, so that the sheet goes onto the nail that is
    // focused by now.
    engine::GameObject* holder = live::FocusedDecorationHolder();
    if (!stencilPrefab) engine::LogError("The tool menu has no stencil sheet template");
    if (holder && stencilPrefab) {
        engine::GameObject* sheet = engine::Instantiate(stencilPrefab.get(), holder->transform());
        stencilObjectHolder = sheet;
        if (sheet->transform()->childCount() > 0)
            if (auto* renderer = sheet->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
                renderer->sprite = picture;
        // The sheet lies on the focused nail only; the paint through its holes reaches every nail.
        ApplyToAllNails(*this, [this, &picture](int) { AddStencilLayer(picture); });
    }
    co_await engine::WaitForSeconds(STENCIL_STEP_SECONDS);
    isStencilReady = true;
}

// Gives the nail a layer that paints through the stencil. The layer holds its own copy of the
// picture's pixels as the mask; without a picture it is still added, but gets no mask from here.
void MenuItemSelector::AddStencilLayer(const engine::SpritePtr& picture) {
    NailLayers layers = Layers();
    PaintManager* added = layers.AddPaintLayer();
    if (!added) return;
    added->imageType = ImageType::Stencil;
    if (picture && picture->texture) {
        const auto pixels = picture->texture->GetPixels32();
        added->m_colorsStencil.assign(pixels.begin(), pixels.end());
    }
    layers.FinishAddingLayer(*added);
}

// Leaves stencilObjectHolder set, so a sheet that is still peeling counts as present:
// SelectStencil() asks it whether it is being removed, and Stencil() waits for it. A sheet without
// a remover is destroyed outright.
void MenuItemSelector::RemoveStencil() {
    if (!stencilObjectHolder) return;
    if (auto* remover = stencilObjectHolder->GetComponent<StencilsTopPartRemover>())
        remover->Remove();
    else
        engine::Destroy(stencilObjectHolder.get());
}

// Puts a paper sheet over the focused nail to be cut. The nail's own picture does not change here;
// that happens in ApplyNailPaper().
void MenuItemSelector::SelectNailPaper(int index) {
    if (!nailPaper) return;
    nailPaper = false;
    // Started before the checks below, so that the gate opens again on the early returns too, such
    // as a locked paper or a missing picture.
    StartCoroutine(ChangeBool());
    if (!CheckUnlockNailpaper(index)) {
        live::OpenShopOn(ShopItemType::Nailpaper, index);
        engine::Log("nailpaper is lock");
        return;
    }
    const std::string path = "NailPaper/" + std::to_string(index);
    engine::SpritePtr paper = engine::Resources::LoadSprite(path);
    // An empty paper would wipe the nail when applied, so a missing picture changes nothing.
    if (!paper) {
        engine::LogError("Missing nail paper picture " + path);
        return;
    }
    // A paper already being cut goes onto the nail with its own picture before this one is chosen.
    RemoveNailPaper(true);
    // ApplyNailPaper() reads this field, so it may change only after the old sheet is dealt with;
    // otherwise a half-cut paper would land on the nail with the new picture.
    nailPaperSprite = paper;
    DisableEnablePaintingFeature(false);
    engine::GameObject* holder = live::FocusedDecorationHolder();
    if (!holder) return;
    if (!nailPaperPrefab) {
        engine::LogError("The tool menu has no nail paper template");
        return;
    }
    engine::GameObject* sheet = engine::Instantiate(nailPaperPrefab.get(), holder->transform());
    nailPaperObjectHolder = sheet;
    if (auto* renderer = sheet->GetComponent<engine::SpriteRenderer>()) renderer->sprite = paper;
    HandItemSelector* scene = live::SceneController();
    if (!scene) return;
    // A negative nail number turns into a huge one here and fails the size checks below, as one
    // past the end does. The sheet then keeps the outline and mask of its template.
    const auto shape = static_cast<size_t>(Constant::SELECTEDNAIL);
    engine::Transform* root = sheet->transform();
    // The template's children are told apart by their order: child 0 is the outline and child 1
    // the mask, both in the shape of the chosen nail.
    if (root->childCount() > 0 && shape < scene->allNailOutline.size())
        if (auto* outline = root->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()) outline->sprite = scene->allNailOutline[shape];
    if (root->childCount() > 1 && shape < scene->allNailImage.size())
        if (auto* mask = root->GetChild(1)->gameObject()->GetComponent<engine::SpriteMask>()) mask->sprite = scene->allNailImage[shape];
}

// Opens the gate for nail papers again when the coroutine resumes, so several taps arriving
// together lay one sheet.
engine::Routine MenuItemSelector::ChangeBool() {
    co_await engine::WaitForSeconds(0);
    nailPaper = true;
}

// Puts the chosen paper on the nails. The sheet belongs to the focused nail, so that nail's result
// alone decides what happens to it; a failure on another nail is just logged.
void MenuItemSelector::ApplyNailPaper() {
    const int focused = Constant::SELECTEDFINGERID;
    bool applied = false;
    ApplyToAllNails(*this, [this, focused, &applied](int finger) {
        const bool done = ApplyNailPaperOnFocusedNail(finger == focused);
        if (finger == focused) applied = done;
    });
    // The nail now shows the paper itself, so the sheet is drawn only outside the nail's mask, as
    // the trimmings. If the paper could not be applied, the sheet keeps its look.
    if (applied && nailPaperObjectHolder)
        if (auto* renderer = nailPaperObjectHolder->GetComponent<engine::SpriteRenderer>())
            renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
}

// Works on the nail SELECTEDFINGERID names at the moment; `focused` tells whether that is the nail
// the sheet lies on. Returns true once the base shows the paper.
bool MenuItemSelector::ApplyNailPaperOnFocusedNail(bool focused) {
    const int f = Constant::SELECTEDFINGERID;
    if (f < 0 || f >= FINGER_COUNT) {
        engine::LogError("The focused nail has no base layer for the nail paper");
        return false;
    }
    // Another nail without paint yet gets its base layer for the paper.
    if (!focused && !oldSprite[static_cast<size_t>(f)] && nailPaperSprite) {
        NailLayers layers = Layers();
        if (PaintManager* added = layers.AddPaintLayer()) layers.FinishAddingLayer(*added);
    }
    // Read after the step above, which may just have given the nail its base. The focused nail
    // gets no such help: without a base it fails here.
    engine::SpriteRenderer* base = oldSprite[static_cast<size_t>(f)].get();
    if (!base || !nailPaperSprite) {
        engine::LogError(base ? "No nail paper chosen to apply" : "The focused nail has no base layer for the nail paper");
        return false;
    }
    // The base gets its own copy of the paper, so that later paint and its undo never write into the
    // paper every nail shares.
    const engine::SpritePtr before = base->sprite;
    engine::SpritePtr paper = nailPaperSprite;
    if (const engine::TexturePtr& shared = nailPaperSprite->texture) {
        auto own = engine::Texture2D::Create(shared->width(), shared->height(), shared->GetPixels32());
        paper = engine::Sprite::Create(own, nailPaperSprite->rect, nailPaperSprite->pivot, nailPaperSprite->pixelsPerUnit);
    }
    NailLayers::ShowPicture(*base, paper);
    if (DesignHistory* history = live::History()) {
        // The step may outlive the layer, so it holds a reference that is tested when undo or redo
        // runs; if the layer is gone, the step does nothing.
        engine::Ref<engine::SpriteRenderer> layer(base);
        auto show = [layer](const engine::SpritePtr& sprite) {
            if (layer) NailLayers::ShowPicture(*layer, sprite);
        };
        history->RecordChange([show, before] { show(before); }, [show, paper] { show(paper); });
    }
    return true;
}

// Three cases: a paper already applied stays unless `alsoApplied` is set, one that is partly
// peeled is applied first and then removed, and an untouched one is thrown away with the nail
// unchanged.
void MenuItemSelector::RemoveNailPaper(bool alsoApplied) {
    if (!nailPaperObjectHolder) return;
    auto* peel = nailPaperObjectHolder->GetComponent<NailPaperTopPartRemove>();
    const bool applied = peel && peel->isApplied();
    if (applied && !alsoApplied) return;  // its trimmings finish flying away
    if (peel && peel->isPeeling() && !applied) ApplyNailPaper();
    engine::GameObject* paper = nailPaperObjectHolder.get();
    // Cleared only now, since ApplyNailPaper() above still needs the sheet.
    nailPaperObjectHolder = nullptr;
    engine::Destroy(paper);
}

void MenuItemSelector::ToggleAllNails() { SetAllNails(!allNails); }

void MenuItemSelector::MirrorBrush() {
    mirrorBrush = !mirrorBrush;
    if (mirrorBrushToggle) mirrorBrushToggle->SetSprite(mirrorBrush ? mirrorBrushOnIcon : mirrorBrushOffIcon);
}

void MenuItemSelector::SetAllNails(bool on) {
    // Compared before the field changes, so only a real switch from off to on repeats the tool.
    // Setting it on twice refreshes the icons and adds no second layer.
    const bool turnedOn = on && !allNails;
    // Must be set before the tool is repeated below, so that the repeat goes out with the new
    // setting.
    allNails = on;
    for (const auto& toggle : allNailsToggles)
        if (toggle) toggle->SetSprite(on ? allNailsOnIcon : allNailsOffIcon);
    if (!turnedOn) return;
    // At the nail, with a paint tab open, the tool in hand reaches every nail at once: each nail
    // gets a fresh layer of it (the focused nail's painted layer is merged as on any new choice).
    auto tabOpen = [this](int tab) {
        return tab < static_cast<int>(allItemHolder.size()) && allItemHolder[static_cast<size_t>(tab)] &&
               allItemHolder[static_cast<size_t>(tab)]->activeInHierarchy();
    };
    if (!tabOpen(TAB_COLOURS) && !tabOpen(TAB_GRADIENTS) && !tabOpen(TAB_GLITTERS)) return;
    switch (lastPaintChoice) {
        case PaintChoice::Colour: PaintWithColour(lastPaintIndex); break;
        case PaintChoice::Gradient: SelectGradent(lastPaintIndex); break;
        case PaintChoice::Eraser: EraserSelected(lastPaintIndex); break;
        case PaintChoice::None: break;
    }
}

// Copies the focused nail's paint, tool and decorations to the other nails. The picture is put
// together once here and the source keeps its layers unmerged.
void MenuItemSelector::CopyNailToOthers() {
    const int source = Constant::SELECTEDFINGERID;
    if (source < 0 || source >= FINGER_COUNT) {
        engine::LogError("No finger is focused to copy from (SELECTEDFINGERID " + std::to_string(source) + ")");
        return;
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonSound(ButtonSoundType::special);
    // What the nail shows: its base with the top layer's paint over it.
    engine::GameObject* holder = nailDrawingHolder[static_cast<size_t>(source)].get();
    // Stays empty when the source has no base picture; the other nails then keep their own paint
    // and take just the tool and the decorations.
    engine::SpritePtr paint;
    if (PaintManager* base = NailLayers::LayerAt(holder, 0); base && base->spriteRend && base->spriteRend->sprite) {
        paint = base->spriteRend->sprite;
        PaintManager* top = NailLayers::LayerAt(holder, 1);
        // An unpainted top layer adds nothing, so the base is taken as it is; the same happens
        // when the merge gives no texture.
        if (top && top->hasPainted && top->spriteRend && top->spriteRend->sprite)
            if (engine::TexturePtr merged = MergePaintLayers(*paint, *top->spriteRend->sprite))
                paint = engine::Sprite::Create(merged, paint->rect, {0.5f, 0.5f}, paint->pixelsPerUnit);
    }
    ApplyToAllNails(*this, [this, source, &paint](int) { TakeDesignOf(source, paint); }, NailReach::OtherNails);
}

// Makes the nail SELECTEDFINGERID names look like nail `source`, in this order: save its own work
// into the base, drop the upper layers, take the paint, the tool, the decorations and the
// allowances. The loop that drops layers relies on RemoveLayer() lowering the child count at once.
void MenuItemSelector::TakeDesignOf(int source, const engine::SpritePtr& paint) {
    const int f = Constant::SELECTEDFINGERID;
    engine::GameObject* holder = nailDrawingHolder[static_cast<size_t>(f)].get();
    engine::GameObject* sourceHolder = nailDrawingHolder[static_cast<size_t>(source)].get();
    if (!holder || !sourceHolder) return;
    NailLayers layers = Layers();
    // What the nail shows goes into its base first, so that undoing the copy shows it again.
    layers.MergeTopIntoBase();
    while (holder->transform()->childCount() > 1) NailLayers::RemoveLayer(*holder->transform()->GetChild(1)->gameObject());
    DesignHistory* history = live::History();
    PaintManager* sourceBase = NailLayers::LayerAt(sourceHolder, 0);
    if (paint && paint->texture && sourceBase) {
        if (!NailLayers::LayerAt(holder, 0))
            if (PaintManager* added = layers.AddPaintLayer()) layers.FinishAddingLayer(*added);
        if (PaintManager* base = NailLayers::LayerAt(holder, 0)) {
            // A picture of its own, so that erasing on one nail later leaves the others alone.
            engine::TexturePtr own =
                engine::Texture2D::Create(paint->texture->width(), paint->texture->height(), paint->texture->GetPixels32());
            auto* renderer = base->GetComponent<engine::SpriteRenderer>();
            // Taken after the merge above, so it holds the nail's full former look and not just
            // its base.
            const engine::SpritePtr before = renderer->sprite;
            const engine::SpritePtr copied = engine::Sprite::Create(own, paint->rect, {0.5f, 0.5f}, paint->pixelsPerUnit);
            renderer->sprite = copied;
            base->holdsMergedWork = true;
            if (history) {
                engine::Ref<engine::SpriteRenderer> layer(renderer);
                history->RecordChange([layer, before] { if (layer) NailLayers::ShowPicture(*layer, before); },
                                      [layer, copied] { if (layer) NailLayers::ShowPicture(*layer, copied); });
            }
            // The base takes over the tool state as well: if the source is being erased, its base
            // has the Eraser type and is enabled, and this nail's base then erases too.
            base->imageType = sourceBase->imageType;
            base->penColor = sourceBase->penColor;
            NailLayers::SetPaintingEnabled(*base, sourceBase->enabledSelf());
        }
    }
    // A fresh layer of the tool the source nail is painting with, so the next stroke finds one here too.
    if (PaintManager* sourceTop = NailLayers::LayerAt(sourceHolder, 1)) {
        engine::GameObject* copy = engine::Instantiate(sourceTop->gameObject(), holder->transform());
        if (auto* fresh = copy->GetComponent<PaintManager>()) {
            // The clone must not go on with the source's drawing: its texture is dropped and its
            // flags are cleared before MakeReady(), so that it starts as an empty, unpainted layer
            // of the same tool.
            fresh->m_Texture.reset();
            fresh->prepared = fresh->holdsMergedWork = fresh->hasPainted = fresh->Drawing = false;
            fresh->MakeReady();
            layers.FinishAddingLayer(*fresh);
        }
    }
    engine::GameObject* from = stickerAndGemsHolder[static_cast<size_t>(source)].get();
    engine::GameObject* to = stickerAndGemsHolder[static_cast<size_t>(f)].get();
    if (!from || !to) return;
    // Collects the items into a list before anything is deleted or added, because removing
    // children while counting through them would shift the rest and skip some.
    auto itemsOf = [](engine::GameObject& decorations) {
        std::vector<Gems*> items;
        for (int i = 0; i < decorations.transform()->childCount(); ++i)
            if (auto* item = decorations.transform()->GetChild(i)->gameObject()->GetComponent<Gems>()) items.push_back(item);
        return items;
    };
    for (Gems* item : itemsOf(*to)) item->DeleteFromNail();
    for (Gems* item : itemsOf(*from)) {
        // Zero means no twin number yet. It is given to the original before cloning, so the copy
        // can carry the same one: if the last number was 4, both get 5, and the next nail's copy
        // finds 5 already there. Patterns get none.
        if (item->twinId == 0 && item->itemType != DesignItemType::PATTERN) item->twinId = ++lastTwinNumber;
        engine::GameObject* copy = engine::Instantiate(item->gameObject(), to->transform());
        copy->transform()->SetLocalPosition(item->transform()->localPosition());
        copy->transform()->SetLocalRotation(item->transform()->localRotation());
        copy->transform()->SetLocalScale(item->transform()->localScale());
        // Placed as a step of its own kind: undo takes it off and gives its allowance back.
        if (std::int32_t* allowance = Constant::AllowanceCounter(item->itemType, f)) --*allowance;
        // Recorded after the copy has its final place and its allowance is taken, so the step
        // describes the item as it ends up on nail `f`.
        RecordItemPlaced(*copy, item->itemType, f);
    }
    std::array<std::int32_t, ALLOWANCE_KINDS.size()> before{}, after{};
    for (size_t k = 0; k < ALLOWANCE_KINDS.size(); ++k) {
        std::int32_t* counter = Constant::AllowanceCounter(ALLOWANCE_KINDS[k], f);
        const std::int32_t* left = Constant::AllowanceCounter(ALLOWANCE_KINDS[k], source);
        // A kind without a counter keeps 0 in both arrays and so does not count as a change.
        // Otherwise this nail ends with what the source has left: standing at 4 while the source
        // has 3, it stores 4 as before and 3 as after.
        if (!counter || !left) continue;
        before[k] = *counter;
        after[k] = *counter = *left;
    }
    // No step is recorded when the counters already agree, which spares the player an undo that
    // changes nothing.
    if (history && before != after) {
        // Holds the finger's number and looks the counters up again when undo or redo runs, as
        // another finger may be focused by then.
        auto set = [f](const std::array<std::int32_t, ALLOWANCE_KINDS.size()>& values) {
            for (size_t k = 0; k < ALLOWANCE_KINDS.size(); ++k)
                if (std::int32_t* counter = Constant::AllowanceCounter(ALLOWANCE_KINDS[k], f)) *counter = values[k];
        };
        history->RecordChange([set, before] { set(before); }, [set, after] { set(after); });
    }
}

// Replaces the mixed colours at the end of solidColor: cut back to the built-in ones, then append.
// With 20 built in, three mixed colours get the indices 20 to 22, and calling it again with four
// makes 24 and not 27. Swatches beyond the list are hidden; colours beyond the swatches stay in
// the list unseen.
void MenuItemSelector::ShowMixedColours(const std::vector<engine::Color32>& mixed) {
    if (builtInColourCount < 0 || static_cast<size_t>(builtInColourCount) > solidColor.size()) return;
    solidColor.resize(static_cast<size_t>(builtInColourCount));
    for (const engine::Color32& c : mixed) solidColor.push_back(c.ToColor());
    for (size_t i = 0; i < mixedColourSwatches.size(); ++i) {
        engine::Image* swatch = mixedColourSwatches[i].get();
        if (!swatch) continue;
        swatch->gameObject()->SetActive(i < mixed.size());
        if (i < mixed.size()) swatch->SetColor(mixed[i].ToColor());
    }
}

void MenuItemSelector::AddMixedColour(engine::Color32 colour) {
    // Covers a call that comes before Awake() has measured the list.
    if (builtInColourCount < 0) builtInColourCount = static_cast<int>(solidColor.size());
    std::vector<engine::Color32> mixed;
    // The mixed colours are read back from the end of solidColor, which is the one place the
    // selector keeps them.
    for (size_t i = static_cast<size_t>(builtInColourCount); i < solidColor.size(); ++i) mixed.push_back(engine::Color32::From(solidColor[i]));
    const int place = MixedColours::Add(mixed, colour);
    MixedColours::Save(mixed);
    ShowMixedColours(mixed);
    // `place` counts within the mixed colours, so with 20 built in, place 2 is index 22. The list
    // must have been extended above for that index to exist, and PaintWithColour() is used so that
    // an open mixer does not catch the colour.
    PaintWithColour(builtInColourCount + place);
}

}  // namespace game
