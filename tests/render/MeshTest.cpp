/*
 * Checks the built-in primitive meshes and the rules for meshes filled from lists. One
 * parameterised test runs over a table of kinds with their expected sizes and checks normals and
 * winding, while the plain tests cover sharing, recalculated normals, refused data and blend
 * shapes. Vertices have to be set before triangles, texture coordinates or blend shapes, since
 * those are checked against or added to the vertices. Refusals go to the global error log, so the
 * test that counts them clears it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "platform/engine/ErrorLog.hpp"
#include "platform/render/Mesh.hpp"

using namespace Engine;
using Render::Mesh;
using Render::PrimitiveKind;
using Render::PrimitiveParams;

namespace {

// One row of the table: a kind and the bounds it should have with default parameters.
struct PrimitiveCase {
    PrimitiveKind kind;
    Vec3 size;  // of its bounds
};

// GoogleTest finds this by argument-dependent lookup and prints the kind's name in failures
// instead of raw bytes, so it must stay in the same namespace as PrimitiveCase.
void PrintTo(const PrimitiveCase& test, std::ostream* out) {
    *out << Mesh::GetKindName(test.kind);
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasItsSizeAndFacesOutwardWithMatchingNormals) {
    const auto mesh = Mesh::Primitive(GetParam().kind);
    // Fatal, because an empty mesh would pass the loops below without checking anything.
    ASSERT_GT(mesh->GetTriangleCount(), 0);
    EXPECT_EQ(mesh->name, Mesh::GetKindName(GetParam().kind));
    const Vec3 size = mesh->GetBounds().GetSize();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
    EXPECT_NEAR(glm::length(mesh->GetBounds().center), 0, 1e-4f) << "primitives are centred";
    // Also fatal: the loop below indexes the normals with vertex indices and would read past the
    // end if the sizes differed.
    ASSERT_EQ(mesh->GetNormals().size(), mesh->GetVertices().size());
    ASSERT_EQ(mesh->GetUVs().size(), mesh->GetVertices().size());

    // Every face is wound so that its clockwise normal agrees with the normals of its corners.
    const auto& v = mesh->GetVertices();
    const auto& n = mesh->GetNormals();
    const auto& t = mesh->GetTriangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two edges points to the side the triangle faces, and its length is
        // twice the triangle's area, so a near-zero length means a degenerate triangle.
        const Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        EXPECT_GT(glm::length(face), 1e-6f) << "no slivers at poles, triangle " << i / 3;
        // The sum isn't normalised, since only the sign of the dot product matters.
        const Vec3 corners = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        EXPECT_GT(glm::dot(face, corners), 0) << "triangle " << i / 3;
    }
    for (const Vec3& normal : n) EXPECT_NEAR(glm::length(normal), 1, 1e-4f);
}

// Capsule and cylinder are 2 high and 1 wide, the plane is 10 by 10, and the flat shapes have zero
// size along the axis they face.
INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveKind::Cube, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveKind::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveKind::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveKind::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveKind::Cone, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveKind::Plane, {10, 0, 10}},
                                           PrimitiveCase{PrimitiveKind::Quad, {1, 1, 0}},
                                           PrimitiveCase{PrimitiveKind::RoundedBox, {1, 1, 1}}));

TEST(MeshTest, OutwardNormalsOfClosedShapesPointAwayFromTheCentre) {
    PrimitiveParams params = PrimitiveParams::DefaultFor(PrimitiveKind::RoundedBox);
    params.size = {2, 1, 1.5f};
    params.cornerRadius = 0.3f;
    for (const auto& mesh : {Mesh::Primitive(PrimitiveKind::Sphere), Mesh::Primitive(PrimitiveKind::Capsule),
                             Mesh::Primitive(PrimitiveKind::RoundedBox, params)}) {
        for (std::size_t i = 0; i < mesh->GetVertices().size(); ++i) {
            // The shapes are centred on the origin, so a vertex position doubles as the direction
            // away from the centre.
            EXPECT_GT(glm::dot(mesh->GetNormals()[i], mesh->GetVertices()[i]), 0) << mesh->name;
        }
    }
    // The rounded box keeps its corners on the rounded surface: nothing pokes past the box.
    const auto box = Mesh::Primitive(PrimitiveKind::RoundedBox, params);
    EXPECT_NEAR(box->GetBounds().GetSize().x, 2, 1e-4f);
    for (const Vec3& p : box->GetVertices()) {
        // The core is the box shrunk by the radius: half of 2, 1 and 1.5 less 0.3 gives 0.7, 0.2
        // and 0.45. Clamping finds the nearest core point, which must lie exactly one radius away;
        // a vertex at x = 1 on a flat side clamps to 0.7 and is 0.3 off.
        const Vec3 core = glm::clamp(p, Vec3(-0.7f, -0.2f, -0.45f), Vec3(0.7f, 0.2f, 0.45f));
        EXPECT_NEAR(glm::length(p - core), 0.3f, 1e-4f);
    }
}

TEST(MeshTest, PrimitivesAreSharedPerKindAndValues) {
    // Compares pointers, not contents: asking twice for the same shape returns the same mesh
    // object.
    EXPECT_EQ(Mesh::Primitive(PrimitiveKind::Sphere), Mesh::Primitive(PrimitiveKind::Sphere));
    PrimitiveParams coarse;
    coarse.segments = 8;
    coarse.rings = 4;
    const auto low = Mesh::Primitive(PrimitiveKind::Sphere, coarse);
    // Other parameters must give another mesh, or the coarse sphere would be handed to callers
    // wanting the default one.
    EXPECT_NE(low, Mesh::Primitive(PrimitiveKind::Sphere));
    EXPECT_LT(low->GetVertexCount(), Mesh::Primitive(PrimitiveKind::Sphere)->GetVertexCount());
}

// A fan in the ground plane, as the line-of-sight mesh builds it every frame.
TEST(MeshTest, FanFromListsGetsUpwardNormalsAndItsBounds) {
    Mesh fan("View Mesh");
    const std::vector<Vec3> points = {{0, 0, 0}, {-1, 0, 1}, {0, 0, 1.5f}, {1, 0, 1}};
    // The order 0, 1, 2 gives edges (-1, 0, 1) and (0, 0, 1.5), whose cross product is (0, 1.5,
    // 0): facing up. Swapping two indices would turn the face downward.
    const std::vector<std::uint32_t> triangles = {0, 1, 2, 0, 2, 3};
    fan.SetVertices(points);
    ASSERT_TRUE(fan.SetTriangles(triangles));
    fan.RecalculateNormals();
    for (const Vec3& n : fan.GetNormals()) EXPECT_NEAR(glm::distance(n, Vec3(0, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(fan.GetBounds().GetMin(), Vec3(-1, 0, 0)), 0, 1e-6f);
    EXPECT_NEAR(glm::distance(fan.GetBounds().GetMax(), Vec3(1, 0, 1.5f)), 0, 1e-6f);

    // The version lets a user of the mesh notice changed contents; clearing and refilling with the
    // same points must still raise it.
    const unsigned before = fan.GetVersion();
    fan.Clear();
    fan.SetVertices(points);
    EXPECT_GT(fan.GetVersion(), before);
    EXPECT_TRUE(fan.GetNormals().empty()) << "cleared with the mesh";
}

TEST(MeshTest, RecalculatedNormalsKeepHardEdgesOfSplitVertices) {
    // Works on a copy, because the primitive is shared and recalculating in place would alter it
    // for its other users.
    auto cube = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveKind::Cube));
    const std::vector<Vec3> analytic = cube->GetNormals();
    cube->RecalculateNormals();
    for (std::size_t i = 0; i < analytic.size(); ++i) {
        // Corners are split per face, so each vertex averages only triangles of one flat side and
        // the edges stay sharp. With shared corners the normals would tilt diagonally.
        EXPECT_NEAR(glm::distance(cube->GetNormals()[i], analytic[i]), 0, 1e-5f);
    }
}

TEST(MeshTest, RefusesTrianglesAndAttributesThatDoNotFit) {
    ErrorLog::Clear();
    Mesh mesh("bad");
    const std::vector<Vec3> points = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh.SetVertices(points);
    // Three vertices allow indices 0 to 2, so 3 is one past the end.
    const std::vector<std::uint32_t> outside = {0, 1, 3};
    // Two indices don't make a whole triangle.
    const std::vector<std::uint32_t> ragged = {0, 1};
    EXPECT_FALSE(mesh.SetTriangles(outside));
    EXPECT_FALSE(mesh.SetTriangles(ragged));
    const std::vector<Vec2> uvs(2);
    EXPECT_FALSE(mesh.SetUVs(uvs));
    EXPECT_EQ(mesh.GetTriangleCount(), 0);
    // One entry for each refusal: two triangle lists and one set of two texture coordinates for
    // three vertices.
    EXPECT_EQ(ErrorLog::Entries().size(), 3u);

    // Shrinking the vertices drops a triangle list that would point past them.
    const std::vector<std::uint32_t> one = {0, 1, 2};
    ASSERT_TRUE(mesh.SetTriangles(one));
    // Keeps two vertices, which leaves index 2 of the stored triangle without a target.
    mesh.SetVertices(std::vector<Vec3>(points.begin(), points.begin() + 2));
    EXPECT_EQ(mesh.GetTriangleCount(), 0);
    ErrorLog::Clear();
}

TEST(MeshTest, BlendShapesAddTheirDeltasByWeightInPercent) {
    Mesh mesh("blob");
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}};
    mesh.SetVertices(points);
    const std::vector<Vec3> up = {{0, 1, 0}, {0, 2, 0}};
    const std::vector<Vec3> out = {{1, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(mesh.AddBlendShape("Up", up), 0);
    EXPECT_EQ(mesh.AddBlendShape("Out", out), 1);
    EXPECT_EQ(mesh.GetBlendShapeIndex("Out"), 1);
    EXPECT_EQ(mesh.GetBlendShapeIndex("Missing"), -1);

    std::vector<Vec3> blended;
    const float weights[] = {50, 100};
    mesh.GetBlendedVertices(weights, blended);
    ASSERT_EQ(blended.size(), 2u);
    // Half of Up plus the whole of Out: (0, 0.5, 0) + (1, 0, 0). The second point starts at x = 1
    // and gets (0, 1, 0) + (1, 0, 0), ending at (2, 1, 0).
    EXPECT_NEAR(glm::distance(blended[0], Vec3(1, 0.5f, 0)), 0, 1e-6f);
    EXPECT_NEAR(glm::distance(blended[1], Vec3(2, 1, 0)), 0, 1e-6f);
}

}  // namespace
