#pragma once
// Fetches one picture from a web address into the in-house promotion and keeps a copy in the
// data folder, so later runs read it from the device. Lives only until the picture is delivered.
#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class AdInHouse;

// The cache file name of a picture address: its last path segment (without query or fragment)
// when that is a plain file name; nothing for an empty name, ".", "..", or one with separators or
// escapes that could lead out of the data folder.
std::optional<std::string> CacheFileName(std::string_view url);

class LoadImage : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(LoadImage)

    static inline engine::Ref<LoadImage> loadImageObject;
    engine::Ref<AdInHouse> adinHouseObj;

    static void LoadSpriteToObject(const std::string& newURL, AdInHouse* adinHouse);
    void LoadSpriteImage(const std::string& newURL, AdInHouse* adinHouse);
    engine::Routine GetTexture(std::string newURL);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
