#include "game/design/MenuItemSelector.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tween.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/design/Gems.h"
#include "game/design/HandItemSelector.h"
#include "game/design/ItemLocks.h"
#include "game/design/NailPaperTopPartRemove.h"
#include "game/design/PaintManager.h"
#include "game/design/StencilsTopPartRemover.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace game {
namespace {

constexpr int TAB_COLORS = 0, TAB_GRADIENTS = 1, TAB_GLITTERS = 2, TAB_STENCILS = 9;
constexpr engine::Vector3 RING_DELETE_PULSE_SCALE{0.8f, 0.8f, 1.2f};
constexpr float RING_DELETE_PULSE_SECONDS = 0.5f;

// The kind of decoration each tab makes adjustable (patterns to diamonds).
std::optional<DesignItemType> TabKind(int tab) {
    switch (tab) {
        case 3: return DesignItemType::PATTERN;
        case 4: return DesignItemType::WHITESTICKER;
        case 5: return DesignItemType::COLORSTICKER;
        case 6: return DesignItemType::GEMS;
        case 7: return DesignItemType::DIMONDS;
        default: return std::nullopt;
    }
}

// Laying a stencil, and peeling the previous sheet before it, block the tabs this long each.
constexpr float STENCIL_STEP_SECONDS = 1;

// The focused finger's holder, or null (with an error) when no finger is focused.
engine::GameObject* FocusedHolder(const std::array<engine::Ref<engine::GameObject>, MenuItemSelector::FINGER_COUNT>& holders) {
    const int f = Constant::SELECTEDFINGERID;
    if (f < 0 || f >= MenuItemSelector::FINGER_COUNT) {
        engine::LogError("No finger is focused (SELECTEDFINGERID " + std::to_string(f) + ")");
        return nullptr;
    }
    return holders[static_cast<size_t>(f)].get();
}

PaintManager* LayerAt(engine::GameObject* holder, int child) {
    if (!holder || holder->transform()->childCount() <= child) return nullptr;
    return holder->transform()->GetChild(child)->gameObject()->GetComponent<PaintManager>();
}

void SetPaintingEnabled(PaintManager& layer, bool value) {
    layer.SetEnabled(value);
    if (auto* collider = layer.GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(value);
}

// Takes a layer out of its holder at once, so that counting children later in the same frame
// already sees the stack without it; the object itself goes at the end of the frame.
void RemoveLayer(engine::GameObject& layer) {
    layer.SetActive(false);
    layer.transform()->SetParent(nullptr, false);
    engine::Destroy(&layer);
}

template <typename List> void ShowOnly(const List& list, int index) {
    for (const auto& go : list)
        if (go) go->SetActive(false);
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)])
        list[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace

void MenuItemSelector::Awake() {
    if (!instance) instance = this;
    for (auto& entry : oldSprite) entry = nullptr;
    if (AdManager* ads = AdManager::instance.get()) ads->ShowBanner();
    UnlockColorSticker();
    UnlockGems();
    if (ringDeleteIcon)
        engine::tween::Scale(ringDeleteIcon->transform(), RING_DELETE_PULSE_SCALE, RING_DELETE_PULSE_SECONDS)
            .SetLoops(-1, engine::LoopType::Yoyo);
    CheckUnlockItem();
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogEventSceneName("Custom Gameplay");
}

PaintManager* MenuItemSelector::BaseLayer() const {
    const int f = Constant::SELECTEDFINGERID;
    if (f < 0 || f >= FINGER_COUNT) return nullptr;
    return LayerAt(nailDrawingHolder[static_cast<size_t>(f)].get(), 0);
}

void MenuItemSelector::ShowBrushSlider(bool visible) {
    if (brushSizeSlider) brushSizeSlider->gameObject()->SetActive(visible);
}

void MenuItemSelector::ActiveSpecificItem(int index) {
    if (!isStencilReady) return;
    HandItemSelector* scene = HandItemSelector::instance.get();
    if (scene) scene->lastIndex = -1;
    for (size_t i = 0; i < menuItem.size(); ++i)
        if (menuItem[i] && i < menuItemNonSelectedImage.size()) menuItem[i]->sprite = menuItemNonSelectedImage[i];
    ShowOnly(allItemHolder, index);
    if (index >= 0 && static_cast<size_t>(index) < menuItem.size() && menuItem[static_cast<size_t>(index)] &&
        static_cast<size_t>(index) < menuItemSelectedImage.size())
        menuItem[static_cast<size_t>(index)]->sprite = menuItemSelectedImage[static_cast<size_t>(index)];

    // A laid sheet comes off before the tab is set up, so that its merge cannot take away the
    // fresh layer a painting tab has just made.
    RemoveStencil();
    auto hideDesignSliders = [scene] {
        if (scene) scene->DisableEnableSlider(false, false, false);
    };
    switch (index) {
        case TAB_COLORS: SelectColor(0); ShowBrushSlider(true); hideDesignSliders(); break;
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

PaintManager* MenuItemSelector::AddPaintLayer() {
    engine::GameObject* holder = FocusedHolder(nailDrawingHolder);
    if (!holder || !painterPrefab) {
        if (!painterPrefab) engine::LogError("The tool menu has no painter template");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(painterPrefab.get(), holder->transform());
    return copy->GetComponent<PaintManager>();
}

void MenuItemSelector::MergeIntoBase(engine::GameObject& topLayer) {
    const size_t f = static_cast<size_t>(Constant::SELECTEDFINGERID);
    engine::SpriteRenderer* base = oldSprite[f].get();
    auto* top = topLayer.GetComponent<engine::SpriteRenderer>();
    if (!base || !base->sprite || !top || !top->sprite) return;
    engine::TexturePtr merged = MergeTexture(*base->sprite, *top->sprite);
    if (!merged) return;
    base->sprite = engine::Sprite::Create(merged, base->sprite->rect, {0.5f, 0.5f}, base->sprite->pixelsPerUnit);
    if (auto* basePaint = base->GetComponent<PaintManager>()) basePaint->holdsMergedWork = true;
}

// Finishes adding `added` to the focused finger's stack: its place in the draw order, the base
// layer, and the merge of the previous top layer.
static void FinishAddingLayer(MenuItemSelector& menu, PaintManager& added,
                              const std::function<void(engine::GameObject&)>& mergeIntoBase) {
    const size_t f = static_cast<size_t>(Constant::SELECTEDFINGERID);
    if (auto* renderer = added.GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = menu.layer;
    ++menu.layer;
    if (!menu.oldSprite[f]) {
        menu.oldSprite[f] = added.GetComponent<engine::SpriteRenderer>();
    } else if (auto* base = menu.oldSprite[f]->GetComponent<PaintManager>()) {
        SetPaintingEnabled(*base, false);
        base->imageType = ImageType::colorImage;
    }
    engine::GameObject* holder = menu.nailDrawingHolder[f].get();
    if (holder->transform()->childCount() == 3) {
        engine::GameObject* previousTop = holder->transform()->GetChild(1)->gameObject();
        auto* paint = previousTop->GetComponent<PaintManager>();
        if (paint && paint->hasPainted) mergeIntoBase(*previousTop);
        RemoveLayer(*previousTop);
    }
}

void MenuItemSelector::SelectColor(int index) {
    if (index < 0 || static_cast<size_t>(index) >= solidColor.size()) {
        engine::LogError("No plain colour " + std::to_string(index));
        return;
    }
    ShowOnly(selectedColorIndicator, index);
    SetActive(selectedEraserIndicatorOnColor, false);
    PaintManager* added = AddPaintLayer();
    if (!added) return;
    added->penColor = engine::Color32::From(solidColor[static_cast<size_t>(index)]);
    FinishAddingLayer(*this, *added, [this](engine::GameObject& top) { MergeIntoBase(top); });
}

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
    if (auto* renderer = painterPrefab->GetComponent<engine::SpriteRenderer>()) renderer->sprite = picture;
    PaintManager* added = AddPaintLayer();
    if (!added) return;
    added->imageType = ImageType::gradientImage;
    FinishAddingLayer(*this, *added, [this](engine::GameObject& top) { MergeIntoBase(top); });
}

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
    GetReadyForMergeTexture(true);
    if (PaintManager* base = BaseLayer()) base->imageType = ImageType::Eraser;
}

void MenuItemSelector::GetReadyForMergeTexture(bool result) {
    engine::GameObject* holder = FocusedHolder(nailDrawingHolder);
    if (!holder) return;
    if (holder->transform()->childCount() == 2) {
        engine::GameObject* top = holder->transform()->GetChild(1)->gameObject();
        auto* paint = top->GetComponent<PaintManager>();
        if (paint && paint->hasPainted) MergeIntoBase(*top);
        RemoveLayer(*top);
    }
    DisableEnablePaintingFeature(result);
}

void MenuItemSelector::DisableEnablePaintingFeature(bool result) {
    if (PaintManager* base = LayerAt(FocusedHolder(nailDrawingHolder), 0)) SetPaintingEnabled(*base, result);
}

void MenuItemSelector::DisableEnableStickerAndGemsFeature(int tabIndex) {
    engine::GameObject* holder = FocusedHolder(stickerAndGemsHolder);
    if (!holder || holder->transform()->childCount() == 0) return;
    HandItemSelector* scene = HandItemSelector::instance.get();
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

void MenuItemSelector::PaintBrashSize() {
    if (!brushSizeSlider) return;
    const float v = brushSizeSlider->value();
    Constant::PAINTBRASHSIZE = static_cast<int>(std::trunc(v));
    if (brashSizeref) brashSizeref->transform()->localScale = {v, v, v};
}

void MenuItemSelector::MouseDownOnPaintBrash() { SetActive(brashSizeref, true); }
void MenuItemSelector::MouseUpOnPaintBrash() { SetActive(brashSizeref, false); }

static bool CharacterPackBought() {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->gameData) return false;
    bool* flag = CharacterPackFlag(*manager->gameData, Constant::SELECTEDCHARACTER);
    return flag && *flag;
}

void MenuItemSelector::UnlockColorSticker() { SetActive(colorStickerLock, !CharacterPackBought()); }
void MenuItemSelector::UnlockGems() { SetActive(gemsLock, !CharacterPackBought()); }

// The saved unlock flag prefix + number + "Unlock"; false without a loaded record.
static bool SavedUnlockFlag(std::string_view prefix, int number) {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->gameData) return false;
    const std::string flag = std::string(prefix) + std::to_string(number) + "Unlock";
    const bool* bought = UnlockFlag(*manager->gameData, flag);
    return bought && *bought;
}

// Hides mark i when the saved flag for item i + first is set; marks are never shown again here.
static void HideUnlockedMarks(const std::vector<engine::Ref<engine::GameObject>>& marks, std::string_view prefix, int first) {
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i] && SavedUnlockFlag(prefix, static_cast<int>(i) + first)) marks[i]->SetActive(false);
}

void MenuItemSelector::CheckUnlockItem() {
    CheckUnlockTatto();
    CheckUnlockRing();
    CheckUnlockDimond();
    CheckUnlockNailpaper();
    CheckUnlockPattern();
}
void MenuItemSelector::CheckUnlockTatto() { HideUnlockedMarks(tatoLockImage, "tatto", FIRST_LOCKED_TATTO); }
void MenuItemSelector::CheckUnlockRing() { HideUnlockedMarks(ringLockImage, "ring", FIRST_LOCKED_RING); }
void MenuItemSelector::CheckUnlockDimond() { HideUnlockedMarks(dimondLockImage, DIMOND_LOCKS.prefix, DIMOND_LOCKS.first); }
void MenuItemSelector::CheckUnlockNailpaper() { HideUnlockedMarks(nailpaperLockImage, "nailpaper", FIRST_LOCKED_NAILPAPER); }
void MenuItemSelector::CheckUnlockPattern() { HideUnlockedMarks(patternLockImage, PATTERN_LOCKS.prefix, PATTERN_LOCKS.first); }

bool MenuItemSelector::CheckUnlockNailpaper(int index) {
    if (index < FIRST_LOCKED_NAILPAPER || index > LAST_LOCKED_NAILPAPER) return true;
    return SavedUnlockFlag("nailpaper", index);
}

void MenuItemSelector::OpenShopForCharacterPack() {
    Constant::isShopOpenForColorOrGemsLock = true;
    Constant::ShopItemTypeIndex = static_cast<int>(ShopItemType::character);
    Constant::ShopItemIndex = Constant::SELECTEDCHARACTER;
    if (shopPannel)
        shopPannel->SetActive(true);
    else
        engine::LogError("The coin shop is not in this scene");
    engine::Log("Character is lock");
}

void MenuItemSelector::UnlockGemsButtonClick() { OpenShopForCharacterPack(); }
void MenuItemSelector::UnlockColorStickerButtonClick() { OpenShopForCharacterPack(); }

namespace {

// Top-layer alphas from this one up are "more than a half" (128 / 255 > 0.5 > 127 / 255).
constexpr uint32_t OPAQUE_ALPHA = 128;
constexpr uint32_t ALPHA_MASK = 0xFFu << (8 * offsetof(engine::Color32, a));

// Pixels seen as 32-bit words (alpha in the top byte) by the merge's first pass.
typedef uint32_t __attribute__((may_alias)) PixelWord;

// Mostly opaque paint replaces the base, made opaque; untouched pixels keep the base; one
// branch-free pass the compiler can vectorise. True when faint pixels were seen (left as they were).
bool ReplaceWithOpaquePaint(PixelWord* __restrict out, const PixelWord* __restrict in, size_t count) {
    uint32_t faint = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t t = in[i];
        const uint32_t a = t >> 24;
        faint |= static_cast<uint32_t>(a - 1 < OPAQUE_ALPHA - 1);
        const uint32_t replace = 0u - static_cast<uint32_t>(a >= OPAQUE_ALPHA);
        out[i] = ((t | ALPHA_MASK) & replace) | (out[i] & ~replace);
    }
    return faint != 0;
}

engine::TexturePtr Finish(engine::TexturePtr merged) {
    merged->Apply();
    return merged;
}

// The half-and-half mix of two 8-bit channels, [base << 8 | top], as the float colours round it.
const std::array<uint8_t, 65536>& HalfMixTable() {
    static const std::array<uint8_t, 65536> table = [] {
        std::array<uint8_t, 65536> t{};
        for (int o = 0; o < 256; ++o)
            for (int c = 0; c < 256; ++c) {
                const engine::Color mixed = (engine::Color32{uint8_t(o), 0, 0, 0}.ToColor() + engine::Color32{uint8_t(c), 0, 0, 0}.ToColor()) * 0.5f;
                t[static_cast<size_t>(o << 8 | c)] = engine::Color32::From(mixed).r;
            }
        return t;
    }();
    return table;
}

}  // namespace

engine::TexturePtr MenuItemSelector::MergeTexture(const engine::Sprite& oldTexture, const engine::Sprite& topLayerTexture) {
    if (!oldTexture.texture || !topLayerTexture.texture) return nullptr;
    const engine::Texture2D& oldPicture = *oldTexture.texture;
    const engine::Texture2D& topPicture = *topLayerTexture.texture;
    if (oldPicture.width() != topPicture.width() || oldPicture.height() != topPicture.height()) {
        engine::LogError("Paint layers of different sizes cannot be merged");
        return nullptr;
    }
    auto merged = engine::Texture2D::Create(oldPicture.width(), oldPicture.height(), oldPicture.GetPixels32());
    merged->filterMode = engine::FilterMode::Bilinear;
    merged->wrapMode = engine::WrapMode::Clamp;
    std::span<engine::Color32> base = merged->PixelData();
    const auto top = topPicture.GetPixels32();
    static_assert(sizeof(engine::Color32) == sizeof(uint32_t) && std::endian::native == std::endian::little &&
                  offsetof(engine::Color32, a) == 3);
    engine::Color32* out = base.data();
    const engine::Color32* in = top.data();
    const size_t count = base.size();
    const bool faint = ReplaceWithOpaquePaint(reinterpret_cast<PixelWord*>(out), reinterpret_cast<const PixelWord*>(in), count);
    if (!faint) return Finish(merged);
    // Faint paint, alpha above 0 up to a half: mixed half and half, made opaque.
    const std::array<uint8_t, 65536>& mix = HalfMixTable();
    for (size_t i = 0; i < count; ++i) {
        const engine::Color32 c = in[i];
        if (static_cast<uint32_t>(c.a) - 1 >= OPAQUE_ALPHA - 1) continue;
        const engine::Color32 o = out[i];
        out[i] = {mix[o.r << 8 | c.r], mix[o.g << 8 | c.g], mix[o.b << 8 | c.b], 255};
    }
    return Finish(merged);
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
    if (HandItemSelector* scene = HandItemSelector::instance.get()) scene->changableObject = nullptr;
    // A sheet already peeling off is no longer laid, so its stencil can be laid again at once.
    const auto* sheet = stencilObjectHolder ? stencilObjectHolder->GetComponent<StencilsTopPartRemover>() : nullptr;
    if (stencilObjectHolder && index == lastStencil && !(sheet && sheet->isRemoving())) return;
    lastStencil = index;
    isStencilReady = false;
    StartCoroutine(Stencil(index));
}

engine::Routine MenuItemSelector::Stencil(int index) {
    ShowBrushSlider(true);
    if (HandItemSelector* scene = HandItemSelector::instance.get()) {
        SetActive(scene->stencilIdelTool, true);
        scene->DisableEnableSlider(false, false, true);
    }
    const std::string path = StencilPath(index);
    // Without its picture the sheet shows nothing and the layer has no holes to paint through.
    const engine::SpritePtr picture = engine::Resources::LoadSprite(path);
    if (!picture) engine::LogError("Missing stencil picture " + path);
    if (stencilObjectHolder) {
        RemoveStencil();
        co_await engine::WaitForSeconds(STENCIL_STEP_SECONDS);
    }
    engine::GameObject* holder = FocusedHolder(stickerAndGemsHolder);
    if (!stencilPrefab) engine::LogError("The tool menu has no stencil sheet template");
    if (holder && stencilPrefab) {
        engine::GameObject* sheet = engine::Instantiate(stencilPrefab.get(), holder->transform());
        stencilObjectHolder = sheet;
        if (sheet->transform()->childCount() > 0)
            if (auto* renderer = sheet->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
                renderer->sprite = picture;
        if (PaintManager* added = AddPaintLayer()) {
            added->imageType = ImageType::Stencil;
            if (picture && picture->texture) {
                const auto pixels = picture->texture->GetPixels32();
                added->m_colorsStencil.assign(pixels.begin(), pixels.end());
            }
            FinishAddingLayer(*this, *added, [this](engine::GameObject& top) { MergeIntoBase(top); });
        }
    }
    co_await engine::WaitForSeconds(STENCIL_STEP_SECONDS);
    isStencilReady = true;
}

void MenuItemSelector::RemoveStencil() {
    if (!stencilObjectHolder) return;
    if (auto* remover = stencilObjectHolder->GetComponent<StencilsTopPartRemover>())
        remover->Remove();
    else
        engine::Destroy(stencilObjectHolder.get());
}

void MenuItemSelector::SelectNailPaper(int index) {
    if (!nailPaper) return;
    nailPaper = false;
    StartCoroutine(ChangeBool());
    if (!CheckUnlockNailpaper(index)) {
        Constant::ShopItemTypeIndex = static_cast<int>(ShopItemType::Nailpaper);
        Constant::ShopItemIndex = index;
        if (shopPannel)
            shopPannel->SetActive(true);
        else
            engine::LogError("The coin shop is not in this scene");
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
    nailPaperSprite = paper;
    DisableEnablePaintingFeature(false);
    engine::GameObject* holder = FocusedHolder(stickerAndGemsHolder);
    if (!holder) return;
    if (!nailPaperPrefab) {
        engine::LogError("The tool menu has no nail paper template");
        return;
    }
    engine::GameObject* sheet = engine::Instantiate(nailPaperPrefab.get(), holder->transform());
    nailPaperObjectHolder = sheet;
    if (auto* renderer = sheet->GetComponent<engine::SpriteRenderer>()) renderer->sprite = paper;
    HandItemSelector* scene = HandItemSelector::instance.get();
    if (!scene) return;
    const auto shape = static_cast<size_t>(Constant::SELECTEDNAIL);
    engine::Transform* root = sheet->transform();
    if (root->childCount() > 0 && shape < scene->allNailOutline.size())
        if (auto* outline = root->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()) outline->sprite = scene->allNailOutline[shape];
    if (root->childCount() > 1 && shape < scene->allNailImage.size())
        if (auto* mask = root->GetChild(1)->gameObject()->GetComponent<engine::SpriteMask>()) mask->sprite = scene->allNailImage[shape];
}

engine::Routine MenuItemSelector::ChangeBool() {
    co_await engine::WaitForSeconds(0);
    nailPaper = true;
}

void MenuItemSelector::ApplyNailPaper() {
    const int f = Constant::SELECTEDFINGERID;
    engine::SpriteRenderer* base = f >= 0 && f < FINGER_COUNT ? oldSprite[static_cast<size_t>(f)].get() : nullptr;
    if (!base || !nailPaperSprite) {
        engine::LogError(base ? "No nail paper chosen to apply" : "The focused nail has no base layer for the nail paper");
        return;
    }
    base->sprite = nailPaperSprite;
    if (auto* basePaint = base->GetComponent<PaintManager>()) basePaint->holdsMergedWork = true;
    if (nailPaperObjectHolder)
        if (auto* renderer = nailPaperObjectHolder->GetComponent<engine::SpriteRenderer>())
            renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
}

void MenuItemSelector::RemoveNailPaper(bool alsoApplied) {
    if (!nailPaperObjectHolder) return;
    auto* peel = nailPaperObjectHolder->GetComponent<NailPaperTopPartRemove>();
    const bool applied = peel && peel->isApplied();
    if (applied && !alsoApplied) return;  // its trimmings finish flying away
    if (peel && peel->isPeeling() && !applied) ApplyNailPaper();
    engine::GameObject* paper = nailPaperObjectHolder.get();
    nailPaperObjectHolder = nullptr;
    engine::Destroy(paper);
}

}  // namespace game
