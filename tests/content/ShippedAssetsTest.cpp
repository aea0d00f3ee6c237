/*
 * Loads the shipped assets and checks them as a whole: references resolve, the names list is long
 * enough, and each pooled class has a template. The last test turns every template and the main
 * scene into text and compares it line by line with a recorded file. With the recording variable
 * set, the same test first rewrites that file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/GameTypes.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace {

class ShippedAssetsTest : public Testing::RuntimeFixture {
public:
    ShippedAssetsTest() {
        Vossary::RegisterGameTypes();
        assets.Open(std::string(VOSSARY_SOURCE_DIR) + "/assets");
    }
    ~ShippedAssetsTest() override { assets.Clear(); }

    // Puts a "== path" line before each document; the comparison below uses it to name the
    // document that differs.
    std::string DescribeAll() {
        std::string text;
        for (const auto& [path, source] : assets.GetTemplates())
            text += "== " + path + "\n" + assets.Describe(path);
        text += "== scenes/Main\n" + assets.Describe("scenes/Main");
        return text;
    }

    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
};

// What every shipped template and scene loads to is pinned in LoadedContent.txt: rewriting a
// document (templates, instances, layout) must not change a single object, component or field.
// After a deliberate content change, rewrite the record with VOSSARY_RECORD_CONTENT=1 and review its diff.
const std::string RecordFile = std::string(VOSSARY_SOURCE_DIR) + "/tests/content/LoadedContent.txt";

std::string ReadRecord() {
    // A record that cannot be opened reads as empty text, so the comparison then fails instead of
    // being skipped.
    std::ifstream in(RecordFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ShippedAssetsTest, EveryDocumentReadsAndEveryReferenceResolves) {
    EXPECT_NO_THROW(assets.Validate());
}

TEST_F(ShippedAssetsTest, TheNamesResourceHoldsAtLeastFiftyNames) {
    std::istringstream lines(assets.GetText("TextFiles/names"));
    int names = 0;
    // Blank lines do not count as names.
    for (std::string line; std::getline(lines, line);) names += !line.empty();
    EXPECT_GE(names, 50);
}

TEST_F(ShippedAssetsTest, EveryPooledClassHasATemplate) {
    for (const std::type_index& pooled : Vossary::GetPooledClasses()) {
        bool found = false;
        for (const auto& [path, source] : assets.GetTemplates()) {
            // Only components on a template's root count; a pooled class found on a child alone
            // does not satisfy the test.
            for (const std::string& type : source.GetRootComponentTypes())
                found |= type == Engine::TypeRegistry::Global().GetName(pooled);
        }
        EXPECT_TRUE(found) << Engine::TypeRegistry::Global().GetName(pooled);
    }
}

TEST_F(ShippedAssetsTest, EveryDocumentLoadsToItsRecordedObjects) {
    const std::string now = DescribeAll();
    if (const char* record = std::getenv("VOSSARY_RECORD_CONTENT"); record && std::string(record) == "1") {
        // The temporary stream closes at the end of this statement, so the comparison below
        // already reads the new record in full.
        std::ofstream(RecordFile) << now;
    }
    std::istringstream expected(ReadRecord());
    std::istringstream actual(now);
    std::string document;
    int line = 0;
    for (std::string want, got;;) {
        const bool moreWanted = static_cast<bool>(std::getline(expected, want));
        const bool moreGot = static_cast<bool>(std::getline(actual, got));
        ++line;
        // Ends only when both texts are used up, so lines left over on one side are still
        // compared.
        if (!moreWanted && !moreGot) break;
        // Remembers the last header without its "== ", for example scenes/Main, for the failure
        // message.
        if (want.rfind("== ", 0) == 0) document = want.substr(3);
        ASSERT_EQ(want, got) << "first difference in " << document << " at line " << line << " of "
                             << RecordFile;
    }
}

}  // namespace
