#include "game/scenes/GameStartup.h"

#include "engine/app/Application.h"
#include "engine/app/Monkey.h"
#include "engine/app/ScriptRunner.h"
#include "engine/io/Files.h"
#include "engine/net/StoredFiles.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "game/core/Constant.h"
#include "game/core/DataHelper.h"
#include "game/core/DesignSeam.h"
#include "game/core/GalleryFolder.h"
#include "game/core/GameServices.h"
#include "game/core/GameSortingLayers.h"
#include "game/core/LocalClock.h"
#include "engine/io/Log.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"

#include <filesystem>

namespace game {

void StartGame(engine::Application& app) {
    const std::string& file = app.options().settingsFile;
    const engine::Settings settings = engine::LoadSettings(file.empty() ? std::nullopt : std::optional<std::string>(file));
    GameServices::Get().Configure(settings);
    Constant::ApplySettings(settings);
    if (!settings.today.empty()) {
        if (std::optional<LocalDateTime> day = ParseDate(settings.today))
            LocalClock::Get().Set(*day);
        else
            engine::LogWarning("settings: today \"{}\" is not a dd-MM-yyyy date; the system clock is used", settings.today);
    }
    // Saved pictures are read only by the gallery (and sharing), a few at a time.
    engine::KeepOnlyInStore(GalleryFolderPath(), ".png");
    // A window of another shape shows the game whole, with bars in the game's own plum.
    engine::Renderer::Get().barColour = kit::PLUM;
}

void RegisterGame() {
    RegisterSortingLayers();
    scenes::RegisterScenes();
    engine::SetGameEntry({std::string(scenes::FIRST_SPLASH), StartGame});
    // Random play accepts the terms when they are shown, so it gets past the first start.
    engine::Monkey::SetGates({"AcceptTerms"});
    // The doors between scenes, and the close buttons of the panels and pop-ups in front of them.
    engine::Monkey::SetWaysOut({"PlayButtonClick*", "HandButtonClick", "GalleryButtonClick", "GoToMainMenu", "BackButtonClick",
                                "BackFromGalleryImageShowPannel", "CloseScreenShortPannel", "CloseShopPage", "CloseHandChoosePop",
                                "CloseDailyBonusPop", "RateusCloseButtonClick", "CloseSettingPop", "ClosePop", "InHouseCanvasClose",
                                "StayInGame", "Close", "CloseConfermationPop", "CloseSaveFailedPop", "CloseAd"});
    // What random play may meet and the game plays on through: the remote settings fetch and the
    // analytics platform failing and the content bundles not downloading (random play runs offline),
    // and the lines the game writes at error level on purpose: the match scene's hand button and its
    // progress bar's end, and a tap on a locked tattoo or ring (which opens the shop).
    // The hand scene's photo mode (the camera door of the main menu) is a place of its own.
    engine::Monkey::SetModes({{"GamePlay/photo", std::string(Constant::GAMEPLAY), [] {
        const LiveDesignScene* scene = live::Scene();
        return scene && scene->PhotoMode();
    }}});
    engine::Monkey::SetToleratedErrors({"FetchComplete was unsuccessful", "Could not resolve all analytics dependencies",
                                        "the network is off in the settings", "hand btn", "anim complete", "tatto is locked",
                                        "ring is locked"});
    // What is on disk is what a script checks: the saved file, as JSON.
    engine::ScriptRunner::SetSaveProvider([]() -> std::optional<std::string> {
        const std::string path = DataHelper::FilePath();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return std::nullopt;
        std::string error;
        const auto raw = engine::ReadBinaryFile(path, DataHelper::MAX_FILE_BYTES, &error);
        if (!raw) return "{\"error\": " + nlohmann::json(error).dump() + "}";
        auto data = DataHelper::Deserialize(*raw, error);
        if (!data) return "{\"error\": " + nlohmann::json(error).dump() + "}";
        return ToJson(*data).dump(2);
    });
}

}  // namespace game
