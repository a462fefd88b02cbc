#pragma once
// Jobs run one after another, in the order given, off the frame: on a thread of its own on the
// desktop, in the browser on the main loop's background slices (BackgroundWorker). Flush waits
// until every job given so far has run (in the browser it runs the rest at once). Jobs still
// queued when the worker is destroyed run first: a job once given is never dropped.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class SerialWorker {
public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Run(std::function<void()> job);
    void Flush();
    // Jobs given and not yet finished.
    std::size_t pendingCount() const;

    struct State;

private:
    std::shared_ptr<State> state;
};

}  // namespace engine
