#pragma once
// Fetches one picture from a web address for the component that asked (the in-house promotion) and
// keeps a copy in the data folder, so later runs read it from the device. Lives under the asking
// component's object, and only until the picture is delivered.
#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"

#include <functional>

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The cache file name of a picture address: its last path segment (without query or fragment)
// when that is a plain file name; nothing for an empty name, ".", "..", or one with separators or
// escapes that could lead out of the data folder.
std::optional<std::string> CacheFileName(std::string_view url);

// A failed promotion download: logs its error and marks the promotion not ready. True when `request`
// failed, so callers stop there.
bool PromotionRequestFailed(const engine::WebRequest& request);

class LoadImage : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(LoadImage)

    // Receives the fetched picture; called only while the asking component still lives.
    using Delivery = std::function<void(engine::TexturePtr)>;

    static inline engine::Ref<LoadImage> loadImageObject;
    engine::Ref<engine::Component> owner;
    Delivery deliver;

    static void LoadSpriteToObject(const std::string& newURL, engine::Component* owner, Delivery deliver);
    void LoadSpriteImage(const std::string& newURL, engine::Component* owner, Delivery deliver);
    engine::Routine GetTexture(std::string newURL);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
