#pragma once
// On each gallery thumbnail: its button opens the preview of its picture.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <string>

namespace game {

class SelectGalleryImage : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SelectGalleryImage)

    engine::Ref<engine::Image> image;  // the picture, on the thumbnail's first child
    // Shown on a film's card: it plays when opened.
    engine::Ref<engine::GameObject> filmMark;
    std::string imagePath;
    std::int32_t imageIndex = 0;

    // Wires the thumbnail's button (a copy of the template gets its own listener).
    void Awake() override;
    void SelectImage();
};

}  // namespace game
