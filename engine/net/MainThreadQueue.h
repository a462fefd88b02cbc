#pragma once
// Work handed from worker threads to the main thread. The frame loop calls RunPending once per
// frame at a fixed point; results of the network and bundle services arrive only there.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // The queue the frame loop drains; services use it unless given another (tests use their own).
    static MainThreadQueue& Default();

    void Post(std::function<void()> work);
    // Runs what was posted before the call, in order; work posted meanwhile waits for the next call.
    std::size_t RunPending();
    // Blocks until something is waiting or the time is up (tools and tests without a frame loop).
    bool WaitForWork(std::chrono::milliseconds timeout);

private:
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> pending;
};

}  // namespace engine
