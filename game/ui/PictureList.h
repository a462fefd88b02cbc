#pragma once
// Pictures by number for a palette: each entry is a picture given directly, or a built-in picture's
// path loaded the first time it is used (the resources keep it from then on), so a palette of
// dozens of full-size pictures costs only what the player picks.
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "game/ui/Thumbnail.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class PictureList {
public:
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void push_back(engine::SpritePtr sprite) { entries.push_back({std::move(sprite), {}}); }
    // An entry loaded from resource `path` when first used; an empty path is an entry without a picture.
    void AddPath(std::string path) { entries.push_back({nullptr, std::move(path)}); }

    // The picture of entry `i` (null for an entry without one, or a missing picture).
    engine::SpritePtr operator[](size_t i) const {
        const Entry& e = entries[i];
        if (e.sprite || e.path.empty()) return e.sprite;
        return engine::Resources::LoadSprite(e.path);
    }
    engine::SpritePtr front() const { return (*this)[0]; }
    // A small copy of entry `i` for a button: each `step` × `step` block averaged into one pixel;
    // read past the resources, so the full picture is not kept for it.
    engine::SpritePtr Preview(size_t i, int step) const {
        const Entry& e = entries[i];
        if (e.sprite) return e.sprite;
        return e.path.empty() ? nullptr : LoadThumbnail(e.path, step);
    }

private:
    struct Entry {
        engine::SpritePtr sprite;
        std::string path;
    };
    std::vector<Entry> entries;
};

}  // namespace game
