#pragma once
// The back key in the gallery: closes the pop-up opened last, then the preview (not while a share
// holds it open), then leaves the gallery as its back button does.
#include "game/core/SystemBackButton.h"

namespace game {

class GallerySystemBackButtonHandeler : public BaseSystemBackButtonHandeler {
public:
    ENGINE_CLONEABLE(GallerySystemBackButtonHandeler)
    void DoWorkAsNeeded() override;
};

}  // namespace game
