/*
 * Sifts stored board records so that callers place only those that fit, and reports how many were
 * dropped.
 */
#include "game/board/CellData.hpp"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "game/race/AnimalsTypeManager.hpp"
#include "platform/engine/ErrorLog.hpp"

namespace Vossary {

StoredRecords CheckStoredRecords(const std::vector<CellData>& records, int slotsCount, SharedSlots shared) {
    const int powersCount = AnimalsTypeManager::GetAnimalTypesCount();
    std::unordered_set<int> taken;
    // A negative slot count reserves nothing, and a huge stored list reserves no more than the
    // slots.
    taken.reserve(std::min(records.size(), static_cast<std::size_t>(std::max(slotsCount, 0))));
    StoredRecords result;
    for (const CellData& record : records) {
        const bool inside = record.i >= 0 && record.i < slotsCount && record.p >= 0 && record.p < powersCount;
        // The slot is marked as taken only after the range checks pass, so a bad record cannot
        // block a good one. With 9 slots, two powers and Refused, (2,0), (2,1), (9,0) keeps the
        // first and rejects two.
        if (!inside || (shared == SharedSlots::Refused && !taken.insert(record.i).second)) {
            ++result.rejected;
            continue;
        }
        result.placeable.push_back(record);
    }
    return result;
}

void ReportRejectedRecords(std::string_view key, int rejected, std::string_view outcome) {
    if (rejected == 0) return;
    Engine::ErrorLog::ErrorOnce(
        "stored \"" + std::string(key) + "\" has " + std::to_string(rejected) +
        (rejected == 1 ? " record" : " records") +
        " outside the slots or the animal powers, on a slot already taken, or beyond what the game makes; " +
        std::string(outcome));
}

}  // namespace Vossary
