// The browser form: one thread, so jobs run on the main thread in slices, at the frame's
// MainThreadQueue point, as many per frame as fit in SLICE_SECONDS (at least one). Each `done` is
// posted to that queue, as from a thread, and so runs in the next frame.
#include "engine/net/BackgroundWorker.h"

#include <chrono>
#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

constexpr double SLICE_SECONDS = 0.006;  // of a 16.7 ms frame

// Workers alive now, by address: a number no later worker at that address shares, and whether a
// slice is posted. A slice posted by a worker since destroyed finds its entry gone or renumbered.
struct Slicing {
    std::uint64_t serial = 0;
    bool posted = false;
};
std::unordered_map<const BackgroundWorker*, Slicing>& Live() {
    static std::unordered_map<const BackgroundWorker*, Slicing> live;
    return live;
}
std::uint64_t nextSerial = 1;

}  // namespace

BackgroundWorker::BackgroundWorker(MainThreadQueue& mainThread, unsigned) : queue(mainThread) { Live()[this] = {nextSerial++, false}; }

BackgroundWorker::~BackgroundWorker() {
    stopping = true;
    jobs.clear();
    Live().erase(this);
}

BackgroundWorker& BackgroundWorker::Default() {
    static BackgroundWorker worker(MainThreadQueue::Default(), 1);
    return worker;
}

void BackgroundWorker::Run(std::function<void()> job, std::function<void()> done) {
    jobs.emplace_back(std::move(job), std::move(done));
    Slicing& slicing = Live()[this];
    if (slicing.posted) return;
    slicing.posted = true;
    const std::uint64_t serial = slicing.serial;
    const auto slice = [this, serial](auto& self) -> void {
        const auto found = Live().find(this);
        if (found == Live().end() || found->second.serial != serial || stopping) return;
        found->second.posted = false;
        const auto start = std::chrono::steady_clock::now();
        while (!jobs.empty()) {
            auto next = std::move(jobs.front());
            jobs.pop_front();
            next.first();
            if (next.second) queue.Post(std::move(next.second));
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= SLICE_SECONDS) break;
        }
        // Jobs left, or added by a job while no slice was posted: the next frame goes on.
        const auto still = Live().find(this);
        if (still == Live().end() || still->second.serial != serial) return;  // a job ended this worker
        if (!jobs.empty() && !still->second.posted) {
            still->second.posted = true;
            queue.Post([self] { self(self); });
        }
    };
    queue.Post([slice] { slice(slice); });
}

void BackgroundWorker::Loop() {}

}  // namespace engine
