#include "game/core/PictureWriter.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Png.h"

#include <fmt/format.h>

#include <utility>

namespace game {

PictureWriter::PictureWriter(engine::MainThreadQueue& mainThread) : mainThread(mainThread), thread([this] { Loop(); }) {}

PictureWriter::~PictureWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

PictureWriter& PictureWriter::Default() {
    static PictureWriter writer;
    return writer;
}

void PictureWriter::Write(std::filesystem::path path, engine::TexturePtr picture, Done done) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back({std::move(path), std::move(picture), std::move(done)});
        ++unfinished;
    }
    wake.notify_one();
}

void PictureWriter::Flush() {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return unfinished == 0; });
}

std::size_t PictureWriter::pendingCount() {
    std::lock_guard lock(mutex);
    return unfinished;
}

void PictureWriter::Loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            // Stopping still drains the queue: a picture asked for is never dropped.
            wake.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        const bool written = WriteOne(job);
        // The texture may carry GPU state, which only the main thread may free.
        mainThread.Post([picture = std::move(job.picture), done = std::move(job.done), written]() mutable {
            picture.reset();
            if (done) done(written);
        });
        {
            std::lock_guard lock(mutex);
            --unfinished;
        }
        finished.notify_all();
    }
}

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
    return fmt::format("{:02}-{:02}-{:02}-{:02}-{:02}-{:02}.png", t.day, t.month, t.year % 100, t.hour, t.minute, t.second);
}

}  // namespace game
