/*
 * Implements a value whose type is chosen at run time: type() maps the index of the variant v_ to
 * a Type, and the conversions and toJsonImpl() switch on that. Arrays and objects sit behind
 * shared pointers, which is why same() compares them by address and why a list can come to hold
 * itself. Reads and edits of elements go through arrayData() and objectData(), which give null for
 * other types, so a call on the wrong type reads as null, zero or false, or does nothing. JSON
 * goes through toJsonImpl() and fromJsonImpl(), both bounded in depth.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Store.hpp"
#include "store/JsonConvert.hpp"

namespace engine::store {

namespace {

// Parses the whole of s as a number; partial matches ("12abc") are no number.
bool parseWhole(const std::string& s, std::int64_t& out) {
    const char* end = s.data() + s.size();
    // from_chars skips no leading space and takes no leading plus, so " 5" and "+5" fail. An
    // integer past 64 bits reports an error in ec and fails as well.
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

bool parseWhole(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    // Besides decimals this accepts "1e3", "inf" and "nan". "0x10" stops at the x and fails, as p
    // is then short of end.
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

std::int64_t truncateToInt(double d) {
    // NaN compares false with both bounds below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(d)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    // The largest int64 has no exact double and rounds up to 2^63, so the test below must be >=: a
    // d of exactly 2^63 would not fit the cast.
    constexpr double hi = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (d <= lo) return std::numeric_limits<std::int64_t>::min();
    if (d >= hi) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(d);
}

// Numbers as the game's lookups write them: the shortest digits that read back
// to the same value, plain notation from 1e-6 up to 1e21, exponent otherwise
// (2.0 -> "2", 0.1 -> "0.1", 1e21 -> "1e+21", 1e-7 -> "1e-7").
std::string numberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
    // Negative zero compares equal to 0 too, so it is written without a sign.
    if (d == 0) return "0";

    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back exactly. The sign is
    // left out here and put in front later.
    auto res = std::to_chars(buf, buf + sizeof buf, std::abs(d), std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (sci[i] != '.') digits += sci[i];
    }
    const int k = static_cast<int>(digits.size());
    // For 123.45 sci is "1.2345e+02", so digits is "12345", k is 5 and n is 3: the point belongs
    // after the third digit.
    const int n = std::stoi(sci.substr(e + 1)) + 1;  // value = 0.digits * 10^n

    // Appended piece by piece: GCC 12 at -O3 takes `"0." + std::string` for
    // an overlapping copy and stops a -Werror build.
    std::string out = d < 0 ? "-" : "";
    // Whole numbers: 1200 has the digits "12" and n = 4, so two zeros are appended.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // For 0.00012 the digits are "12" and n = -3, which puts three zeros between the point and
        // the digits.
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        // One digit stands before the point here, so the exponent is n - 1: 1.5e-7 has n = -6 and
        // ends in "e-7".
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += n - 1 < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

// Elements joined by commas, nested lists flattened; a list that holds
// itself stops at a fixed depth instead of recursing for ever.
std::string arrayText(const Value& v, int depth) {
    // Depths 0 to 8 are written. A list holding 1 and itself gives nine ones and a trailing comma,
    // and an ordinary list nested deeper than that loses its innermost text.
    if (depth > 8) return "";
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        const Value e = v.at(i);
        out += e.isArray() ? arrayText(e, depth + 1) : e.toText();
    }
    return out;
}

using Json = nlohmann::ordered_json;

// Deep enough for any document the game writes; deeper input is treated as broken
// rather than risking the stack.
constexpr int kMaxDepth = 256;

// path holds the addresses of the containers open between the root and v, not of all those seen so
// far. A list that appears twice side by side is therefore written out twice, and only one that
// lies inside itself becomes null.
Json toJsonImpl(const Value& v, std::vector<const void*>& path) {
    switch (v.type()) {
        case Type::Null:
            return nullptr;
        case Type::Bool:
            return v.asBool();
        case Type::Int:
            return v.asInt();
        case Type::Number:
            return v.asNumber();
        case Type::String:
            return v.asString();
        case Type::Array:
        case Type::Object:
            break;
    }
    const void* self = v.isArray() ? static_cast<const void*>(v.arrayData())
                                   : static_cast<const void*>(v.objectData());
    // A list that holds itself is written as null there instead of forever.
    if (std::find(path.begin(), path.end(), self) != path.end() ||
        static_cast<int>(path.size()) >= kMaxDepth) {
        return nullptr;
    }
    path.push_back(self);
    Json out;
    if (v.isArray()) {
        out = Json::array();
        for (const Value& e : *v.arrayData()) out.push_back(toJsonImpl(e, path));
    } else {
        out = Json::object();
        for (const auto& [key, e] : *v.objectData()) out[key] = toJsonImpl(e, path);
    }
    // Without this a later sibling that shares the container would be taken for a cycle.
    path.pop_back();
    return out;
}

// Fails only on depth, and a failure anywhere ends the whole conversion. out may then hold the
// part read so far, so callers must not use it.
bool fromJsonImpl(const Json& j, int depth, Value& out) {
    if (depth > kMaxDepth) return false;
    switch (j.type()) {
        case Json::value_t::boolean:
            out = j.get<bool>();
            return true;
        case Json::value_t::number_integer:
            out = j.get<std::int64_t>();
            return true;
        case Json::value_t::number_unsigned: {
            const auto u = j.get<std::uint64_t>();
            // The JSON parser stores integers without a minus sign as unsigned, so a plain 5 comes
            // through here and becomes an Int. From 2^63 on the value no longer fits and becomes a
            // Number, rounded to what a double can hold.
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                out = static_cast<std::int64_t>(u);
            } else {
                out = static_cast<double>(u);
            }
            return true;
        }
        case Json::value_t::number_float:
            out = j.get<double>();
            return true;
        case Json::value_t::string:
            out = j.get<std::string>();
            return true;
        case Json::value_t::array: {
            out = Value::array();
            ArrayData& a = *out.arrayData();
            a.reserve(j.size());
            for (const Json& e : j) {
                Value item;
                if (!fromJsonImpl(e, depth + 1, item)) return false;
                a.push_back(std::move(item));
            }
            return true;
        }
        case Json::value_t::object: {
            out = Value::object();
            for (const auto& [key, e] : j.items()) {
                Value item;
                if (!fromJsonImpl(e, depth + 1, item)) return false;
                // set() scans the keys already present, so the cost of reading an object grows
                // with the square of its key count.
                out.set(key, std::move(item));
            }
            return true;
        }
        // JSON null ends here, as do kinds without a counterpart such as binary; they count as
        // success.
        default:
            out = Value();
            return true;
    }
}

}  // namespace

// Lets a caller tell input that is nested too deeply (false) from a JSON null (true with a null
// value), which Value::fromJson() cannot.
bool detail::valueFromJson(const nlohmann::ordered_json& j, Value& out) {
    return fromJsonImpl(j, 0, out);
}

Value Value::array() {
    Value v;
    v.v_ = std::make_shared<ArrayData>();
    return v;
}

Value Value::object() {
    Value v;
    v.v_ = std::make_shared<ObjectData>();
    return v;
}

Type Value::type() const {
    // The numbers are the positions of the alternatives in v_, so reordering the variant means
    // changing them here as well.
    switch (v_.index()) {
        case 1:
            return Type::Bool;
        case 2:
            return Type::Int;
        case 3:
            return Type::Number;
        case 4:
            return Type::String;
        case 5:
            return Type::Array;
        case 6:
            return Type::Object;
        default:
            return Type::Null;
    }
}

bool Value::asBool() const {
    switch (type()) {
        case Type::Null:
            return false;
        case Type::Bool:
            return std::get<bool>(v_);
        case Type::Int:
            return std::get<std::int64_t>(v_) != 0;
        case Type::Number: {
            const double d = std::get<double>(v_);
            return d != 0 && !std::isnan(d);
        }
        case Type::String:
            // Only the empty string is false; "0" and "false" are both true.
            return !std::get<std::string>(v_).empty();
        default:
            // Arrays and objects are true even when empty.
            return true;
    }
}

std::int64_t Value::asInt() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::Int:
            return std::get<std::int64_t>(v_);
        case Type::Number:
            return truncateToInt(std::get<double>(v_));
        case Type::String: {
            const std::string& s = std::get<std::string>(v_);
            std::int64_t i = 0;
            // The integer parse comes first to keep every digit: "9007199254740993" would lose its
            // last one as a double. "12.9" fails here and gives 12 through the double, and
            // "9223372036854775808" ends clamped to the largest int64.
            if (parseWhole(s, i)) return i;
            double d = 0;
            if (parseWhole(s, d)) return truncateToInt(d);
            return 0;
        }
        default:
            return 0;
    }
}

double Value::asNumber() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::Int:
            // Integers beyond 2^53 may be rounded here.
            return static_cast<double>(std::get<std::int64_t>(v_));
        case Type::Number:
            return std::get<double>(v_);
        case Type::String: {
            double d = 0;
            return parseWhole(std::get<std::string>(v_), d) ? d : 0;
        }
        default:
            return 0;
    }
}

std::string Value::asString() const {
    return toText();
}

std::string Value::toText() const {
    switch (type()) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Type::Int:
            return std::to_string(std::get<std::int64_t>(v_));
        case Type::Number:
            return numberText(std::get<double>(v_));
        case Type::String:
            return std::get<std::string>(v_);
        case Type::Array:
            return arrayText(*this, 0);
        case Type::Object:
            return "[object Object]";
    }
    return "";
}

std::size_t Value::size() const {
    const ArrayData* a = arrayData();
    return a ? a->size() : 0;
}

Value Value::at(std::size_t i) const {
    const ArrayData* a = arrayData();
    // An index past the end reads the same as a stored null.
    return a && i < a->size() ? (*a)[i] : Value();
}

void Value::push(Value v) {
    if (ArrayData* a = arrayData()) a->push_back(std::move(v));
}

void Value::set(std::size_t i, Value v) {
    ArrayData* a = arrayData();
    if (!a) return;
    // Writing index 4 of a list of two makes it five long, with null at 2 and 3.
    if (i >= a->size()) a->resize(i + 1);  // the gap reads as null
    (*a)[i] = std::move(v);
}

void Value::erase(std::size_t i) {
    ArrayData* a = arrayData();
    if (a && i < a->size()) a->erase(a->begin() + static_cast<std::ptrdiff_t>(i));
}

// The method is const but the elements are not: the pointer allows edits through a const Value. It
// stays owned by the shared pointer in v_, so it must not be deleted or kept beyond that.
ArrayData* Value::arrayData() const {
    const auto* p = std::get_if<std::shared_ptr<ArrayData>>(&v_);
    return p ? p->get() : nullptr;
}

bool Value::has(const std::string& key) const {
    const ObjectData* o = objectData();
    if (!o) return false;
    return std::any_of(o->begin(), o->end(), [&](const auto& kv) { return kv.first == key; });
}

Value Value::get(const std::string& key) const {
    const ObjectData* o = objectData();
    if (!o) return Value();
    for (const auto& [k, v] : *o) {
        if (k == key) return v;
    }
    // A missing key looks like a stored null; has() tells them apart.
    return Value();
}

void Value::set(const std::string& key, Value v) {
    ObjectData* o = objectData();
    if (!o) return;
    for (auto& [k, existing] : *o) {
        if (k == key) {
            existing = std::move(v);  // keeps its place in the order
            return;
        }
    }
    o->emplace_back(key, std::move(v));
}

void Value::remove(const std::string& key) {
    if (ObjectData* o = objectData()) {
        std::erase_if(*o, [&](const auto& kv) { return kv.first == key; });
    }
}

ObjectData* Value::objectData() const {
    const auto* p = std::get_if<std::shared_ptr<ObjectData>>(&v_);
    return p ? p->get() : nullptr;
}

bool Value::same(const Value& o) const {
    const Type a = type(), b = o.type();
    // Two Ints are compared as integers, since as doubles 2^53 and 2^53 + 1 would be equal. Mixed
    // numbers meet as doubles, so 2 and 2.0 are the same, while NaN is not the same as itself.
    if (a == Type::Int && b == Type::Int) return asInt() == o.asInt();
    if (isNumeric() && o.isNumeric()) return asNumber() == o.asNumber();
    if (a != b) return false;
    switch (a) {
        case Type::Null:
            return true;
        case Type::Bool:
            return asBool() == o.asBool();
        case Type::String:
            return std::get<std::string>(v_) == std::get<std::string>(o.v_);
        case Type::Array:
            // Identity, not content: two lists built separately differ even when their elements
            // match.
            return arrayData() == o.arrayData();
        case Type::Object:
            return objectData() == o.objectData();
        default:
            return false;
    }
}

nlohmann::ordered_json Value::toJson() const {
    std::vector<const void*> path;
    return toJsonImpl(*this, path);
}

Value Value::fromJson(const nlohmann::ordered_json& j) {
    Value out;
    if (!detail::valueFromJson(j, out)) return Value();
    return out;
}

}  // namespace engine::store
