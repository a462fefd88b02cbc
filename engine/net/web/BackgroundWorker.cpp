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

// Workers alive now, by address, with a number no later worker at that address shares: a slice
// posted by a worker since destroyed finds its entry gone or renumbered and does nothing.
std::unordered_map<const BackgroundWorker*, std::uint64_t>& Live() {
    static std::unordered_map<const BackgroundWorker*, std::uint64_t> live;
    return live;
}
std::uint64_t nextSerial = 1;

}  // namespace

BackgroundWorker::BackgroundWorker(MainThreadQueue& mainThread, unsigned) : queue(mainThread) { Live()[this] = nextSerial++; }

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
    const bool idle = jobs.empty();
    jobs.emplace_back(std::move(job), std::move(done));
    if (!idle) return;  // a slice is already posted
    const std::uint64_t serial = Live()[this];
    const auto slice = [this, serial](auto& self) -> void {
        const auto found = Live().find(this);
        if (found == Live().end() || found->second != serial || stopping) return;
        const auto start = std::chrono::steady_clock::now();
        do {
            auto next = std::move(jobs.front());
            jobs.pop_front();
            next.first();
            if (next.second) queue.Post(std::move(next.second));
        } while (!jobs.empty() && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < SLICE_SECONDS);
        if (!jobs.empty()) queue.Post([self] { self(self); });
    };
    queue.Post([slice] { slice(slice); });
}

void BackgroundWorker::Loop() {}

}  // namespace engine
