#pragma once
// The one event type: a list of handlers called in the order they were added. A send works from a
// snapshot, so a handler added while it runs is first called by the next send; a handler removed
// while it runs is not called again, not even later in the same send. A handler that throws is
// logged and the rest still run.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// What a subscription needs of its event, whatever the event's arguments.
class HandlerList {
public:
    virtual ~HandlerList() = default;
    virtual void Remove(int id) = 0;
};

// Logs a handler that threw; `what` is null for an exception that is not a std::exception.
void ReportFailedHandler(const char* what);

}  // namespace detail

// Keeps one handler on its event and takes it off when destroyed or reset. Safe to outlive the
// event: it then does nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::HandlerList> list, int id) : list(std::move(list)), id(id) {}
    Subscription(Subscription&& other) noexcept : list(std::move(other.list)), id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            list = std::move(other.list);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto alive = list.lock()) alive->Remove(id);
        list.reset();
        id = 0;
    }

private:
    std::weak_ptr<detail::HandlerList> list;
    int id = 0;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy calls the same handlers (a copied button does what the original does); subscriptions
    // stay with the original.
    Event(const Event& other) : list(other.list ? other.list->Copy() : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other) list = other.list ? other.list->Copy() : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Returns an id for RemoveListener.
    int AddListener(Handler handler) { return Handlers().Add(std::move(handler)); }
    void RemoveListener(int id) {
        if (list) list->Remove(id);
    }
    // The handler stays on the event while the returned subscription lives.
    Subscription Subscribe(Handler handler) {
        const int id = Handlers().Add(std::move(handler));
        return Subscription(list, id);
    }
    void RemoveAllListeners() {
        if (!list) return;
        for (const auto& entry : list->entries) entry->removed = true;
        list->entries.clear();
    }
    int listenerCount() const { return list ? static_cast<int>(list->entries.size()) : 0; }

    void Invoke(Args... args) const {
        if (!list || list->entries.empty()) return;
        // Held for the send: a handler may destroy this event, or take itself off while it runs.
        const std::shared_ptr<List> sending = list;
        const std::vector<std::shared_ptr<Entry>> snapshot = sending->entries;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            try {
                entry->handler(args...);
            } catch (const std::exception& e) {
                detail::ReportFailedHandler(e.what());
            } catch (...) {
                detail::ReportFailedHandler(nullptr);
            }
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
        bool removed = false;
    };
    struct List final : detail::HandlerList {
        std::vector<std::shared_ptr<Entry>> entries;
        int nextId = 1;

        int Add(Handler handler) {
            entries.push_back(std::make_shared<Entry>(Entry{nextId, std::move(handler)}));
            return nextId++;
        }
        void Remove(int id) override {
            std::erase_if(entries, [id](const std::shared_ptr<Entry>& entry) {
                if (entry->id != id) return false;
                entry->removed = true;
                return true;
            });
        }
        std::shared_ptr<List> Copy() const {
            auto copy = std::make_shared<List>();
            copy->nextId = nextId;
            for (const auto& entry : entries) copy->entries.push_back(std::make_shared<Entry>(Entry{entry->id, entry->handler}));
            return copy;
        }
    };

    List& Handlers() {
        if (!list) list = std::make_shared<List>();
        return *list;
    }

    std::shared_ptr<List> list;
};

}  // namespace engine
