/*
 * Checks helpers that save a pose or a parent and put it back later, for ragdoll limbs, single
 * nodes and a body with a child. The tests save, disturb the transforms, restore and then compare
 * the local or world values that have to return. The ragdoll tests share a root with two limbs and
 * also cover flags that apply to the limbs alone. For the ragdoll and the state saver, a restore
 * before the first save must change nothing.
 */
#include <gtest/gtest.h>

#include "framework/utils/ChildFollower.hpp"
#include "framework/utils/ParentRestore.hpp"
#include "framework/utils/RagdollRestore.hpp"
#include "framework/utils/TransformStateSaver.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/World.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Pellum::Utils;
using Engine::GameObject;
using Engine::Quat;
using Engine::Vec3;

namespace {

void ExpectNear(Vec3 expected, Vec3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// ignored. For unit quaternions its size is 1 when the rotations match.
void ExpectSameRotation(Quat expected, Quat actual) {
    EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1, 1e-4f);
}

// A root body with two limbs below it, each a kinematic body with a box, so nothing falls.
class RagdollTest : public Testing::RuntimeFixture {
public:
    // The root's FinishBuild comes last, when the limbs, their bodies and the ragdoll component
    // are all in place.
    RagdollTest() {
        runtime.GetService<Physics::World>();
        root = &GameObject::Build("Root");
        AddBody(*root);
        for (const char* name : {"Arm", "Leg"}) {
            GameObject& limb = GameObject::Build(name, root);
            // The first letter picks the side: Arm goes to x = 1 and Leg to x = -1. The tests rely
            // on this order, with the arm as limbs[0] and the leg as limbs[1].
            limb.GetTransform().SetLocalPosition({name[0] == 'A' ? 1.0f : -1.0f, 0, 0});
            AddBody(limb);
            limbs.push_back(&limb);
        }
        ragdoll = &root->AddComponent<RagdollRestore3D>();
        root->FinishBuild();
    }
    static void AddBody(GameObject& node) {
        node.AddComponent<Physics::BoxCollider>();
        node.AddComponent<Physics::Rigidbody>().isKinematic = true;
    }

    GameObject* root = nullptr;
    std::vector<GameObject*> limbs;
    RagdollRestore3D* ragdoll = nullptr;
};

TEST_F(RagdollTest, RestoreWithoutRootPutsTheLimbsBackAndLeavesTheRoot) {
    ragdoll->Save();
    // One entry for each body: the root and the two limbs.
    ASSERT_EQ(ragdoll->transforms.size(), 3u);
    root->GetTransform().SetPosition({5, 0, 0});
    limbs[0]->GetTransform().SetLocalPosition({3, 3, 3});
    limbs[1]->GetTransform().SetLocalRotation(Engine::Math::FromEuler({0, 90, 0}));

    // Limb poses are restored relative to the root, so they return to their places on it although
    // it has moved to x = 5.
    ragdoll->RestoreWithoutRoot();

    ExpectNear({5, 0, 0}, root->GetTransform().GetPosition());
    ExpectNear({1, 0, 0}, limbs[0]->GetTransform().GetLocalPosition());
    ExpectSameRotation(Quat(1, 0, 0, 0), limbs[1]->GetTransform().GetLocalRotation());

    // The same save serves a second restore, which now moves the root back to the origin too.
    ragdoll->RestoreWithRoot();
    ExpectNear({0, 0, 0}, root->GetTransform().GetPosition());
}

TEST_F(RagdollTest, FlagsWithoutRootSkipOnlyTheRootsOwnBodyAndCollider) {
    ragdoll->SetIsTriggerWithoutRoot(true);
    // AddBody made every body kinematic, so clearing the flag shows a change on the limbs while
    // the root keeps its true.
    ragdoll->SetKinematicWithoutRoot(false);
    ragdoll->SetLayerWithoutRoot(4);

    EXPECT_FALSE(root->GetComponent<Physics::BoxCollider>()->IsTrigger());
    EXPECT_TRUE(root->GetComponent<Physics::Rigidbody>()->IsKinematic());
    EXPECT_EQ(root->GetLayer(), 0);
    for (GameObject* limb : limbs) {
        EXPECT_TRUE(limb->GetComponent<Physics::BoxCollider>()->IsTrigger());
        EXPECT_FALSE(limb->GetComponent<Physics::Rigidbody>()->IsKinematic());
        EXPECT_EQ(limb->GetLayer(), 4);
    }

    ragdoll->SetActiveWithoutRoot(false);
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_FALSE(limbs[0]->IsActiveSelf());
}

TEST_F(RagdollTest, ARestoreBeforeSaveAndABodyDestroyedAfterItAreHarmless) {
    limbs[0]->GetTransform().SetLocalPosition({3, 3, 3});
    ragdoll->RestoreWithRoot();
    ExpectNear({3, 3, 3}, limbs[0]->GetTransform().GetLocalPosition());

    // This save records the arm at (3, 3, 3), its place after the restore that did nothing, so
    // that is the value expected at the end and not the x = 1 from the constructor.
    ragdoll->Save();
    // The leg is gone at once while the save still has an entry for it. The restore and the
    // velocity reset must pass over that entry and still handle the arm.
    Engine::DestroyImmediate(*limbs[1]);
    limbs[0]->GetTransform().SetLocalPosition({4, 4, 4});
    ragdoll->RestoreWithRoot();
    ragdoll->ResetVelocityWithRoot();
    ExpectNear({3, 3, 3}, limbs[0]->GetTransform().GetLocalPosition());
}

using PoseTest = Testing::RuntimeFixture;

TEST_F(PoseTest, TransformStateSaverPutsParentAndPlacementBack) {
    GameObject& home = GameObject::Create("Home");
    home.GetTransform().SetPosition({10, 0, 0});
    GameObject& node = GameObject::Create("Node", &home);
    node.GetTransform().SetLocalPosition({1, 2, 3});
    node.GetTransform().SetLocalScale({2, 2, 2});
    TransformStateSaver saver(node);

    saver.Restore();  // nothing saved yet: nothing changes
    ExpectNear({2, 2, 2}, node.GetTransform().GetLocalScale());

    saver.Save();
    // Parent, position and scale are all changed after the save, so each of the three has to be
    // brought back by the restore itself.
    node.SetParent(nullptr);
    node.GetTransform().SetPosition({-5, -5, -5});
    node.GetTransform().SetLocalScale({1, 1, 1});
    saver.Restore();

    EXPECT_EQ(node.GetParent(), &home);
    ExpectNear({1, 2, 3}, node.GetTransform().GetLocalPosition());
    ExpectNear({2, 2, 2}, node.GetTransform().GetLocalScale());
}

TEST_F(PoseTest, ParentRestoreReattachesAfterUnparent) {
    GameObject& home = GameObject::Create("Home");
    home.GetTransform().SetPosition({10, 0, 0});
    GameObject& node = GameObject::Create("Node", &home);
    node.GetTransform().SetLocalPosition({1, 0, 0});
    auto& restore = node.AddComponent<ParentRestore>();

    restore.Save();
    // Unparenting keeps the world position: home at x = 10 plus the local x = 1 gives 11.
    restore.Unparent();
    EXPECT_EQ(node.GetParent(), nullptr);
    ExpectNear({11, 0, 0}, node.GetTransform().GetPosition());
    node.GetTransform().SetPosition({0, 0, 0});

    // Home has not moved since the save, so being back at the saved place under it means world x =
    // 11 again.
    restore.Restore();
    EXPECT_EQ(node.GetParent(), &home);
    ExpectNear({11, 0, 0}, node.GetTransform().GetPosition());
}

TEST_F(PoseTest, ChildFollowerEndsWithTheChildAtItsSavedOffset) {
    GameObject& body = GameObject::Create("Body");
    GameObject& child = GameObject::Create("Child", &body);
    child.GetTransform().SetLocalPosition({0, 1, 2});
    child.GetTransform().SetLocalRotation(Engine::Math::FromEuler({10, 30, 0}));
    auto& follower = body.AddComponent<ChildFollower>();
    follower.child = &child;
    follower.Save();

    // The child is moved and turned in world space, which breaks its offset to the body. The
    // checks below look only at the local pose, not at where the pair ends up in the world.
    child.GetTransform().SetPosition({7, 0, -3});
    child.GetTransform().SetRotation(Engine::Math::FromEuler({0, 120, 40}));
    follower.Restore();

    ExpectNear({0, 1, 2}, child.GetTransform().GetLocalPosition());
    ExpectSameRotation(Engine::Math::FromEuler({10, 30, 0}), child.GetTransform().GetLocalRotation());
}

}  // namespace
