#pragma once
// The pictures of the content bundles, kept for the palettes for the whole run: what the bundle
// loader read in this run, else what the bundles kept on the device from an earlier run hold. A
// palette adds these after its built-in items when it fills itself.
#include "engine/core/World.h"
#include "engine/net/BundleCache.h"
#include "engine/net/ContentBundle.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

enum class ContentKind { Pattern, Tatto, Bg, Stencil };

// Cache version of every bundle request: raising it makes every device download the bundles again.
inline constexpr std::uint32_t CONTENT_BUNDLE_VERSION = 15;
// Backgrounds and stencils come in blocks of this many per character.
inline constexpr int BG_PER_CHARACTER = 8, STENCIL_PER_CHARACTER = 5;

// The bundle's address on the content server (from Constant).
const std::string& BundleUrl(ContentKind kind);
// The sprite name of the first picture read: 4 for patterns, 5 for tattoos, the character's block
// for backgrounds and stencils.
int FirstSpriteName(ContentKind kind, int character);
// How many sprites are read from a bundle of `assetCount` assets: all of them for patterns and
// tattoos, one character's block for backgrounds and stencils.
int SpritesToRead(ContentKind kind, int assetCount);

// One sprite of a bundle, its pixels decoded when first drawn or read (the archive entry's CRC is
// checked now); null, with the reason, for a name the bundle lacks or a damaged entry.
engine::SpritePtr ReadBundleSprite(const engine::ContentBundle& bundle, const std::string& name, std::string spriteName,
                                   std::string* problem = nullptr);

class DownloadedContent : public engine::WorldService {
public:
    static DownloadedContent& Get();

    // The device's bundle cache (the temporary cache folder's "bundles").
    engine::BundleCache& Cache() { return cache; }
    // Offline, the downloads that cannot happen are one warning for the run, not errors at every visit.
    void WarnOfflineOnce();

    // The loader's sprites of one complete read, named from FirstSpriteName on; empty entries (names
    // missing from the bundle) are left out. Backgrounds keep only their names: they are screen-sized
    // and read again one at a time when shown.
    void Receive(ContentKind kind, int character, const std::vector<engine::SpritePtr>& sprites);

    // How many extra items the palette of `kind` has (backgrounds and stencils: of the selected
    // character), and item `i` of them: the picture itself, or for a background the full picture
    // read from the bundle on the device. Null outside the list or when the bundle is gone.
    int ExtraCount(ContentKind kind);
    engine::SpritePtr ExtraItem(ContentKind kind, int i);

private:
    struct Shelf {
        bool known = false;  // received, or read from the device
        std::vector<engine::SpritePtr> pictures;
        std::vector<std::string> names;
    };
    engine::BundleCache cache;
    bool offlineWarned = false;
    std::map<std::pair<ContentKind, int>, Shelf> shelves;
    std::map<ContentKind, std::shared_ptr<engine::ContentBundle>> onDevice;

    Shelf& ShelfOf(ContentKind kind);
    std::shared_ptr<engine::ContentBundle> DeviceBundle(ContentKind kind);
};

}  // namespace game
