// The nail papers (tool tab 8) and stencils (tool tab 9) of the "GamePlay" scene: their palettes,
// the stencil sheet and nail paper templates with their peel animations, and the stencil tool
// that rests beside the nail and follows the finger while it paints.
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "game/core/ShopCatalog.h"
#include "game/content/DownloadedContent.h"
#include "game/design/ChangeStencilIconColor.h"
#include "game/design/NailPaperSheet.h"
#include "game/design/NailPaperTopPartRemove.h"
#include "game/design/StencilsPallet.h"
#include "game/design/StencilsTopPartRemover.h"
#include "game/scenes/GamePlayParts.h"
#include "game/ui/SceneKit.h"
#include "game/ui/Thumbnail.h"

#include <string>

namespace game::scenes::gameplay {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int NAIL_SHAPE_COUNT = HandItemSelector::NAIL_SHAPE_COUNT;
// Palette cells: a tile with the nail-sized picture reduced to fit inside it.
constexpr int PICTURE_THUMBNAIL_STEP = 3;
constexpr Vector2 PICTURE_ICON_SIZE{72, 127};

// World layout around the nail's centre (units). The pull tab hangs below the nail, the tool rests
// to its right, clear of the sliders on both screen edges.
constexpr float PEEL_TAB_SCALE = 0.7f, PEEL_TAB_BELOW = 0.45f;
constexpr float TOOL_SCALE = 0.6f;  // the colour slider's bump returns the resting tool to this scale
constexpr Vector2 TOOL_BESIDE_NAIL{1.75f, -0.3f};
// Where the pressing tool's sponge touches, from its picture's centre (units at scale 1).
constexpr Vector2 PRESSING_TIP_FROM_CENTRE{-0.7f, -1.82f};

engine::AnimatorTransition OnTrigger(std::string from, std::string to, std::string trigger) {
    engine::AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.trigger = std::move(trigger);
    return transition;
}

template <typename T> engine::Keyframe<T> Key(float time, T value) { return engine::Keyframe<T>{time, value}; }

Vector3 Uniform(float s) { return {s, s, 1}; }

engine::AnimationClip StillClip() {
    engine::AnimationClip still;
    still.name = "laid";
    still.loop = true;
    return still;
}

// The sheet lifts at its lower edge, then sails up and away to the right while it turns.
engine::Animator* AddSheetPeel(engine::GameObject& sheet) {
    auto* animator = sheet.AddComponent<engine::Animator>();
    engine::AnimationClip peel;
    peel.name = "peel";
    peel.lengthSeconds = StencilsTopPartRemover::PEEL_SECONDS;
    peel.localPosition = {Key(0.0f, Vector3{}), Key(0.25f, Vector3{0.15f, 0.5f, 0}), Key(1.0f, Vector3{3.2f, 7.0f, 0})};
    peel.rotationZDegrees = {Key(0.0f, 0.0f), Key(0.25f, -6.0f), Key(1.0f, -40.0f)};
    peel.localScale = {Key(0.0f, Uniform(1)), Key(0.25f, Uniform(1.06f)), Key(1.0f, Uniform(0.8f))};
    animator->clips = {StillClip(), peel};
    animator->transitions.push_back(OnTrigger("laid", "peel", StencilsTopPartRemover::PEEL_TRIGGER));
    return animator;
}

// A gentle pulse that tells the tab can be pulled.
void AddTabPulse(engine::GameObject& tab) {
    auto* animator = tab.AddComponent<engine::Animator>();
    engine::AnimationClip pulse;
    pulse.name = "pulse";
    pulse.loop = true;
    pulse.lengthSeconds = 1.2f;
    pulse.localScale = {Key(0.0f, Uniform(PEEL_TAB_SCALE)), Key(0.6f, Uniform(PEEL_TAB_SCALE * 1.1f)),
                        Key(1.2f, Uniform(PEEL_TAB_SCALE))};
    animator->clips = {pulse};
}

// One cut per nail shape: while the knife runs round the nail the paper trembles, then the trimmed
// excess spins away (the paper's own tween carries it up), each shape turning its own way.
void AddPaperCuts(engine::GameObject& paper) {
    auto* animator = paper.AddComponent<engine::Animator>();
    animator->clips = {StillClip()};
    for (int shape = 0; shape < NAIL_SHAPE_COUNT; ++shape) {
        const float turn = (shape % 2 == 0 ? 1.0f : -1.0f) * (24.0f + 4.0f * static_cast<float>(shape));
        engine::AnimationClip cut;
        cut.name = "cut" + N(shape);
        cut.lengthSeconds = NailPaperTopPartRemove::LIFETIME_SECONDS;
        cut.rotationZDegrees = {Key(0.0f, 0.0f), Key(0.15f, 2.5f), Key(0.3f, -2.5f), Key(0.45f, 2.0f), Key(0.6f, -1.5f),
                                Key(0.8f, 0.0f), Key(1.0f, 0.0f), Key(2.0f, turn)};
        cut.localScale = {Key(0.0f, Uniform(1)), Key(1.0f, Uniform(1)), Key(2.0f, Uniform(0.75f))};
        cut.color = {Key(0.0f, engine::Color::white()), Key(1.4f, engine::Color::white()), Key(2.0f, engine::Color{1, 1, 1, 0.35f})};
        animator->clips.push_back(cut);
        animator->transitions.push_back(OnTrigger("laid", cut.name, N(shape)));
    }
}

// The cut line fades as the knife goes round.
void AddOutlineFade(engine::GameObject& outline) {
    auto* animator = outline.AddComponent<engine::Animator>();
    engine::AnimationClip fade;
    fade.name = "fade";
    fade.lengthSeconds = NailPaperTopPartRemove::APPLY_SECONDS;
    fade.color = {Key(0.0f, engine::Color::white()), Key(0.9f, engine::Color{1, 1, 1, 0})};
    animator->clips = {StillClip(), fade};
    for (int shape = 0; shape < NAIL_SHAPE_COUNT; ++shape) animator->transitions.push_back(OnTrigger("laid", "fade", N(shape)));
}

struct NailFrame {
    Vector2 size;          // the paint layers' picture in world units
    int sheetOrder;        // inside the finger's mask, over every paint layer
    int overNailOrder;     // outside the mask's range, over the nail's gloss
};

NailFrame MeasureNail(const GamePlayContext& ctx) {
    NailFrame frame{{2.18f, 3.83f}, 30000, 32002};
    if (ctx.menu->painterPrefab)
        if (auto* painter = ctx.menu->painterPrefab->GetComponent<engine::SpriteRenderer>(); painter && painter->sprite)
            frame.size = {painter->sprite->rect.width / painter->sprite->pixelsPerUnit,
                          painter->sprite->rect.height / painter->sprite->pixelsPerUnit};
    if (ctx.scene->finger)
        if (engine::Transform* mask = ctx.scene->finger->transform()->Find("Mask"))
            if (auto* clip = mask->gameObject()->GetComponent<engine::SpriteMask>()) {
                frame.sheetOrder = clip->frontSortingOrder - 1000;
                frame.overNailOrder = clip->frontSortingOrder + 3;
            }
    return frame;
}

// Template of the stencil sheet: the root takes the taps on the pull tab (it has no picture of its
// own, so on the nail the stencil paint layer in front of it takes the brush); child 0 shows the
// stencil inside the nail; child 1 is the pull tab.
engine::GameObject* MakeStencilTemplate(const NailFrame& nail) {
    engine::GameObject* sheet = engine::GameObject::CreateTemplate("stencilPrefab");
    engine::SpriteRenderer* picture = MakeSprite("Sheet", sheet->transform(), nullptr, nail.sheetOrder);
    picture->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    const Vector3 tabAt{0, -nail.size.y / 2 - PEEL_TAB_BELOW, 0};
    engine::SpriteRenderer* tab = MakeSprite("PeelTab", sheet->transform(), engine::Resources::LoadSprite("Tools/PeelTab"),
                                             nail.overNailOrder, tabAt);
    tab->transform()->SetLocalScale(Uniform(PEEL_TAB_SCALE));
    AddTabPulse(*tab->gameObject());
    auto* collider = sheet->AddComponent<engine::BoxCollider2D>();
    Vector2 tabSize{1.5f, 1.2f};
    if (tab->sprite) tabSize = {tab->sprite->rect.width / tab->sprite->pixelsPerUnit * PEEL_TAB_SCALE,
                                tab->sprite->rect.height / tab->sprite->pixelsPerUnit * PEEL_TAB_SCALE};
    collider->SetOffset({tabAt.x, tabAt.y});
    collider->SetSize(tabSize);
    sheet->AddComponent<StencilsTopPartRemover>();
    AddSheetPeel(*sheet);
    return sheet;
}

// Template of the nail paper: the uncut paper over the whole nail (a tap on it starts the cut),
// child 0 the nail's outline as the cut line, child 1 a mask of the nail's shape that, once the paper
// is on the nail, leaves only the trimmed-off excess of this object visible.
engine::GameObject* MakeNailPaperTemplate(const NailFrame& nail) {
    engine::GameObject* paper = engine::GameObject::CreateTemplate("nailPaperPrefab");
    auto* renderer = paper->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = nail.overNailOrder;
    engine::SpriteRenderer* outline = MakeSprite("Outline", paper->transform(), nullptr, nail.overNailOrder + 1);
    AddOutlineFade(*outline->gameObject());
    engine::GameObject* maskObject = engine::GameObject::Create("Mask", paper->transform());
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->isCustomRangeActive = true;
    mask->SetRange("Default", nail.overNailOrder, "Default", nail.overNailOrder);
    auto* collider = paper->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(nail.size);
    paper->AddComponent<NailPaperTopPartRemove>();
    AddPaperCuts(*paper);
    return paper;
}

// The sponge tool: at rest beside the nail with its sponge showing the design colour, and a tilted
// copy whose sponge sits under the finger while it paints.
void BuildStencilTool(const GamePlayContext& ctx, const NailFrame& nail) {
    HandItemSelector& scene = *ctx.scene;
    engine::Transform* finger = scene.finger->transform();
    const Vector3 nailAt = ctx.menu->stickerAndGemsHolder[0] ? ctx.menu->stickerAndGemsHolder[0]->transform()->localPosition() : Vector3{};
    const int order = nail.overNailOrder + 5;

    engine::GameObject* idle = engine::GameObject::Create("stencilIdelTool", finger);
    idle->transform()->SetLocalPosition(nailAt + Vector3{TOOL_BESIDE_NAIL.x, TOOL_BESIDE_NAIL.y, 0});
    idle->transform()->SetLocalScale(Uniform(TOOL_SCALE));
    MakeSprite("Body", idle->transform(), engine::Resources::LoadSprite("Tools/StencilSponge"), order);
    engine::SpriteRenderer* viewer = MakeSprite("stencilToolColorViewer", idle->transform(),
                                                engine::Resources::LoadSprite("Tools/StencilSpongeTip"), order + 1);
    viewer->color = scene.Sliders().patternColor;
    idle->SetActive(false);

    engine::GameObject* painting = engine::GameObject::Create("stencilPaintingTool", finger);
    painting->transform()->SetLocalScale(Uniform(TOOL_SCALE));
    MakeSprite("Body", painting->transform(), engine::Resources::LoadSprite("Tools/StencilSpongePressing"), order,
               {-PRESSING_TIP_FROM_CENTRE.x, -PRESSING_TIP_FROM_CENTRE.y, 0});
    painting->SetActive(false);

    scene.stencilIdelTool = idle;
    scene.stencilPaintingTool = painting;
    scene.stencilToolColorViewer = viewer->gameObject();
}

// A palette tile with the nail-sized picture at `path` reduced inside it; the picture is child "Icon".
engine::Button* MakePictureCell(std::string name, engine::Transform* strip, int cell, const std::string& path,
                                std::function<void()> onClick, bool clickSound) {
    engine::Button* button = kit::MakeButton(std::move(name), strip, "UI/ItemCell", {0, 0.5f}, CellPosition(cell),
                                             {CELL_SIZE, CELL_SIZE}, clickSound ? std::function<void()>{} : std::move(onClick), false);
    if (clickSound) AddChoiceClick(button, std::move(onClick));
    engine::Image* icon = kit::MakeImage("Icon", button->transform(), "", kit::CENTER, {}, PICTURE_ICON_SIZE);
    icon->raycastTarget = false;
    if (!path.empty()) {
        icon->SetSprite(LoadThumbnail(path, PICTURE_THUMBNAIL_STEP));
        if (!icon->sprite) engine::LogError("Missing palette picture " + path);
    }
    return button;
}

engine::GameObject* BuildNailPaperTab(const GamePlayContext& ctx) {
    engine::Ref<MenuItemSelector> tools(ctx.menu);
    const ShopFamily& papers = FamilyOf(ShopItemType::Nailpaper);
    engine::GameObject* tab = MakeTabContent("NailPapers", ctx.toolBar);
    engine::RectTransform* strip = MakeStrip("Strip", tab->transform(), papers.paletteSize());
    BuildCatalogueCells(ctx, ShopItemType::Nailpaper, [&](int i) {
        return MakePictureCell("SelectNailPaper#" + N(i), strip, i, papers.Picture(i), kit::Bind(tools, &MenuItemSelector::SelectNailPaper, i), true);
    });
    return tab;
}

engine::GameObject* BuildStencilTab(const GamePlayContext& ctx) {
    engine::Ref<MenuItemSelector> tools(ctx.menu);
    engine::GameObject* tab = MakeTabContent("Stencils", ctx.toolBar);
    const int builtIn = MenuItemSelector::COMMON_STENCIL_COUNT + MenuItemSelector::OWN_STENCIL_COUNT;
    const int count = builtIn + DownloadedContent::Get().ExtraCount(ContentKind::Stencil);
    engine::RectTransform* strip = MakeStrip("Strip", tab->transform(), count);
    auto* palette = tab->AddComponent<StencilsPallet>();
    for (int i = 0; i < count; ++i) {
        const bool common = i < MenuItemSelector::COMMON_STENCIL_COUNT;
        // The button plays its own sound.
        engine::Button* button = MakePictureCell("SelectStencil#" + N(i), strip, i, common ? MenuItemSelector::StencilPath(i) : "",
                                                 kit::Bind(tools, &MenuItemSelector::SelectStencil, i), false);
        // The design colour shows through the sheet's holes: a colour backdrop behind the sheet,
        // which turns black behind light hues and white behind the rest.
        engine::Transform* sheet = button->transform()->Find("Icon");
        engine::Image* backdrop = kit::MakeImage("IconColour", button->transform(), "", kit::CENTER, {}, PICTURE_ICON_SIZE);
        backdrop->raycastTarget = false;
        sheet->SetParent(backdrop->transform(), false);
        backdrop->gameObject()->AddComponent<ChangeStencilIconColor>();
        if (common) continue;
        if (i >= builtIn) {
            sheet->gameObject()->GetComponent<engine::Image>()->SetSprite(DownloadedContent::Get().ExtraItem(ContentKind::Stencil, i - builtIn));
            continue;
        }
        // The character's own stencils are shown by the palette once it knows the character: it
        // shows each sheet's parent, its colour backdrop.
        palette->allStencilIcon.push_back(sheet->gameObject()->GetComponent<engine::Image>());
        backdrop->gameObject()->SetActive(false);
    }
    return tab;
}

}  // namespace

void BuildStencilsAndNailPapers(GamePlayContext& ctx) {
    const NailFrame nail = MeasureNail(ctx);
    ctx.menu->stencilPrefab = MakeStencilTemplate(nail);
    ctx.menu->GetComponent<NailPaperSheet>()->nailPaperPrefab = MakeNailPaperTemplate(nail);
    if (ctx.scene->finger)
        BuildStencilTool(ctx, nail);
    else
        engine::LogError("The scene has no finger for the stencil tool");
    AddToolTab(ctx, TAB_NAIL_PAPERS, "UI/Tab/nailpaper", BuildNailPaperTab(ctx));
    AddToolTab(ctx, TAB_STENCILS, "UI/Tab/stencil", BuildStencilTab(ctx));
}

}  // namespace game::scenes::gameplay
