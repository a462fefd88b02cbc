/*
 * Keeps one shelf of extra pictures per content kind, and per character for backgrounds and
 * stencils. A shelf is filled either by Receive, with sprites just downloaded, or by ShelfOf on
 * first demand, from the bundle DeviceBundle opens out of the cache. ExtraCount and ExtraItem both
 * go through ShelfOf, so a palette's indexes match as long as the selected character stays the
 * same. Names and pictures run in parallel, except for backgrounds, which have names only.
 */
#include "game/content/DownloadedContent.h"

#include "engine/io/Log.h"
#include "engine/render/ImageTexture.h"
#include "game/core/Constant.h"

namespace game {

const std::string& BundleUrl(ContentKind kind) {
    switch (kind) {
    case ContentKind::Pattern: return Constant::PATTERNBUNDLEURL;
    case ContentKind::Tatto: return Constant::TATTOBUNDLEURL;
    case ContentKind::Bg: return Constant::BGBUNDLEURL;
    case ContentKind::Stencil: return Constant::STENCILBUNDLEURL;
    }
    return Constant::PATTERNBUNDLEURL;
}

// Sprites are named by plain numbers. For character 2, backgrounds start at 8 * 2 = 16 and run to
// 23, and stencils start at 5 * 2 = 10 and run to 14.
int FirstSpriteName(ContentKind kind, int character) {
    switch (kind) {
    case ContentKind::Pattern: return 4;
    case ContentKind::Tatto: return 5;
    case ContentKind::Bg: return BG_PER_CHARACTER * character;
    case ContentKind::Stencil: return STENCIL_PER_CHARACTER * character;
    }
    return 0;
}

int SpritesToRead(ContentKind kind, int assetCount) {
    if (kind == ContentKind::Bg) return BG_PER_CHARACTER;
    if (kind == ContentKind::Stencil) return STENCIL_PER_CHARACTER;
    return assetCount;
}

namespace {

// Kinds that are not per character share key 0, so changing character doesn't read them again.
bool PerCharacter(ContentKind kind) { return kind == ContentKind::Bg || kind == ContentKind::Stencil; }

}  // namespace

engine::SpritePtr ReadBundleSprite(const engine::ContentBundle& bundle, const std::string& name, std::string spriteName,
                                   std::string* problem) {
    auto png = bundle.ReadPng(name, problem);
    return png ? engine::SpriteFromPngWhenNeeded(std::move(*png), std::move(spriteName), problem) : nullptr;
}

DownloadedContent& DownloadedContent::Get() { return engine::World::current()->Service<DownloadedContent>(); }

void DownloadedContent::Receive(ContentKind kind, int character, const std::vector<engine::SpritePtr>& sprites) {
    Shelf& shelf = shelves[{kind, PerCharacter(kind) ? character : 0}];
    // Whatever the shelf held is dropped. It counts as known even if every sprite is empty, so
    // ShelfOf won't then turn to the device.
    shelf = {};
    shelf.known = true;
    const int first = FirstSpriteName(kind, character);
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!sprites[i]) continue;
        // The name comes from the position in the list, not from the count kept: pattern sprites
        // {a, null, b} give the names "4" and "6".
        shelf.names.push_back(std::to_string(first + static_cast<int>(i)));
        if (kind != ContentKind::Bg) shelf.pictures.push_back(sprites[i]);
    }
    onDevice.erase(kind);  // a fresh download replaced the device's copy
}

std::shared_ptr<engine::ContentBundle> DownloadedContent::DeviceBundle(ContentKind kind) {
    // The entry found may be null, left by a bundle that did not open.
    if (auto found = onDevice.find(kind); found != onDevice.end()) return found->second;
    const std::string& url = BundleUrl(kind);
    // Nothing is remembered on this path, so a bundle that reaches the cache later is found by the
    // next call.
    if (!cache.Contains(url, CONTENT_BUNDLE_VERSION)) return nullptr;
    std::string problem;
    const auto path = cache.Verify(url, CONTENT_BUNDLE_VERSION, &problem);
    if (!path) {
        engine::LogError("the {} bundle kept on the device cannot be read: {}", url, problem);
        return nullptr;
    }
    auto opened = engine::ContentBundle::OpenFromFile(*path);
    if (!opened.bundle) engine::LogError("the {} bundle kept on the device does not open: {}", url, opened.error);
    // A failed open is stored as null too, so it is logged once and not tried again until Receive
    // erases the entry.
    return onDevice[kind] = opened.bundle;
}

DownloadedContent::Shelf& DownloadedContent::ShelfOf(ContentKind kind) {
    const int character = Constant::SELECTEDCHARACTER;
    // The reference stays valid while other shelves are added, as a map doesn't move its elements.
    Shelf& shelf = shelves[{kind, PerCharacter(kind) ? character : 0}];
    if (shelf.known) return shelf;
    // Not read in this run: an earlier run's download may still be on the device.
    const auto bundle = DeviceBundle(kind);
    // The shelf stays unknown, so the next request looks at the device again.
    if (!bundle) return shelf;
    shelf.known = true;
    const int first = FirstSpriteName(kind, character);
    for (int i = 0, n = SpritesToRead(kind, bundle->AssetCount()); i < n; ++i) {
        const std::string name = std::to_string(first + i);
        // Gaps in the numbering are normal and skipped without an error.
        if (!bundle->Contains(name)) continue;
        if (kind == ContentKind::Bg) {
            shelf.names.push_back(name);
            continue;
        }
        // A name goes in only with its picture. An unreadable sprite is left out of both lists,
        // which keeps one index good for both.
        if (auto sprite = ReadBundleSprite(*bundle, name, name)) {
            shelf.names.push_back(name);
            shelf.pictures.push_back(std::move(sprite));
        }
    }
    return shelf;
}

int DownloadedContent::ExtraCount(ContentKind kind) { return static_cast<int>(ShelfOf(kind).names.size()); }

void DownloadedContent::WarnOfflineOnce() {
    if (offlineWarned) return;
    offlineWarned = true;
    engine::LogWarning("no network: the downloadable pictures come when the game is next started online");
}

engine::SpritePtr DownloadedContent::ExtraItem(ContentKind kind, int i) {
    Shelf& shelf = ShelfOf(kind);
    // The sign is tested first, because a negative index would turn into a huge one in the cast.
    if (i < 0 || static_cast<size_t>(i) >= shelf.names.size()) return nullptr;
    if (kind != ContentKind::Bg) return shelf.pictures[static_cast<size_t>(i)];
    // A background is read anew at each call and not kept here, so the caller's pointer decides
    // how long it lives. Name "17" becomes the sprite "bg/17".
    const auto bundle = DeviceBundle(kind);
    if (!bundle) return nullptr;
    std::string problem;
    const std::string& name = shelf.names[static_cast<size_t>(i)];
    auto sprite = ReadBundleSprite(*bundle, name, "bg/" + name, &problem);
    if (!sprite) engine::LogError("downloaded background {} cannot be read: {}", name, problem);
    return sprite;
}

}  // namespace game
