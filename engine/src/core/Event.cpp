/*
 * Gives event types small numbers and delivers events to listeners. An EventType turns a name into
 * an id through one table guarded by a mutex, so matching a listener is an integer comparison.
 * dispatchEvent() settles the chain of receivers first and then has each one run its matching
 * listeners in the order they were added. Enter-frame listeners are also counted, and
 * enterFrameListenersChanged() is called when that count leaves or reaches zero.
 */
#include "engine/Event.hpp"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

// Every type name ever used, numbered in order of first use. Names live in
// a deque so the references handed out stay put as it grows.
struct TypeTable {
    std::mutex lock;
    std::deque<std::string> names;
    // The keys are views into names, so an entry there must not be changed or dropped while the
    // table lives.
    std::unordered_map<std::string_view, std::uint32_t> ids;

    // The position in this list becomes the id: the empty name gets 0, ADDED 1 and ENTER_FRAME 5.
    // Reordering it would part the names from their constants.
    TypeTable() {
        // The numbers of EventType's standard constants.
        for (const char* n : {"", Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE,
                              Event::REMOVED_FROM_STAGE, Event::ENTER_FRAME})
            intern(n);
    }
    // The caller holds the lock, except in the constructor, where no other thread can see the
    // table yet.
    std::uint32_t intern(std::string_view name) {
        auto it = ids.find(name);
        if (it != ids.end()) return it->second;
        const auto id = static_cast<std::uint32_t>(names.size());
        const std::string& kept = names.emplace_back(name);
        ids.emplace(kept, id);
        return id;
    }
};

TypeTable& table() {
    static TypeTable t;
    return t;
}

}  // namespace

EventType::EventType(std::string_view name) {
    // The engine's own constants usually arrive as the very same pointer.
    const char* p = name.data();
    // Compares addresses, not text, which spares the lock. The same name in another buffer goes
    // through the table and gets the same id.
    if (p == Event::ENTER_FRAME) {
        id_ = EnterFrame.id_;
    } else if (p == Event::ADDED) {
        id_ = Added.id_;
    } else if (p == Event::REMOVED) {
        id_ = Removed.id_;
    } else if (p == Event::ADDED_TO_STAGE) {
        id_ = AddedToStage.id_;
    } else if (p == Event::REMOVED_FROM_STAGE) {
        id_ = RemovedFromStage.id_;
    } else {
        TypeTable& t = table();
        std::lock_guard<std::mutex> g(t.lock);
        id_ = t.intern(name);
    }
}

const std::string& EventType::name() const {
    TypeTable& t = table();
    std::lock_guard<std::mutex> g(t.lock);
    return t.names[id_];
}

ListenerId EventDispatcher::nextId_ = 1;

ListenerId EventDispatcher::addEventListener(std::string_view type, Listener fn) {
    return addEventListener(EventType(type), std::move(fn));
}

ListenerId EventDispatcher::addEventListener(EventType type, Listener fn) {
    // The counter is shared by all dispatchers, so an id handed to the wrong one matches nothing
    // there.
    ListenerId id = nextId_++;
    listeners_.push_back({id, type.id(), std::make_shared<Listener>(std::move(fn))});
    if (type == EventType::EnterFrame && ++enterFrameCount_ == 1) enterFrameListenersChanged();
    return id;
}

void EventDispatcher::countRemoved(std::uint32_t type) {
    if (type == EventType::EnterFrame.id() && --enterFrameCount_ == 0) enterFrameListenersChanged();
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) return;
    // Read the type before erase() invalidates the iterator.
    const std::uint32_t type = it->type;
    listeners_.erase(it);
    countRemoved(type);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    const std::uint32_t t = EventType(type).id();
    const auto n = std::erase_if(listeners_, [t](const Entry& e) { return e.type == t; });
    if (n > 0 && t == EventType::EnterFrame.id()) {
        enterFrameCount_ = 0;
        enterFrameListenersChanged();
    }
}

void EventDispatcher::removeAllEventListeners() {
    listeners_.clear();
    if (enterFrameCount_ > 0) {
        enterFrameCount_ = 0;
        enterFrameListenersChanged();
    }
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return hasEventListener(EventType(type));
}

bool EventDispatcher::hasEventListener(EventType type) const {
    const std::uint32_t t = type.id();
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [t](const Entry& e) { return e.type == t; });
}

void EventDispatcher::invokeListeners(Event& e) {
    if (listeners_.empty()) return;
    // Listeners may add or remove listeners while we run: walk a snapshot of
    // the matching ids (inline for the usual few) and skip removed ones.
    constexpr std::size_t kInline = 8;
    ListenerId inlineIds[kInline];
    std::vector<ListenerId> heapIds;
    std::size_t n = 0;
    const std::uint32_t type = e.type_.id();
    for (const auto& l : listeners_) {
        if (l.type != type) continue;
        if (n < kInline) {
            inlineIds[n] = l.id;
        } else {
            // The ninth match copies the first eight over, so from then on heapIds holds the whole
            // list.
            if (heapIds.empty()) heapIds.assign(inlineIds, inlineIds + kInline);
            heapIds.push_back(l.id);
        }
        ++n;
    }
    const ListenerId* ids = n > kInline ? heapIds.data() : inlineIds;
    e.currentTarget_ = this;
    for (std::size_t i = 0; i < n && !e.stoppedNow_; ++i) {
        // This shared pointer keeps the function alive while it runs, even if it removes itself. A
        // listener added meanwhile is not in the snapshot and first hears the next event.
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
    // An event passed on to another dispatcher keeps its first target.
    if (!e.target_) e.target_ = this;
    // Keeps this object alive if a listener lets go of the last other reference to it.
    auto hold = keepAlive();
    if (!e.bubbles()) {
        invokeListeners(e);
        return;
    }
    // Collect the chain first so that moving objects during dispatch does not
    // change who hears this event. Ordinary depths fit the inline buffer.
    constexpr std::size_t kInline = 32;
    EventDispatcher* inlineChain[kInline];
    std::shared_ptr<void> inlineKeep[kInline];
    std::vector<EventDispatcher*> deepChain;
    std::vector<std::shared_ptr<void>> deepKeep;
    std::size_t n = 0;
    for (EventDispatcher* d = this; d; d = d->bubbleParent(), ++n) {
        if (n < kInline) {
            inlineChain[n] = d;
            inlineKeep[n] = d->keepAlive();
        } else {
            deepChain.push_back(d);
            deepKeep.push_back(d->keepAlive());
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        EventDispatcher* d = i < kInline ? inlineChain[i] : deepChain[i - kInline];
        d->invokeListeners(e);
        // Tested between objects, so the current object's remaining listeners still hear the
        // event; stoppedNow_ cuts those off as well.
        if (e.stopped_) break;
    }
}

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles, std::any data) {
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

}  // namespace engine
