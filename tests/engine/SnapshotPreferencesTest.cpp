/*
 * Tests the snapshot store, which saves all its values together as one JSON text. A SlotRecord
 * stands in for the storage and is shared by the test and its stores, so a test can plant text,
 * refuse reads or writes, count the writes and see what was put aside. Opening a second store on
 * the same record plays the part of a restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/SnapshotPreferences.hpp"
#include "tests/support/MemorySlot.hpp"

namespace Engine {
namespace {

using Testing::OpenSnapshotStore;
using Testing::SlotRecord;

class SnapshotPreferencesTest : public testing::Test {
protected:
    void SetUp() override { ErrorLog::Clear(); }

    std::shared_ptr<SlotRecord> record = std::make_shared<SlotRecord>();
};

TEST_F(SnapshotPreferencesTest, EveryWriteIsStoredAtOnceAndReadsBackInANewStore) {
    auto store = OpenSnapshotStore(record);
    store->SetInt("coins", 2147483647);
    EXPECT_EQ(record->writes, 1);
    store->SetFloat("volume", 0.1f);
    store->SetString("name", "Zoë \"quoted\"\n");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
    // Every change is a write of its own: three values that stay, the setting of "gone" and its
    // deletion.
    EXPECT_EQ(record->writes, 5);

    // The first store is still open here, so the values must have reached the record without any
    // saving at closing.
    auto reopened = OpenSnapshotStore(record);
    EXPECT_EQ(reopened->GetInt("coins"), 2147483647);
    EXPECT_EQ(reopened->GetFloat("volume"), 0.1f);
    EXPECT_EQ(reopened->GetString("name"), "Zoë \"quoted\"\n");
    EXPECT_FALSE(reopened->HasKey("gone"));
    EXPECT_TRUE(reopened->GetProblem().empty());
    EXPECT_TRUE(ErrorLog::Entries().empty());
}

TEST_F(SnapshotPreferencesTest, ATransactionStoresItsWritesOnceAtTheOutermostEnd) {
    auto store = OpenSnapshotStore(record);
    {
        Preferences::Transaction step(*store);
        store->SetInt("coins", 10);
        {
            Preferences::Transaction inner(*store);
            store->SetInt("cell0", 3);
        }
        store->DeleteKey("missing");
        // Neither the end of the inner step nor a deletion may store anything early; the record
        // has no text until the outer step ends.
        EXPECT_EQ(record->writes, 0);
        EXPECT_FALSE(record->text.has_value());
    }
    EXPECT_EQ(record->writes, 1);
    auto reopened = OpenSnapshotStore(record);
    EXPECT_EQ(reopened->GetInt("coins"), 10);
    EXPECT_EQ(reopened->GetInt("cell0"), 3);

    { Preferences::Transaction nothing(*store); }
    EXPECT_EQ(record->writes, 1);  // a step that wrote nothing stores nothing
}

TEST_F(SnapshotPreferencesTest, DamagedTextIsKeptAsideAndAFreshStoreBegins) {
    // The texts fail at different levels, among them broken JSON, a top level that is not an
    // object, another format number and "values" that is not an object.
    const std::string damaged[] = {
        "{\"format\": 1, \"values\": {\"coins\": {\"i\": 5}",  // cut off
        "[1, 2, 3]",
        "{\"format\": 2, \"values\": {}}",
        "{\"format\": 1, \"values\": []}",
        "",
    };
    for (const std::string& text : damaged) {
        // A new record per text keeps the count of texts put aside at one for each case.
        record = std::make_shared<SlotRecord>();
        record->text = text;
        ErrorLog::Clear();
        auto store = OpenSnapshotStore(record);
        EXPECT_FALSE(store->HasKey("coins")) << text;
        ASSERT_EQ(record->aside.size(), 1u) << text;
        // With a start position of 0, rfind looks only at the beginning, so a result of 0 means
        // that the name starts with "damaged-".
        EXPECT_EQ(record->aside.begin()->first.rfind("damaged-", 0), 0u) << text;
        EXPECT_EQ(record->aside.begin()->second, text);
        EXPECT_EQ(ErrorLog::Entries().size(), 1u) << text;
        // The player is told for this session, and only this once: the fresh store is written over
        // the damage and reads back without a word.
        EXPECT_NE(store->GetProblem().find("saved game"), std::string::npos) << text;
        store->SetInt("coins", 7);
        auto reopened = OpenSnapshotStore(record);
        EXPECT_EQ(reopened->GetInt("coins"), 7) << text;
        EXPECT_TRUE(reopened->GetProblem().empty()) << text;
        EXPECT_EQ(record->aside.size(), 1u) << text;
    }
}

TEST_F(SnapshotPreferencesTest, EntriesOfTheWrongKindAreSetAsideOnceAndTheRestIsKept) {
    // The bad entries are a fraction under "i", a number under "s", a bare number, an unknown kind
    // and two kinds at once. Only "ok" is usable.
    const std::string text =
        R"({"format": 1, "values": {"a": {"i": 1.5}, "b": {"s": 3}, "c": 4, "d": {"x": 1},
                      "e": {"i": 1, "s": "two"}, "ok": {"i": 9}}})";
    record->text = text;
    auto store = OpenSnapshotStore(record);
    for (const char* key : {"a", "b", "c", "d", "e"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, -1), -1) << key;
    }
    EXPECT_EQ(store->GetInt("ok"), 9);
    ASSERT_EQ(ErrorLog::Entries().size(), 1u);  // one report naming the keys, not one per read
    EXPECT_NE(ErrorLog::Entries()[0].message.find("a, b, c, d, e"), std::string::npos);
    ASSERT_EQ(record->aside.size(), 1u);
    EXPECT_EQ(record->aside.begin()->second, text);
    EXPECT_FALSE(store->GetProblem().empty());

    // The test writes nothing between the two openings, yet the second must be quiet: the log
    // still holds just the entry from the first.
    auto reopened = OpenSnapshotStore(record);
    EXPECT_EQ(reopened->GetInt("ok"), 9);
    EXPECT_TRUE(reopened->GetProblem().empty());
    EXPECT_EQ(ErrorLog::Entries().size(), 1u);
}

TEST_F(SnapshotPreferencesTest, StorageThatCannotBeReadPlaysInMemoryAndIsNeverOverwritten) {
    record->text = R"({"format": 1, "values": {"coins": {"i": 500}}})";
    // Unlike damaged text, text that cannot be read may be perfectly good, so the store must not
    // write over it; the 500 coins are back once reading works.
    record->readable = false;
    auto store = OpenSnapshotStore(record);
    EXPECT_FALSE(store->GetProblem().empty());
    store->SetInt("coins", 1);
    EXPECT_EQ(store->GetInt("coins"), 1);
    EXPECT_EQ(record->writes, 0);

    record->readable = true;
    EXPECT_EQ(OpenSnapshotStore(record)->GetInt("coins"), 500);
}

TEST_F(SnapshotPreferencesTest, AFullStoragePlaysInMemoryUntilAWriteSucceedsAgain) {
    auto store = OpenSnapshotStore(record);
    store->SetInt("coins", 1);
    record->writable = false;
    store->SetInt("coins", 2);
    store->SetInt("level", 3);
    EXPECT_FALSE(store->GetProblem().empty());
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(ErrorLog::Entries().size(), 1u);  // said once, not at every write

    record->writable = true;
    // Setting only the level must also save the 2 coins that could not be stored earlier.
    store->SetInt("level", 4);
    EXPECT_TRUE(store->GetProblem().empty());
    auto reopened = OpenSnapshotStore(record);
    EXPECT_EQ(reopened->GetInt("coins"), 2);
    EXPECT_EQ(reopened->GetInt("level"), 4);
}

}  // namespace
}  // namespace Engine
