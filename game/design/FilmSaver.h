#pragma once
// Saves a film's frames as an animated picture in the gallery without stalling a frame: each frame
// is copied on the main thread and encoded on a worker of its own, one job per frame (in the
// browser each job is one background slice), then the file is written under a hidden name and
// renamed, so the gallery only ever lists whole films.
#include "engine/net/MainThreadQueue.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class AnimatedWebpEncoder;
}

namespace game {

class FilmSaver {
public:
    // Frames are kept at 1 / `reduce` of the pictures' size, each shown `frameMs`.
    FilmSaver(int frameMs, int reduce = 2);
    // Queues `picture`'s pixels (read now) as the next frame.
    void Add(const engine::Texture2D& picture);
    // Queues writing the film to `path`; `done` runs on the main thread with whether it was written.
    void Finish(std::filesystem::path path, std::function<void(bool)> done = {});
    // Blocks until every film queued so far is written (or has failed).
    static void Flush();

private:
    struct Film;
    std::shared_ptr<Film> film;
    int frameMs, reduce;
};

}  // namespace game
