/*
 * Makes the parts from which the design scenes are put together: layered nail sprites, scrolling
 * rows of cells and tabs, a vertical slider and a two-choice pop-up. The functions keep no state
 * of their own; they work on the parents and the context passed in, and the builders mostly return
 * the part the caller goes on to fill or show. Row widths and cell positions are worked out from
 * the same size and gap constants, so the two must change together. Tabs go into the row held by
 * the context, which has to exist before the first one is added, and each is then registered with
 * ToolTabBar along with its content.
 */
#include "game/scenes/GamePlayParts.h"

#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ShopCatalog.h"
#include "game/design/PaletteLocks.h"
#include "game/design/ToolTabBar.h"
#include "game/ui/PressFeedback.h"
#include "game/ui/SceneKit.h"

namespace game::scenes::gameplay {

using engine::Vector2;
using engine::Vector3;

// A null sprite is fine and leaves the renderer empty until a picture is set. The sorting layer is
// not touched, so callers that need a certain layer set it afterwards.
engine::SpriteRenderer* MakeSprite(std::string name, engine::Transform* parent, engine::SpritePtr sprite, int order,
                                   Vector3 localPosition) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), parent);
    go->transform()->SetLocalPosition(localPosition);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = order;
    return renderer;
}

// Polish, mask, shadow and decorations are all children of the nail, so they follow its position,
// scale and rotation. The caller gets back the nail, the polish and the decorations parent; mask
// and shadow are not returned.
NailPicture MakeNailPicture(engine::Transform* parent, const NailPlace& place, int i, const std::string& layer,
                            engine::SpritePtr shape, engine::SpritePtr shadow) {
    NailPicture picture;
    engine::SpriteRenderer* nail = MakeSprite("Nail" + N(i), parent, shape, 0, {place.x, place.y, 0});
    nail->color = NAIL_TINT;
    nail->SetSortingLayerName(layer);
    nail->transform()->SetLocalScale(Vector3::one() * place.scale);
    nail->transform()->SetLocalEulerAngles({0, 0, place.rotationDegrees});
    picture.nail = nail;
    picture.polish = MakeSprite("nailPolish", nail->transform(), nullptr, 1);
    picture.polish->SetSortingLayerName(layer);
    // The polish shows only where the mask below covers it. The mask uses the nail's own shape, so
    // paint cannot spill past the edge.
    picture.polish->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    auto* mask = engine::GameObject::Create("Mask", nail->transform())->AddComponent<engine::SpriteMask>();
    mask->sprite = shape;
    mask->isCustomRangeActive = true;
    // Covers every sorting order, but in this one layer only, so the mask does not reveal the
    // polish of a nail in another layer. Nails sharing a layer would show through each other's
    // masks where they overlap.
    mask->SetRange(layer, -32768, layer, 32767);
    MakeSprite("Shadow", nail->transform(), std::move(shadow), SHADOW_ORDER)->SetSortingLayerName(layer);
    picture.decorations = engine::GameObject::Create("gemsAndStickerParent", nail->transform());
    return picture;
}

namespace {

// A horizontally scrolling, clipped row at `y` of `height`; returns its content of `width`.
engine::RectTransform* MakeScrollingRow(std::string name, engine::Transform* parent, float y, float height, float width) {
    engine::RectTransform* view = kit::MakeRect(std::move(name), parent, kit::BOTTOM, {0, y}, {1080, height});
    engine::Image* hitArea = view->gameObject()->AddComponent<engine::Image>();
    // Fully transparent but still a touch target, so a drag that starts in a gap between cells
    // scrolls the row too.
    hitArea->SetColor({1, 1, 1, 0});
    hitArea->raycastTarget = true;
    // Anchored to the view's left edge and moved right by half its width, so the content begins at
    // that edge: a width of 1400 is centred at 700 and spans 0 to 1400.
    engine::RectTransform* content = kit::MakeRect("Content", view, {0, 0.5f}, {width / 2, 0}, {width, height});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->vertical = false;
    return content;
}

// One gap after each cell and one before the first: 3 cells of 100 with gaps of 20 give 3 * 120 +
// 20 = 380. A count of 0 leaves a single gap.
float RowWidth(int count, float cell, float gap) { return static_cast<float>(count) * (cell + gap) + gap; }

}  // namespace

engine::RectTransform* MakeStrip(std::string name, engine::Transform* parent, int count) {
    return MakeScrollingRow(std::move(name), parent, STRIP_Y, STRIP_HEIGHT, RowWidth(count, CELL_SIZE, CELL_GAP));
}

// Centre of cell i from the left edge of the content, so the cell needs a left-middle anchor. With
// cells of 100 and gaps of 20 the centres are 70, 190 and 310; the third ends at 360, one gap
// short of the row's 380.
Vector2 CellPosition(int i) { return {CELL_GAP + CELL_SIZE / 2 + static_cast<float>(i) * (CELL_SIZE + CELL_GAP), 0}; }

// Made hidden, for the caller to show on the chosen cell. It sits at the top right and the lock
// mark at the bottom right, so a cell can carry both.
engine::GameObject* MakeTick(engine::Transform* parent) {
    engine::Image* tick = kit::MakeImage("Tick", parent, "UI/Tick", {0.85f, 0.85f}, {}, TICK_SIZE);
    tick->gameObject()->SetActive(false);
    return tick->gameObject();
}

engine::GameObject* MakeLockMark(engine::Transform* parent) {
    return kit::MakeImage("Lock", parent, "UI/LockBadge", {0.85f, 0.15f}, {}, LOCK_SIZE)->gameObject();
}

// Calls makeButton once for each palette index, in order. It may return null to leave an item out,
// which then gets no lock mark. The marks go to PaletteLocks by family, so the menu's object must
// carry that component.
void BuildCatalogueCells(const GamePlayContext& ctx, ShopItemType family, const std::function<engine::Button*(int item)>& makeButton) {
    const ShopFamily& items = FamilyOf(family);
    PaletteLocks& locks = *ctx.menu->GetComponent<PaletteLocks>();
    for (int i = 0; i < items.paletteSize(); ++i) {
        engine::Button* button = makeButton(i);
        if (button && items.Locks(i)) locks.AddMark(family, MakeLockMark(button->transform()));
    }
}

// Adds to the button's listeners instead of replacing them. The cheer runs before the action, and
// an empty action leaves just the cheer.
void AddChoiceClick(engine::Button* button, std::function<void()> onClick) {
    engine::Transform* choice = button->transform();
    button->onClick.AddListener([choice, onClick = std::move(onClick)] {
        ChosenCheer(choice);
        if (onClick) onClick();
    });
}

engine::GameObject* MakeTabContent(std::string name, engine::Transform* bar) {
    engine::GameObject* go = kit::MakeRect(std::move(name), bar, kit::CENTER, {}, {1080, BAR_HEIGHT})->gameObject();
    // Stretching ties the content to the bar's own rectangle, in place of the fixed size given
    // above.
    static_cast<engine::RectTransform*>(go->transform())->Stretch();
    return go;
}

engine::Slider* MakeVerticalSlider(std::string name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                                   float minValue, float maxValue, std::string_view track, float trackWidth) {
    engine::RectTransform* root = kit::MakeRect(std::move(name), parent, anchor, position, size);
    engine::Image* hitArea = root->gameObject()->AddComponent<engine::Image>();
    hitArea->SetColor({1, 1, 1, 0});
    // The touch area is the whole of size, not just the narrower track, so the slider can be
    // caught beside the track as well.
    hitArea->raycastTarget = true;
    kit::MakeImage("Track", root, track, kit::CENTER, {}, {trackWidth, size.y});
    engine::RectTransform* area = kit::MakeRect("HandleArea", root, kit::CENTER, {}, size);
    area->Stretch();
    engine::Image* knob = kit::MakeImage("Handle", area, "UI/Slider/Knob", kit::BOTTOM, {}, {SLIDER_KNOB_SIZE, SLIDER_KNOB_SIZE});
    auto* slider = root->gameObject()->AddComponent<engine::Slider>();
    // The bottom end stands for minValue and the top for maxValue. No starting value is set here;
    // that is left to the caller.
    slider->direction = engine::Slider::Direction::BottomToTop;
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->handleRect = static_cast<engine::RectTransform*>(knob->transform());
    return slider;
}

// Back counts as choosing keep, so keep must be the choice that loses nothing. The pop-up comes
// back hidden.
engine::GameObject* MakeTwoChoicePopUp(std::string name, engine::Transform* parent, std::string_view titleIcon, Choice keep, Choice other) {
    constexpr Vector2 CARD{760, 560}, CHOICE{240, 240};
    constexpr float CHOICE_X = 170, CHOICE_Y = -40;
    engine::RectTransform* card = kit::MakePopUp(std::move(name), parent, CARD, "UI/Popup", titleIcon);
    // MakePopUp returns the inner card; its parent is the whole pop-up, and that is what gets the
    // back action, is hidden and is returned.
    engine::GameObject* popup = card->parent()->gameObject();
    // The action is copied here because the back key needs it again below; moving it would leave
    // that handler empty. The buttons span -290 to -50 and 50 to 290, well inside the card's half
    // width of 380.
    kit::Tappable(kit::MakeButton(keep.name, card, keep.sprite, kit::CENTER, {-CHOICE_X, CHOICE_Y}, CHOICE, keep.onClick));
    kit::Tappable(kit::MakeButton(other.name, card, other.sprite, kit::CENTER, {CHOICE_X, CHOICE_Y}, CHOICE, std::move(other.onClick)));
    kit::OnBack(popup, std::move(keep.onClick));
    popup->SetActive(false);
    return popup;
}

// tabCount is the number of tabs really shown: too low and the last ones lie beyond the scrolling
// width, too high and the row ends in empty space.
engine::RectTransform* MakeToolTabRow(engine::Transform* bar, int tabCount) {
    return MakeScrollingRow("ToolTabs", bar, TAB_ROW_Y, TAB_ROW_HEIGHT, RowWidth(tabCount, TAB_SIZE, TAB_GAP));
}

void AddToolTab(const GamePlayContext& ctx, int index, std::string_view icon, engine::GameObject* content) {
    MenuItemSelector& menu = *ctx.menu;
    engine::Ref<MenuItemSelector> tools(&menu);
    // A scene without some tabs shows the rest side by side.
    const int place = ctx.toolTabs->childCount();
    // The place comes from the row's child count, read before the new button joins it, while index
    // stays the tool's own number. Tabs 0, 2 and 5 thus stand at places 0, 1 and 2 but still open
    // tools 0, 2 and 5.
    const Vector2 position{TAB_GAP + TAB_SIZE / 2 + static_cast<float>(place) * (TAB_SIZE + TAB_GAP), 0};
    engine::Button* tab = kit::MakeButton("ActiveSpecificItem#" + N(index), ctx.toolTabs, icon, {0, 0.5f}, position,
                                          {TAB_SIZE, TAB_SIZE}, kit::Bind(tools, &MenuItemSelector::ActiveSpecificItem, index));
    // The picture of the chosen tab is found by name: the icon's path with "_on" added, so each
    // tab icon needs such a partner.
    menu.GetComponent<ToolTabBar>()->Add(index, tab->GetComponent<engine::Image>(), engine::Resources::LoadSprite(std::string(icon) + "_on"),
                                         content);
}

}  // namespace game::scenes::gameplay
