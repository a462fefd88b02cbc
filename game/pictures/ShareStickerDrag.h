#pragma once
// A sticker on a share-screen page: it answers the finger the moment it lands, comes to the front
// and follows the finger, kept on its page.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ShareStickerDrag : public engine::Behaviour {
public:
    ShareStickerDrag() = default;
    ShareStickerDrag(const ShareStickerDrag& other) = default;
    ENGINE_CLONEABLE(ShareStickerDrag)

    // Half the page in the page's own units: the sticker's centre stays inside it.
    engine::Vector2 pageHalfSize{2.5f, 3.125f};

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    engine::Vector3 grabOffset;
    bool dragging = false;
};

}  // namespace game
