#pragma once
// Multicast events. Subscribe returns a token; Raise calls a snapshot of the handler list in
// subscription order, so handlers may subscribe or unsubscribe (themselves included) while
// the event is being raised. A throwing handler ends the raise and the exception propagates.
//
// A handler can die with its owner instead of being unsubscribed by hand:
//   onChanged.Subscribe(owner, [this] { … });   // owner: a component, a node or a Lifetime
//   onChanged.Subscribe(this, &Cell::Refresh);  // a component (anything with GetLifetime)
//                                               // is its own owner
//   ScopedSubscription s = onChanged.SubscribeScoped(fn); // gone when s goes
// A handler whose owner is gone is never called again, even in a raise under way.
//
// Event<Args...> replaces its list copy-on-write on the owning thread; AtomicEvent<Args...>
// replaces it under a short lock so static events may be changed from any thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Lifetime.h"

namespace korvel {

using EventToken = std::uint64_t;

// Owns one subscription: unsubscribes when replaced or destroyed (a member of the object
// that listens). Safe when the event is gone first.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(std::weak_ptr<void> eventAlive, std::function<void()> unsubscribe)
        : eventAlive(std::move(eventAlive)), unsubscribe(std::move(unsubscribe)) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : eventAlive(std::move(other.eventAlive)), unsubscribe(std::exchange(other.unsubscribe, nullptr)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            eventAlive = std::move(other.eventAlive);
            unsubscribe = std::exchange(other.unsubscribe, nullptr);
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (unsubscribe && !eventAlive.expired()) unsubscribe();
        unsubscribe = nullptr;
    }
    bool IsSubscribed() const { return unsubscribe && !eventAlive.expired(); }

private:
    std::weak_ptr<void> eventAlive;
    std::function<void()> unsubscribe;
};

namespace detail {

// Identity of a bound handler (owner + member function, or a free function), so that
// Unsubscribe(owner, method) can find an equal subscription.
struct HandlerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 32> bytes{};
    std::size_t size = 0; // 0: an anonymous std::function subscription

    bool operator==(const HandlerKey& o) const {
        return size != 0 && size == o.size && owner == o.owner &&
               std::memcmp(bytes.data(), o.bytes.data(), size) == 0;
    }
    template <class P> static HandlerKey Of(const void* owner, P pointer) {
        static_assert(sizeof(P) <= 32, "member pointer too large");
        HandlerKey key;
        key.owner = owner;
        key.size = sizeof(P);
        std::memcpy(key.bytes.data(), &pointer, sizeof(P));
        return key;
    }
};

template <class... Args> struct HandlerEntry {
    EventToken token;
    HandlerKey key;
    std::function<void(Args...)> fn;
    Owner owner; // unbound: lives until unsubscribed

    bool Dead() const { return owner.Expired(); }
};

template <class... Args> using HandlerList = std::vector<HandlerEntry<Args...>>;

inline EventToken NextEventToken() {
    static std::atomic<EventToken> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Storage policies: both hand out immutable snapshots and replace the list as a whole.
template <class... Args> class PlainHandlerStore {
public:
    using List = HandlerList<Args...>;
    std::shared_ptr<const List> Load() const { return list; }
    template <class F> void Update(F&& change) {
        // In place while no raise holds the list (it was made mutable, below); a raise under
        // way keeps the snapshot it has and the change goes to a copy. A screen of a few
        // hundred recolourers subscribing one by one no longer copies the list each time.
        if (list && list.use_count() == 1) {
            change(const_cast<List&>(*list));
            return;
        }
        auto next = std::make_shared<List>(list ? *list : List{});
        change(*next);
        list = std::move(next);
    }

private:
    std::shared_ptr<const List> list;
};

// The list behind a short lock rather than an atomic shared pointer, which not every
// standard library has (libstdc++'s guards it with a lock as well). Readers copy the pointer
// under the lock and raise outside it; a change builds the next list under the lock, and
// the list it replaces is let go after the lock, so a handler dying with it may use the event.
template <class... Args> class AtomicHandlerStore {
public:
    using List = HandlerList<Args...>;
    std::shared_ptr<const List> Load() const {
        std::lock_guard lock(mutex);
        return list;
    }
    template <class F> void Update(F&& change) {
        std::shared_ptr<const List> replaced;
        std::lock_guard lock(mutex);
        auto next = std::make_shared<List>(list ? *list : List{});
        change(*next);
        replaced = std::exchange(list, std::move(next));
    }

private:
    mutable std::mutex mutex;
    std::shared_ptr<const List> list;
};

template <template <class...> class Store, class... Args> class EventBase {
public:
    using Token = EventToken;
    using Handler = std::function<void(Args...)>;

    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    Token Subscribe(Handler handler) { return Add({}, std::move(handler)); }
    // Dropped once the owner is gone.
    Token Subscribe(Owner owner, Handler handler) { return Add({}, std::move(handler), std::move(owner)); }
    [[nodiscard]] ScopedSubscription SubscribeScoped(Handler handler) {
        Token token = Subscribe(std::move(handler));
        return ScopedSubscription(alive, [this, token] { Unsubscribe(token); });
    }

    void Unsubscribe(Token token) {
        if (token == 0) return;
        store.Update([token](auto& list) {
            std::erase_if(list, [token](const auto& e) { return e.token == token; });
        });
    }

    // An owner with a lifetime (a component, a node) takes the handler with it.
    template <class T> Token Subscribe(T* owner, void (T::*method)(Args...)) {
        Owner bound;
        if constexpr (std::is_constructible_v<Owner, const T&>) bound = Owner(*owner);
        return Add(
            HandlerKey::Of(owner, method), [owner, method](Args... args) { (owner->*method)(args...); },
            std::move(bound));
    }
    template <class T> void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        RemoveLast(HandlerKey::Of(owner, method));
    }

    // Free functions (a template so that lambdas always take the std::function overload).
    template <class F>
    requires std::is_same_v<F, void (*)(Args...)> Token Subscribe(F fn) {
        return Add(HandlerKey::Of(nullptr, fn), fn);
    }
    template <class F>
    requires std::is_same_v<F, void (*)(Args...)>
    void Unsubscribe(F fn) { RemoveLast(HandlerKey::Of(nullptr, fn)); }

    void Raise(Args... args) const {
        auto snapshot = store.Load();
        if (!snapshot) return;
        for (const auto& entry : *snapshot)
            if (!entry.Dead()) entry.fn(args...); // an earlier handler may have ended its owner
    }

    // Handlers that would be called (those whose owner is gone are not counted).
    std::size_t Count() const {
        auto snapshot = store.Load();
        if (!snapshot) return 0;
        std::size_t count = 0;
        for (const auto& entry : *snapshot)
            count += !entry.Dead();
        return count;
    }

    void Clear() {
        store.Update([](auto& list) { list.clear(); });
    }

private:
    using HandlerKey = detail::HandlerKey;

    Token Add(HandlerKey key, Handler handler, Owner owner = {}) {
        HandlerEntry<Args...> entry{NextEventToken(), key, std::move(handler), std::move(owner)};
        // Copied, not moved: a compare-and-swap retry runs the change again. The handlers of
        // owners gone since go here.
        // The handlers of owners gone are swept when the list has doubled since the last sweep,
        // so building many subscribers does not look over the whole list for each.
        const size_t sweepAt = sweepSize.load(std::memory_order_relaxed);
        store.Update([&entry, sweepAt, this](auto& list) {
            if (list.size() >= sweepAt) {
                std::erase_if(list, [](const auto& e) { return e.Dead(); });
                sweepSize.store(2 * list.size() + 16, std::memory_order_relaxed);
            }
            list.push_back(entry);
        });
        return entry.token;
    }

    void RemoveLast(const HandlerKey& key) {
        store.Update([&key](auto& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->key == key) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    mutable Store<Args...> store;
    std::atomic<size_t> sweepSize{0};
    std::shared_ptr<char> alive = std::make_shared<char>(0); // what a ScopedSubscription checks
};

} // namespace detail

template <class... Args> class Event : public detail::EventBase<detail::PlainHandlerStore, Args...> {};

template <class... Args> class AtomicEvent : public detail::EventBase<detail::AtomicHandlerStore, Args...> {};

} // namespace korvel
