#pragma once
// Downloads the four content bundles (patterns, tattoos, backgrounds, stencils) in the background
// when its scene starts, reads their sprites in their fixed numbered order, hands them to the
// DownloadedContent shelf and remembers in the saved game that each kind has been read completely.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/ContentBundle.h"
#include "engine/render/Sprite.h"
#include "game/content/DownloadedContent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct GameData;

class LoadAsseteBundle : public engine::Behaviour {
public:
    using Callback = std::function<void(const std::vector<engine::SpritePtr>&)>;

    LoadAsseteBundle() = default;
    LoadAsseteBundle(const LoadAsseteBundle& other) = default;
    ENGINE_CLONEABLE(LoadAsseteBundle)

    static inline engine::Ref<LoadAsseteBundle> instance;
    std::vector<engine::SpritePtr> tattoImage, bgImage, stencilImage, patternImage;
    std::uint32_t version = CONTENT_BUNDLE_VERSION;
    std::shared_ptr<engine::ContentBundle> bgBundle, tattoBundle, stencilBundle, patternBundle;
    Callback callback;  // of the most recent request, whatever its kind
    double requestTimeoutSeconds = 0;  // whole download; 0: the web client's

    void LoadPatternAsseteFromServer(const std::string& url, const std::string& bundleName, Callback callback);
    void LoadTattoAsseteFromServer(const std::string& url, const std::string& bundleName, Callback callback);
    void LoadBGAsseteFromServer(const std::string& url, const std::string& bundleName, Callback callback);
    void LoadStencilAsseteFromServer(const std::string& url, const std::string& bundleName, Callback callback);

    engine::Routine LoadPatternAsset(std::string url, std::string bundleName);
    engine::Routine LoadTattoAsset(std::string url, std::string bundleName);
    engine::Routine LoadBGAsset(std::string url, std::string bundleName);
    engine::Routine LoadStencilAsset(std::string url, std::string bundleName);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadKind(ContentKind kind, std::string url);
    void StartRoutine(ContentKind kind, const std::string& url, const std::string& bundleName, Callback given);
    std::vector<engine::SpritePtr>& ListOf(ContentKind kind);
    std::shared_ptr<engine::ContentBundle>& BundleOf(ContentKind kind);
    // Whether the kind still needs its download this start: its flag is not set, or the device no
    // longer holds the bundle the flag stands for.
    bool StillToDownload(ContentKind kind, bool downloaded);
};

}  // namespace game
