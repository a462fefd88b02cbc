#pragma once
// The maker's own full-screen promotion for one other app: reads the promotion file from the
// maker's server, remembers the current promotion in the saved record, loads its picture through
// the remote image loader and handles the player's answer.
#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"

#include <memory>
#include <string>

namespace game {

class AdInHouse : public engine::Behaviour, public InHousePromotion {
public:
    ENGINE_CLONEABLE(AdInHouse)

    static inline const std::string SERVER_FOLDER = "/wp-content/uploads/AdManagerInterstitial/";

    std::string uRL;  // the server folder's full address; the web server's folder when empty
    std::string fileName = "android_nivetta.txt";
    std::string imageExt = ".png";
    std::string marketId = "market://details?id=";
    std::shared_ptr<GameData> gameData;
    engine::TexturePtr adImage;
    engine::Ref<engine::GameObject> inHouseCanvas;
    engine::Ref<engine::GameObject> inHouseAdsPrefab;

    void ReadTextFile() override;
    engine::Routine GetText();
    void SaveGameData(std::int32_t appNo, const std::string& appId, const std::string& url);
    void LoadAd();
    void ShowInHouseAdCanvas();
    void InHouseAdClick();
    void InHouseNeverClick();
    void InHouseCanvasClose();

    // Whether the canvas is up (the menu's back handling closes it).
    bool IsCanvasShown() const;

    // The live manager's promotion, if it has one.
    static AdInHouse* Current();
    // Whether a promotion may show at all: only with an ads provider.
    static bool Allowed();

private:
    const std::string& Folder();
};

// Puts the promotion picture on the canvas when it first shows.
class AdInHouseCanvas : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(AdInHouseCanvas)
    engine::Ref<engine::Image> myImage;
    void OnEnable() override;
    // However the canvas goes (its close button, the back key), taps reach the scene again.
    void OnDisable() override;
    // The canvas's buttons, answered on release like every button.
    void InHouseAdClick();
    void InHouseNeverClick();
    void InHouseCanvasClose();
};

}  // namespace game
