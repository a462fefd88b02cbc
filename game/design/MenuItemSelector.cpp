#include "game/design/MenuItemSelector.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Resources.h"
#include "engine/tween/Tween.h"
#include "game/content/DownloadedContent.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SoundManager.h"
#include "game/design/AllNails.h"
#include "game/design/AllNailsMode.h"
#include "game/design/BrushSize.h"
#include "game/design/DesignFilm.h"
#include "game/design/Gems.h"
#include "game/design/HandItemSelector.h"
#include "game/design/ItemCounts.h"
#include "game/design/LiveDesign.h"
#include "game/design/MirrorBrushMode.h"
#include "game/design/NailCopy.h"
#include "game/design/NailPaperSheet.h"
#include "game/design/PaintManager.h"
#include "game/design/PaintMerge.h"
#include "game/design/PaintPalette.h"
#include "game/design/PaletteLocks.h"
#include "game/design/StencilsTopPartRemover.h"
#include "game/design/ToolTabBar.h"
#include "game/design/ToolTabs.h"

#include <cstddef>
#include <optional>
#include <string>

namespace game {
namespace {

constexpr engine::Vector3 RING_DELETE_PULSE_SCALE{0.8f, 0.8f, 1.2f};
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

}  // namespace

void MenuItemSelector::RegisterInstance() {
    if (!instance) instance = this;
}

void MenuItemSelector::OnAdded() {
    engine::GameObject* go = gameObject();
    if (!go->GetComponent<ItemCounts>()) go->AddComponent<ItemCounts>();
    if (!go->GetComponent<PaletteLocks>()) go->AddComponent<PaletteLocks>();
    if (!go->GetComponent<ToolTabBar>()) go->AddComponent<ToolTabBar>();
    if (!go->GetComponent<AllNailsMode>()) go->AddComponent<AllNailsMode>();
    if (!go->GetComponent<MirrorBrushMode>()) go->AddComponent<MirrorBrushMode>();
    if (!go->GetComponent<PaintPalette>()) go->AddComponent<PaintPalette>();
    if (!go->GetComponent<BrushSize>()) go->AddComponent<BrushSize>();
    if (!go->GetComponent<NailPaperSheet>()) go->AddComponent<NailPaperSheet>();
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
    GetComponent<PaintPalette>()->ShowKeptMixedColours();
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get(); analytics && sendsScreenView)
        analytics->LogEventSceneName(ScreenViewName(), std::string(ScreenViewName()));
}

NailLayers MenuItemSelector::Layers() { return NailLayers(nailDrawingHolder, oldSprite, layer, painterPrefab); }

PaintManager* MenuItemSelector::BaseLayer() const {
    const int f = Constant::SELECTEDFINGERID;
    if (f < 0 || f >= FINGER_COUNT) return nullptr;
    return NailLayers::LayerAt(nailDrawingHolder[static_cast<size_t>(f)].get(), 0);
}

void MenuItemSelector::ShowBrushSlider(bool visible) { GetComponent<BrushSize>()->ShowSlider(visible); }

void MenuItemSelector::ActiveSpecificItem(int index) {
    if (!isStencilReady) return;
    FilmRecorder::Live().ToolOpened(index);
    // Opening a tab (the colour tab too, which gives the nail a layer of its first colour) ends mixing.
    GetComponent<PaintPalette>()->CloseMixer();
    HandItemSelector* scene = live::SceneController();
    if (scene) scene->lastIndex = -1;
    GetComponent<ToolTabBar>()->Open(index);

    // A laid sheet comes off before the tab is set up, so that its merge cannot take away the
    // fresh layer a painting tab has just made.
    RemoveStencil();
    auto hideDesignSliders = [scene] {
        if (scene) scene->DisableEnableSlider(false, false, false);
    };
    switch (index) {
        case TAB_COLOURS: SelectColor(0); ShowBrushSlider(true); hideDesignSliders(); break;
        case TAB_GRADIENTS: SelectGradent(0); ShowBrushSlider(true); hideDesignSliders(); break;
        case TAB_GLITTERS: SelectGradent(FIRST_GLITTER); ShowBrushSlider(true); hideDesignSliders(); break;
        case TAB_STENCILS:
            if (scene) SetActive(scene->stencilPaintingTool, false);
            ShowBrushSlider(false);
            hideDesignSliders();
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

void MenuItemSelector::GetReadyForMergeTexture(bool result) {
    ApplyToAllNails(*this, [this, result](int) {
        NailLayers layers = Layers();
        if (!layers.FocusedHolder()) return;
        layers.MergeTopIntoBase();
        DisableEnablePaintingFeature(result);
    });
}

void MenuItemSelector::DisableEnablePaintingFeature(bool result) {
    ApplyToAllNails(*this, [this, result](int) {
        if (PaintManager* base = NailLayers::LayerAt(Layers().FocusedHolder(), 0)) NailLayers::SetPaintingEnabled(*base, result);
    });
}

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
        if (item->itemType != kind) continue;
        if (scene) scene->SelectObjectByTapping(item->SliderTarget(), item->itemType);
        if (collider) collider->SetEnabled(true);
        item->SetEnabled(true);
        ++adjustable;
    }
    if (adjustable == 0 && scene) scene->DisableEnableSlider(false, false, false);
}

void MenuItemSelector::SelectColor(int index) { GetComponent<PaintPalette>()->SelectColor(index); }
void MenuItemSelector::SelectGradent(int index) { GetComponent<PaintPalette>()->SelectGradent(index); }
void MenuItemSelector::EraserSelected(int index) { GetComponent<PaintPalette>()->EraserSelected(index); }
void MenuItemSelector::AddMixedColour(engine::Color32 colour) { GetComponent<PaintPalette>()->AddMixedColour(colour); }

void MenuItemSelector::PaintBrashSize() { GetComponent<BrushSize>()->Changed(); }
void MenuItemSelector::MouseDownOnPaintBrash() { GetComponent<BrushSize>()->ShowPreview(true); }
void MenuItemSelector::MouseUpOnPaintBrash() { GetComponent<BrushSize>()->ShowPreview(false); }

void MenuItemSelector::SelectNailPaper(int index) { GetComponent<NailPaperSheet>()->Select(index); }
void MenuItemSelector::ApplyNailPaper() { GetComponent<NailPaperSheet>()->Apply(); }
void MenuItemSelector::RemoveNailPaper(bool alsoApplied) { GetComponent<NailPaperSheet>()->Remove(alsoApplied); }

void MenuItemSelector::CopyNailToOthers() { game::CopyNailToOthers(*this); }

void MenuItemSelector::UnlockColorSticker() { GetComponent<PaletteLocks>()->ShowPackCovers(); }
void MenuItemSelector::UnlockGems() { GetComponent<PaletteLocks>()->ShowPackCovers(); }
void MenuItemSelector::CheckUnlockItem() { GetComponent<PaletteLocks>()->HideBoughtMarks(); }

bool MenuItemSelector::CheckUnlockNailpaper(int index) { return IsItemUnlocked(ShopItemType::Nailpaper, index); }

void MenuItemSelector::OpenShopForCharacterPack() {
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

std::string MenuItemSelector::StencilPath(int index) {
    if (index < COMMON_STENCIL_COUNT) return "Stencils/common/" + std::to_string(index);
    return "Stencils/" + std::to_string(Constant::SELECTEDCHARACTER) + "/" + std::to_string(index - COMMON_STENCIL_COUNT);
}

void MenuItemSelector::SelectStencil(int index) {
    if (!isStencilReady) return;
    if (index < 0) {
        engine::LogError("No stencil " + std::to_string(index));
        return;
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonSound(ButtonSoundType::special);
    if (HandItemSelector* scene = live::SceneController()) scene->Sliders().ClearTarget();
    // A sheet already peeling off is no longer laid, so its stencil can be laid again at once.
    const auto* sheet = stencilObjectHolder ? stencilObjectHolder->GetComponent<StencilsTopPartRemover>() : nullptr;
    if (stencilObjectHolder && index == lastStencil && !(sheet && sheet->isRemoving())) return;
    lastStencil = index;
    isStencilReady = false;
    StartCoroutine(Stencil(index));
}

engine::Routine MenuItemSelector::Stencil(int index) {
    ShowBrushSlider(true);
    if (HandItemSelector* scene = live::SceneController()) {
        SetActive(scene->stencilIdelTool, true);
        scene->DisableEnableSlider(false, false, true);
    }
    const int downloaded = index - COMMON_STENCIL_COUNT - OWN_STENCIL_COUNT;
    const std::string path = downloaded >= 0 ? "downloaded stencil " + std::to_string(downloaded) : StencilPath(index);
    // Without its picture the sheet shows nothing and the layer has no holes to paint through.
    const engine::SpritePtr picture = downloaded >= 0 ? DownloadedContent::Get().ExtraItem(ContentKind::Stencil, downloaded)
                                                      : engine::Resources::LoadSprite(path);
    if (!picture) engine::LogError("Missing stencil picture " + path);
    if (stencilObjectHolder) {
        RemoveStencil();
        co_await engine::WaitForSeconds(STENCIL_STEP_SECONDS);
    }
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

void MenuItemSelector::RemoveStencil() {
    if (!stencilObjectHolder) return;
    if (auto* remover = stencilObjectHolder->GetComponent<StencilsTopPartRemover>())
        remover->Remove();
    else
        engine::Destroy(stencilObjectHolder.get());
}

void MenuItemSelector::ToggleAllNails() { SetAllNails(!GetComponent<AllNailsMode>()->IsOn()); }

void MenuItemSelector::MirrorBrush() { GetComponent<MirrorBrushMode>()->Toggle(); }

void MenuItemSelector::SetAllNails(bool on) {
    if (!GetComponent<AllNailsMode>()->Set(on)) return;
    // At the nail, with a paint tab open, the tool in hand reaches every nail at once: each nail
    // gets a fresh layer of it (the focused nail's painted layer is merged as on any new choice).
    const ToolTabBar* tabs = GetComponent<ToolTabBar>();
    if (!tabs->IsOpen(TAB_COLOURS) && !tabs->IsOpen(TAB_GRADIENTS) && !tabs->IsOpen(TAB_GLITTERS)) return;
    GetComponent<PaintPalette>()->RepeatLastChoice();
}

}  // namespace game
