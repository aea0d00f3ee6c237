/*
 * Checks what Json::ToCompact writes and what Json::TryParse accepts, using small structs
 * registered with VOSSARY_JSON_RECORD. The structs have a defaulted operator==, so whole values
 * can be compared after a write and a read. Accepted values go through one helper that compares
 * the exact text first and then reads it back. Refused texts must make TryParse return false, and
 * for CellsList the target must also keep its old content.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/engine/Json.hpp"

namespace Engine {
namespace {

struct CellData {
    int i = 0;
    int p = 0;
    bool operator==(const CellData&) const = default;
};
VOSSARY_JSON_RECORD(CellData, i, p)

struct CellsList {
    std::vector<CellData> list;
    bool operator==(const CellsList&) const = default;
};
VOSSARY_JSON_RECORD(CellsList, list)

// Members deliberately out of alphabetical order: the text must keep declaration order.
struct EnemyBoard {
    int level = -1;
    std::vector<CellData> cellsData;
    bool operator==(const EnemyBoard&) const = default;
};
VOSSARY_JSON_RECORD(EnemyBoard, level, cellsData)

struct Mixed {
    std::string name;
    float speed = 0.0f;
    bool enabled = false;
    std::vector<int> counts;
    bool operator==(const Mixed&) const = default;
};
VOSSARY_JSON_RECORD(Mixed, name, speed, enabled, counts)

template <class T>
void ExpectCompactAndRoundTrip(const T& value, const std::string& expected) {
    const std::string text = Json::ToCompact(value);
    EXPECT_EQ(text, expected);
    T read{};
    // A failed ASSERT returns from this helper only, so the calling test goes on with its next
    // value.
    ASSERT_TRUE(Json::TryParse(text, read)) << text;
    EXPECT_EQ(read, value) << text;
}

TEST(Json, RecordsWriteCompactInDeclarationOrderAndReadBack) {
    ExpectCompactAndRoundTrip(CellsList{{{0, 0}}}, R"({"list":[{"i":0,"p":0}]})");
    ExpectCompactAndRoundTrip(CellsList{{{0, 0}, {4, 2}}}, R"({"list":[{"i":0,"p":0},{"i":4,"p":2}]})");
    ExpectCompactAndRoundTrip(CellsList{}, R"({"list":[]})");
    ExpectCompactAndRoundTrip(EnemyBoard{3, {{1, 2}, {5, 0}}},
                              R"({"level":3,"cellsData":[{"i":1,"p":2},{"i":5,"p":0}]})");
    ExpectCompactAndRoundTrip(EnemyBoard{}, R"({"level":-1,"cellsData":[]})");
    // These are the outermost values an int holds; the refusal test below tries the numbers one
    // step beyond each of them.
    ExpectCompactAndRoundTrip(CellsList{{{INT_MIN, INT_MAX}}},
                              R"({"list":[{"i":-2147483648,"p":2147483647}]})");
    // The quotes are escaped but the check mark stays as raw UTF-8. 0.5 is exact in binary, so its
    // text has no rounding digits.
    ExpectCompactAndRoundTrip(Mixed{"say \"hi\" ✓", 0.5f, true, {1, -2}},
                              R"({"name":"say \"hi\" ✓","speed":0.5,"enabled":true,"counts":[1,-2]})");
}

TEST(Json, StoredEmptyListReadsAsEmpty) {
    // The target starts with an entry, so a reader that appended to it or skipped an empty array
    // would leave {7, 7} behind.
    CellsList read{{{7, 7}}};
    ASSERT_TRUE(Json::TryParse(R"({"list":[]})", read));
    EXPECT_TRUE(read.list.empty());
}

TEST(Json, ReaderAcceptsSpacedText) {
    CellsList read;
    ASSERT_TRUE(Json::TryParse("{ \"list\" : [ { \"i\" : 1 ,\n \"p\" : 2 } ] }", read));
    EXPECT_EQ(read, (CellsList{{{1, 2}}}));
}

TEST(Json, InvalidTextOrWrongShapeIsRefusedAndLeavesTheTarget) {
    // Besides broken syntax, this covers a wrong root kind, a missing or renamed member, and
    // numbers that would need converting. 18446744073709551615 is 2^64 - 1, which would turn into
    // -1 if it were cut down to 32 bits.
    const char* const rejected[] = {
        "",
        "{",
        "not json",
        R"({"list":[{"i":0,"p":0}]} trailing)",
        "[]",
        "null",
        R"({"list":{}})",
        R"({"list":[1]})",
        R"({"list":[{"i":0}]})",
        R"({"lists":[]})",
        R"({"list":[{"i":"0","p":0}]})",
        R"({"list":[{"i":1.5,"p":0}]})",
        R"({"list":[{"i":true,"p":0}]})",
        R"({"list":[{"i":2147483648,"p":0}]})",
        R"({"list":[{"i":-2147483649,"p":0}]})",
        R"({"list":[{"i":18446744073709551615,"p":0}]})",
        R"({"list":[{"i":0,"p":null}]})",
    };
    const CellsList original{{{3, 1}}};
    for (const char* text : rejected) {
        // A fresh copy for each text keeps a damaged target from affecting the next one. The
        // non-default {3, 1} also exposes partial writes, as {"i":0} holds a valid i before the
        // missing p is noticed.
        CellsList read = original;
        EXPECT_FALSE(Json::TryParse(text, read)) << text;
        EXPECT_EQ(read, original) << text;
    }
}

TEST(Json, MixedMembersRefuseOtherKinds) {
    // Each row spoils one member and keeps the others valid, so the refusal can only come from
    // that member. 1e300 fits a double but lies far beyond the largest float, about 3.4e38.
    const char* const rejected[] = {
        R"({"name":1,"speed":0.5,"enabled":true,"counts":[]})",
        R"({"name":"a","speed":"fast","enabled":true,"counts":[]})",
        R"({"name":"a","speed":1e300,"enabled":true,"counts":[]})",
        R"({"name":"a","speed":0.5,"enabled":1,"counts":[]})",
        R"({"name":"a","speed":0.5,"enabled":true,"counts":[0.5]})",
    };
    for (const char* text : rejected) {
        Mixed read;
        EXPECT_FALSE(Json::TryParse(text, read)) << text;
    }
    Mixed read;
    ASSERT_TRUE(Json::TryParse(R"({"name":"a","speed":2,"enabled":false,"counts":[]})", read));
    EXPECT_EQ(read.speed, 2.0f);  // a whole number is a fine float
}

}  // namespace
}  // namespace Engine
