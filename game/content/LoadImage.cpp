/*
 * Fetches one picture, from the data folder if a file of its name is there and from the web
 * otherwise, and delivers it as a texture to the component that asked. LoadSpriteToObject finds or
 * creates the shared loader, LoadSpriteImage places it under the asker and starts GetTexture, and
 * GetTexture does the rest, down to destroying the loader's object.
 */
#include "game/content/LoadImage.h"

#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/ImageTexture.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"

#include <filesystem>

namespace game {

std::optional<std::string> CacheFileName(std::string_view url) {
    // With "pics/cat.png?v=2" the query is cut first and "cat.png" remains; "pics/" leaves an
    // empty name and is refused.
    url = url.substr(0, url.find_first_of("?#"));
    const auto slash = url.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    // Two dots are refused anywhere in the name, so "a..b.png" gives nothing either.
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string_view::npos) return std::nullopt;
    for (char c : name)
        if (c == '\\' || c == '%' || c == ':' || static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    return std::string(name);
}

bool PromotionRequestFailed(const engine::WebRequest& request) {
    if (request.succeeded()) return false;
    engine::LogError(request.error());
    if (GameManager::instance) GameManager::instance->isInHouseAdReady = false;
    return true;
}

void LoadImage::LoadSpriteToObject(const std::string& newURL, engine::Component* owner, Delivery deliver) {
    if (!loadImageObject) {
        engine::GameObject* go = engine::GameObject::Create("LoadImageManager");
        loadImageObject = go->AddComponent<LoadImage>();
    }
    loadImageObject->LoadSpriteImage(newURL, owner, std::move(deliver));
}

void LoadImage::Start() {
    // A loader that was not made by LoadSpriteToObject registers itself, unless another already
    // has.
    if (!loadImageObject) loadImageObject = this;
}

void LoadImage::OnDestroy() {
    if (loadImageObject.get() == this) loadImageObject = nullptr;
}

void LoadImage::LoadSpriteImage(const std::string& newURL, engine::Component* asking, Delivery delivery) {
    // Nothing is started in this case, and the delivery is dropped without being called.
    if (newURL.empty() || !asking) return;
    transform()->SetParent(asking->transform());
    owner = asking;
    deliver = std::move(delivery);
    StartCoroutine(GetTexture(newURL));
}

engine::Routine LoadImage::GetTexture(std::string newURL) {
    const auto fileName = CacheFileName(newURL);
    if (!fileName) {
        engine::LogError("the picture address '{}' does not end in a plain file name; not loaded", newURL);
        if (GameManager::instance) GameManager::instance->isInHouseAdReady = false;
        co_return;
    }
    const std::string localPath = engine::Folders::persistentDataPath() + "/" + *fileName;
    std::string address = newURL;
    bool foundLocally = false;
    std::error_code ec;
    // With `ec` a file system error gives false instead of an exception, and the picture then
    // comes from the web.
    if (std::filesystem::is_regular_file(localPath, ec)) {
        address = "file://" + localPath;
        engine::Log("Image found on local path :: {}", address);
        foundLocally = true;
    }
    auto request = GameServices::Get().Web().GetTexture(address);
    const engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    if (PromotionRequestFailed(*request)) co_return;
    // Only a picture from the web is written. A failed write is logged and costs just the copy;
    // the delivery goes on.
    if (!foundLocally) {
        std::string why;
        if (!engine::WriteFileAtomic(localPath, std::span<const std::byte>(request->data()), &why))
            engine::LogError("the picture could not be cached at {}: {}", localPath, why);
    }
    if (owner && deliver) {
        // An exception from the conversion or from the receiver is caught here, so the loader's
        // object is still destroyed below.
        try {
            const engine::PixelImage* picture = request->texture();
            if (!picture) throw std::runtime_error("the answer holds no picture");
            deliver(engine::TextureFromImage(*picture, *fileName));
        } catch (const std::exception& error) {
            engine::LogError(error.what());
        }
    }
    if (GameManager::instance) GameManager::instance->isInHouseAdReady = true;
    engine::Destroy(gameObject());
}

}  // namespace game
