#include "engine/Event.hpp"

#include <algorithm>

namespace engine {

ListenerId EventDispatcher::nextId_ = 1;

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, type, std::make_shared<Listener>(std::move(fn))});
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::removeAllEventListeners() { listeners_.clear(); }

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::invokeListeners(Event& e) {
    if (listeners_.empty()) return;
    // Listeners may add or remove listeners while we run: walk a snapshot of
    // the matching ids (inline for the usual few) and skip removed ones.
    constexpr std::size_t kInline = 8;
    ListenerId inlineIds[kInline];
    std::vector<ListenerId> heapIds;
    std::size_t n = 0;
    for (const auto& l : listeners_) {
        if (l.type != e.type()) continue;
        if (n < kInline) {
            inlineIds[n] = l.id;
        } else {
            if (heapIds.empty()) heapIds.assign(inlineIds, inlineIds + kInline);
            heapIds.push_back(l.id);
        }
        ++n;
    }
    const ListenerId* ids = n > kInline ? heapIds.data() : inlineIds;
    e.currentTarget_ = this;
    for (std::size_t i = 0; i < n && !e.stoppedNow_; ++i) {
        std::shared_ptr<Listener> fn;
        for (const auto& l : listeners_) {
            if (l.id == ids[i]) {
                fn = l.fn;
                break;
            }
        }
        if (fn) (*fn)(e);
    }
}

void EventDispatcher::dispatchEvent(Event& e) {
    if (!e.target_) e.target_ = this;
    auto hold = keepAlive();
    if (!e.bubbles()) {
        invokeListeners(e);
        return;
    }
    // Collect the chain first so that moving objects during dispatch does not
    // change who hears this event.
    std::vector<std::shared_ptr<void>> keep;
    std::vector<EventDispatcher*> chain;
    for (EventDispatcher* d = this; d; d = d->bubbleParent()) {
        chain.push_back(d);
        keep.push_back(d->keepAlive());
    }
    for (EventDispatcher* d : chain) {
        d->invokeListeners(e);
        if (e.stopped_) break;
    }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

}  // namespace engine
