/*
 * Checks the helpers that keep booleans, counters, lists and arrays in the preferences. The
 * fixture makes an in-memory store the current one, so a test can write through a helper and read
 * the raw value, or plant a raw value and read it through a helper. The error log is cleared as
 * well, which lets the tests tell a quiet fall back to the defaults from a reported one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/PrefsX.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Json.hpp"
#include "platform/engine/MemoryPreferences.hpp"

namespace PrefsXTesting {

struct Slot {
    int i = 0;
    int p = 0;
    bool operator==(const Slot&) const = default;
};
VOSSARY_JSON_RECORD(Slot, i, p)

}  // namespace PrefsXTesting

namespace {

using Pellum::Utils::PrefsX;
using PrefsXTesting::Slot;

class PrefsXTest : public ::testing::Test {
protected:
    PrefsXTest() {
        Engine::Preferences::SetCurrent(&store);
        Engine::ErrorLog::Clear();
    }
    // The store is a member and dies right after this body, so the global pointer to it is
    // withdrawn first.
    ~PrefsXTest() override { Engine::Preferences::SetCurrent(nullptr); }

    Engine::MemoryPreferences store;
};

TEST_F(PrefsXTest, BoolIsTheIntegerOne) {
    EXPECT_TRUE(PrefsX::GetBool("absent", true));
    EXPECT_FALSE(PrefsX::GetBool("absent", false));
    for (const auto& [stored, expected] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        // The default passed below is true, so the false for 2 and -1 must come from the stored
        // value and not from a fall back.
        store.SetInt("flag", stored);
        EXPECT_EQ(PrefsX::GetBool("flag", true), expected) << stored;
    }
    PrefsX::SetBool("flag", true);
    EXPECT_EQ(store.GetInt("flag", -5), 1);
    PrefsX::SetBool("flag", false);
    EXPECT_EQ(store.GetInt("flag", -5), 0);
}

TEST_F(PrefsXTest, IncrementStartsFromTheDefault) {
    // The default counts only while the key is absent: 5 gives 6, and the second call goes on from
    // the stored 6 to 7.
    PrefsX::Increment("count", 5);
    EXPECT_EQ(store.GetInt("count"), 6);
    PrefsX::Increment("count", 5);
    EXPECT_EQ(store.GetInt("count"), 7);
}

TEST_F(PrefsXTest, IncrementModuloWrapsAround) {
    std::vector<int> seen;
    for (int step = 0; step < 4; ++step) {
        // The absent key starts at 0, so the first call stores 1; after 2 the next value, 3,
        // reaches the modulus and becomes 0.
        PrefsX::IncrementModulo("turn", 0, 3);
        seen.push_back(store.GetInt("turn", -1));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(PrefsXTest, ListAndArrayStoredForms) {
    PrefsX::SetList("anim", std::vector<Slot>{{0, 0}, {4, 2}});
    // Pins the exact text, because a list is read back by its wrapper name: the same records under
    // "array" count as damaged.
    EXPECT_EQ(store.GetString("anim"), R"({"list":[{"i":0,"p":0},{"i":4,"p":2}]})");
    PrefsX::SetList("anim", std::vector<Slot>{});
    EXPECT_EQ(store.GetString("anim"), R"({"list":[]})");
    PrefsX::SetArray("order", std::vector<int>{3, 1, 2});
    EXPECT_EQ(store.GetString("order"), R"({"array":[3,1,2]})");
    PrefsX::SetArray("slots", std::vector<Slot>{{7, 5}});
    EXPECT_EQ(store.GetString("slots"), R"({"array":[{"i":7,"p":5}]})");
}

TEST_F(PrefsXTest, ReadsBackWhatItWrote) {
    const std::vector<Slot> board{{0, 0}, {4, 2}, {11, 5}};
    PrefsX::SetList("anim", board);
    EXPECT_EQ(PrefsX::GetList<Slot>("anim", {}), board);
    PrefsX::SetArray("order", std::vector<int>{-3, 0, 2147483647});
    EXPECT_EQ(PrefsX::GetArray<int>("order", {}), (std::vector<int>{-3, 0, 2147483647}));
    EXPECT_TRUE(Engine::ErrorLog::Entries().empty());
}

TEST_F(PrefsXTest, AbsentKeyGivesTheDefaults) {
    const std::vector<Slot> defaults{{0, 0}};
    EXPECT_EQ(PrefsX::GetList("anim", defaults), defaults);
    EXPECT_EQ(PrefsX::GetArray("anim", defaults), defaults);
    // An absent key is a normal case, so it leaves neither a stored value nor a log entry behind.
    EXPECT_FALSE(store.HasKey("anim"));  // reading never writes
    EXPECT_TRUE(Engine::ErrorLog::Entries().empty());
}

// One bad record refuses the whole list: a record without "p" gives the defaults, not a slot with
// p at 0. The defaults {1, 3} occur in none of the texts, so a partly read list cannot pass for
// them.
TEST_F(PrefsXTest, DamagedListReadsAsTheDefaultsAndIsReported) {
    const std::vector<Slot> defaults{{1, 3}};
    const char* damaged[] = {
        "",
        "not json",
        R"({"list":[{"i":0,"p":0})",             // cut off
        R"({"array":[{"i":0,"p":0}]})",          // the other wrapper
        R"([{"i":0,"p":0}])",                    // no wrapper
        R"({"list":{"i":0,"p":0}})",             // not a list
        R"({"list":[{"i":0}]})",                 // member missing
        R"({"list":[{"i":"0","p":0}]})",         // wrong kind
        R"({"list":[{"i":0.5,"p":0}]})",         // a fraction
        R"({"list":[{"i":4294967296,"p":0}]})",  // out of range
    };
    for (const char* text : damaged) {
        // Cleared on each pass, so that every text has to cause its own report naming the key.
        Engine::ErrorLog::Clear();
        store.SetString("anim", text);
        EXPECT_EQ(PrefsX::GetList("anim", defaults), defaults) << text;
        EXPECT_TRUE(Engine::ErrorLog::Contains("\"anim\"")) << text;
    }
}

TEST_F(PrefsXTest, DamagedArrayAndValueOfAnotherKindReadAsTheDefaults) {
    const std::vector<int> defaults{9};
    store.SetString("order", R"({"list":[1,2]})");
    EXPECT_EQ(PrefsX::GetArray("order", defaults), defaults);
    EXPECT_TRUE(Engine::ErrorLog::Contains("\"order\""));

    Engine::ErrorLog::Clear();
    // Puts an integer where the array's text was, so the key exists but holds another kind of
    // value; this too must be reported.
    store.SetInt("order", 3);
    EXPECT_EQ(PrefsX::GetArray("order", defaults), defaults);
    EXPECT_TRUE(Engine::ErrorLog::Contains("\"order\""));
}

}  // namespace
