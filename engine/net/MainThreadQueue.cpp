/*
 * Closures posted from other threads collect in a mutex-guarded vector, and RunPending runs them
 * in posting order on the thread that calls it.
 */
#include "engine/net/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Default() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(work));
    }
    posted.notify_all();
}

std::size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(pending);
    }
    // The lock is released by now, so work may itself call Post without deadlocking.
    for (auto& work : batch) work();
    return batch.size();
}

bool MainThreadQueue::WaitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return posted.wait_for(lock, timeout, [&] { return !pending.empty(); });
}

}  // namespace engine
