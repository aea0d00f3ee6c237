/*
 * Drives game objects, components, transforms and routines through the runtime that RuntimeFixture
 * provides, with Frame(seconds) moving time forward. Recorder components append their hook calls
 * to the shared g_calls log, and a test takes that log with TakeCalls and compares it with the
 * expected order. Calls made during setup land in the same log, so a test either expects them or
 * discards them before the frame it measures. The transform tests read world positions between
 * changes, so that cached values exist for the next change to invalidate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Engine;

namespace {

// Components have no link to the test, so they share this log. The fixture's constructor empties
// it, which keeps calls of an earlier test out of the next one.
std::vector<std::string> g_calls;

// Records every lifecycle hook it receives, tagged with its own label.
class Recorder : public Component {
public:
    // Inside the initializer, label names the parameter, which hides the member, so the move takes
    // from the argument.
    explicit Recorder(std::string label) : label(std::move(label)) {}
    std::string label;

protected:
    void OnCreate() override { g_calls.push_back(label + ".create"); }
    void OnEnable() override { g_calls.push_back(label + ".enable"); }
    void Start() override { g_calls.push_back(label + ".start"); }
    void Update() override { g_calls.push_back(label + ".update"); }
    void FixedUpdate() override { g_calls.push_back(label + ".fixed"); }
    void LateUpdate() override { g_calls.push_back(label + ".late"); }
    void OnDisable() override { g_calls.push_back(label + ".disable"); }
    void OnDestroy() override { g_calls.push_back(label + ".destroy"); }
};

class ObjectModelTest : public Testing::RuntimeFixture {
protected:
    ObjectModelTest() { g_calls.clear(); }
    // Hands over the calls gathered so far and leaves the log empty, so two comparisons in one
    // test never see the same call twice.
    std::vector<std::string> TakeCalls() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

// A kind of placement of its own, as the interface's rectangles are.
class DerivedTransform : public Transform {
public:
    using Transform::Transform;
};

TEST_F(ObjectModelTest, LifecycleRunsInEngineOrder) {
    struct Case {
        const char* what;
        std::function<void(ObjectModelTest&, GameObject&)> act;
        Calls expected;
    };
    // The log is cleared before the object is created, so each expectation begins with the create
    // and enable that AddComponent triggers at once, without a frame.
    const std::vector<Case> cases = {
        {"added to an active object", [](auto&, GameObject&) {}, {"a.create", "a.enable"}},
        {"first frame (a fixed step falls due at 0.02 s)",
         [](ObjectModelTest& t, GameObject&) { t.Frame(0.02f); },
         {"a.create", "a.enable", "a.start", "a.fixed", "a.update", "a.late"}},
        {"deactivated then reactivated",
         [](ObjectModelTest&, GameObject& o) {
             // Both hooks run inside these calls. Coming back gives a second enable but no second
             // create, and no start either, as no frame has run.
             o.SetActive(false);
             o.SetActive(true);
         },
         {"a.create", "a.enable", "a.disable", "a.enable"}},
        {"destroyed at once",
         [](ObjectModelTest&, GameObject& o) { DestroyImmediate(o); },
         {"a.create", "a.enable", "a.disable", "a.destroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the disable and destroy calls that the cleanup of the previous case left in the
        // log.
        g_calls.clear();
        GameObject& object = GameObject::Create("o");
        object.AddComponent<Recorder>("a");
        c.act(*this, object);
        EXPECT_EQ(TakeCalls(), c.expected);
        // The last case has already destroyed its object, and it must not be destroyed again. The
        // check reads the object after DestroyImmediate, so it relies on the memory staying
        // readable for that long.
        if (!object.IsDestroyed()) DestroyImmediate(object);
    }
}

// Only the late call of its own; the engine's empty ones take it out of the other beats.
class LateOnly : public Component {
public:
    explicit LateOnly(std::string label) : label(std::move(label)) {}
    std::string label;

protected:
    void LateUpdate() override { g_calls.push_back(label + ".late"); }
};

// Components that keep the engine's empty calls leave those beats; the others keep their order of
// enabling in every beat, through a switch off and on of one of them.
TEST_F(ObjectModelTest, EveryBeatCallsItsComponentsInTheOrderTheyWereEnabled) {
    GameObject& object = GameObject::Create("o");
    object.AddComponent<LateOnly>("a");
    auto& b = object.AddComponent<Recorder>("b");
    object.AddComponent<LateOnly>("c");
    // This frame uses up b.start. With its calls thrown away, the next frame shows only the beats
    // that repeat.
    Frame(0.02f);
    TakeCalls();
    Frame(0.02f);
    EXPECT_EQ(TakeCalls(), (Calls{"b.fixed", "b.update", "a.late", "b.late", "c.late"}));
    // Switching b off and on puts it behind c, so the order of enabling becomes a, c, b and, once
    // the next component is added, d.
    b.SetEnabled(false);
    b.SetEnabled(true);
    object.AddComponent<Recorder>("d");
    // Discards b's disable and enable and d's create and enable, which ran at once. In the frame
    // that follows, d.start comes before the fixed step, and b gets no second start.
    TakeCalls();
    Frame(0.02f);
    EXPECT_EQ(TakeCalls(), (Calls{"d.start", "b.fixed", "d.fixed", "b.update", "d.update", "a.late", "c.late",
                                  "b.late", "d.late"}));
}

TEST_F(ObjectModelTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    GameObject& parent = GameObject::Create("parent");
    // The parent is switched off before the child exists, so the child is never active in the
    // hierarchy until the parent comes back, although its own switch is untouched.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent);
    child.AddComponent<Recorder>("c");
    Frame(0.001f);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    parent.SetActive(true);
    // The two frames add up to 0.011 s, short of the 0.02 s step, which is why no c.fixed is
    // expected.
    Frame(0.01f);
    EXPECT_EQ(TakeCalls(), (Calls{"c.create", "c.enable", "c.start", "c.update", "c.late"}));
}

TEST_F(ObjectModelTest, ReferenceReadsAsNoneAfterDestroy) {
    GameObject& object = GameObject::Create("o");
    Recorder& recorder = object.AddComponent<Recorder>("a");
    Ref<GameObject> objectRef(&object);
    Ref<Recorder> componentRef(&recorder);
    // Destroying the object takes its components along, so both references read as none at once,
    // without a frame in between.
    DestroyImmediate(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
}

TEST_F(ObjectModelTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
    // The object destroys itself in its update; it still takes part in the late update of that frame.
    class SelfDestroyer : public Recorder {
    public:
        SelfDestroyer() : Recorder("s") {}
        void Update() override {
            // The base call writes s.update to the log; without it this override would hide the
            // update from the expected list.
            Recorder::Update();
            Engine::Destroy(GetGameObject());
        }
    };
    GameObject& object = GameObject::Create("o");
    object.AddComponent<SelfDestroyer>();
    Ref<GameObject> ref(&object);
    // At 0.01 s no fixed step falls due, so the log holds only the per-frame beats and then the
    // disable and destroy from the end of the frame.
    Frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(TakeCalls(),
              (Calls{"s.create", "s.enable", "s.start", "s.update", "s.late", "s.disable", "s.destroy"}));
    EXPECT_TRUE(runtime.GetRoots().empty());
}

TEST_F(ObjectModelTest, DestroyingAParentDestroysItsChildren) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent);
    child.AddComponent<Recorder>("c");
    Ref<GameObject> childRef(&child);
    // Only the parent is named, and the destroy is deferred. The child's reference therefore still
    // holds here and reads as none after the frame.
    Engine::Destroy(parent);
    EXPECT_TRUE(childRef);
    Frame();
    EXPECT_FALSE(childRef);
}

TEST_F(ObjectModelTest, FixedStepsPerFrameFollowTheAccumulatedTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    GameObject& object = GameObject::Create("o");
    auto& counter = object.AddComponent<Counter>();
    struct Case {
        float frame;
        int expectedSteps;
    };
    // 0.02 s steps; leftovers carry over, a long frame is bounded by the maximum frame time (1/3 s).
    const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 2}, {0.01f, 1}, {1.0f, 16}};
    for (const Case& c : cases) {
        counter.steps = 0;
        Frame(c.frame);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "frame of " << c.frame;
    }
    // Scaled time feeds the fixed steps: 0.08 s at half speed adds 0.04 s to the 0.013 s left
    // over, about 0.053 s, so two steps run. Unscaled time would give four.
    runtime.GetTime().timeScale = 0.5f;
    counter.steps = 0;
    Frame(0.08f);
    EXPECT_EQ(counter.steps, 2);
    EXPECT_FLOAT_EQ(runtime.GetTime().deltaTime, 0.04f);
    EXPECT_FLOAT_EQ(runtime.GetTime().unscaledDeltaTime, 0.08f);
}

TEST_F(ObjectModelTest, FindsComponentsIncludingInactiveOnes) {
    GameObject& root = GameObject::Create("root");
    GameObject& hidden = GameObject::Create("hidden", &root);
    hidden.AddComponent<Recorder>("h");
    // The object is switched off after its component was added, so that component has been created
    // and enabled before the search has to skip it.
    hidden.SetActive(false);
    GameObject& shown = GameObject::Create("shown", &root);
    shown.AddComponent<Recorder>("s");

    std::vector<Recorder*> active;
    // Without the second argument, components on inactive objects are left out.
    runtime.FindObjectsOfType(active);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->label, "s");

    std::vector<Recorder*> all;
    runtime.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    // The search upward begins at the object itself, so it returns the object's own component,
    // even though the object is inactive.
    EXPECT_EQ(hidden.GetComponentInParent<Recorder>(), hidden.GetComponent<Recorder>());
    // The path joins names from the root down with a slash, and it reaches an inactive object too.
    EXPECT_EQ(runtime.FindObject("root/hidden"), &hidden);
}

TEST_F(ObjectModelTest, PersistentObjectsSurviveASceneUnload) {
    GameObject::Create("scene object");
    GameObject& keeper = GameObject::Create("keeper");
    keeper.DontDestroyOnLoad();
    // No frame follows, so the unload must take the scene object out of the roots before it
    // returns.
    runtime.UnloadScene();
    ASSERT_EQ(runtime.GetRoots().size(), 1u);
    EXPECT_EQ(runtime.GetRoots()[0]->GetName(), "keeper");
}

TEST_F(ObjectModelTest, ReparentingKeepsTheWorldPlacement) {
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetPosition({0, 0, 5});
    // With the default second argument the world placement stays and the local one is recomputed.
    // The child sits at (-10, 0, 5) from the parent, which under the parent's quarter turn means a
    // local position of (-5, 0, -10).
    child.SetParent(&parent);
    EXPECT_TRUE(Math::Approximately(child.GetTransform().GetPosition(), Vec3(0, 0, 5)));
    // Turning the parent 90 degrees about y carries +z of the child onto +x of the world.
    EXPECT_TRUE(Math::Approximately(parent.GetTransform().TransformDirection({0, 0, 1}), Vec3(1, 0, 0)));
}

// The cached world placement follows every change above it: a grandparent moved, a parent re-parented.
TEST_F(ObjectModelTest, CachedWorldPlacementFollowsChangesAboveIt) {
    GameObject& top = GameObject::Create("top");
    GameObject& middle = GameObject::Create("middle", &top);
    GameObject& leaf = GameObject::Create("leaf", &middle);
    leaf.GetTransform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Math::Approximately(leaf.GetTransform().GetPosition(), Vec3(0, 0, 1)));
    top.GetTransform().SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(Math::Approximately(leaf.GetTransform().GetPosition(), Vec3(5, 0, 1)));
    // The quarter turn carries the leaf's local (0, 0, 1) onto +x, so its world position is 5 + 1
    // along x.
    middle.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(Math::Approximately(leaf.GetTransform().GetPosition(), Vec3(6, 0, 0)));
    EXPECT_TRUE(Math::Approximately(leaf.GetTransform().GetForward(), Vec3(1, 0, 0)));
    GameObject& other = GameObject::Create("other");
    other.GetTransform().SetLocalPosition({0, 3, 0});
    // Passing false keeps the local placement instead of the world one. The middle loses the top's
    // offset of 5 and takes the new parent's, so the leaf lands at (0, 3, 0) + (1, 0, 0).
    middle.SetParent(&other, false);
    EXPECT_TRUE(Math::Approximately(leaf.GetTransform().GetPosition(), Vec3(1, 3, 0)));
    // The scale doubles the leaf's offset from the new parent, 1 to 2 along x, and leaves that
    // parent's own position at y = 3.
    other.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(Math::Approximately(leaf.GetTransform().GetPosition(), Vec3(2, 3, 0)));
}

// A change marks a branch stale only down to the nodes that are stale already; what was read in
// between, and what was not, both follow every later change, and so does the version readers compare.
TEST_F(ObjectModelTest, ChangesOnAStaleBranchStillReachEveryNodeBelow) {
    GameObject& top = GameObject::Create("top");
    GameObject& middle = GameObject::Create("middle", &top);
    GameObject& leaf = GameObject::Create("leaf", &middle);
    // This reference stays good through the whole test because the leaf's transform is never
    // replaced; only the middle's is, further down.
    Transform& placed = leaf.GetTransform();
    placed.SetLocalPosition({0, 0, 1});
    // Asking for the version and the position brings the leaf up to date, so the changes below
    // start from a branch that is not stale.
    const unsigned read = placed.GetVersion();
    EXPECT_EQ(placed.GetVersion(), read);               // reading changes nothing
    middle.GetTransform().SetLocalPosition({1, 0, 0});  // the leaf goes stale, unread
    top.GetTransform().SetLocalPosition({5, 0, 0});     // stops at the stale middle
    EXPECT_NE(placed.GetVersion(), read);
    EXPECT_TRUE(Math::Approximately(placed.GetPosition(), Vec3(6, 0, 1)));
    // Only the middle was read again since: a move of the top still reaches the leaf.
    const unsigned seen = placed.GetVersion();
    // Reading the middle now refreshes it while the leaf stays stale. The next change of the top
    // meets a fresh node above a stale one.
    middle.GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_TRUE(Math::Approximately(middle.GetTransform().GetPosition(), Vec3(7, 0, 0)));
    // From the top, the leaf lies at (2, 0, 1). The quarter turn about y sends z to +x and x to
    // -z, which gives (1, 0, -2).
    top.GetTransform().SetPositionAndRotation({0, 0, 0}, Math::FromEuler({0, 90, 0}));
    EXPECT_NE(placed.GetVersion(), seen);
    EXPECT_TRUE(Math::Approximately(placed.GetPosition(), Vec3(1, 0, -2)));
    // A transform replaced by a derived kind keeps the cache its children were derived from.
    middle.UseTransform<DerivedTransform>();
    const unsigned kept = placed.GetVersion();
    // The transform is fetched anew because UseTransform has replaced the old one. A scale of 2
    // stretches the leaf's (0, 0, 1) to (0, 0, 2), and the top's quarter turn puts it at (2, 0,
    // 0).
    middle.GetTransform().SetLocalPlacement({0, 0, 0}, Math::Identity(), Vec3(2));
    EXPECT_NE(placed.GetVersion(), kept);
    EXPECT_TRUE(Math::Approximately(placed.GetPosition(), Vec3(2, 0, 0)));
}

TEST_F(ObjectModelTest, RoutineWaitsFramesAndStopsWithItsObject) {
    struct Owner : Component {};
    GameObject& object = GameObject::Create("o");
    auto& owner = object.AddComponent<Owner>();
    int ticks = 0;
    // The counter comes in as a parameter, which the coroutine frame keeps as a reference, so
    // ticks has to outlive the routine. The endless loop is left only when the routine is stopped.
    auto counting = [](int& count) -> Routine {
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    };
    owner.StartRoutine(counting(ticks));
    EXPECT_EQ(ticks, 1);  // runs at once up to its first wait
    Frame();
    Frame();
    EXPECT_EQ(ticks, 3);
    // Switching the object off ends the routine for good. Switching it on again does not resume
    // it, so the count stays at 3 after the next frame.
    object.SetActive(false);
    object.SetActive(true);
    Frame();
    EXPECT_EQ(ticks, 3);
}

}  // namespace

namespace {

TEST_F(ObjectModelTest, ARoutineCanWaitForAnotherToEnd) {
    struct Owner : Component {};
    auto& owner = GameObject::Create("o").AddComponent<Owner>();
    std::vector<std::string> steps;
    auto inner = [](std::vector<std::string>& log) -> Routine {
        log.push_back("inner start");
        co_await NextFrame{};
        log.push_back("inner end");
    };
    // The reference to inner is captured, and a capture lives in the lambda object, not in the
    // coroutine frame. Both lambdas are named locals so that they outlast the routine.
    auto outer = [&inner](std::vector<std::string>& log) -> Routine {
        log.push_back("outer start");
        co_await inner(log);
        log.push_back("outer end");
    };
    owner.StartRoutine(outer(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    // One frame is enough for both: when the inner routine ends, the outer one goes on in the same
    // frame and does not wait for another.
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

}  // namespace
