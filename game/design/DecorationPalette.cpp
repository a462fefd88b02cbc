/*
 * Places counted decorations on nails and loads their pictures. A themed palette builds the
 * picture's path from its folder, the selected character and an index, then passes the sprite to
 * PlaceCountedItem, which places it on one nail or, through ApplyToAllNails, on several. Each nail
 * is checked separately, and its allowance is charged only once nothing can refuse the item any
 * more. The caller's `layer` runs through all of this, so later items are drawn above earlier
 * ones.
 */
#include "game/design/DecorationPalette.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/AllNails.h"
#include "game/design/AllNailsMode.h"
#include "game/design/Gems.h"
#include "game/design/DesignItemSteps.h"
#include "game/design/LiveDesign.h"
#include "game/ui/Thumbnail.h"

#include <algorithm>

namespace game {

engine::SpritePtr DecorationSprite(std::string_view path, float pixelsPerUnit) {
    engine::TexturePtr texture = engine::Resources::LoadTexture(path);
    if (!texture) return nullptr;
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The sprite's size in world units is its pixels divided by pixelsPerUnit: 200 pixels at 100
    // per unit are 2 units wide before the template's scale.
    return engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, pixelsPerUnit);
}

namespace {

engine::GameObject* PlaceOnFocusedNail(engine::GameObject* prefab, DesignItemType kind, const engine::SpritePtr& picture, int& layer,
                                       int pictureNumber) {
    std::int32_t* allowance = Constant::AllowanceCounter(kind, Constant::SELECTEDFINGERID);
    // Having no counter for this kind and finger is treated like a used-up allowance: nothing is
    // placed and nothing is logged.
    if (!allowance || *allowance <= 0) return nullptr;
    engine::GameObject* holder = live::FocusedDecorationHolder();
    auto* renderer = prefab ? prefab->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!holder || !renderer) {
        if (!renderer) engine::LogError("The decoration palette has no template with a picture");
        return nullptr;
    }
    // An item without a picture would be an invisible use of the allowance.
    if (!picture) {
        engine::LogError("Decoration picture missing; nothing placed");
        return nullptr;
    }
    --*allowance;
    // Above every item of its kind already there, those brought back from a kept design included.
    for (Gems* item : holder->GetComponentsInChildren<Gems>(true))
        if (auto* shown = item->itemType == kind ? item->GetComponent<engine::SpriteRenderer>() : nullptr)
            layer = std::max(layer, shown->sortingOrder + 1);
    // The template itself is changed before it is copied, so the copy starts out with the right
    // picture and order. If `layer` is 1500 and the top item of this kind has order 1503, the copy
    // gets 1504 and `layer` becomes 1505.
    renderer->sprite = picture;
    renderer->sortingOrder = layer++;
    engine::GameObject* copy = engine::Instantiate(prefab, holder->transform());
    if (auto* item = copy->GetComponent<Gems>()) item->itemIndexNumber = pictureNumber;
    RecordItemPlaced(*copy, kind, Constant::SELECTEDFINGERID);
    live::DisableEnablePaintingFeature(false);
    return copy;
}

}  // namespace

engine::GameObject* PlaceCountedItem(engine::GameObject* prefab, DesignItemType kind, const engine::SpritePtr& picture, int& layer,
                                     int pictureNumber) {
    if (live::NewPiecesBlocked()) return nullptr;
    MenuItemSelector* menu = live::ToolMenu();
    if (!menu) return PlaceOnFocusedNail(prefab, kind, picture, layer, pictureNumber);
    // Read before the run over the nails, so the copy returned belongs to the finger that was
    // focused at the press. If that finger's allowance is used up the result is null, even when
    // other nails received a copy.
    const int focused = Constant::SELECTEDFINGERID;
    AllNailsMode* mode = live::ToolMenuPart<AllNailsMode>();
    // Drawn once per press, so all copies from that press share one number; 0 marks an item
    // without twins.
    const int twin = mode->IsOn() ? mode->NewTwinNumber() : 0;
    engine::GameObject* placed = nullptr;
    ApplyToAllNails(*menu, [&](int finger) {
        engine::GameObject* copy = PlaceOnFocusedNail(prefab, kind, picture, layer, pictureNumber);
        if (!copy) return;
        if (auto* item = copy->GetComponent<Gems>()) item->twinId = twin;
        if (finger == focused) placed = copy;
    });
    return placed;
}

// The position in allGemsIcon is the picture number, so an empty entry is skipped without shifting
// the others.
void ThemedPalette::Start() {
    layer = firstLayer;
    for (size_t i = 0; i < allGemsIcon.size(); ++i)
        if (allGemsIcon[i]) allGemsIcon[i]->SetSprite(LoadThumbnail(PicturePath(static_cast<int>(i)), ICON_STEP));
}

// Folder "Sticker", character 2 and index 5 give "Sticker/2/5". The character is read at each
// call, whereas the icons are loaded only in Start.
std::string ThemedPalette::PicturePath(int index) const {
    return std::string(folder) + "/" + std::to_string(Constant::SELECTEDCHARACTER) + "/" + std::to_string(index);
}

engine::GameObject* ThemedPalette::Place(const engine::Ref<engine::GameObject>& prefab, int index) {
    const std::string path = PicturePath(index);
    engine::SpritePtr picture = DecorationSprite(path, picturePixelsPerUnit);
    // Logs the path, which PlaceCountedItem does not know; the null picture is still passed on and
    // refused there without using the allowance.
    if (!picture) engine::LogError("No decoration picture " + path);
    return PlaceCountedItem(prefab.get(), kind, picture, layer, index);
}

}  // namespace game
