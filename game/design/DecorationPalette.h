#pragma once
// What the palettes of counted decorations share: placing a copy of their template on the focused
// nail within the finger's allowance, and the pictures of the character's theme.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/Constant.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The picture at resource `path` as a centred sprite of `pixelsPerUnit`; null when it is missing.
engine::SpritePtr DecorationSprite(std::string_view path, float pixelsPerUnit);

// Places a copy of `prefab` showing `picture` in the focused finger's decoration holder when the
// finger may take one more item of `kind`: takes one from the allowance, gives the template sorting
// order `layer` and moves `layer` on. Returns the copy, or null when nothing was placed (allowance
// used up, no picture, no focused finger) — then nothing is taken. With all nails at once, each nail
// gets its own copy within its own allowance, the copies twins of each other; the focused one is returned.
// Each copy carries `pictureNumber`, the palette number of its picture.
engine::GameObject* PlaceCountedItem(engine::GameObject* prefab, DesignItemType kind, const engine::SpritePtr& picture, int& layer,
                                     int pictureNumber);

// A palette of themed pictures "<folder>/<character>/<number>": its icons show the pictures when it
// starts, and each press places the picture of that number.
class ThemedPalette : public engine::Behaviour {
public:
    ThemedPalette(const ThemedPalette& other) = default;

    static constexpr int ICON_STEP = 2;  // the buttons show half-size copies of the pictures

    std::vector<engine::Ref<engine::Image>> allGemsIcon;
    int layer = 0;
    // Picture pixels per world unit on the nail (the template's scale multiplies it).
    float picturePixelsPerUnit = 100;

    void Start() override;
    std::string PicturePath(int index) const;

protected:
    ThemedPalette(DesignItemType kind, std::string_view folder, int firstLayer)
        : layer(firstLayer), kind(kind), folder(folder), firstLayer(firstLayer) {}
    engine::GameObject* Place(const engine::Ref<engine::GameObject>& prefab, int index);

private:
    DesignItemType kind;
    std::string_view folder;
    int firstLayer;
};

}  // namespace game
