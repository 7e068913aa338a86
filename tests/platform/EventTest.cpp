/*
 * Checks how event subscriptions are added, raised and ended: by token, by owner and method, by
 * the owner's destruction or by a scope. Handlers append to a log or a counter, and the tests
 * compare it after a raise to see who was called and in what order. The typed tests run against
 * both Event and AtomicEvent, so the two have to behave alike; the plain tests at the end cover
 * one of them each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Event.h"
#include "platform/Node.h"

namespace korvel {
namespace {

// Two handlers with the same signature let a test vary the owner and the method separately. The
// log is borrowed and has to outlive the listener's calls.
struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void OnValue(int v) { log->push_back(tag + std::to_string(v)); }
    void OnOther(int v) { log->push_back(tag + "other" + std::to_string(v)); }
};

// A free function cannot capture, so a test points this at its own log before raising.
std::vector<std::string>* freeLog = nullptr;
void FreeHandler(int v) {
    freeLog->push_back("free" + std::to_string(v));
}

// Empty: it only carries the event type, which the test bodies see as TypeParam, once per entry in
// Kinds.
template <class E> class EventKinds : public ::testing::Test {};
using Kinds = ::testing::Types<Event<int>, AtomicEvent<int>>;
TYPED_TEST_SUITE(EventKinds, Kinds);

TYPED_TEST(EventKinds, RaisesInSubscriptionOrderAndTokensUnsubscribe) {
    TypeParam event;
    std::vector<std::string> log;
    auto a = event.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    // Dropping the token does not end the subscription, so b hears both raises.
    event.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    event.Unsubscribe(a);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.Count(), 1u);
}

TYPED_TEST(EventKinds, UnsubscribeOwnerMethodRemovesTheLastEqualSubscription) {
    TypeParam event;
    std::vector<std::string> log;
    Listener x{&log, "x"}, y{&log, "y"};
    event.Subscribe(&x, &Listener::OnValue); // first
    event.Subscribe(&y, &Listener::OnValue);
    event.Subscribe(&x, &Listener::OnOther); // same owner, other method: not equal
    event.Subscribe(&x, &Listener::OnValue); // last equal one
    event.Subscribe([&](int v) { log.push_back("lambda" + std::to_string(v)); });

    // Removes the fourth entry, not the first. Were the first one taken, x1 would come after
    // xother1 in the log.
    event.Unsubscribe(&x, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"x1", "y1", "xother1", "lambda1"}));

    log.clear();
    event.Unsubscribe(&x, &Listener::OnValue);
    event.Unsubscribe(&x, &Listener::OnValue); // nothing left to remove
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"y2", "xother2", "lambda2"}));
}

TYPED_TEST(EventKinds, FreeFunctionsSubscribeAndUnsubscribe) {
    TypeParam event;
    std::vector<std::string> log;
    freeLog = &log;
    event.Subscribe(&FreeHandler);
    event.Subscribe(&FreeHandler);
    event.Unsubscribe(&FreeHandler);
    event.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"free3"}));
    event.Unsubscribe(&FreeHandler);
    EXPECT_EQ(event.Count(), 0u);
}

TYPED_TEST(EventKinds, RaiseUsesASnapshotOfTheList) {
    TypeParam event;
    std::vector<std::string> log;
    typename TypeParam::Token self = 0;
    self = event.Subscribe([&](int) {
        log.push_back("first");
        event.Unsubscribe(self); // removing itself mid-raise
        // The handler still uses its captures after removing itself, so its entry has to last
        // until the call returns.
        event.Subscribe([&](int) { log.push_back("added"); });
    });
    event.Subscribe([&](int) { log.push_back("second"); });
    event.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    // The list is now second and added: the first raise missed the new handler because it ran over
    // its snapshot.
    event.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "added"}));
}

TYPED_TEST(EventKinds, AThrowingHandlerEndsTheRaiseAndPropagates) {
    TypeParam event;
    int after = 0;
    event.Subscribe([](int) { throw std::runtime_error("boom"); });
    event.Subscribe([&](int) { ++after; });
    EXPECT_THROW(event.Raise(0), std::runtime_error);
    EXPECT_EQ(after, 0);
}

// A component that counts what reaches it through a member handler.
struct Counter : Component {
    int calls = 0;
    void OnValue(int) { ++calls; }
};

TYPED_TEST(EventKinds, OwnedHandlersGoWithTheirOwner) {
    struct Case {
        const char* what;
        // Subscribes a handler owned by something on the node.
        std::function<void(TypeParam&, Node&)> subscribe;
        std::function<void(Node&)> end;
    };
    // Shared by value with the handlers, so the count stays readable whatever happens to the
    // owner.
    auto counted = std::make_shared<int>(0);
    const std::vector<Case> cases = {
        {"component owner, node destroyed",
         [counted](TypeParam& e, Node& n) { e.Subscribe(n.Add<Counter>(), [counted](int) { ++*counted; }); },
         [](Node& n) { n.Destroy(); }},
        {"node owner, node destroyed",
         [counted](TypeParam& e, Node& n) { e.Subscribe(n, [counted](int) { ++*counted; }); },
         [](Node& n) { n.Destroy(); }},
        {"parent destroyed",
         [counted](TypeParam& e, Node& n) {
             e.Subscribe(n.AddChild("child").template Add<Counter>(), [counted](int) { ++*counted; });
         },
         [](Node& n) { n.Destroy(); }},
        {"component removed",
         [counted](TypeParam& e, Node& n) { e.Subscribe(n.Add<Counter>(), [counted](int) { ++*counted; }); },
         [](Node& n) { n.Remove<Counter>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *counted = 0;
        TypeParam event;
        Node holder("holder");
        c.subscribe(event, holder);
        event.Raise(1);
        EXPECT_EQ(*counted, 1);
        EXPECT_EQ(event.Count(), 1u);
        c.end(holder);
        // Raised before FlushDestroyed, so the subscription has to end with Destroy or Remove and
        // not with the later flush.
        event.Raise(2);
        EXPECT_EQ(*counted, 1) << "not called after its owner went";
        EXPECT_EQ(event.Count(), 0u);
        Node::FlushDestroyed();
    }
}

TEST(Event, AMemberHandlerOfARemovedComponentIsNeverCalled) {
    Event<int> event;
    Node holder("holder");
    // Here the owner is passed by pointer with a method; since it is a Component, the subscription
    // ends with it.
    event.Subscribe(&holder.Add<Counter>(), &Counter::OnValue);
    holder.Remove<Counter>(); // freed: a call would reach freed memory
    event.Raise(1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, AHandlerWhoseOwnerEndsDuringARaiseIsSkipped) {
    Event<> event;
    Node holder("holder");
    Node& later = holder.AddChild("later");
    std::vector<std::string> calls;
    event.Subscribe(holder, [&] {
        calls.push_back("first");
        later.Destroy();
    });
    event.Subscribe(later, [&] { calls.push_back("later"); });
    // The snapshot still lists the second handler, so the raise has to look at the owner right
    // before the call.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    Node::FlushDestroyed();
}

TEST(Event, AScopedSubscriptionEndsWithItsScopeAndOutlivesItsEvent) {
    std::vector<int> seen;
    Event<int> event;
    {
        ScopedSubscription scoped = event.SubscribeScoped([&](int v) { seen.push_back(v); });
        event.Raise(1);
        // After the move only moved ends the subscription; the emptied scoped does nothing when
        // the block closes.
        ScopedSubscription moved = std::move(scoped);
        EXPECT_FALSE(scoped.IsSubscribed());
        EXPECT_TRUE(moved.IsSubscribed());
        event.Raise(2);
    }
    event.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(event.Count(), 0u);

    ScopedSubscription outliving;
    {
        Event<int> shortLived;
        // shortLived is destroyed before outliving, which has to notice and not touch the event
        // again.
        outliving = shortLived.SubscribeScoped([](int) {});
    }
    EXPECT_FALSE(outliving.IsSubscribed());
    outliving.Reset(); // nothing to reach: the event is gone
}

TEST(AtomicEvent, ConcurrentSubscribersAreNeverLost) {
    AtomicEvent<> event;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                event.Subscribe([&] { ++calls; });
        });
    // The count is final once every thread has joined: 8 threads × 200 subscriptions = 1600.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(event.Count(), 1600u);
    event.Raise();
    EXPECT_EQ(calls.load(), 1600);
}

} // namespace
} // namespace korvel
