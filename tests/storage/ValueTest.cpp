/*
 * Pins down how the store's Value behaves: its text form, its conversions to numbers, the sharing
 * of arrays and objects, and the trip through JSON. The tests build Values straight from literals
 * or parsed JSON. Scalars act as independent values, while copies of an array or object refer to
 * the same contents, which the sharing and cycle tests both rest on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Store.hpp"

using engine::store::Type;
using engine::store::Value;

namespace {

TEST(StoreValue, TextFormIsWhatLookupsCompare) {
    const struct {
        Value v;
        const char* text;
    } cases[] = {
        {37, "37"},
        {-1, "-1"},
        {std::int64_t{-9007199254740993}, "-9007199254740993"},
        {1.5, "1.5"},
        {2.0, "2"},  // a whole Number reads like the integer, so 2.0 finds row "2"
        {-0.0, "0"},
        {0.1, "0.1"},
        {123456.789, "123456.789"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {-2.5e-9, "-2.5e-9"},
        {std::nan(""), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {true, "true"},
        {false, "false"},
        {nullptr, "null"},
        {"02", "02"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toText(), c.text);
        EXPECT_EQ(c.v.asString(), c.text);
    }
}

TEST(StoreValue, ConversionsToNumbers) {
    // Fractions are cut toward zero (2.9 gives 2, -2.9 gives -2), text that is only partly a
    // number counts as 0, and 1e300 is clamped to the largest 64-bit integer.
    const struct {
        Value v;
        std::int64_t i;
        double d;
    } cases[] = {
        {"42", 42, 42},
        {"-3", -3, -3},
        {"2.9", 2, 2.9},
        {2.9, 2, 2.9},
        {-2.9, -2, -2.9},
        {"12abc", 0, 0},
        {"", 0, 0},
        {nullptr, 0, 0},
        {true, 1, 1},
        {1e300, std::numeric_limits<std::int64_t>::max(), 1e300},
        {std::nan(""), 0, std::nan("")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.asInt(), c.i) << c.v.toText();
        // NaN never equals itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(c.d)) {
            EXPECT_TRUE(std::isnan(c.v.asNumber()));
        } else {
            EXPECT_EQ(c.v.asNumber(), c.d) << c.v.toText();
        }
    }
    EXPECT_EQ(Value::array().asInt(), 0);
}

TEST(StoreValue, ArraysAndObjectsAreSharedHandles) {
    Value list = Value::array();
    Value handedOut = list;
    handedOut.push(Value::object());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.same(handedOut));
    EXPECT_FALSE(list.same(Value::array()));

    // A row held while its list grows stays the stored row.
    Value row = list.at(0);
    row.set("id", 7);
    // Growing the list must not detach row from element 0; the later write of 8 through row has to
    // show up in the list too.
    for (int i = 0; i < 1000; ++i) list.push(i);
    EXPECT_TRUE(row.same(list.at(0)));
    EXPECT_EQ(list.at(0).get("id").asInt(), 7);
    row.set("id", 8);
    EXPECT_EQ(list.at(0).get("id").asInt(), 8);

    // Scalars are values: changing a copy leaves the original.
    Value n = 5;
    Value m = n;
    m = 6;
    EXPECT_EQ(n.asInt(), 5);
}

TEST(StoreValue, ObjectsKeepInsertionOrder) {
    Value o = Value::object();
    o.set("z", 1);
    o.set("a", 2);
    o.set("m", 3);
    o.set("z", 4);  // replacing keeps the place
    EXPECT_EQ(o.toJson().dump(), R"({"z":4,"a":2,"m":3})");
    o.remove("a");
    EXPECT_FALSE(o.has("a"));
    EXPECT_TRUE(o.get("a").isNull());
    EXPECT_EQ(o.toJson().dump(), R"({"z":4,"m":3})");
}

TEST(StoreValue, WrongTypeAndOutOfRangeAccessIsHarmless) {
    Value s = "text";
    s.push(1);
    s.set("k", 1);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(s.get("k").isNull());
    EXPECT_EQ(s.arrayData(), nullptr);

    Value a = Value::array();
    EXPECT_TRUE(a.at(3).isNull());
    a.erase(3);
    a.set(2, "c");  // grows, the gap reads as null
    ASSERT_EQ(a.size(), 3u);
    EXPECT_TRUE(a.at(0).isNull());
    EXPECT_EQ(a.at(2).asString(), "c");
    // Erasing moves later elements down: "c" goes from index 2 to index 1.
    a.erase(0);
    EXPECT_EQ(a.at(1).asString(), "c");
}

TEST(StoreValue, JsonKeepsIntegersApartFromNumbers) {
    const auto j = nlohmann::ordered_json::parse(
        R"({"i":2,"f":2.0,"neg":-1,"big":18446744073709551615,"s":"2","a":[1,null,true],"o":{}})");
    const Value v = Value::fromJson(j);
    EXPECT_EQ(v.get("i").type(), Type::Int);
    EXPECT_EQ(v.get("f").type(), Type::Number);
    EXPECT_EQ(v.get("neg").type(), Type::Int);
    // 18446744073709551615 is 2^64 - 1, above the signed maximum of 2^63 - 1, so it is held as a
    // double and written back below as 1.8446744073709552e+19.
    EXPECT_EQ(v.get("big").type(), Type::Number);  // beyond 64-bit signed
    EXPECT_EQ(v.get("s").type(), Type::String);
    EXPECT_EQ(v.get("a").at(1).type(), Type::Null);
    EXPECT_EQ(v.get("a").at(2).type(), Type::Bool);
    EXPECT_EQ(v.get("o").type(), Type::Object);
    EXPECT_TRUE(v.get("i").same(v.get("f")));  // equal numbers, whatever their type

    // 2.0 has to come back as 2.0, not 2, or a reload would turn the Number into an Int.
    const std::string text = v.toJson().dump();
    EXPECT_EQ(
        text,
        R"({"i":2,"f":2.0,"neg":-1,"big":1.8446744073709552e+19,"s":"2","a":[1,null,true],"o":{}})");
}

TEST(StoreValue, ListHoldingItselfIsWrittenAsNullThere) {
    Value a = Value::array();
    a.push(1);
    // The list now holds a handle to itself, so a writer that simply followed elements would never
    // finish. Both inner occurrences must come out as null.
    a.push(a);
    a.push(a);
    EXPECT_EQ(a.toJson().dump(), "[1,null,null]");
    EXPECT_FALSE(a.toText().empty());
    a.arrayData()->clear();  // the cycle would otherwise never be freed
}

}  // namespace
