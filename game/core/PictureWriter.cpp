/*
 * Turns textures into PNG files on a worker thread and reports each outcome through the main
 * thread's queue. Write packs its arguments into a job, WriteOne encodes and stores it, and one
 * bool travels back to the callback. The two name helpers at the end use no writer state.
 */
#include "game/core/PictureWriter.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Png.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace game {

PictureWriter::PictureWriter(engine::MainThreadQueue& mainThread) : mainThread(mainThread) {}

// The worker, destroyed first, writes every picture still queued.
PictureWriter::~PictureWriter() = default;

PictureWriter& PictureWriter::Default() {
    static PictureWriter writer;
    return writer;
}

void PictureWriter::Write(std::filesystem::path path, engine::TexturePtr picture, Done done) {
    // The lambda is mutable because the picture and the callback are moved out of the job once
    // WriteOne has finished with it.
    worker.Run([this, job = Job{std::move(path), std::move(picture), std::move(done)}]() mutable {
        const bool written = WriteOne(job);
        // The texture may carry GPU state, which only the main thread may free.
        mainThread.Post([picture = std::move(job.picture), done = std::move(job.done), written]() mutable {
            picture.reset();
            if (done) done(written);
        });
    });
}

// Waits for the worker only; the callbacks it has posted still need the main thread's queue to run
// them.
void PictureWriter::Flush() { worker.Flush(); }

std::size_t PictureWriter::pendingCount() { return worker.pendingCount(); }

bool PictureWriter::WriteOne(const Job& job) {
    if (!job.picture) {
        engine::LogError("No picture to write to {}", job.path.string());
        return false;
    }
    std::string error;
    // Gallery and shared pictures are RGBA, even when opaque.
    engine::PngOptions options;
    options.dropOpaqueAlpha = false;
    const std::vector<std::byte> png = engine::EncodePng(*job.picture, options, &error);
    if (png.empty()) {
        engine::LogError("Cannot encode the picture for {}: {}", job.path.string(), error);
        return false;
    }
    if (!engine::WriteFileAtomic(job.path, png, &error)) {
        engine::LogError("Cannot write the picture: {}", error);
        return false;
    }
    return true;
}

std::string GalleryPictureName(const LocalDateTime& t) {
    // 5 March 2024, 09:07:03 gives "05-03-24-09-07-03.png".
    return fmt::format("{:02}-{:02}-{:02}-{:02}-{:02}-{:02}.png", t.day, t.month, t.year % 100, t.hour, t.minute, t.second);
}

bool IsGalleryFilm(std::string_view path) {
    const std::string_view ending = GALLERY_FILM_EXTENSION;
    // For a path of 3 characters, 3 − 5 would wrap to a huge offset and substr would throw.
    if (path.size() < ending.size()) return false;
    const std::string_view tail = path.substr(path.size() - ending.size());
    // Only the path's side is lowered, so "A.WEBP" matches as long as the constant stays lower
    // case. The cast keeps negative chars out of tolower, where they are undefined.
    return std::equal(tail.begin(), tail.end(), ending.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace game
