/*
 * Gives each back press to one receiver, first an open pop-up, then the gallery instance, and
 * ignores it when neither exists.
 */
#include "game/pictures/GallerySystemBackButtonHandeler.h"

#include "game/pictures/Gallery.h"

namespace game {

void GallerySystemBackButtonHandeler::DoWorkAsNeeded() {
    if (AnyPopUpOpen()) {
        CloseLastPopUp();
        return;
    }
    if (!Gallery::instance) return;
    if (Gallery::instance->IsPreviewOpen())
        Gallery::instance->BackFromGalleryImageShowPannel();
    else
        Gallery::instance->BackButtonClick();
}

}  // namespace game
