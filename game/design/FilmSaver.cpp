/*
 * Turns pictures into one animated file through jobs on a single worker shared by all savers. Add
 * copies the pixels on the calling thread and queues their encoding; Finish queues the writing
 * behind those jobs and gives the saver a new Film for whatever comes next. The jobs must run in
 * the order they were queued, and each holds its Film by shared pointer, so a saver may be
 * destroyed while its jobs still wait.
 */
#include "game/design/FilmSaver.h"

#include "engine/io/AnimatedWebp.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/net/SerialWorker.h"

#include <optional>
#include <string>

namespace game {
namespace {

engine::SerialWorker& Worker() {
    static engine::SerialWorker worker;
    return worker;
}

}  // namespace

// Worker side only, after its creation.
struct FilmSaver::Film {
    // Made by the first frame's job, because the size is known only then; null in Finish means no
    // frame came.
    std::unique_ptr<engine::AnimatedWebpEncoder> encoder;
    bool failed = false;
};

// A reduce of 0 or less becomes 1, which keeps full size.
FilmSaver::FilmSaver(int ms, int r) : film(std::make_shared<Film>()), frameMs(ms), reduce(std::max(r, 1)) {}

void FilmSaver::Add(const engine::Texture2D& picture) {
    const auto pixels = picture.GetPixels32();
    // Four bytes per pixel are copied here, so the job never touches the texture, which may change
    // or go meanwhile.
    std::vector<std::uint8_t> rgba(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                   reinterpret_cast<const std::uint8_t*>(pixels.data()) + pixels.size() * 4);
    const int width = picture.width(), height = picture.height();
    Worker().Run([film = film, rgba = std::move(rgba), width, height, ms = frameMs, step = reduce] {
        if (film->failed) return;
        engine::PixelImage frame = step > 1 ? engine::ReduceImage(rgba, width, height, step)
                                            : engine::PixelImage{width, height, rgba};
        if (!film->encoder) film->encoder = std::make_unique<engine::AnimatedWebpEncoder>(frame.width, frame.height, ms);
        std::string error;
        if (!film->encoder->Add(frame.pixels, &error)) {
            engine::LogError("A frame of the film could not be encoded: " + error);
            film->failed = true;
        }
    });
}

void FilmSaver::Finish(std::filesystem::path path, std::function<void(bool)> done) {
    Worker().Run([film = film, path = std::move(path), done = std::move(done)]() mutable {
        bool written = false;
        // Stays the message when a frame failed, as neither branch below then replaces it.
        std::string error = "a frame failed";
        if (!film->failed && film->encoder) {
            std::optional<std::vector<std::byte>> bytes = film->encoder->Finish(&error);
            std::error_code ignored;
            std::filesystem::create_directories(path.parent_path(), ignored);
            written = bytes && engine::WriteFileAtomic(path, *bytes, &error);
        } else if (!film->encoder) {
            error = "no frames";
        }
        film->encoder.reset();
        if (written)
            engine::Log("Saved the film to {}", path.string());
        else
            engine::LogError("The film could not be saved to " + path.string() + ": " + error);
        engine::MainThreadQueue::Default().Post([done = std::move(done), written] {
            if (done) done(written);
        });
    });
    // The queued jobs keep the old Film; frames added from now on start another one.
    film = std::make_shared<Film>();
}

void FilmSaver::Flush() { Worker().Flush(); }

}  // namespace game
