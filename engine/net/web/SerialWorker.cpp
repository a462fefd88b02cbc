// The browser form: one thread, so each job is one job of the engine's background worker, run on
// the main loop's slices in the order given; Flush runs those not yet run at once.
#include "engine/net/SerialWorker.h"

#include "engine/net/BackgroundWorker.h"

#include <deque>

namespace engine {

struct SerialWorker::State {
    std::deque<std::function<void()>> jobs;

    void RunNext() {
        if (jobs.empty()) return;  // Flush ran it already
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        job();
    }
};

SerialWorker::SerialWorker() : state(std::make_shared<State>()) {}

SerialWorker::~SerialWorker() { Flush(); }

void SerialWorker::Run(std::function<void()> job) {
    state->jobs.push_back(std::move(job));
    // One slice job per job given: as many run as were given, always the oldest first.
    BackgroundWorker::Default().Run(
        [weak = std::weak_ptr<State>(state)] {
            if (auto alive = weak.lock()) alive->RunNext();
        },
        nullptr);
}

void SerialWorker::Flush() {
    while (!state->jobs.empty()) state->RunNext();
}

std::size_t SerialWorker::pendingCount() const { return state->jobs.size(); }

}  // namespace engine
