#pragma once
// The stored record of one placed animal: the slot index and the animal's power index. Shared by the
// player's saved board and the enemy's saved layout.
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

}  // namespace Vossary
