// The stored lists of board and enemy records, read from the fuzzer's bytes as the readers do: the
// list wrapper, the enemy layout, and the one record check over both. Nothing may crash, and every
// record the check keeps must be placeable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "framework/utils/PrefsX.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "game/race/EnemyCellsSaveManager.hpp"
#include "game/state/CellData.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Json.hpp"

namespace {

constexpr int Slots = 12;
const int Powers = Vossary::AnimalsTypeManager::GetAnimalTypesCount();

void CheckKept(const Vossary::StoredRecords& records, std::size_t read) {
    std::unordered_set<int> slots;
    for (const Vossary::CellData& record : records.placeable) {
        const bool placeable = record.i >= 0 && record.i < Slots && record.p >= 0 &&
                               record.p < Vossary::AnimalsTypeManager::GetAnimalTypesCount() &&
                               slots.insert(record.i).second;
        if (!placeable) std::abort();
    }
    if (records.placeable.size() + static_cast<std::size_t>(records.rejected) != read) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Pellum::Utils::PrefsX::ListWrapper<Vossary::CellData> board;
    if (Engine::Json::TryParse(text, board))
        CheckKept(Vossary::FilterStoredRecords(board.list, Slots, Powers), board.list.size());
    Vossary::EnemyCellsSaveManager::SavedData layout;
    if (Engine::Json::TryParse(text, layout)) {
        CheckKept(Vossary::FilterStoredRecords(layout.cellsData, Slots, Powers), layout.cellsData.size());
    }
    Engine::ErrorLog::Clear();
    return 0;
}
