#pragma once
// Events with a type, a bubbling flag and data; listeners are removed by the
// token their registration returned.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EventDispatcher;

// An event type interned once: events and listeners compare it as a number,
// so sending an event never builds or compares strings.
class EventType {
public:
    constexpr EventType() = default;
    // The type of that name, interned on first use.
    explicit EventType(std::string_view name);
    const std::string& name() const;
    constexpr std::uint32_t id() const { return id_; }
    constexpr bool operator==(const EventType& o) const { return id_ == o.id_; }

    // The engine's standard types, interned up front with these numbers.
    static const EventType Added, Removed, AddedToStage, RemovedFromStage, EnterFrame;

private:
    constexpr explicit EventType(std::uint32_t id) : id_(id) {}
    std::uint32_t id_ = 0;  // 0: the empty name
};

inline constexpr EventType EventType::Added{1};
inline constexpr EventType EventType::Removed{2};
inline constexpr EventType EventType::AddedToStage{3};
inline constexpr EventType EventType::RemovedFromStage{4};
inline constexpr EventType EventType::EnterFrame{5};

class Event {
public:
    explicit Event(std::string_view type, bool bubbles = false, std::any data = {})
        : type_(type), bubbles_(bubbles), data_(std::move(data)) {}
    explicit Event(EventType type, bool bubbles = false, std::any data = {})
        : type_(type), bubbles_(bubbles), data_(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_.name(); }
    EventType typeId() const { return type_; }
    bool bubbles() const { return bubbles_; }
    const std::any& data() const { return data_; }
    void setData(std::any d) { data_ = std::move(d); }

    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool stopped() const { return stopped_; }

    // Standard types sent by the engine.
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    static constexpr const char* TOUCH = "touch";

private:
    friend class EventDispatcher;
    EventType type_;
    bool bubbles_;
    std::any data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedNow_ = false;
};

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Returns the token that removes this listener again; never 0.
    ListenerId addEventListener(std::string_view type, Listener fn);
    ListenerId addEventListener(EventType type, Listener fn);
    // Removing a token that is gone (or 0) is harmless.
    void removeEventListener(ListenerId id);
    void removeEventListeners(std::string_view type);
    void removeAllEventListeners();
    bool hasEventListener(std::string_view type) const;
    bool hasEventListener(EventType type) const;
    // Enter-frame listeners held right now (the stage keeps a list of holders).
    int enterFrameListeners() const { return enterFrameCount_; }

    // Sends to this object, then (when the event bubbles) up through every ancestor.
    void dispatchEvent(Event& e);
    void dispatchEventWith(std::string_view type, bool bubbles = false, std::any data = {});

protected:
    // The next object up the bubbling chain, or null.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Keeps an object alive while its listeners run.
    virtual std::shared_ptr<void> keepAlive() { return nullptr; }
    // Told when the first enter-frame listener arrives or the last one goes.
    virtual void enterFrameListenersChanged() {}
    void invokeListeners(Event& e);

private:
    struct Entry {
        ListenerId id;
        std::uint32_t type;
        std::shared_ptr<Listener> fn;
    };
    void countRemoved(std::uint32_t type);
    std::vector<Entry> listeners_;
    int enterFrameCount_ = 0;
    static ListenerId nextId_;
};

}  // namespace engine
