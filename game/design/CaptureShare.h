#pragma once
// What the hand scene's share screen does with the page it shows: saving it to the gallery (the
// saved notice with the coins the first save earned, the pop-up when it could not be written),
// sharing it (one share at a time), and the question before leaving the photo mode drops the
// photo. Owned by the scene's controller.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace game {

class HandItemSelector;

class CaptureShare {
public:
    static constexpr float SHARE_LOCK_SECONDS = 2, SAVE_NOTICE_SECONDS = 2;

    engine::Ref<engine::GameObject> savePanel;
    // Shown when a picture could not be written; the capture stays on the share screen to try again.
    engine::Ref<engine::GameObject> saveFailedPop;
    // On the saved notice: the coins the first save of a finished design earned.
    engine::Ref<engine::GameObject> saveReward;
    // Asked when the back key or the gallery would leave the photo mode once a photo is taken:
    // leaving drops it. `photoLeavesFor` is the scene its leave button goes to.
    engine::Ref<engine::GameObject> dropPhotoPop;
    std::string photoLeavesFor;

    // Writes `page` to the gallery; the scene's SaveFinished hears how it went.
    void Save(HandItemSelector& scene, engine::TexturePtr page);
    // Hands `page` to the share sheet, at most once per SHARE_LOCK_SECONDS.
    void Share(HandItemSelector& scene, engine::TexturePtr page);
    bool ShareInProcess() const { return shareIsInProcess; }
    void ShareBool() { shareIsInProcess = false; }
    // After a save: the notice when the picture is in the gallery, the pop-up when it is not.
    void SaveFinished(HandItemSelector& scene, bool written);
    void DisableSavePanel();
    void CloseSaveFailedPop();
    // Shows the drop-photo question (true) when leaving for `leavesFor` would drop the photo.
    bool AskBeforeDroppingPhoto(std::string leavesFor);
    void CloseDropPhotoPop();

private:
    bool shareIsInProcess = false;
};

}  // namespace game
