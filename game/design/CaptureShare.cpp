#include "game/design/CaptureShare.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/GalleryFolder.h"
#include "game/core/GameManager.h"
#include "game/core/LocalClock.h"
#include "game/core/PictureWriter.h"
#include "game/core/ShareManager.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SoundManager.h"
#include "game/design/DesignKeeper.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/design/MenuItemSelector.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace game {
namespace {

constexpr const char* SHARED_PICTURE = "sharedimg.png";

// The photo mode past its camera preview: the photo is taken and its nails are on it.
bool PhotoInUse() {
    if (!live::PhotoMode()) return false;
    MenuItemSelector* menu = live::ToolMenu();
    return menu && menu->cameraPannel && !menu->cameraPannel->activeSelf();
}

}  // namespace

void CaptureShare::Save(HandItemSelector& scene, engine::TexturePtr page) {
    const std::string folder = GalleryFolderPath();
    const std::string path = folder + GalleryPictureName(LocalClock::Get().Now());
    if (!page) {
        engine::LogError("Nothing to save: the share screen could not be read");
        scene.SaveFinished(false);
        return;
    }
    // A folder that cannot be made shows as a failed write below.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The notice waits for the file: a full disk or a read-only folder must not look like a save.
    engine::Ref<HandItemSelector> self(&scene);
    PictureWriter::Default().Write(path, std::move(page), [self, path](bool written) {
        if (written) engine::Log("Saved the design to {}", path);
        if (self) self->SaveFinished(written);
    });
}

void CaptureShare::Share(HandItemSelector& scene, engine::TexturePtr page) {
    if (shareIsInProcess) return;  // the share sheet is on its way
    shareIsInProcess = true;
    scene.Invoke([&scene] { scene.ShareBool(); }, SHARE_LOCK_SECONDS);
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogEvent("User_share_sharescreen");
    if (!page) {
        engine::LogError("Nothing to share: the share screen could not be read");
        return;
    }
    const std::string path = engine::Folders::temporaryCachePath() + "/" + SHARED_PICTURE;
    // The share sheet gets the path only once the file is complete.
    PictureWriter::Default().Write(path, std::move(page), [path](bool written) {
        if (!written) return;
        if (ShareManager* share = ShareManager::instance.get()) share->ShareImage(path);
    });
}

void CaptureShare::SaveFinished(HandItemSelector& scene, bool written) {
    if (!written) {
        if (savePanel) savePanel->SetActive(false);
        if (saveFailedPop) saveFailedPop->SetActive(true);
        return;
    }
    // The first save of a finished design earns coins, shown on the notice.
    const bool rewarded = DesignKeeper::ClaimSavedDesignReward();
    if (rewarded && GameManager::instance && GameManager::instance->gameData) {
        GameManager::instance->gameData->totalCoin += DESIGN_SAVED_COINS;
        GameManager::instance->SaveGameData();
        engine::Log("A finished design saved to the gallery: +{} coins", DESIGN_SAVED_COINS);
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlayCoinSound();
    }
    if (saveReward) saveReward->SetActive(rewarded);
    if (savePanel) savePanel->SetActive(true);
    scene.Invoke([&scene] { scene.DisableSavePanel(); }, SAVE_NOTICE_SECONDS);
}

void CaptureShare::DisableSavePanel() {
    if (savePanel) savePanel->SetActive(false);
}

void CaptureShare::CloseSaveFailedPop() {
    if (saveFailedPop) saveFailedPop->SetActive(false);
}

bool CaptureShare::AskBeforeDroppingPhoto(std::string leavesFor) {
    if (!PhotoInUse() || !dropPhotoPop) return false;
    photoLeavesFor = std::move(leavesFor);
    dropPhotoPop->SetActive(true);
    return true;
}

void CaptureShare::CloseDropPhotoPop() {
    if (dropPhotoPop) dropPhotoPop->SetActive(false);
}

}  // namespace game
