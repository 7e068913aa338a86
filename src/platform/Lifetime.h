#pragma once
// Lifetimes tie callbacks to the object that asked for them: scheduled tasks, tweens, event
// handlers and web answers bound to an owner are dropped once the owner's lifetime has
// ended, so no callback ever reaches a destroyed object through a dangling pointer.

#include <concepts>
#include <memory>

namespace korvel {

class Lifetime {
public:
    Lifetime() : token(std::make_shared<char>(0)) {}
    // A copy is a different object with a life of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    std::weak_ptr<void> Weak() const { return token; }
    bool Alive() const { return token != nullptr; }
    // Ends the life early (a node being destroyed ends it before its memory goes).
    void End() { token.reset(); }

private:
    std::shared_ptr<char> token;
};

// Who a handle belongs to: nobody (lives until done or cancelled), a Lifetime, or any
// object with GetLifetime() such as a Node or a Component (a component's life ends when it
// is removed or its node destroyed).
class Owner {
public:
    Owner() = default;
    Owner(const Lifetime& lifetime) : token(lifetime.Weak()), bound(true) {}
    template <class T>
    requires requires(const T& t) {
        { t.GetLifetime() } -> std::convertible_to<const Lifetime&>;
    }
    Owner(const T& object) : Owner(object.GetLifetime()) {}

    // True once a bound owner is gone.
    bool Expired() const { return bound && token.expired(); }

private:
    std::weak_ptr<void> token;
    bool bound = false;
};

} // namespace korvel
