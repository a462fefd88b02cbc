// "MatchGamePlay": the hand design scene with the level's reference beside it. The reference hand
// sits at the top right of the hand view; in the finger view the large reference nail stands
// beside the large finger with its palette number. The progress bar runs over the hand view; the
// progress panel, the leave confirmation and the coins pop-up come over the scene.
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "game/core/GameSortingLayers.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SystemBackButton.h"
#include "engine/render/Animator.h"
#include "game/design/ClickOnNail.h"
#include "game/design/Gems.h"
#include "game/design/NailLayers.h"
#include "game/design/PaintManager.h"
#include "game/match/MatchCheck.h"
#include "game/match/MatchDataHolder.h"
#include "game/design/DesignKeeper.h"
#include "game/match/DailyDesign.h"
#include "game/match/MatchMenu.h"
#include "game/match/MatchPlay.h"
#include "game/pictures/ScreenShortPanel.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/MatchGamePlayParts.h"
#include "game/scenes/MatchParts.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"

namespace game::scenes {
namespace {

using namespace gameplay;
using namespace matchplay;
using engine::Vector2;
using engine::Vector3;

constexpr Vector3 HAND_REF_AT{2.1f, 3.15f, 0};
constexpr float HAND_REF_SCALE = 0.3f;
constexpr Vector3 FINGER_REF_AT{2.4f, 3.4f, 0};
constexpr float FINGER_REF_SCALE = 0.62f;
constexpr int REF_POLISH_ORDER = 1, REF_SHADOW_ORDER = 5;
constexpr int TARGET_ORDER = 1500;
// From the top right, under the reference nail, clear of the undo and redo buttons above it.
constexpr Vector2 SWATCH_BADGE_POSITION{-156, -660}, SWATCH_BADGE_SIZE{150, 110};
// From the top: under the row of the home, undo and redo buttons, left of the reference hand.
constexpr Vector2 PROGRESS_POSITION{-140, -265}, PROGRESS_SIZE{440, 90};
constexpr Vector2 PANEL_SIZE{860, 640}, NEXT_SIZE{220, 220}, POP_BUTTON_SIZE{200, 200};
constexpr float NUMBER_FONT = 72, COINS_FONT = 110;
constexpr Vector2 TINT_MARK_OFFSET{-78, 0}, TINT_MARK_SIZE{70, 70};  // left of the colour track
constexpr engine::Vector3 TINT_MARK_PULSE{1.25f, 1.25f, 1};
constexpr float TINT_MARK_PULSE_SECONDS = 0.5f;
// The reference hints: tapping a small reference brings it large into the middle, the next tap
// anywhere sends it back. Tap areas over the small references, from the top right.
constexpr Vector3 HAND_REF_IN_VIEW_AT{0, 0.6f, 0};
constexpr float HAND_REF_IN_VIEW_SCALE = 0.62f;
constexpr Vector3 FINGER_REF_IN_VIEW_AT{0, 1.9f, 0};
constexpr float FINGER_REF_IN_VIEW_SCALE = 1.45f;
constexpr Vector2 LEAVE_CARD_AT{0, -620}, LEAVE_CARD_SIZE{860, 400}, LEAVE_BUTTON_SIZE{220, 220}, DIFFERS_ICON_SIZE{150, 150};
constexpr Vector2 HAND_REF_TAP_POSITION{-210, -480}, HAND_REF_TAP_SIZE{400, 540};
constexpr Vector2 FINGER_REF_TAP_POSITION{-156, -416}, FINGER_REF_TAP_SIZE{260, 420};

// The match scene's tool menu: painting, patterns, white and colour stickers and gems, sized and
// tinted on their targets; nothing to dress the hand with.
gameplay::DesignTools MatchTools() {
    return {.toolTabs = ToolTabBit(TAB_PATTERNS) | ToolTabBit(TAB_WHITE_STICKERS) | ToolTabBit(TAB_COLOUR_STICKERS) | ToolTabBit(TAB_GEMS),
            .handDressing = false,
            .rotationSlider = false,
            // Each nail is matched against its own reference, one at a time, and an unfinished nail
            // is wiped on leaving it, so the match has no all-nails steps.
            .allNails = false,
            // Every level can be copied with what the scene offers: its gems and colour stickers are
            // not behind the character packs of the free design.
            .lockedPalettes = false};
}

// The "forword" / "backword" hint of a reference: from where it rests into view, and back.
engine::Animator* AddReferenceHint(engine::GameObject& reference, Vector3 restAt, float restScale, Vector3 viewAt, float viewScale,
                                   std::optional<std::pair<Vector3, float>> compare = std::nullopt) {
    auto* hint = reference.AddComponent<engine::Animator>();
    const Vector3 rest{restScale, restScale, 1}, view{viewScale, viewScale, 1};
    auto clip = [](const char* name, float seconds, Vector3 fromAt, Vector3 fromScale, Vector3 toAt, Vector3 toScale) {
        engine::AnimationClip c;
        c.name = name;
        c.lengthSeconds = seconds;
        c.localPosition = {{0, fromAt}, {seconds, toAt}};
        c.localScale = {{0, fromScale}, {seconds, toScale}};
        return c;
    };
    hint->clips = {clip(MatchPlay::HINT_REST, 0, restAt, rest, restAt, rest),
                   clip(MatchPlay::HINT_FORWARD, HINT_SECONDS, restAt, rest, viewAt, view),
                   clip(MatchPlay::HINT_BACKWARD, HINT_SECONDS, viewAt, view, restAt, rest)};
    std::vector<const char*> triggers{MatchPlay::HINT_FORWARD, MatchPlay::HINT_BACKWARD};
    if (compare) {
        const Vector3 beside{compare->second, compare->second, 1};
        hint->clips.push_back(clip(MatchPlay::HINT_COMPARE, HINT_SECONDS, restAt, rest, compare->first, beside));
        triggers.push_back(MatchPlay::HINT_COMPARE);
    }
    for (const char* trigger : triggers) {
        engine::AnimatorTransition t;
        t.from = "*";
        t.to = trigger;
        t.trigger = trigger;
        hint->transitions.push_back(t);
    }
    return hint;
}

// The tap area over a small reference and, shown while the reference is in view, a cover over the
// whole panel that takes the tap that sends it back. Both call `toggle`.
engine::GameObject* MakeReferenceTaps(engine::Transform* panel, const std::string& handler, Vector2 position, Vector2 size,
                                      const std::function<void()>& toggle) {
    engine::Button* tap = kit::MakeButton(handler, panel, "", {1, 1}, position, size, toggle);
    tap->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    engine::RectTransform* cover = kit::MakeFill(handler + "Cover", panel);
    engine::Button* back = kit::MakeButton(handler, cover, "", kit::CENTER, {}, {1080, 1920}, toggle);
    static_cast<engine::RectTransform*>(back->transform())->Stretch();
    back->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    cover->gameObject()->SetActive(false);
    return cover->gameObject();
}

// A bar of `maxValue` steps that the player does not drag: the track and a fill growing from the left.
engine::Slider* MakeProgressBar(std::string name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                                float maxValue) {
    engine::RectTransform* root = kit::MakeRect(std::move(name), parent, anchor, position, size);
    kit::MakeImage("Track", root, "UI/Slider/Track", kit::CENTER, {}, size, kit::CREAM);
    engine::RectTransform* area = kit::MakeRect("FillArea", root, kit::CENTER, {}, size);
    area->Stretch();
    engine::Image* fill = kit::MakeImage("Fill", area, "UI/Slider/Track", {0, 0.5f}, {}, size, kit::MINT);
    static_cast<engine::RectTransform*>(fill->transform())->Stretch();  // the slider sets its width from the value
    auto* slider = root->gameObject()->AddComponent<engine::Slider>();
    slider->maxValue = maxValue;
    slider->fillRect = static_cast<engine::RectTransform*>(fill->transform());
    slider->SetInteractable(false);
    return slider;
}

engine::GameObject* MakeTargetTemplate(const char* name, DesignItemType kind, int order) {
    engine::GameObject* item = engine::GameObject::CreateTemplate(name);
    item->AddComponent<MatchDataHolder>()->itemType = kind;
    if (kind == DesignItemType::PATTERN)
        MakeSprite("Picture", item->transform(), nullptr, order);
    else
        item->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
    return item;
}

// The large reference nail: the reference colour clipped to the nail shape, its decorations over
// it, on the hand's front layer.
void BuildReferenceFinger(MatchPlay& play, engine::GameObject*& root) {
    root = engine::GameObject::Create("fingureRef");
    root->transform()->SetLocalPosition(FINGER_REF_AT);
    root->transform()->SetLocalScale({FINGER_REF_SCALE, FINGER_REF_SCALE, 1});
    const engine::SpritePtr shape = engine::Resources::LoadSprite("Nails/Shape/1");
    engine::SpriteRenderer* polish = MakeSprite("nailColorHint", root->transform(), nullptr, REF_POLISH_ORDER);
    polish->SetSortingLayerName(HAND_FRONT_LAYER);
    polish->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    auto* mask = engine::GameObject::Create("Mask", root->transform())->AddComponent<engine::SpriteMask>();
    mask->sprite = shape;
    mask->isCustomRangeActive = true;
    mask->SetRange(HAND_FRONT_LAYER, -32768, HAND_FRONT_LAYER, 32767);
    MakeSprite("Shadow", root->transform(), engine::Resources::LoadSprite("Nails/Shadow/1"), REF_SHADOW_ORDER)
        ->SetSortingLayerName(HAND_FRONT_LAYER);
    play.nailColorHint = polish;
    play.hintObjectHolder = engine::GameObject::Create("hintObjectHolder", root->transform());
    engine::SpriteRenderer* star = MakeSprite("stageSparkle", root->transform(), engine::Resources::LoadSprite("Particles/star"),
                                              REF_SHADOW_ORDER + 1, {0.9f, 1.6f, 0});
    star->SetSortingLayerName(HAND_FRONT_LAYER);
    star->gameObject()->SetActive(false);
    play.stageSparkle = star->gameObject();
    root->SetActive(false);
}

engine::Transform* FindByName(engine::Transform* root, const std::string& name) {
    if (root->gameObject()->name == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (engine::Transform* found = FindByName(root->GetChild(i), name)) return found;
    return nullptr;
}

void Rebind(engine::Transform* panel, std::string_view name, std::function<void()> click) {
    engine::Transform* t = panel->Find(name);
    engine::Button* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::LogError("The match scene has no button " + std::string(name));
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(click));
}

void BuildPopUps(MatchPlay& play, engine::Transform* canvas, engine::Transform* paintPanel) {
    engine::Ref<MatchPlay> handler(&play);
    // The progress panel: one more nail on the bar, and the next button back to the hand.
    engine::RectTransform* card = kit::MakePopUp("ProgressPanel", paintPanel, PANEL_SIZE);
    play.progressAnimationSlider = MakeProgressBar("progressAnimationSlider", card, kit::CENTER, {0, 120}, {600, 110},
                                                   game::match::NAIL_COUNT);
    kit::Tappable(kit::MakeButton("HandButtnClickFromNextBtn", card, "UI/Button/forward", kit::CENTER, {0, -130}, NEXT_SIZE,
                                  kit::Bind(handler, &MatchPlay::HandButtnClickFromNextBtn)));
    play.progressPanel = card->transform()->parent()->gameObject();
    play.progressPanel->SetActive(false);
    kit::OnBack(play.progressPanel.get(), kit::Bind(handler, &MatchPlay::HandButtnClickFromNextBtn));

    // Leaving an unfinished nail: the two nails stay in sight above a clear cover that holds the taps.
    card = kit::MakePopUp("paintingLeavePop", canvas, LEAVE_CARD_SIZE);
    card->SetAnchoredPosition(LEAVE_CARD_AT);
    card->transform()->parent()->gameObject()->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    play.differingLayerIcon = kit::MakeImage("DifferingLayer", card, "", kit::CENTER, {}, DIFFERS_ICON_SIZE);
    kit::Tappable(kit::MakeButton("TryAgain", card, "UI/Button/retake", kit::CENTER, {-260, 0}, LEAVE_BUTTON_SIZE,
                                  kit::Bind(handler, &MatchPlay::TryAgain)));
    kit::Tappable(kit::MakeButton("ClosePaintingLeavePop", card, "UI/Button/brush", kit::CENTER, {260, 0}, LEAVE_BUTTON_SIZE,
                                  kit::Bind(handler, &MatchPlay::ClosePaintingLeavePop)));
    play.paintingLeavePop = card->transform()->parent()->gameObject();
    play.paintingLeavePop->SetActive(false);
    kit::OnBack(play.paintingLeavePop.get(), kit::Bind(handler, &MatchPlay::ClosePaintingLeavePop));
    constexpr std::array<const char*, MatchPlay::STAGE_DONE> STAGE_TABS{"color", "gradient", "glitter", "pattern",
                                                                       "whitesticker", "sticker", "gems"};
    for (size_t tab = 0; tab < STAGE_TABS.size(); ++tab)
        play.stageIcons[tab] = engine::Resources::LoadSprite(std::string("UI/Tab/") + STAGE_TABS[tab] + "_plain");

    card = kit::MakePopUp("leaveConfermationPopup", canvas, PANEL_SIZE);
    kit::MakeImage("Home", card, "UI/Button/home", kit::CENTER, {0, 140}, {200, 200});
    kit::Tappable(kit::MakeButton("GoToMainMenu2", card, "UI/Button/tick", kit::CENTER, {-150, -150}, POP_BUTTON_SIZE,
                                  kit::Bind(handler, &MatchPlay::GoToMainMenu2)));
    kit::Tappable(kit::MakeButton("Close", card, "UI/Button/close", kit::CENTER, {150, -150}, POP_BUTTON_SIZE,
                                  kit::Deactivate(card->transform()->parent()->gameObject())));
    play.leaveConfermationPopup = card->transform()->parent()->gameObject();
    play.leaveConfermationPopup->SetActive(false);

    card = kit::MakePopUp("coinPop", canvas, PANEL_SIZE);
    kit::MakeImage("Coin", card, "UI/Coin", kit::CENTER, {-120, 120}, {200, 200});
    kit::MakeText("Amount", card, "+" + std::to_string(game::match::MATCH_REWARD_COINS), COINS_FONT, kit::PLUM, kit::CENTER, {110, 120},
                  {300, 160});
    kit::Tappable(kit::MakeButton("CloseCoinPop", card, "UI/Button/tick", kit::CENTER, {0, -150}, POP_BUTTON_SIZE,
                                  kit::Bind(handler, &MatchPlay::CloseCoinPop)));
    play.coinPop = card->transform()->parent()->gameObject();
    play.coinPop->SetActive(false);
    kit::OnBack(play.coinPop.get(), kit::Bind(handler, &MatchPlay::CloseCoinPop));
}

// The reference's place on the colour slider: a star beside the track, pointing at it (a shape, so
// it reads without its colour); the knob settles there when it comes near.
engine::GameObject* BuildTintMark(MatchPlay& play, engine::Slider& colorSlider) {
    engine::Transform* area = colorSlider.handleRect ? colorSlider.handleRect->parent() : colorSlider.transform();
    engine::Image* star = kit::MakeImage("TintMark", area, "Particles/star", {0.5f, 0}, TINT_MARK_OFFSET, TINT_MARK_SIZE);
    star->raycastTarget = false;
    // Under the knob in drawing order, so the knob sits on it when it settles.
    star->transform()->SetSiblingIndex(0);
    engine::tween::Scale(star->transform(), TINT_MARK_PULSE, TINT_MARK_PULSE_SECONDS).SetLoops(-1, engine::LoopType::Yoyo);
    star->gameObject()->SetActive(false);
    engine::Ref<MatchPlay> match(&play);
    engine::Ref<engine::Slider> slider(&colorSlider);
    colorSlider.onValueChanged.AddListener([match, slider](float value) {
        if (!match || !slider) return;
        const float settled = match->SettleColorSlider(value);
        if (settled != value) slider->SetValue(settled);
    });
    return star->gameObject();
}

// The level's finished nails are kept with the design, and come back with it.
// The shop shows the match's reward among the ways to earn.
static_assert(game::match::MATCH_REWARD_COINS == MATCH_WON_COINS);

void KeepProgress(MatchPlay& play, DesignKeeper* keeper) {
    if (!keeper) return;
    engine::Ref<MatchPlay> match(&play);
    engine::Ref<DesignKeeper> keep(keeper);
    keeper->captureProgress = [match] {
        std::vector<std::int32_t> done;
        if (match)
            for (bool complete : match->isComplete) done.push_back(complete ? 1 : 0);
        return done;
    };
    keeper->restoreProgress = [match](const std::vector<std::int32_t>& done) {
        if (!match) return;
        int count = 0;
        for (size_t f = 0; f < match->isComplete.size() && f < done.size(); ++f) count += (match->isComplete[f] = done[f] != 0);
        match->NailMatchingProgress = count;
        if (match->progressSlider) match->progressSlider->SetValueWithoutNotify(static_cast<float>(count));
    };
    // An unfinished nail is wiped on leaving it: only the finished nails' pieces are kept.
    keeper->templates.keepsItemsOn = [match](int f) {
        return match && f >= 0 && static_cast<size_t>(f) < match->isComplete.size() && match->isComplete[static_cast<size_t>(f)];
    };
    // A level won already is played again from the start, with no question.
    const int level = Constant::SELECTEDLEVELDATA;
    keeper->startsAnew = [level] { return CheckHandMatchComplete::IsWon(level); };
    play.hooks.progressChanged = [keep] {
        if (keep) keep->Keep();
    };
}

}  // namespace

void BuildMatchGamePlay() {
    const int level = Constant::SELECTEDLEVELDATA;
    const std::optional<std::vector<engine::Color>> palette = LoadPalette();
    std::optional<game::match::MatchDesign> design =
        palette ? game::match::LoadLevel(level, static_cast<int>(palette->size())) : std::nullopt;
    if (!design) {
        engine::LogError("Match level " + std::to_string(level) + " cannot be played; back to the match menu");
        engine::SceneManager::LoadScene(Constant::MATCHMENU);
        return;
    }
    if (game::match::IsDailyLevel(level)) engine::Log("Design of the day: " + game::match::DesignText(*design, -1));
    // The design scene dresses itself for the level's character.
    Constant::SELECTEDCHARACTER = design->characterNumber;
    std::optional<DesignScene> built = BuildDesignScene(false, MatchTools());
    if (!built) return;
    GamePlayContext& ctx = built->ctx;
    ctx.scene->Looks().randomNailShapes.assign(game::match::RANDOM_NAIL_SHAPES.begin(), game::match::RANDOM_NAIL_SHAPES.end());

    engine::GameObject* controller = engine::GameObject::Create("MatchPlay");
    controller->SetActive(false);
    auto* play = controller->AddComponent<MatchPlay>();
    engine::Ref<MatchPlay> handler(play);
    play->design = std::move(design);
    for (const engine::Color& c : built->palette) play->solidColor.push_back(engine::Color32::From(c));
    play->colorBarImage = engine::Resources::LoadTexture("UI/ColorBar");
    play->targetTemplates = {MakeTargetTemplate("PatternTarget", DesignItemType::PATTERN, TARGET_ORDER),
                             MakeTargetTemplate("GemsTarget", DesignItemType::GEMS, TARGET_ORDER + 3),
                             MakeTargetTemplate("ColorStickerTarget", DesignItemType::COLORSTICKER, TARGET_ORDER + 2),
                             MakeTargetTemplate("WhiteStickerTarget", DesignItemType::WHITESTICKER, TARGET_ORDER + 1)};

    LoadLevelData* handRef = match::BuildDesignedHand("handRef", nullptr, built->layout, built->palette, level, true, true);
    handRef->transform()->SetLocalPosition(HAND_REF_AT);
    handRef->transform()->SetLocalScale({HAND_REF_SCALE, HAND_REF_SCALE, 1});
    play->handRef = handRef->gameObject();
    engine::GameObject* fingerRef = nullptr;
    BuildReferenceFinger(*play, fingerRef);
    play->fingureRef = fingerRef;
    play->handRefHint = AddReferenceHint(*handRef->gameObject(), HAND_REF_AT, HAND_REF_SCALE, HAND_REF_IN_VIEW_AT, HAND_REF_IN_VIEW_SCALE);
    // The player's nail centre when the large finger is up, for the reference to stand beside it.
    const float nailY = HandItemSelector::FINGER_Y + ctx.menu->stickerAndGemsHolder[0]->transform()->position().y -
                        ctx.scene->finger->transform()->position().y;
    // Both nails show the same shape picture, so equal scales give equal nails.
    play->nailRefHint = AddReferenceHint(*fingerRef, FINGER_REF_AT, FINGER_REF_SCALE, FINGER_REF_IN_VIEW_AT, FINGER_REF_IN_VIEW_SCALE,
                                         std::pair{Vector3{COMPARE_X, nailY, 0}, COMPARE_SCALE * ctx.scene->finger->transform()->localScale().x});

    engine::Image* badge = kit::MakeImage("ColorNumber", ctx.paintPanel, "UI/Pill/pink", {1, 1}, SWATCH_BADGE_POSITION, SWATCH_BADGE_SIZE);
    play->colorNumber = kit::MakeText("Text", badge->transform(), "", NUMBER_FONT, engine::Color::white(), kit::CENTER, {}, SWATCH_BADGE_SIZE);
    // Every colour, gradient and glitter button carries its number in its tab, as the reference's badge does.
    for (size_t i = 0; i < built->palette.size(); ++i)
        if (engine::Transform* button = FindByName(ctx.paintPanel, "SelectColor#" + N(int(i))))
            kit::MakeText("Number", button, N(int(i) + 1), 44, kit::PLUM, kit::CENTER, {}, {CELL_SIZE, CELL_SIZE});
    for (int i = 0;; ++i) {
        engine::Transform* button = FindByName(ctx.paintPanel, "SelectGradent#" + N(i));
        if (!button) break;
        // On a pill at the foot of the picture, so the number reads on any gradient or glitter.
        engine::Image* pill = kit::MakeImage("Number", button, "UI/Pill/pink", kit::BOTTOM, {0, 26}, {84, 56});
        kit::MakeText("Text", pill->transform(), N(game::match::NumberInTab(i)), 40, engine::Color::white(), kit::CENTER, {}, {84, 56});
    }

    play->progressSlider = MakeProgressBar("progressSlider", ctx.handPanel, kit::TOP, PROGRESS_POSITION, PROGRESS_SIZE,
                                           game::match::NAIL_COUNT);
    play->handRefCover = MakeReferenceTaps(ctx.handPanel, "PlayHandRefTapAnimation", HAND_REF_TAP_POSITION, HAND_REF_TAP_SIZE,
                                           kit::Bind(handler, &MatchPlay::PlayHandRefTapAnimation));
    play->nailRefCover = MakeReferenceTaps(ctx.paintPanel, "PlayNailRefTapAnimation", FINGER_REF_TAP_POSITION, FINGER_REF_TAP_SIZE,
                                           kit::Bind(handler, &MatchPlay::PlayNailRefTapAnimation));
    BuildPopUps(*play, ctx.canvas, ctx.paintPanel);
    Rebind(ctx.handPanel, "GoToMainMenu", kit::Bind(handler, &MatchPlay::GoToMainMenu));
    Rebind(ctx.paintPanel, "HandButtonClick", kit::Bind(handler, &MatchPlay::HandButtonClick));
    SetHooks(*play, ctx.scene, ctx.menu, BuildTintMark(*play, *ctx.scene->Sliders().colorSlider));
    for (const engine::Ref<engine::SpriteRenderer>& nail : ctx.scene->allFingerNail)
        if (auto* tap = nail ? nail->GetComponent<ClickOnNail>() : nullptr) {
            tap->allowanceAtStart = MatchPlay::NAIL_ALLOWANCE;
            tap->ignoresTapsOverUI = true;
        }
    // The match sends its own screen views, on the share screen too.
    ctx.menu->sendsScreenView = false;
    if (auto* share = ctx.scene->Capture().screenshortPannel ? ctx.scene->Capture().screenshortPannel->GetComponent<ScreenShortPanel>() : nullptr)
        share->screenViewName = MatchPlay::SCREEN_VIEW;
    // The back key keeps the match's own bookkeeping and its leave confirmation.
    ctx.back->leaveScene = kit::Bind(engine::Ref<MatchPlay>(play), &MatchPlay::LeaveByBackKey);
    KeepProgress(*play, ctx.keeper);
    ctx.menu->gameObject()->SetActive(true);
    controller->SetActive(true);
}

}  // namespace game::scenes
