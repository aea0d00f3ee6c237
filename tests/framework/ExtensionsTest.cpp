/*
 * Checks the helper functions for numbers, texts, containers and scene objects, then the cached
 * values and the random picker that hands out a set without repeats. Most tests feed fixed inputs,
 * edge cases included, and compare exact results; random ones check range and membership. The
 * scene tests build objects in the fixture's runtime and step a frame where a helper defers its
 * work. Cached values are judged by how often their calculation ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/ExclusiveRandom.hpp"
#include "framework/utils/Extensions.hpp"
#include "framework/utils/FrameCachedValue.hpp"
#include "framework/utils/OnceCachedValue.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace {

// ---- numbers and texts ----

TEST(ExtensionsTest, AbbreviatesCoinCounts) {
    // The unit is chosen before rounding, so 999999 becomes 999.999 and then 1000K, not 1M.
    // Thousands keep one decimal, millions two and billions three: 1005000 is 1.005 and gives
    // 1.01M. INT_MIN is listed because its positive counterpart does not fit in an int.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},           {999, "999"},           {-12, "-12"},
        {-999, "-999"},     {1000, "1K"},           {-1000, "-1K"},
        {1050, "1.1K"},  // half away from zero
        {-1050, "-1.1K"},   {1250, "1.3K"},         {15300, "15.3K"},
        {-1500, "-1.5K"},   {999999, "1000K"},      {1000000, "1M"},
        {1234567, "1.23M"}, {1005000, "1.01M"},     {999999999, "1000M"},
        {1000000000, "1B"}, {2147483647, "2.147B"}, {INT_MIN, "-2.147B"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(Extensions::GetAbbreviation(number), text) << number;
}

TEST(ExtensionsTest, AbbreviationRoundedToFloorNeverRoundsTheThousandsUp) {
    // Thousands are cut toward zero, also below it: -1999 gives -1.9K, where a true floor would
    // give -2K. Millions still round, so 1005000 remains 1.01M.
    const std::vector<std::pair<int, std::string>> cases = {
        {999, "999"},       {1000, "1K"},       {1250, "1.2K"},     {1999, "1.9K"},         {-1999, "-1.9K"},
        {999999, "999.9K"}, {1234567, "1.23M"}, {1005000, "1.01M"}, {2147483647, "2.147B"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(Extensions::GetAbbreviationRoundToFloor(number), text) << number;
    }
}

TEST(ExtensionsTest, AbbreviatesLongTextsByCharacters) {
    // The limit includes the three dots, which leaves three letters of a nine-letter name. A text
    // of exactly six characters is kept whole.
    EXPECT_EQ(Extensions::GetAbbreviation("Alexander", 6), "Ale...");
    EXPECT_EQ(Extensions::GetAbbreviation("Alexan", 6), "Alexan");
    EXPECT_EQ(Extensions::GetAbbreviation("Bob", 6), "Bob");
    EXPECT_EQ(Extensions::GetAbbreviation("Zoë Müller", 6), "Zoë...");  // never splits a character
    // A limit shorter than the dots themselves still yields all three, so the result can be longer
    // than the limit.
    EXPECT_EQ(Extensions::GetAbbreviation("Alexander", 2), "...");
}

TEST(ExtensionsTest, ReplacesTheLastOccurrenceOnly) {
    EXPECT_EQ(Extensions::ReplaceLastOccurrence("a.b.c", ".", "/"), "a.b/c");
    EXPECT_EQ(Extensions::ReplaceLastOccurrence("abc", "x", "/"), "abc");
    // An empty search text matches nothing here, although a plain string search would find it at
    // the end.
    EXPECT_EQ(Extensions::ReplaceLastOccurrence("abc", "", "/"), "abc");
}

TEST(ExtensionsTest, NumberHelpers) {
    EXPECT_FLOAT_EQ(Extensions::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    // Integer arguments must not be divided as integers: (3 - 2) / (4 - 2) has to be 0.5, not 0.
    EXPECT_FLOAT_EQ(Extensions::Remap(3, 2, 4, 0, 1), 0.5f);
    // Both ends belong to the range.
    EXPECT_TRUE(Extensions::IsInRange(1.0f, 1.0f, 2.0f));
    EXPECT_TRUE(Extensions::IsInRange(2.0f, 1.0f, 2.0f));
    EXPECT_FALSE(Extensions::IsInRange(2.01f, 1.0f, 2.0f));
    // Cuts toward zero; rounding down would give -3.
    EXPECT_EQ(Extensions::ToInt(-2.7f), -2);
    // Compares signed values and not magnitudes, so -1 wins over -3.
    EXPECT_FLOAT_EQ(Extensions::Max(Engine::Vec2(-1, -3)), -1.0f);
    EXPECT_EQ(Extensions::GetMinElement(std::vector<int>{4, -2, 7}), -2);
    EXPECT_EQ(Extensions::GetMaxElement(std::vector<int>{4, -2, 7}), 7);
    // An empty list gives the opposite limit, a start value that any real element replaces or
    // equals.
    EXPECT_EQ(Extensions::GetMinElement(std::vector<int>{}), INT_MAX);
    EXPECT_EQ(Extensions::GetMaxElement(std::vector<int>{}), INT_MIN);
    // The mean of nothing is the zero vector, which avoids dividing by a count of 0.
    EXPECT_EQ(Extensions::GetMean(std::vector<Engine::Vec3>{}), Engine::Vec3(0));
    EXPECT_EQ(Extensions::GetMean(std::vector<Engine::Vec3>{{0, 2, 4}, {2, 0, 0}}), Engine::Vec3(1, 1, 2));
}

TEST(ExtensionsTest, WrapsAngles) {
    // 190 loses one turn and becomes -170, and 725 loses two and becomes 5, while 180 itself stays
    // positive. Negative angles come back unchanged, even beyond half a turn: -190 is not turned
    // into 170.
    const std::vector<std::pair<float, float>> cases = {{0, 0},     {180, 180}, {190, -170}, {360, 0},
                                                        {540, 180}, {725, 5},   {-90, -90},  {-190, -190}};
    for (const auto& [angle, wrapped] : cases)
        EXPECT_FLOAT_EQ(Extensions::GetWrappedAngle(angle), wrapped) << angle;
}

// ---- ranges and indexing ----

TEST(ExtensionsTest, FilledRanges) {
    // The end is exclusive, so 2 to 10 makes eight numbers. Equal bounds give an empty array, and
    // reversed bounds throw.
    EXPECT_EQ(Extensions::CreateFillFromToArray(2, 10), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(Extensions::CreateFillFromToArray(4, 4).empty());
    EXPECT_THROW(Extensions::CreateFillFromToArray(5, 4), std::length_error);

    std::vector<int> list{7};
    // Appends behind what the list already holds. Unlike the creating form, it treats reversed
    // bounds as an empty range and does not throw.
    Extensions::FillFromTo(list, -1, 2);
    Extensions::FillFromTo(list, 3, 3);
    Extensions::FillFromTo(list, 5, 1);
    EXPECT_EQ(list, (std::vector<int>{7, -1, 0, 1}));
}

TEST(ExtensionsTest, CircularIndexing) {
    const std::array<int, 8> items{10, 11, 12, 13, 14, 15, 16, 17};
    // Negative indexes count from the end. For -9 the C++ remainder by 8 is -1, and adding 8 gives
    // 7. INT_MIN is a multiple of 8 and maps to 0; an implementation that negated it first would
    // overflow.
    const std::vector<std::pair<int, int>> cases = {{0, 0},  {7, 7},  {8, 0},  {9, 1},      {17, 1},
                                                    {-1, 7}, {-8, 0}, {-9, 7}, {INT_MIN, 0}};
    for (const auto& [index, wrapped] : cases) {
        EXPECT_EQ(Extensions::CircleIndex(items, index), wrapped) << index;
        EXPECT_EQ(Extensions::CircleIndexElement(items, index), items[static_cast<std::size_t>(wrapped)])
            << index;
    }
    // With no elements there is no size to divide by, so the call must throw.
    EXPECT_THROW(Extensions::CircleIndexElement(std::vector<int>{}, 3), std::out_of_range);
}

TEST(ExtensionsTest, ClampedIndexing) {
    const std::vector<int> items{10, 11, 12};
    // Despite the name, the result is the element at the clamped index, not the index: -4 clamps
    // to 0 and gives 10.
    EXPECT_EQ(Extensions::ClampIndex(items, -4), 10);
    EXPECT_EQ(Extensions::ClampIndex(items, 1), 11);
    EXPECT_EQ(Extensions::ClampIndex(items, 9), 12);
    EXPECT_THROW(Extensions::ClampIndex(std::vector<int>{}, 0), std::out_of_range);
}

TEST(ExtensionsTest, ListEditing) {
    std::vector<int> list{1, 2, 2, 3};
    // Each listed value removes one match: a single 2 goes while the other stays, 3 goes, and the
    // absent 4 is ignored.
    Extensions::RemoveRange(list, std::vector<int>{2, 4, 3});
    EXPECT_EQ(list, (std::vector<int>{1, 2}));

    // Trace: {1, 2} grows to {0, 1, 2, 9}, and the swap makes it {1, 0, 2, 9}. The two pops return
    // the outer elements and leave {0, 2}, which the two removals empty.
    Extensions::AddFirst(list, 0);
    Extensions::AddLast(list, 9);
    Extensions::Swap(list, 0, 1);
    EXPECT_EQ(list, (std::vector<int>{1, 0, 2, 9}));
    EXPECT_EQ(Extensions::PopFirst(list), 1);
    EXPECT_EQ(Extensions::PopLast(list), 9);
    Extensions::RemoveFirst(list);
    Extensions::RemoveLast(list);
    EXPECT_TRUE(list.empty());
    // On an empty list the helpers throw, whereas the vector's own pop_back would be undefined
    // behaviour.
    EXPECT_THROW(Extensions::PopFirst(list), std::out_of_range);
    EXPECT_THROW(Extensions::RemoveLast(list), std::out_of_range);
}

TEST(ExtensionsTest, ForEachWithAndWithoutIndex) {
    const std::vector<std::string> source{"a", "b", "c"};
    std::string plain;
    Extensions::ForEach(source, [&](const std::string& element) { plain += element; });
    std::string indexed;
    // The same name serves both forms; the parameters the callable accepts decide whether it gets
    // the index.
    Extensions::ForEach(
        source, [&](const std::string& element, int index) { indexed += element + std::to_string(index); });
    EXPECT_EQ(plain, "abc");
    EXPECT_EQ(indexed, "a0b1c2");
}

TEST(ExtensionsTest, RandomPicksStayInRange) {
    // A fixed seed makes the draws repeatable, so the check that every index was hit cannot fail
    // by chance from one run to the next.
    Engine::Random::Seed(7);
    const std::vector<int> items{4, 5, 6};
    std::vector<int> hits(3);
    for (int draw = 0; draw < 300; ++draw) {
        const int index = Extensions::GetRandomIndex(items);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++hits[static_cast<std::size_t>(index)];
        const int element = Extensions::GetRandomElement(items);
        // The items are the consecutive numbers 4 to 6, so a range test is enough to show
        // membership.
        ASSERT_TRUE(element >= 4 && element <= 6);
        const float value = Extensions::GetRandom(Engine::Vec2(-2, 3));
        ASSERT_TRUE(value >= -2 && value <= 3);
        const Engine::Vec3 vector = Extensions::GetRandomVector3(1.5f);
        // The bound applies to each component separately, so the vector's length may exceed 1.5.
        ASSERT_TRUE(glm::all(glm::lessThanEqual(glm::abs(vector), Engine::Vec3(1.5f))));
    }
    EXPECT_TRUE(std::ranges::all_of(hits, [](int count) { return count > 0; }));
    EXPECT_THROW(Extensions::GetRandomElement(std::vector<int>{}), std::out_of_range);
}

TEST(ExtensionsTest, ShuffleKeepsTheMembers) {
    std::vector<int> items = Extensions::CreateFillFromToArray(0, 20);
    Extensions::Shuffle(items);
    // Guards against a shuffle that does nothing; the original order is only one of 20! possible
    // outcomes.
    EXPECT_NE(items, Extensions::CreateFillFromToArray(0, 20));
    // Sorting brings back the starting sequence only if no member was lost or duplicated.
    std::ranges::sort(items);
    EXPECT_EQ(items, Extensions::CreateFillFromToArray(0, 20));
}

TEST(ExtensionsTest, VectorsAndColoursWithOneComponentReplaced) {
    EXPECT_EQ(Extensions::NewSetY(Engine::Vec3(1, 2, 3), 0), Engine::Vec3(1, 0, 3));
    EXPECT_EQ(Extensions::NewSetZ(Engine::Vec3(1, 2, 3), 9), Engine::Vec3(1, 2, 9));
    EXPECT_EQ(Extensions::NewSetX(Engine::Vec2(1, 2), 5), Engine::Vec2(5, 2));
    EXPECT_EQ(Extensions::NewSetAlpha(Engine::Color(0.1f, 0.2f, 0.3f, 1), 0.5f),
              Engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
}

// ---- scene helpers ----

class DestroyRecorder : public Engine::Component {
public:
    explicit DestroyRecorder(std::vector<std::string>* order) : order(order) {}

protected:
    // The push order is the order of destruction, which the tests compare by object name.
    void OnDestroy() override { order->push_back(GetGameObject().GetName()); }

private:
    // Not owned. The list must outlive the object, because destruction still writes to it.
    std::vector<std::string>* order;
};

// Has no behaviour; it is only a type to search for, add and remove.
class Marker : public Engine::Component {};

class ExtensionsSceneTest : public Testing::RuntimeFixture {};

TEST_F(ExtensionsSceneTest, ChildrenInOrderAndDestroyedLastFirst) {
    Engine::GameObject& root = Engine::GameObject::Create("Root");
    std::vector<std::string> destroyed;
    for (const char* name : {"A", "B", "C"}) {
        Engine::GameObject::Create(name, &root).AddComponent<DestroyRecorder>(&destroyed);
    }
    const std::vector<Engine::GameObject*> children = Extensions::GetChilds(root);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->GetName(), "A");
    EXPECT_EQ(children[2]->GetName(), "C");

    // Takes effect within the call, with no frame needed, and goes from the last child to the
    // first.
    Extensions::DestroyChildrenImmediate(root);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(root.GetChildCount(), 0);
}

TEST_F(ExtensionsSceneTest, DeferredChildDestructionWaitsForTheEndOfTheFrame) {
    Engine::GameObject& root = Engine::GameObject::Create("Root");
    std::vector<std::string> destroyed;
    for (const char* name : {"A", "B"})
        Engine::GameObject::Create(name, &root).AddComponent<DestroyRecorder>(&destroyed);
    Extensions::DestroyChildren(root);
    // Both children are still attached after the request; the order of destruction, last first, is
    // the same as in the immediate form.
    EXPECT_EQ(root.GetChildCount(), 2);
    Frame();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(root.GetChildCount(), 0);
}

TEST_F(ExtensionsSceneTest, FindsInactiveComponentsOfTheSceneOnly) {
    Engine::GameObject& first = Engine::GameObject::Create("First");
    Engine::GameObject& hidden = Engine::GameObject::Create("Hidden", &first);
    // Deactivated before the marker is added, so the component has never been on an active object
    // when the search has to find it.
    hidden.SetActive(false);
    Marker& inHidden = hidden.AddComponent<Marker>();
    Marker& onSecond = Engine::GameObject::Create("Second").AddComponent<Marker>();
    Engine::GameObject& kept = Engine::GameObject::Create("Kept");
    kept.AddComponent<Marker>();
    // Takes the object out of the loaded scene, which is why its marker is missing from the result
    // although it is active.
    kept.DontDestroyOnLoad();

    EXPECT_EQ(Extensions::FindObjectsOfTypeIncludingDisabled<Marker>(),
              (std::vector<Marker*>{&inHidden, &onSecond}));
}

TEST_F(ExtensionsSceneTest, TryAddAndTryRemoveComponent) {
    Engine::GameObject& object = Engine::GameObject::Create("Object");
    EXPECT_TRUE(Extensions::TryAddComponent<Marker>(object));
    EXPECT_FALSE(Extensions::TryAddComponent<Marker>(object));
    EXPECT_TRUE(Extensions::TryRemoveComponent<Marker>(object));
    // No frame has passed since the first removal, yet a second request already reports that there
    // is nothing to remove.
    EXPECT_FALSE(Extensions::TryRemoveComponent<Marker>(object));
    Frame();
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
}

TEST_F(ExtensionsSceneTest, ConstrainsLocalRotation) {
    Engine::Transform& transform = Engine::GameObject::Create("Object").GetTransform();
    Extensions::SetLocalRotationX(transform, 80);
    // The limit is symmetric, from -30 to 30, so 80 is brought down to 30.
    Extensions::ConstraintLocalRotationX(transform, 30);
    EXPECT_NEAR(Extensions::GetLocalRotationX(transform), 30, 1e-3);

    Extensions::SetLocalRotationX(transform, 300);  // -60
    Extensions::ConstraintLocalRotationX(transform, 30);
    // The angle may be read back as 330, so it is wrapped before the comparison with -30.
    EXPECT_NEAR(Extensions::GetWrappedAngle(Extensions::GetLocalRotationX(transform)), -30, 1e-3);

    transform.SetLocalEulerAngles({10, 100, 0});
    // Each axis has its own limit: x at 10 lies within 45 and stays, while y at 100 is cut to 45.
    Extensions::ConstraintLocalRotation(transform, {45, 45, 45});
    const Engine::Vec3 angles = transform.GetLocalEulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-3);
    EXPECT_NEAR(angles.y, 45, 1e-3);

    Extensions::ResetLocalRotation(transform);
    EXPECT_TRUE(Engine::Math::Approximately(transform.GetLocalEulerAngles(), Engine::Vec3(0)));
}

TEST_F(ExtensionsSceneTest, ResetsBodyVelocities) {
    Engine::GameObject& ball = Engine::GameObject::Create("Ball");
    ball.AddComponent<Physics::SphereCollider>();
    auto& body = ball.AddComponent<Physics::Rigidbody>();
    body.useGravity = false;
    body.SetVelocity({1, 2, 3});
    body.SetAngularVelocity({0, 4, 0});
    // Must clear both kinds of motion. The 2D overload below does the same where the spin is a
    // single number and not a vector.
    Extensions::ResetVelocity(body);
    EXPECT_EQ(body.GetVelocity(), Engine::Vec3(0));
    EXPECT_EQ(body.GetAngularVelocity(), Engine::Vec3(0));

    auto& flat = Engine::GameObject::Create("Flat").AddComponent<Physics::Rigidbody2D>();
    flat.SetVelocity({5, -1});
    flat.SetAngularVelocity(90);
    Extensions::ResetVelocity(flat);
    EXPECT_EQ(flat.GetVelocity(), Engine::Vec2(0));
    EXPECT_EQ(flat.GetAngularVelocity(), 0.0f);
}

TEST_F(ExtensionsSceneTest, SetsOneSideOfAnImageRectangle) {
    Engine::GameObject& object = Engine::GameObject::Create("Image");
    object.UseTransform<UI::RectTransform>();
    auto& image = object.AddComponent<UI::Image>();
    Extensions::SetSizeDelta(image, {40, 20});
    // Only the named side changes: {40, 20} becomes {30, 20}, and setting y then gives {30, 5}.
    Extensions::SetSizeDeltaX(image, 30);
    EXPECT_EQ(image.GetRectTransform().GetSizeDelta(), Engine::Vec2(30, 20));
    Extensions::SetSizeDeltaY(image, 5);
    EXPECT_EQ(image.GetRectTransform().GetSizeDelta(), Engine::Vec2(30, 5));
}

// A capsule along x from -2 to 2 (caps included) and boxes beside its end and beyond it.
TEST_F(ExtensionsSceneTest, OverlapCapsuleFollowsTheCapsulesPlacement) {
    Engine::GameObject& object = Engine::GameObject::Create("Capsule");
    auto& capsule = object.AddComponent<Physics::CapsuleCollider>();
    // Direction 0 lays the capsule along x. The height of 4 includes the caps, so it ends at x = 2
    // and overlaps the near box, which spans 1.8 to 2.0; the far one starts at 3.4.
    capsule.direction = 0;
    capsule.height = 4;
    capsule.radius = 0.5f;
    auto makeBox = [](const char* name, Engine::Vec3 position) -> Physics::Collider* {
        Engine::GameObject& box = Engine::GameObject::Create(name);
        box.GetTransform().SetPosition(position);
        auto& collider = box.AddComponent<Physics::BoxCollider>();
        collider.size = Engine::Vec3(0.2f);
        return &collider;
    };
    Physics::Collider* nearEnd = makeBox("NearEnd", {1.9f, 0, 0});
    Physics::Collider* beyond = makeBox("Beyond", {3.5f, 0, 0});
    // Reused for all three queries. The last one expects a box that was found before to be absent,
    // so a query must replace the old contents and not append.
    std::vector<Physics::Collider*> found;
    const auto touches = [&](Physics::Collider* collider) {
        return std::ranges::find(found, collider) != found.end();
    };

    Extensions::OverlapCapsule(capsule, found);
    EXPECT_TRUE(touches(nearEnd));
    EXPECT_FALSE(touches(beyond));

    object.GetTransform().SetLocalScale({2, 1, 1});  // now reaches x = 4
    Extensions::OverlapCapsule(capsule, found);
    EXPECT_TRUE(touches(nearEnd));
    EXPECT_TRUE(touches(beyond));

    // The scale is put back first, so the third query tests rotation alone. Turned 90 degrees
    // about z, the capsule reaches only 0.5 to each side in x and misses both boxes.
    object.GetTransform().SetLocalScale(Engine::Vec3(1));
    object.GetTransform().SetLocalEulerAngles({0, 0, 90});  // upright
    Extensions::OverlapCapsule(capsule, found);
    EXPECT_FALSE(touches(nearEnd));
    EXPECT_FALSE(touches(beyond));
}

// ---- cached values ----

class CountingOnce : public Pellum::Utils::OnceCachedValue<int> {
public:
    int calculations = 0;

protected:
    // The result carries the number of calculations, so a second one would be visible as 20.
    int CalculateValue() override { return ++calculations * 10; }
};

class CountingPerFrame : public Pellum::Utils::FrameCachedValue<int> {
public:
    int calculations = 0;

protected:
    // Returns the running count, so the value itself tells in which calculation it was made.
    int CalculateValue() override { return ++calculations; }
};

TEST(CachedValueTest, OnceCachedValueComputesOnce) {
    CountingOnce value;
    EXPECT_EQ(value.GetValue(), 10);
    EXPECT_EQ(value.GetValue(), 10);
    EXPECT_EQ(value.calculations, 1);
}

class FrameCachedValueTest : public Testing::RuntimeFixture {};

TEST_F(FrameCachedValueTest, RecomputesOncePerFrameFromTheFirstFrameOn) {
    CountingPerFrame value;
    // The first read has to happen in frame 0. A cache whose remembered frame simply started at 0
    // would take itself as up to date there and return a value it never calculated.
    ASSERT_EQ(Engine::GetTime().frameCount, 0);
    EXPECT_EQ(value.GetValue(), 1);  // frame 0 computes too
    EXPECT_EQ(value.GetValue(), 1);
    Frame();
    EXPECT_EQ(value.GetValue(), 2);
    EXPECT_EQ(value.GetValue(), 2);
    // Four reads over two frames cost two calculations.
    EXPECT_EQ(value.calculations, 2);
}

// ---- the exclusive random picker ----

TEST(ExclusiveRandomTest, HandsOutEachMemberOncePerPass) {
    Engine::Random::Seed(3);
    Pellum::Utils::ExclusiveRandom<char> picker{'a', 'b', 'c'};
    for (int pass = 0; pass < 20; ++pass) {
        std::string drawn;
        // After the first pass HasNext is false until GetNext begins the next one.
        for (int draw = 0; draw < 3; ++draw) {
            // In the first pass HasNext is true at every draw. Later passes start with it false,
            // because the previous pass used up the set and only the next GetNext refills it.
            EXPECT_EQ(picker.HasNext(), pass == 0 || draw > 0);
            drawn += picker.GetNext();
        }
        EXPECT_FALSE(picker.HasNext());
        // The order within a pass is random; sorting leaves just the question of whether each
        // letter came once.
        std::ranges::sort(drawn);
        EXPECT_EQ(drawn, "abc") << pass;
    }
}

TEST(ExclusiveRandomTest, ResetStartsANewPass) {
    Pellum::Utils::ExclusiveRandom<int> picker(std::vector<int>{1, 2});
    picker.GetNext();
    picker.GetNext();
    EXPECT_FALSE(picker.HasNext());
    picker.Reset();
    EXPECT_TRUE(picker.HasNext());
    picker.GetNext();
    picker.Reset();  // a pass cut short starts over with the whole set
    const int first = picker.GetNext();
    const int second = picker.GetNext();
    // Only 1 and 2 together make 3. A repeat would give 2 or 4, so the sum shows that the member
    // drawn before the reset is available again.
    EXPECT_EQ(first + second, 3);
}

TEST(ExclusiveRandomTest, EditingTheSet) {
    Pellum::Utils::ExclusiveRandom<int> picker;
    picker.AddElement(1);
    // Equal values count as separate members, so the set is now 1, 2, 3, 3, and a pass would hand
    // out 3 twice.
    picker.AddRange(std::vector<int>{2, 3, 3});
    picker.RemoveRange(std::vector<int>{3, 9, 1});  // one 3 and the 1; 9 is not there
    std::vector<int> drawn{picker.GetNext(), picker.GetNext()};
    std::ranges::sort(drawn);
    EXPECT_EQ(drawn, (std::vector<int>{2, 3}));
    EXPECT_FALSE(picker.HasNext());

    picker.Clear();
    EXPECT_FALSE(picker.HasNext());
    // On a used-up set GetNext begins a new pass, but an empty set has nothing to begin with, so
    // it throws. HasNext is false in both cases and cannot tell them apart.
    EXPECT_THROW(picker.GetNext(), std::out_of_range);
}

}  // namespace
