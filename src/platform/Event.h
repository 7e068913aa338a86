#pragma once
// Multicast events. Subscribe returns a token; Raise calls a snapshot of the handler list in
// subscription order, so handlers may subscribe or unsubscribe (themselves included) while
// the event is being raised. A throwing handler ends the raise and the exception propagates.
//
// Event<Args...> replaces its list copy-on-write on the owning thread; AtomicEvent<Args...>
// replaces it with compare-and-swap so static events may be changed from any thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvel {

using EventToken = std::uint64_t;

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
        auto next = std::make_shared<List>(list ? *list : List{});
        change(*next);
        list = std::move(next);
    }

private:
    std::shared_ptr<const List> list;
};

template <class... Args> class AtomicHandlerStore {
public:
    using List = HandlerList<Args...>;
    std::shared_ptr<const List> Load() const { return list.load(std::memory_order_acquire); }
    template <class F> void Update(F&& change) {
        auto current = list.load(std::memory_order_acquire);
        while (true) {
            auto next = std::make_shared<List>(current ? *current : List{});
            change(*next);
            std::shared_ptr<const List> desired = std::move(next);
            if (list.compare_exchange_weak(current, desired, std::memory_order_acq_rel)) return;
        }
    }

private:
    std::atomic<std::shared_ptr<const List>> list;
};

template <template <class...> class Store, class... Args> class EventBase {
public:
    using Token = EventToken;
    using Handler = std::function<void(Args...)>;

    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    Token Subscribe(Handler handler) { return Add({}, std::move(handler)); }

    void Unsubscribe(Token token) {
        if (token == 0) return;
        store.Update([token](auto& list) {
            std::erase_if(list, [token](const auto& e) { return e.token == token; });
        });
    }

    template <class T> Token Subscribe(T* owner, void (T::*method)(Args...)) {
        return Add(HandlerKey::Of(owner, method),
                   [owner, method](Args... args) { (owner->*method)(args...); });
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
            entry.fn(args...);
    }

    std::size_t Count() const {
        auto snapshot = store.Load();
        return snapshot ? snapshot->size() : 0;
    }

    void Clear() {
        store.Update([](auto& list) { list.clear(); });
    }

private:
    using HandlerKey = detail::HandlerKey;

    Token Add(HandlerKey key, Handler handler) {
        HandlerEntry<Args...> entry{NextEventToken(), key, std::move(handler)};
        // Copied, not moved: a compare-and-swap retry runs the change again.
        store.Update([&entry](auto& list) { list.push_back(entry); });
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
};

} // namespace detail

template <class... Args> class Event : public detail::EventBase<detail::PlainHandlerStore, Args...> {};

template <class... Args> class AtomicEvent : public detail::EventBase<detail::AtomicHandlerStore, Args...> {};

} // namespace korvel
