#pragma once
// Pictures to PNG files without stalling a frame: the pixels are read back on the main thread, then
// encoded and written off the frame (engine::SerialWorker), one picture after the other in the order asked
// (so of two pictures for the same path the later one stays). Each file is written under a hidden
// temporary name in its folder and renamed when complete, so whoever lists the folder sees whole
// pictures only. A picture once asked for is written even when the app quits right after.
#include "engine/net/MainThreadQueue.h"
#include "engine/net/SerialWorker.h"
#include "engine/render/Texture2D.h"
#include "game/core/LocalClock.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class PictureWriter {
public:
    // `written` is false when encoding or writing failed (the reason is logged).
    using Done = std::function<void(bool written)>;

    explicit PictureWriter(engine::MainThreadQueue& mainThread = engine::MainThreadQueue::Default());
    // Writes every picture still queued, then stops.
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // The game's writer; it lives until the program ends.
    static PictureWriter& Default();

    // Queues `picture` for `path`. The writer keeps the texture until it is encoded, so the caller
    // must not change its pixels afterwards; it is released on the main thread. `done` runs on the
    // main thread once the file is complete or has failed.
    void Write(std::filesystem::path path, engine::TexturePtr picture, Done done = {});
    // Blocks until every picture queued so far is on disk (or has failed).
    void Flush();
    // Pictures queued and not yet finished.
    std::size_t pendingCount();

private:
    struct Job {
        std::filesystem::path path;
        engine::TexturePtr picture;
        Done done;
    };
    bool WriteOne(const Job& job);

    engine::MainThreadQueue& mainThread;
    engine::SerialWorker worker;  // last: it finishes the queued pictures before the rest goes
};

// The gallery's name for a picture saved at `t`: "dd-MM-yy-HH-mm-ss.png".
std::string GalleryPictureName(const LocalDateTime& t);
// A film of how a design was made is kept beside the pictures under the same name with this
// extension (an animated WebP).
inline constexpr const char* GALLERY_FILM_EXTENSION = ".webp";
// True for a gallery file that is a film, by its name.
bool IsGalleryFilm(std::string_view path);

}  // namespace game
