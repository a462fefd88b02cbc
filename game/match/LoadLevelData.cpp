/*
 * Turns a stored match design into sprites on a hand. Start picks the level, loads it into
 * jsonNode and calls LoadDesign, which goes through the nails: first the colour layer, then a copy
 * of a template object for each decoration, parented to that nail's holder. The arrays sp and
 * parentHolder and the design's nails share one index, the finger.
 */
#include "game/match/LoadLevelData.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace game {

using match::MatchItem;

// Sized to a whole nail texture up front, so that the fill in LoadDesign covers each pixel.
LoadLevelData::LoadLevelData() : col(match::NAIL_PIXELS) {}

void LoadLevelData::Start() {
    const int level = isDataFromList ? Constant::SELECTEDLEVELDATA : leveldata;
    // The loader is also given the palette size. If it yields no design, LoadDesign returns
    // without drawing.
    jsonNode = match::LoadLevel(level, static_cast<int>(colordata.size()));
    LoadDesign();
}

engine::Color LoadLevelData::Tint(const engine::TexturePtr& colorBar, int colorIndex) {
    if (!colorBar || colorBar->width() <= 0) return engine::Color::white();
    // Out-of-range columns use the nearest edge: on a bar 200 pixels wide, index 250 reads column
    // 199.
    const int x = std::clamp(colorIndex, 0, colorBar->width() - 1);
    const int y = std::min(match::COLOR_BAR_ROW, colorBar->height() - 1);
    return colorBar->GetPixel32(x, y).ToColor();
}

// Finger 0 gives "nail1", or "nail6" with isLayerChange; finger 4 gives "nail5" or "nail10".
std::string LoadLevelData::LayerName(int f) const { return "nail" + std::to_string(f + (isLayerChange ? 6 : 1)); }

// Each call adds new copies under the holders and removes none, so a second call would stack the
// decorations.
void LoadLevelData::LoadDesign() {
    if (!jsonNode) return;
    const int c = jsonNode->characterNumber;
    for (int f = 0; f < match::NAIL_COUNT; ++f) {
        const match::MatchNail& nail = jsonNode->nails[static_cast<size_t>(f)];
        if (engine::SpriteRenderer* renderer = sp[static_cast<size_t>(f)].get()) {
            // A solid nail whose index lies past the palette's end keeps the sprite it already
            // has; it does not fall through to the image branch.
            if (nail.solid && nail.colorIndex < static_cast<int>(colordata.size())) {
                std::fill(col.begin(), col.end(), colordata[static_cast<size_t>(nail.colorIndex)]);
                auto texture = engine::Texture2D::Create(match::NAIL_WIDTH, match::NAIL_HEIGHT, col);
                texture->Apply();
                renderer->sprite = engine::Sprite::Create(texture);
            } else if (!nail.solid) {
                renderer->sprite = engine::Resources::LoadSprite(match::NailImagePath(nail));
            }
        }
        engine::GameObject* holder = parentHolder[static_cast<size_t>(f)].get();
        // The colour layer is already drawn by now, so a nail without a holder loses only its
        // decorations.
        if (!holder) continue;
        for (const MatchItem& item : nail.items) {
            // Types other than the three tested fall through to the gem template.
            engine::GameObject* source = item.itemType == DesignItemType::PATTERN        ? patternPrefab.get()
                                         : item.itemType == DesignItemType::WHITESTICKER ? whiteSticker.get()
                                         : item.itemType == DesignItemType::COLORSTICKER ? colorSticker.get()
                                                                                         : gemsPrefab.get();
            if (!source) continue;
            engine::GameObject* copy = engine::Instantiate(source, holder->transform());
            copy->SetActive(true);
            // A still picture: nothing on it takes a touch.
            if (auto* box = copy->GetComponent<engine::BoxCollider2D>()) engine::Destroy(box);
            engine::Transform* pictureAt = copy->transform();
            if (item.itemType == DesignItemType::PATTERN) {
                if (pictureAt->childCount() == 0) continue;
                // A pattern's picture sits on the first child, so the scale and sprite below go
                // there, while the copy itself is centred on the holder and item.position is not
                // used.
                pictureAt = pictureAt->GetChild(0);
                copy->transform()->SetLocalPosition({});
            } else {
                copy->transform()->SetLocalPosition(item.position);
            }
            pictureAt->SetLocalScale(engine::Vector3::one() * item.size);
            auto* renderer = pictureAt->gameObject()->GetComponent<engine::SpriteRenderer>();
            if (!renderer) continue;
            renderer->SetSortingLayerName(LayerName(f));
            renderer->sprite = match::ItemSprite(item, c);
            // Only patterns and white stickers take their colour from the bar; the other kinds
            // keep the renderer's own.
            if (item.itemType == DesignItemType::PATTERN || item.itemType == DesignItemType::WHITESTICKER)
                renderer->color = Tint(colorBarImage, item.colorIndex);
        }
    }
}

}  // namespace game
