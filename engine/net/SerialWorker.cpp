/*
 * Queues closures for a single thread running State::Loop. One mutex guards the deque, the count
 * and the stop flag; `wake` announces new jobs or stopping, and `finished` tells Flush that a job
 * has ended. The destructor sets the flag and joins, which returns only once the queue is empty.
 */
#include "engine/net/SerialWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

struct SerialWorker::State {
    std::mutex mutex;
    std::condition_variable wake, finished;
    std::deque<std::function<void()>> jobs;
    // Counts the queued jobs and the running one, so Flush does not return while a job already
    // taken from `jobs` still executes.
    std::size_t unfinished = 0;
    bool stopping = false;
    std::thread thread;

    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                // Stopping still drains the queue.
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
            {
                std::lock_guard lock(mutex);
                --unfinished;
            }
            finished.notify_all();
        }
    }
};

SerialWorker::SerialWorker() : state(std::make_shared<State>()) {
    // The raw pointer is enough, since the destructor joins before letting go of the state.
    state->thread = std::thread([s = state.get()] { s->Loop(); });
}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
    }
    state->wake.notify_all();
    state->thread.join();
}

void SerialWorker::Run(std::function<void()> job) {
    {
        std::lock_guard lock(state->mutex);
        state->jobs.push_back(std::move(job));
        ++state->unfinished;
    }
    state->wake.notify_one();
}

void SerialWorker::Flush() {
    std::unique_lock lock(state->mutex);
    state->finished.wait(lock, [&] { return state->unfinished == 0; });
}

std::size_t SerialWorker::pendingCount() const {
    std::lock_guard lock(state->mutex);
    return state->unfinished;
}

}  // namespace engine
