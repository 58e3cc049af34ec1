#pragma once
// The persistent local store: a named record of integers, numbers, strings,
// arrays and objects. Arrays and objects are handles (reference semantics),
// as the game expects: a row or list handed out is the stored one, and
// appending to it changes the store. Nothing dangles when a list grows.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::store {

class Value;
using ArrayData = std::vector<Value>;
using ObjectData = std::vector<std::pair<std::string, Value>>;  // insertion order kept

enum class Type { Null, Bool, Int, Number, String, Array, Object };

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}

    static Value array();
    static Value object();

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isInt() const { return type() == Type::Int; }
    bool isNumeric() const { return type() == Type::Int || type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    bool asBool() const;
    std::int64_t asInt() const;  // numbers truncated, numeric strings parsed, else 0
    double asNumber() const;
    std::string asString() const;  // the text form, see toText
    // The value written as text, as the game's lookups compare it: 37 -> "37",
    // 1.5 -> "1.5", true -> "true", null -> "null", a string as it is.
    std::string toText() const;

    // Arrays (no-ops / null on other types).
    std::size_t size() const;
    Value at(std::size_t i) const;
    void push(Value v);
    void set(std::size_t i, Value v);
    void erase(std::size_t i);
    ArrayData* arrayData() const;

    // Objects.
    bool has(const std::string& key) const;
    Value get(const std::string& key) const;  // null when absent
    void set(const std::string& key, Value v);
    void remove(const std::string& key);
    ObjectData* objectData() const;

    // Same handle (arrays and objects) or equal scalar.
    bool same(const Value& o) const;

    nlohmann::ordered_json toJson() const;
    static Value fromJson(const nlohmann::ordered_json& j);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string,
                 std::shared_ptr<ArrayData>, std::shared_ptr<ObjectData>>
        v_;
};

// One JSON document per store name under the data directory, written
// atomically, with the previous good document kept beside it
// ("<name>.previous.json"). Only regular files of at most a few megabytes
// are read. A document that cannot be read is kept aside under a new name
// (never overwritten) and the store starts from the previous copy, which is
// put back in its place by one rename; a missing document beside a readable
// previous copy is restored the same way. When neither can be read the store
// starts empty. One line on stderr for each file that could not be read.
class LocalStore {
public:
    // Says why a document that parses is no use to its owner, or "" when it is.
    using Check = std::function<std::string(const Value&)>;

    // `emptyMeans` ends the line that reports a start without a readable copy
    // ("starting empty", or what the owner does then). An empty `dataDir`
    // (no place for it) gives a store that lives in memory only.
    LocalStore(std::string name, std::string dataDir, Check check = {},
               std::string emptyMeans = "starting empty");
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const std::string& previousPath() const { return previousPath_; }
    // The root object; its keys are the store's keys.
    Value data() const { return data_; }
    Value get(const std::string& key) const { return data_.get(key); }
    void set(const std::string& key, Value v) { data_.set(key, std::move(v)); }
    bool has(const std::string& key) const { return data_.has(key); }
    // Keeps the last good document as the previous copy, then writes the whole
    // document; false (and one line on stderr, not repeated while the same
    // failure lasts) on failure, leaving both files as they were. Always false
    // when an unreadable document could not be kept aside: it is not written over.
    bool flush();
    // Where a broken document was kept on load, or empty.
    const std::string& movedAside() const { return movedAside_; }
    // Where a broken previous copy was kept on load, or empty.
    const std::string& previousMovedAside() const { return previousMovedAside_; }
    // The data came from the previous copy, the current one being unreadable or missing.
    bool fromPrevious() const { return fromPrevious_; }
    // For a document that parses but that its owner cannot use: moves the file
    // aside like a broken one (one line on stderr naming `reason`) and empties
    // the data. False when no file could be moved.
    bool moveAside(const std::string& reason);

private:
    void failure(const std::string& line);

    std::string name_, path_, previousPath_, movedAside_, previousMovedAside_;
    // Why nothing may be written this run, or empty.
    std::string blocked_;
    std::string lastFailure_;
    Value data_;
    // The document last read or written at `path_`, and whether the previous
    // copy already holds it.
    std::string lastGood_;
    bool previousHoldsLastGood_ = false;
    bool fromPrevious_ = false;
};

// The user's data directory for an application ($XDG_DATA_HOME or ~/.local/share, then
// `folder`), made when missing. Without HOME and XDG_DATA_HOME it is under the
// home folder the system keeps for the user, said in one line; without that
// too it is empty, and `noPlace` (or, when null, one line) says why.
std::string defaultDataDir(const std::string& folder, std::string* noPlace = nullptr);

// Holds a data folder for this process alone: an exclusive advisory lock on
// "<dir>/instance.lock", kept while the object lives and dropped by the system
// when the process ends, however it ends, so a crash leaves no stale lock.
class FolderLock {
public:
    enum class State {
        Held,
        Busy,         // another process holds it
        Unavailable,  // no lock could be had (see error())
    };
    explicit FolderLock(const std::string& dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    State state() const { return state_; }
    const std::string& error() const { return error_; }
    static inline const std::string FILE_NAME = "instance.lock";

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

namespace testing {
// The next flush stops after `bytes` bytes of the new document, as a crash
// there would: the partial temporary file stays, the store file is not
// replaced, and flush returns false.
void interruptNextFlushAfter(std::size_t bytes);
// Off: writes stay atomic but skip the disk syncs, for tests that write
// thousands of saves (what reaches the disk on a power cut is not theirs to test).
void setSyncToDisk(bool sync);
}  // namespace testing

}  // namespace engine::store
