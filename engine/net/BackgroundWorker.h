#pragma once
// A few threads for work that must not block a frame (decoding pictures out of bundles). Jobs
// start in order; with more than one thread they may finish in any order.
#include "engine/net/MainThreadQueue.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundWorker {
public:
    explicit BackgroundWorker(MainThreadQueue& mainThread = MainThreadQueue::Default(), unsigned threadCount = 1);
    ~BackgroundWorker();  // jobs not yet started are dropped; running ones finish
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Delivers to MainThreadQueue::Default(), with up to four threads as the machine allows.
    static BackgroundWorker& Default();

    // `job` runs on the worker; `done` then runs on the main thread.
    void Run(std::function<void()> job, std::function<void()> done);
    MainThreadQueue& mainThread() { return queue; }

private:
    MainThreadQueue& queue;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> jobs;
    bool stopping = false;
    std::vector<std::thread> threads;

    void Loop();
};

}  // namespace engine
