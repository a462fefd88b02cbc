/*
 * Checks how Event delivers a send when its handlers throw, add or remove handlers, or destroy the
 * event itself, and how long a Subscription keeps its handler attached. Handlers record their
 * calls in local counters or vectors captured by reference, which the tests compare after each
 * Invoke.
 */
#include "engine/core/Event.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(Event, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    Event<int> event;
    std::vector<std::string> calls;
    event.AddListener([&](int v) { calls.push_back("first " + std::to_string(v)); });
    event.AddListener([](int) { throw std::runtime_error("boom"); });
    // An int carries no what() text, so this needs a different catch from the runtime_error above.
    event.AddListener([](int) { throw 42; });
    event.AddListener([&](int v) { calls.push_back("last " + std::to_string(v)); });
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "last 7"}));
    EXPECT_TRUE(log.ContainsError("event handler failed: boom"));
    EXPECT_TRUE(log.ContainsError("unknown exception"));
}

TEST(Event, HandlersAddedWhileSendingAreCalledFromTheNextSend) {
    Event<> event;
    int early = 0, late = 0;
    event.AddListener([&] {
        ++early;
        // The guard adds the late handler once. The first send ends with early 1 and late 0, the
        // second with 2 and 1.
        if (early == 1) event.AddListener([&] { ++late; });
    });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 1);
}

TEST(Event, HandlersRemovedWhileSendingAreNotCalledAgain) {
    Event<> event;
    std::vector<int> calls;
    int second = 0, self = 0;
    // Both ids are captured by reference because they get their values after the lambda is made,
    // but before Invoke runs it.
    self = event.AddListener([&] {
        calls.push_back(1);
        event.RemoveListener(self);  // the running handler stays alive to its end
        event.RemoveListener(second);
    });
    second = event.AddListener([&] { calls.push_back(2); });
    // The Subscription must be kept in a variable, since a discarded one would unsubscribe at
    // once.
    Subscription third = event.Subscribe([&] { calls.push_back(3); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(event.listenerCount(), 1);

    std::optional<Subscription> owned;
    // This also drops the handler behind `third`, or a 3 would turn up in the final check.
    event.RemoveAllListeners();
    event.AddListener([&] { owned.reset(); });  // as when a handler destroys the owner of another
    owned = event.Subscribe([&] { calls.push_back(4); });
    calls.clear();
    event.Invoke();
    EXPECT_TRUE(calls.empty());
}

TEST(Event, ASubscriptionUnsubscribesWhenItGoesEvenAfterItsEvent) {
    int calls = 0;
    Event<> event;
    {
        Subscription held = event.Subscribe([&] { ++calls; });
        Subscription moved = std::move(held);
        // If this still unsubscribed, the Invoke below would leave calls at 0.
        held.Reset();  // moved from: does nothing
        event.Invoke();
        EXPECT_EQ(calls, 1);
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.listenerCount(), 0);

    Subscription outlives;
    {
        Event<> shortLived;
        outlives = shortLived.Subscribe([&] { ++calls; });
    }
    // Reset must not reach into the destroyed event; getting past this line is the whole check.
    outlives.Reset();  // its event is gone
    SUCCEED();
}

TEST(Event, ACopyCallsTheSameHandlersButSubscriptionsStayWithTheOriginal) {
    int calls = 0;
    Event<> original;
    Subscription sub = original.Subscribe([&] { ++calls; });
    Event<> copy = original;
    // The copy has its own handler list, so this detaches the handler from the original alone.
    sub.Reset();
    original.Invoke();
    EXPECT_EQ(calls, 0);
    copy.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Event, AHandlerMayDestroyItsEventWhileItIsSent) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    event->AddListener([&] { event.reset(); });
    // Unlike a handler removed during a send, this one still runs after its event is destroyed.
    event->AddListener([&] { ++after; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 1) << "a send works from its snapshot to the end";
}

}  // namespace
