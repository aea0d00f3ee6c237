#pragma once
// The stored record of one placed animal: the slot index and the animal's power index. Shared by the
// player's saved board and the enemy's saved layout.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.hpp"

namespace Vossary {

struct CellData {
    int i = 0;  // slot index
    int p = 0;  // power index

    CellData() = default;
    CellData(int i, int p) : i(i), p(p) {}
    bool operator==(const CellData&) const = default;
};
VOSSARY_JSON_RECORD(CellData, i, p)

// "2 records", as the event log shows a list of them.
inline std::string ToEventText(const std::vector<CellData>& records) {
    return std::to_string(records.size()) + (records.size() == 1 ? " record" : " records");
}

// The one filter every reader of stored records applies. A record can be placed on `slotsCount`
// slots when its slot lies inside them, its power is one of the `powersCount` animal powers, and,
// unless slots are shared, no record before it took the slot. Linear in the records.
struct StoredRecords {
    std::vector<CellData> placeable;
    int rejected = 0;
};
enum class SharedSlots { Refused, Allowed };
StoredRecords FilterStoredRecords(const std::vector<CellData>& records, int slotsCount, int powersCount,
                                  SharedSlots shared = SharedSlots::Refused);
// One error line for the stored `key`, however many records it left out.
void ReportRejectedRecords(std::string_view key, int rejected, std::string_view outcome);

// The board a player who never saved starts with: one power-0 animal in the first cell.
inline const std::vector<CellData> DefaultPlayerBoard{CellData(0, 0)};
// A fresh list the caller may change: the player's stored board, or a copy of the default when
// nothing is stored (a stored empty list stays empty), filtered for `slotsCount` slots and
// `powersCount` powers; what is left out is reported once.
std::vector<CellData> LoadPlayerBoard(int slotsCount, int powersCount);

}  // namespace Vossary
