#pragma once
// Events with a type, a bubbling flag and data; listeners are removed by the
// token their registration returned.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EventDispatcher;

class Event {
public:
    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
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
    std::string type_;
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
    ListenerId addEventListener(const std::string& type, Listener fn);
    // Removing a token that is gone (or 0) is harmless.
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Sends to this object, then (when the event bubbles) up through every ancestor.
    void dispatchEvent(Event& e);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

protected:
    // The next object up the bubbling chain, or null.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Keeps an object alive while its listeners run.
    virtual std::shared_ptr<void> keepAlive() { return nullptr; }
    void invokeListeners(Event& e);

private:
    struct Entry {
        ListenerId id;
        std::string type;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
    static ListenerId nextId_;
};

}  // namespace engine
