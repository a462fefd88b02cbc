#pragma once
// The one component that lives for the whole run: owns the saved record, writes it when the app
// goes to the background, changes scenes behind a loading canvas (one change at a time), and
// carries the flag with which pop-ups block taps on the scene behind them.
#include "engine/core/Component.h"
#include "game/core/GameData.h"

#include <memory>
#include <string>

namespace game {

// What the game manager needs of the in-house promotion: reading its text file once per run.
class InHousePromotion {
public:
    virtual ~InHousePromotion() = default;
    virtual void ReadTextFile() = 0;
};

class GameManager : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(GameManager)

    static inline engine::Ref<GameManager> instance;
    static inline std::int32_t gameLoadTimes = 0;

    static inline const std::string MOREAPPS_PATH = "/wp-content/uploads/MoreAppsLink/Quillon.txt";

    // The one in-memory record; assigned once, when the first manager is created.
    std::shared_ptr<GameData> gameData;
    bool disableClickOnScreen = false;
    // The promotion component (a Behaviour implementing InHousePromotion); set in the scene.
    engine::Ref<engine::Behaviour> inhouseAds;
    bool isInHouseAdReady = false;
    bool handScrollAnim = false;
    engine::Ref<engine::GameObject> loadingCanvas;
    bool isSceneLoading = false;

    void LoadScene(std::string_view sceneName);
    void SaveGameData();
    engine::Routine EnableClickOnScreen(float delay);
    void ShowMessage(const std::string& message);
    engine::Routine StartDisplay(engine::Ref<engine::GameObject> notificationPanel);
    void RequestNotificationPermission();
    void Exit();
    void FaceBook();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine DownloadMoreApps();
    engine::Routine LoadNewScene(std::string sceneName);
};

}  // namespace game
