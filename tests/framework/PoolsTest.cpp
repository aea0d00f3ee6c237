/*
 * Checks how templates are sorted into pools by component class, how elements are handed out and
 * taken back, and which hooks run on the way. The fixture registers the component classes, fills
 * the global asset database and then builds the pools, in that order. The test component counts
 * its hook calls and notes the state it saw in them, and the tests compare these records after
 * retrievals and returns.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/pool/PoolsManager.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Pellum::Pool;
using Engine::AssetDatabase;

namespace {

class Chip : public PoolableElement {
public:
    int subscribed = 0;
    int unsubscribed = 0;
    int retrieved = 0;
    int returned = 0;
    // What each hand-over hook saw: the hook, then whether the element was active and listed in use.
    std::vector<std::string> steps;
    void Subscribe() override {
        ++subscribed;
        Note("Subscribe");
    }
    void Unsubscribe() override { ++unsubscribed; }
    void OnRetrieved() override {
        ++retrieved;
        Note("OnRetrieved");
    }
    void OnReturned() override { ++returned; }
    void OnEnable() override {
        PoolableElement::OnEnable();
        Note("OnEnable");
    }

    // Builds a step such as "Subscribe active listed". The search goes by address through the Chip
    // pool alone, so a BigChip, which lives in its own pool, is not found there.
    void Note(const std::string& step) {
        bool listed = false;
        for (const auto& element : PoolsManager::GetPool(typeid(Chip)).GetActiveElements())
            listed |= element.Get() == this;
        steps.push_back(step + (GetGameObject().IsActiveSelf() ? " active" : " inactive") +
                        (listed ? " listed" : ""));
    }
};

// Adds no behaviour; its separate typeid is what gives it a pool of its own, while a Chip pointer
// can still reach its counters.
class BigChip : public Chip {};

class PoolsTest : public Testing::RuntimeFixture {
public:
    PoolsTest() {
        // A fixture is built anew for each test but the type registry is global, so the static
        // flag keeps the registration to once per process.
        static bool registered = false;
        if (!registered) {
            registered = true;
            Engine::TypeRegistry::Global().Component<Chip>("Chip");
            Engine::TypeRegistry::Global().Component<BigChip>("BigChip");
        }
        AssetDatabase& assets = AssetDatabase::Global();
        assets.Clear();
        assets.AddDocument("pooled/ChipRed",
                           R"({"template": {"name": "ChipRed", "components": [{"type": "Chip"}]}})");
        assets.AddDocument("pooled/ChipBlue",
                           R"({"template": {"name": "ChipBlue", "components": [{"type": "Chip"}]}})");
        assets.AddDocument("pooled/Big",
                           R"({"template": {"name": "Big", "components": [{"type": "BigChip"}]}})");
        assets.AddDocument("scenery/Tree", R"({"template": {"name": "Tree"}})");
        PoolsManager::Initialize();
    }
    ~PoolsTest() override {
        PoolsManager::Shutdown();
        AssetDatabase::Global().Clear();
    }
};

TEST_F(PoolsTest, FirstRetrievalCreatesACopyUnderTheHolderAndPreCreateSeesItInactive) {
    // Starts as true, so the check below also fails if the callback is never run.
    bool wasActive = true;
    Chip& chip =
        PoolsManager::RetrieveElement<Chip>([&](Chip& c) { wasActive = c.GetGameObject().IsActiveSelf(); });
    EXPECT_FALSE(wasActive);
    EXPECT_TRUE(chip.GetGameObject().IsActiveInHierarchy());
    const std::string name = chip.GetGameObject().GetName();
    EXPECT_TRUE(name == "ChipRed" || name == "ChipBlue") << name;
    ASSERT_NE(chip.GetGameObject().GetParent(), nullptr);
    EXPECT_EQ(chip.GetGameObject().GetParent()->GetName(), "pool.Chip");
    EXPECT_EQ(chip.subscribed, 1);
    EXPECT_EQ(chip.retrieved, 1);
    EXPECT_EQ(PoolsManager::GetActiveElements<Chip>().size(), 1u);
}

TEST_F(PoolsTest, AReturnedElementIsReusedAndNothingNewIsCreated) {
    Chip& first = PoolsManager::RetrieveElement<Chip>();
    PoolsManager::ReturnElement(first);
    EXPECT_FALSE(first.GetGameObject().IsActiveSelf());
    EXPECT_EQ(first.unsubscribed, 1);
    EXPECT_EQ(first.returned, 1);
    Chip& second = PoolsManager::RetrieveElement<Chip>();
    EXPECT_EQ(&second, &first);
    // The same address alone would not rule out an extra copy, so the holder must also still have
    // a single child.
    EXPECT_EQ(PoolsManager::GetPool(typeid(Chip)).GetHolder()->GetChildCount(), 1);
}

TEST_F(PoolsTest, AWaitingElementIsHandedOverAsPreCreateListActivateSubscribeRetrieved) {
    Chip& chip = PoolsManager::RetrieveElement<Chip>();
    PoolsManager::ReturnElement(chip);
    // Drops the steps of the first retrieval, leaving just those of the second hand-over to
    // compare.
    chip.steps.clear();
    Chip& again = PoolsManager::RetrieveElement<Chip>([](Chip& c) { c.Note("preCreate"); });
    ASSERT_EQ(&again, &chip);
    // The callback runs while the element is still inactive and unlisted. Listing comes before
    // activation, so OnEnable can already find its own element among the active ones.
    EXPECT_EQ(chip.steps, (std::vector<std::string>{"preCreate inactive", "OnEnable active listed",
                                                    "Subscribe active listed", "OnRetrieved active listed"}));
}

TEST_F(PoolsTest, RandomPicksCoverEveryWaitingElementAndEveryTemplate) {
    std::set<std::string> names;
    std::vector<Chip*> chips;
    // Nothing is returned inside the loop, so each retrieval has to create a copy. If both
    // templates are equally likely, twenty picks miss one of them about once in 524288 runs.
    for (int i = 0; i < 20; ++i) chips.push_back(&PoolsManager::RetrieveElement<Chip>());
    for (Chip* chip : chips) names.insert(chip->GetGameObject().GetName());
    EXPECT_EQ(names, (std::set<std::string>{"ChipBlue", "ChipRed"}));

    // Three waiting elements come back in an order that is not fixed.
    std::set<std::vector<Chip*>> orders;
    // All twenty elements are waiting at the start of each round, so three picks have 20 * 19 * 18
    // = 6840 possible orders, and a random choice will hardly repeat one order twenty times.
    for (int round = 0; round < 20; ++round) {
        PoolsManager::ReturnAllElements();
        std::vector<Chip*> order;
        for (int i = 0; i < 3; ++i) order.push_back(&PoolsManager::RetrieveElement<Chip>());
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(PoolsTest, ReturnAllRunsTheReturnHooksOnceEachAndEmptiesEveryPool) {
    std::vector<Chip*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(&PoolsManager::RetrieveElement<Chip>());
    for (int i = 0; i < 2; ++i) taken.push_back(&PoolsManager::RetrieveElement<BigChip>());
    PoolsManager::ReturnAllElements();
    EXPECT_TRUE(PoolsManager::GetActiveElements<Chip>().empty());
    EXPECT_TRUE(PoolsManager::GetActiveElements<BigChip>().empty());
    for (Chip* chip : taken) {
        EXPECT_EQ(chip->unsubscribed, 1);
        EXPECT_EQ(chip->returned, 1);
        EXPECT_FALSE(chip->GetGameObject().IsActiveSelf());
    }
}

TEST_F(PoolsTest, ADerivedClassFormsItsOwnPoolAndUnpooledTemplatesAreIgnored) {
    EXPECT_TRUE(PoolsManager::HasPool(typeid(BigChip)));
    EXPECT_EQ(PoolsManager::RetrieveElement<BigChip>().GetGameObject().GetName(), "Big");
    // Draws several times, because a single random pick could miss a Big template that had slipped
    // into the Chip pool.
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(PoolsManager::RetrieveElement<Chip>().GetGameObject().GetName(), "Big");
    // Pools are found by exact class: the shared base has no template of its own, so asking for it
    // throws instead of falling back to a derived pool.
    EXPECT_THROW(PoolsManager::RetrieveElement(typeid(PoolableElement)), std::out_of_range);
    EXPECT_EQ(runtime.FindObject("pool.BigChip")->IsPersistent(), true);
}

TEST_F(PoolsTest, ElementsSurviveASceneUnload) {
    Chip& chip = PoolsManager::RetrieveElement<Chip>();
    // The reference tells whether the element is still alive without touching an object that the
    // unload might have destroyed.
    Engine::Ref<Chip> ref(&chip);
    runtime.UnloadScene();
    EXPECT_TRUE(ref);
}

}  // namespace
