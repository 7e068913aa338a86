#pragma once
// The process-wide current instance of a kind (the running engine, the app's game root,
// the font library…). Every live instance holds a registration; the current one is the
// newest registration still alive, whatever order instances are created and destroyed in:
// destroying an older one leaves the newer current, destroying the newest falls back to the
// one before it, and nothing ever points at a destroyed instance. Main thread only.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace korvel {

template <class T> class CurrentInstance {
public:
    explicit CurrentInstance(T* instance) : instance(instance) { Live().push_back(instance); }
    ~CurrentInstance() {
        auto& live = Live();
        auto at = std::find(live.rbegin(), live.rend(), instance);
        if (at != live.rend()) live.erase(std::next(at).base());
    }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

    // The newest live instance, or null.
    static T* Get() { return Live().empty() ? nullptr : Live().back(); }
    // Whether `candidate` is registered and alive.
    static bool IsLive(const T* candidate) {
        return candidate && std::find(Live().begin(), Live().end(), candidate) != Live().end();
    }
    static size_t LiveCount() { return Live().size(); }

private:
    static std::vector<T*>& Live() {
        static std::vector<T*> live;
        return live;
    }
    T* instance;
};

} // namespace korvel
