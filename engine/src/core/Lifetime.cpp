/*
 * Ties an event listener to an object that takes it off again. The constructor registers the
 * listener and keeps its id, reset() removes it, and a move hands that duty on, leaving the source
 * with id 0, for which reset() does nothing.
 */
#include "engine/Lifetime.hpp"

#include "engine/DisplayObject.hpp"

namespace engine {

ScopedListener::ScopedListener(EventDispatcher& dispatcher, const std::string& type, Listener fn)
    : dispatcher_(&dispatcher) {
    if (auto* obj = dynamic_cast<DisplayObject*>(&dispatcher)) {
        std::weak_ptr<DisplayObject> weak = obj->weak_from_this();
        // An object that no shared_ptr holds gives an expired pointer here; it is then treated as
        // a plain dispatcher, which must still exist when reset() runs.
        if (!weak.expired()) {
            shared_ = weak;
            isShared_ = true;
        }
    }
    id_ = dispatcher.addEventListener(type, std::move(fn));
}

ScopedListener::ScopedListener(ScopedListener&& other) noexcept
    : dispatcher_(std::exchange(other.dispatcher_, nullptr)),
      shared_(std::move(other.shared_)),
      isShared_(std::exchange(other.isShared_, false)),
      id_(std::exchange(other.id_, 0)) {}

ScopedListener& ScopedListener::operator=(ScopedListener&& other) noexcept {
    if (this != &other) {
        reset();
        dispatcher_ = std::exchange(other.dispatcher_, nullptr);
        shared_ = std::move(other.shared_);
        isShared_ = std::exchange(other.isShared_, false);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ScopedListener::reset() {
    const ListenerId id = std::exchange(id_, 0);
    EventDispatcher* d = std::exchange(dispatcher_, nullptr);
    if (id == 0 || !d) return;
    if (isShared_) {
        // Held while removing, so a display object cannot go in the middle.
        std::shared_ptr<void> hold = shared_.lock();
        if (hold) d->removeEventListener(id);
    } else {
        d->removeEventListener(id);
    }
    shared_.reset();
    isShared_ = false;
}

}  // namespace engine
