// Any bytes as one asset document, read as start-up reads the assets folder: parsed, then every
// settings asset, template and scene built and checked. A hostile document must end in an
// Engine::AssetError; any other exception, a crash, a hang or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/GameTypes.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/Runtime.hpp"

namespace {

// What the document may name besides itself: the game's settings and a template to place.
constexpr std::string_view Settings = R"({"settings": "GameSettings", "values": {
    "gameBalanceSettings": {"rewardPerPieceOfFood": 5},
    "levelSettings": {"loopLevelsFromLevel": 1, "levels": ["templates/Level"]}}})";
constexpr std::string_view Level = R"({"template": {"name": "Level", "components": [{"type": "Level"}],
    "children": [{"name": "Food", "components": [{"type": "Food", "radius": 0.5, "pieces": [{"ref": "Food/Piece"}]}],
                  "children": [{"name": "Piece"}]}]}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        Vossary::RegisterGameTypes();
        return true;
    }();
    (void)registered;
    Engine::Runtime runtime;
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
    assets.Clear();
    try {
        assets.AddDocument("settings/GameSettings", Settings);
        assets.AddDocument("templates/Level", Level);
        assets.AddDocument("fuzz/Document", std::string_view(reinterpret_cast<const char*>(data), size));
        assets.Validate();
    } catch (const Engine::AssetError&) {
        // The one way a document may be refused.
    }
    assets.Clear();
    return 0;
}
