/*
 * Turns typed reads and writes into Load and Save calls on a backing store, and takes back the
 * writes of a step that an exception ends. The setters go through Write, which records the old
 * value while a Transaction is open; the Transaction's destructor replays or drops that record.
 */
#include "platform/engine/Preferences.hpp"

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/MemoryPreferences.hpp"

namespace Engine {
namespace {

Preferences* s_current = nullptr;

Preferences& Fallback() {
    static MemoryPreferences fallback;
    return fallback;
}

bool FitsFloat(double value) {
    // Infinity passes because a float can hold it. NaN fails both tests, as does 1e39, which is
    // above the float maximum of about 3.4e38.
    return std::isinf(value) || std::abs(value) <= double(std::numeric_limits<float>::max());
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const std::optional<Stored> stored = Load(key);
    if (!stored) return defaultValue;
    const std::int64_t* value = std::get_if<std::int64_t>(&*stored);
    if (value && std::in_range<int>(*value)) return int(*value);
    ReportUnreadable(key, "an integer");
    return defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    Write(key, std::int64_t(value));
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const std::optional<Stored> stored = Load(key);
    if (!stored) return defaultValue;
    const double* value = std::get_if<double>(&*stored);
    if (value && FitsFloat(*value)) return float(*value);
    ReportUnreadable(key, "a float");
    return defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Write(key, double(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<Stored> stored = Load(key);
    if (!stored) return std::string(defaultValue);
    if (std::string* value = std::get_if<std::string>(&*stored)) return std::move(*value);
    ReportUnreadable(key, "a string");
    return std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

Preferences::Transaction::Transaction(Preferences& store)
    : store(store), undoMark(store.undo.size()), exceptionsAtStart(std::uncaught_exceptions()) {
    if (store.batchDepth++ == 0) store.BeginBatch();
}

Preferences::Transaction::~Transaction() {
    // Comparing with the count at the start, not with 0, lets a Transaction opened during
    // unwinding keep its writes when it ends normally.
    if (std::uncaught_exceptions() > exceptionsAtStart) store.Undo(undoMark);
    // An inner Transaction leaves its undo entries in place, so a failing outer one can still take
    // them back.
    if (--store.batchDepth > 0) return;
    store.undo.clear();
    store.CommitBatch();
}

void Preferences::Write(std::string_view key, Stored value) {
    // The old value must be loaded before Save replaces it.
    if (batchDepth > 0) undo.push_back({std::string(key), Load(key)});
    Save(key, std::move(value));
}

void Preferences::Undo(std::size_t mark) {
    // Newest first matters when a key was written twice: after 1, 2, 3 the entries restore 2, then
    // 1. Calling Save and not Write keeps the restoring itself from adding entries.
    while (undo.size() > mark) {
        Before& before = undo.back();
        if (before.value) {
            Save(before.key, std::move(*before.value));
        } else {
            DeleteKey(before.key);
        }
        undo.pop_back();
    }
}

Preferences& Preferences::Current() {
    return s_current ? *s_current : Fallback();
}

void Preferences::SetCurrent(Preferences* store) {
    s_current = store;
}

void Preferences::ReportUnreadable(std::string_view key, std::string_view kind) {
    ErrorLog::ErrorOnce("Preference \"" + std::string(key) + "\" does not hold " + std::string(kind) +
                        " that can be read; the default is used.");
}

}  // namespace Engine
