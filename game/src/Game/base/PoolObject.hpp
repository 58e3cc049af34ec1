#pragma once
// A pool of reusable display objects of one class: made ahead of time, lent
// last-in first-out, taken back and lent again, so a running battle does not
// build and drop display objects. The board's pools are non-strict; strict
// mode records what it lent and throws PoolObject::Error on a wrong return.
//
// A pooled class T derives from engine::DisplayObject and offers destroy()
// and dispose() (dispose() comes with DisplayObject). The optional reset and
// dispose methods are plain callbacks.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/DisplayObject.hpp"
#include "engine/Event.hpp"

// What every pool shares: its event and error names, and its errors.
class PoolObjectBase {
public:
    static inline const std::string EVENT_CLEANED = "cleaned";
    static inline const std::string EVENT_FLUSHED = "flushed";
    static inline const std::string EVENT_DISPOSED = "disposed";

    static constexpr int ERROR_RECYCLE_UNUSED = 1;
    static constexpr int ERROR_NULL_CHECK_IN = 2;
    static constexpr int ERROR_CHECK_IN_TYPE = 3;
    static constexpr int ERROR_MULTI_CHECK_IN = 4;

    // A wrong return in strict mode; what() is the message, code() its number.
    class Error : public std::runtime_error {
    public:
        Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
        int code() const { return code_; }

    private:
        int code_;
    };

    // The error of `code`; `object` and `poolClass` name the classes for code 3.
    static Error makeError(int code, const std::type_info* object = nullptr,
                           const std::type_info* poolClass = nullptr);
    // The readable name of a class, e.g. "Piece".
    static std::string className(const std::type_info& type);
    // A store never starts smaller than this.
    static constexpr std::uint32_t IDEAL_INITIAL_SIZE = 500;
};

template <class T>
concept Poolable = std::derived_from<T, engine::DisplayObject> && requires(T& t) {
    t.destroy();
    t.dispose();
};

template <Poolable T, class InitObject = std::string>
class PoolObject : public PoolObjectBase {
public:
    using Ptr = std::shared_ptr<T>;
    // Called on one object; empty means none.
    using Method = std::function<void(T&)>;

    // Makes `initialSize` objects up front. Each new object is built as
    // T(initObject) when one is given, else as T().
    explicit PoolObject(bool strictMode = false, std::uint32_t initialSize = 0,
                        std::uint32_t maxBuffer = 0,
                        std::optional<InitObject> initObject = std::nullopt,
                        Method resetMethod = {}, Method disposeMethod = {});
    PoolObject(const PoolObject&) = delete;
    PoolObject& operator=(const PoolObject&) = delete;

    // The object returned or made last; a new one when the store is empty.
    // Null only once the pool has been disposed.
    Ptr borrowObject();
    // Takes an object back (see the class comment for strict mode).
    void returnObject(const engine::DisplayObjectPtr& object);

    std::int32_t size() const { return _size; }
    std::int32_t unused() const { return _bufferSize; }
    std::int32_t used() const { return _size - _bufferSize; }
    static const std::type_info& ObjectClass() { return typeid(T); }
    bool strictMode() const { return _strictMode; }
    bool disposed() const { return _disposed; }

    // Drops every idle object (running the dispose method on each); "cleaned".
    void clean();
    // Forgets everything when nothing is lent out, or always when forced; "flushed".
    void flush(bool force = false, bool disposeUnusedObjects = false);
    // Destroys and disposes the idle objects and ends the pool: "flushed", then "disposed".
    void dispose();

    engine::ListenerId addEventListener(const std::string& type, engine::Listener listener);
    void removeEventListener(engine::ListenerId id);

private:
    Ptr makeObject();
    void send(const std::string& type);

    bool _strictMode;
    std::int32_t _size = 0;
    std::int32_t _bufferSize = 0;
    std::vector<Ptr> _pool;  // idle objects; back() is the top
    std::uint32_t _idealArrayInitialSize = IDEAL_INITIAL_SIZE;
    std::vector<Ptr> _objectsInUse;  // strict mode only
    std::uint32_t _maxBuffer = 0;
    std::optional<InitObject> _initObject;
    Method _resetMethod;
    Method _disposeMethod;
    std::unique_ptr<engine::EventDispatcher> _dispatcher;
    bool _disposed = false;
};

// ---- implementation -------------------------------------------------------

template <Poolable T, class I>
PoolObject<T, I>::PoolObject(bool strictMode, std::uint32_t initialSize, std::uint32_t maxBuffer,
                             std::optional<I> initObject, Method resetMethod, Method disposeMethod)
    : _strictMode(strictMode), _dispatcher(std::make_unique<engine::EventDispatcher>()) {
    if (initialSize > _idealArrayInitialSize) _idealArrayInitialSize = initialSize;
    flush();
    _maxBuffer = maxBuffer;
    _initObject = std::move(initObject);
    _resetMethod = std::move(resetMethod);
    _disposeMethod = std::move(disposeMethod);
    for (std::uint32_t i = 0; i < initialSize; ++i) {
        _pool.push_back(makeObject());
        ++_bufferSize;
    }
}

template <Poolable T, class I>
typename PoolObject<T, I>::Ptr PoolObject<T, I>::makeObject() {
    Ptr object;
    if (_initObject) {
        if constexpr (std::constructible_from<T, const I&>) {
            object = std::make_shared<T>(*_initObject);
        } else {
            throw std::logic_error("PoolObject: " + className(typeid(T)) +
                                   " cannot be built from the construction argument");
        }
    } else if constexpr (std::default_initializable<T>) {
        object = std::make_shared<T>();
    } else {
        throw std::logic_error("PoolObject: " + className(typeid(T)) +
                               " needs a construction argument");
    }
    ++_size;
    return object;
}

template <Poolable T, class I>
typename PoolObject<T, I>::Ptr PoolObject<T, I>::borrowObject() {
    if (_disposed) return nullptr;
    Ptr object;
    if (_bufferSize == 0) {
        object = makeObject();
    } else {
        object = std::move(_pool.back());
        _pool.pop_back();
        --_bufferSize;
    }
    if (_strictMode) _objectsInUse.push_back(object);
    return object;
}

template <Poolable T, class I>
void PoolObject<T, I>::returnObject(const engine::DisplayObjectPtr& object) {
    if (_disposed) return;
    Ptr typed = std::dynamic_pointer_cast<T>(object);
    bool notLent = false;
    if (_strictMode) {
        auto it = _objectsInUse.end();
        if (object) {
            for (auto i = _objectsInUse.begin(); i != _objectsInUse.end(); ++i) {
                if (i->get() == object.get()) {
                    it = i;
                    break;
                }
            }
        }
        notLent = it == _objectsInUse.end();
        // Only a return that is taken back may change the record.
        if (!notLent && typed && used() > 0) _objectsInUse.erase(it);
    }
    if (typed && used() > 0 && !notLent) {
        if (_resetMethod) _resetMethod(*typed);
        _pool.push_back(std::move(typed));
        ++_bufferSize;
    } else if (_strictMode) {
        if (used() == 0) throw makeError(ERROR_RECYCLE_UNUSED);
        if (!object) throw makeError(ERROR_NULL_CHECK_IN);
        if (!typed) {
            const engine::DisplayObject& wrong = *object;
            throw makeError(ERROR_CHECK_IN_TYPE, &typeid(wrong), &typeid(T));
        }
        throw makeError(ERROR_MULTI_CHECK_IN);
    }
    if (_maxBuffer > 0 && static_cast<std::uint32_t>(_bufferSize) > _maxBuffer) clean();
}

template <Poolable T, class I>
void PoolObject<T, I>::clean() {
    if (_disposed) return;
    if (_bufferSize > 0) {
        if (_disposeMethod)
            for (auto& o : _pool) _disposeMethod(*o);
        _size -= _bufferSize;
        _bufferSize = 0;
        _pool.clear();
    }
    send(EVENT_CLEANED);
}

template <Poolable T, class I>
void PoolObject<T, I>::flush(bool force, bool disposeUnusedObjects) {
    if (_disposed) return;
    if (used() > 0 && !force) return;
    if (disposeUnusedObjects && _disposeMethod)
        for (auto& o : _pool) _disposeMethod(*o);
    _size = 0;
    _bufferSize = 0;
    _pool.clear();
    _pool.reserve(_idealArrayInitialSize);
    _objectsInUse.clear();
    send(EVENT_FLUSHED);
}

template <Poolable T, class I>
void PoolObject<T, I>::dispose() {
    if (_disposed) return;
    for (auto& o : _pool) {
        o->destroy();
        o->dispose();
    }
    flush(true, true);
    _pool = {};
    _objectsInUse = {};
    _initObject.reset();
    _resetMethod = nullptr;
    _disposeMethod = nullptr;
    _disposed = true;
    send(EVENT_DISPOSED);
    _dispatcher.reset();
}

template <Poolable T, class I>
engine::ListenerId PoolObject<T, I>::addEventListener(const std::string& type,
                                                      engine::Listener listener) {
    return _dispatcher ? _dispatcher->addEventListener(type, std::move(listener)) : 0;
}

template <Poolable T, class I>
void PoolObject<T, I>::removeEventListener(engine::ListenerId id) {
    if (_dispatcher) _dispatcher->removeEventListener(id);
}

template <Poolable T, class I>
void PoolObject<T, I>::send(const std::string& type) {
    if (_dispatcher) _dispatcher->dispatchEventWith(type);
}
