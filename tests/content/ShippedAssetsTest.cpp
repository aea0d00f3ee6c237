#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/GameTypes.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace {

class ShippedAssetsTest : public Testing::RuntimeFixture {
public:
    ShippedAssetsTest() {
        Vossary::RegisterGameTypes();
        assets.Open(std::string(VOSSARY_SOURCE_DIR) + "/assets");
    }
    ~ShippedAssetsTest() override { assets.Clear(); }
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
};

TEST_F(ShippedAssetsTest, EveryDocumentReadsAndEveryReferenceResolves) { EXPECT_NO_THROW(assets.Validate()); }

TEST_F(ShippedAssetsTest, TheNamesResourceHoldsAtLeastFiftyNames) {
    std::istringstream lines(assets.GetText("TextFiles/names"));
    int names = 0;
    for (std::string line; std::getline(lines, line);) names += !line.empty();
    EXPECT_GE(names, 50);
}

TEST_F(ShippedAssetsTest, EveryPooledClassHasATemplate) {
    for (const std::type_index& pooled : Vossary::GetPooledClasses()) {
        bool found = false;
        for (const auto& [path, source] : assets.GetTemplates()) {
            for (const std::string& type : source.GetRootComponentTypes()) found |= type == Vossary::GetTypeName(pooled);
        }
        EXPECT_TRUE(found) << Vossary::GetTypeName(pooled);
    }
}

}  // namespace
