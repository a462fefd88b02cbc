/*
 * Runs queued jobs on a fixed set of threads and hands their follow-ups to a main-thread queue.
 * Run adds a pair under the mutex and wakes one thread; Loop takes the oldest pair, runs its job
 * with the lock released, then posts the second function if there is one.
 */
#include "engine/net/BackgroundWorker.h"

#include <algorithm>

namespace engine {

BackgroundWorker::BackgroundWorker(MainThreadQueue& mainThread, unsigned threadCount) : queue(mainThread) {
    for (unsigned i = 0; i < std::max(1u, threadCount); ++i) threads.emplace_back([this] { Loop(); });
}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

BackgroundWorker& BackgroundWorker::Default() {
    // The main thread keeps one core; the frame must not wait on decoding.
    static BackgroundWorker worker(MainThreadQueue::Default(), std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1);
    return worker;
}

void BackgroundWorker::Run(std::function<void()> job, std::function<void()> done) {
    {
        std::lock_guard lock(mutex);
        jobs.emplace_back(std::move(job), std::move(done));
    }
    wake.notify_one();
}

void BackgroundWorker::Loop() {
    for (;;) {
        std::pair<std::function<void()>, std::function<void()>> next;
        {
            std::unique_lock lock(mutex);
            // The predicate is tested before sleeping too, so a notify sent while this thread was
            // busy is not lost.
            wake.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (stopping) return;
            next = std::move(jobs.front());
            jobs.pop_front();
        }
        next.first();
        if (next.second) queue.Post(std::move(next.second));
    }
}

}  // namespace engine
