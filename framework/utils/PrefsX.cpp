/*
 * Keeps booleans and counters as integers in the current preferences store, and reports entries
 * that the list and array readers cannot parse. A counter step reads the entry, adds one and
 * writes it back under the same key, starting from the given default when there is no entry.
 */
#include "framework/utils/PrefsX.hpp"

#include <stdexcept>

#include "platform/engine/ErrorLog.hpp"

namespace Pellum::Utils {
namespace {

// Counters wrap around at the top of the integer range instead of overflowing.
int Next(int value) {
    // Signed overflow is undefined, so the addition is done on unsigned values.
    return static_cast<int>(static_cast<unsigned>(value) + 1u);
}

}  // namespace

bool PrefsX::GetBool(std::string_view key, bool defaultValue) {
    return Engine::Preferences::Current().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefsX::SetBool(std::string_view key, bool value) {
    Engine::Preferences::Current().SetInt(key, value ? 1 : 0);
}

void PrefsX::Increment(std::string_view key, int defaultValue) {
    Engine::Preferences& store = Engine::Preferences::Current();
    store.SetInt(key, Next(store.GetInt(key, defaultValue)));
}

void PrefsX::IncrementModulo(std::string_view key, int defaultValue, int modulo) {
    if (modulo == 0) throw std::invalid_argument("IncrementModulo needs a modulo other than 0");
    Engine::Preferences& store = Engine::Preferences::Current();
    // The remainder is taken after the step: with modulo 3, a stored 2 becomes 0, and a missing
    // entry with default 0 is stored as 1.
    store.SetInt(key, Next(store.GetInt(key, defaultValue)) % modulo);
}

void PrefsX::ReportUnreadable(std::string_view key, std::string_view kind) {
    Engine::ErrorLog::ErrorOnce("Preference \"" + std::string(key) + "\" does not hold " + std::string(kind) +
                                " that can be read; the default is used.");
}

}  // namespace Pellum::Utils
