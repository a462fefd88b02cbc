/*
 * Connects a gallery thumbnail's button at Awake, so that a tap passes its sprite, path and index
 * to the shared Gallery; a tap does nothing without a Gallery, and a missing image passes null.
 */
#include "game/pictures/SelectGalleryImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/pictures/Gallery.h"

namespace game {

void SelectGalleryImage::Awake() {
    if (!image && transform()->childCount() > 0) image = transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    engine::Ref<SelectGalleryImage> self(this);
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([self] { if (self) self->SelectImage(); });
}

void SelectGalleryImage::SelectImage() {
    if (!Gallery::instance) return;
    Gallery::instance->ShowSelectedImage(image ? image->sprite : nullptr, imagePath, imageIndex);
}

}  // namespace game
