#pragma once
// One way to drop the callbacks of an owner that is gone: the owner holds a
// Lifetime and guards what it hands out with it (delayed calls, tweens, timer
// ticks, load completions, listeners). Ending the lifetime, or destroying
// the owner, drops every one of them unrun.
#include <memory>
#include <string>
#include <utility>

#include "engine/Event.hpp"

namespace engine {

// Expired once its lifetime has ended; the juggler takes one as a call's owner.
using WeakToken = std::weak_ptr<void>;

class Lifetime {
public:
    // Later: nothing runs until the first renew() (an owner that starts in an init step).
    enum class Start { Now, Later };
    explicit Lifetime(Start start = Start::Now) {
        if (start == Start::Now) renew();
    }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    bool alive() const { return token_ != nullptr; }
    // From now on nothing guarded by this lifetime runs; harmless twice.
    void end() { token_.reset(); }
    // A fresh lifetime for an owner that starts again; what the old one guarded stays dropped.
    void renew() { token_ = std::make_shared<char>(0); }
    WeakToken token() const { return token_; }

    // fn, run only while this lifetime lasts.
    template <class F>
    auto guard(F fn) const {
        return [weak = token(), fn = std::move(fn)](auto&&... args) mutable {
            if (!weak.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<void> token_;
};

// A listener registration that removes itself when it goes (or on reset()).
// A display object is held weakly, so it may go first; any other dispatcher
// (the application) must outlive the registration.
class ScopedListener {
public:
    ScopedListener() = default;
    ScopedListener(EventDispatcher& dispatcher, const std::string& type, Listener fn);
    ScopedListener(ScopedListener&& other) noexcept;
    ScopedListener& operator=(ScopedListener&& other) noexcept;
    ~ScopedListener() { reset(); }

    void reset();
    bool active() const { return id_ != 0; }

private:
    EventDispatcher* dispatcher_ = nullptr;
    std::weak_ptr<void> shared_;  // set when the dispatcher is a shared display object
    bool isShared_ = false;
    ListenerId id_ = 0;
};

}  // namespace engine
