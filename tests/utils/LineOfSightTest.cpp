#include <gtest/gtest.h>

#include <cmath>

#include "framework/utils/LineOfSight.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/World.hpp"
#include "tests/support/RuntimeFixture.hpp"

using Engine::Vec3;
using Pellum::Utils::LineOfSight;

namespace {

// An eye at the origin looking along +z, with a 90-degree view of 10 units in 9 steps.
class LineOfSightTest : public Testing::RuntimeFixture {
public:
    LineOfSightTest() {
        runtime.GetService<Physics::World>();
        Engine::GameObject& eye = Engine::GameObject::Create("Eye");
        eye.AddComponent<Render::MeshFilter>();
        sight = &eye.AddComponent<LineOfSight>();
        sight->viewRadius = 10;
        sight->viewAngle = 90;
        sight->meshResolution = 0.1f;
        sight->maskCutawayDst = 0;
        sight->edgeDstThreshold = 0.5f;
        sight->edgeResolveIterations = 6;
    }
    const std::vector<Vec3>& Outline() {
        Frame();
        return sight->viewMesh->GetVertices();
    }
    static float Heading(Vec3 point) { return glm::degrees(std::atan2(point.x, point.z)); }

    LineOfSight* sight = nullptr;
};

TEST_F(LineOfSightTest, AnUnobstructedFanHasOneVertexPerRayAtTheViewRadius) {
    const std::vector<Vec3>& vertices = Outline();
    ASSERT_EQ(vertices.size(), 1u + 10u);  // the centre and stepCount + 1 rays
    EXPECT_EQ(vertices[0], Vec3(0));
    for (std::size_t k = 1; k < vertices.size(); ++k) {
        EXPECT_NEAR(glm::length(vertices[k]), 10, 1e-4f);
        EXPECT_NEAR(Heading(vertices[k]), -45 + 10.0f * static_cast<float>(k - 1), 1e-3f);
    }
    EXPECT_EQ(sight->viewMesh->GetTriangleCount(), 9);
    EXPECT_EQ(sight->viewMesh->name, "View Mesh");
}

TEST_F(LineOfSightTest, AWallEdgeBetweenTwoRaysIsFoundByBisection) {
    // A wall 5 in front, ending at x = 2: rays right of 21.8 degrees pass by it. The threshold is above
    // the spread of the hit distances, so only the corner asks for a search.
    sight->edgeDstThreshold = 3;
    Engine::GameObject& wall = Engine::GameObject::Build("Wall");
    wall.GetTransform().SetPosition({-8, 0, 5.5f});
    wall.AddComponent<Physics::BoxCollider>().size = {20, 4, 1};
    wall.FinishBuild();

    const std::vector<Vec3>& vertices = Outline();

    ASSERT_EQ(vertices.size(), 1u + 10u + 2u);
    // Rays at -45 … 15 hit the wall, 25 … 45 do not; the two edge points sit either side of the corner.
    const float corner = glm::degrees(std::atan2(2.0f, 5.0f));
    const float precision = 10.0f / 64;  // one step halved six times
    const Vec3 lastHit = vertices[7];
    const Vec3 edgeA = vertices[8];
    const Vec3 edgeB = vertices[9];
    EXPECT_NEAR(lastHit.z, 5, 1e-3f);
    EXPECT_NEAR(edgeA.z, 5, 1e-3f);              // still on the wall
    EXPECT_NEAR(glm::length(edgeB), 10, 1e-3f);  // already past it
    EXPECT_LE(Heading(edgeA), corner);
    EXPECT_GE(Heading(edgeB), corner);
    EXPECT_LE(Heading(edgeB) - Heading(edgeA), precision + 1e-3f);
}

TEST_F(LineOfSightTest, AViewTooNarrowForOneStepStillDrawsOneStep) {
    sight->meshResolution = 0.001f;
    const std::vector<Vec3>& vertices = Outline();
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_NEAR(Heading(vertices[1]), -45, 1e-3f);
    EXPECT_NEAR(Heading(vertices[2]), 45, 1e-3f);
}

}  // namespace
