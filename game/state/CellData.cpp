/*
 * Turns stored board records into ones that can be placed and reports what was dropped.
 * LoadPlayerBoard reads the saved list, passes it through FilterStoredRecords, and returns either
 * the survivors or the default board. The rejected count drives both that fallback and the error
 * line.
 */
#include "game/state/CellData.hpp"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "framework/utils/PrefsX.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/ErrorLog.hpp"

namespace Vossary {

StoredRecords FilterStoredRecords(const std::vector<CellData>& records, int slotsCount, int powersCount,
                                  SharedSlots shared) {
    std::unordered_set<int> taken;
    // At most slotsCount distinct slots can enter the set, so that caps the reservation; a
    // negative count becomes 0 before the cast, which would otherwise make it huge.
    taken.reserve(std::min(records.size(), static_cast<std::size_t>(std::max(slotsCount, 0))));
    StoredRecords result;
    for (const CellData& record : records) {
        const bool inside = record.i >= 0 && record.i < slotsCount && record.p >= 0 && record.p < powersCount;
        // The bounds test comes first, so a record with a bad power does not use up its slot. With
        // 3 slots and 5 powers, (0,9), (0,1), (0,2), (2,4) keeps (0,1) and (2,4) and rejects 2.
        if (!inside || (shared == SharedSlots::Refused && !taken.insert(record.i).second)) {
            ++result.rejected;
            continue;
        }
        result.placeable.push_back(record);
    }
    return result;
}

std::vector<CellData> LoadPlayerBoard(int slotsCount, int powersCount) {
    StoredRecords records =
        FilterStoredRecords(Pellum::Utils::PrefsX::GetList(PrefsKeys::PlayerAnimals, DefaultPlayerBoard),
                            slotsCount, powersCount);
    // A board of nothing but damage starts over as a new player's would, not empty and perhaps with
    // no coins to buy an animal.
    const bool nothingLeft = records.placeable.empty() && records.rejected > 0;
    ReportRejectedRecords(PrefsKeys::PlayerAnimals, records.rejected,
                          nothingLeft ? "the board starts with the first animal" : "they are skipped");
    if (nothingLeft) return DefaultPlayerBoard;
    // A member is not moved implicitly on return; without the move the list would be copied.
    return std::move(records.placeable);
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
