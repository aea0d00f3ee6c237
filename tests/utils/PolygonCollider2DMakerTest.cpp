/*
 * Checks how a flat triangle mesh becomes the outline paths of a 2D polygon collider. The edges of
 * all triangles are counted without regard to direction, and those met once form the outline,
 * which reaches the collider as closed loops with collinear points removed. Some tests run the
 * whole conversion on a small mesh, others call single steps with hand-made points or edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/utils/PolygonCollider2DMaker.hpp"
#include "platform/physics/World.hpp"
#include "platform/render/Mesh.hpp"
#include "tests/support/RuntimeFixture.hpp"

using Engine::Vec2;
using Engine::Vec3;
using Pellum::Editor::PolygonCollider2DMaker;

namespace {

using Path = PolygonCollider2DMaker::Path;
using Edge2D = PolygonCollider2DMaker::Edge2D;

class PolygonCollider2DMakerTest : public Testing::RuntimeFixture {
public:
    PolygonCollider2DMakerTest() {
        runtime.GetService<Physics::World>();
        Engine::GameObject& object = Engine::GameObject::Create("Outline");
        filter = &object.AddComponent<Render::MeshFilter>();
        collider = &object.AddComponent<Physics::PolygonCollider2D>();
        maker = &object.AddComponent<PolygonCollider2DMaker>();
        Frame();  // the maker finds its filter and collider at its first frame
    }
    // ASSERT_TRUE returns from this helper only. If the triangles are refused, the test is marked
    // as failed but still runs on, with the filter's mesh left as it was.
    void UseMesh(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& triangles) {
        auto mesh = std::make_shared<Render::Mesh>("Flat");
        mesh->SetVertices(vertices);
        ASSERT_TRUE(mesh->SetTriangles(triangles));
        filter->sharedMesh = mesh;
    }
    // A path is a closed loop: compare from its own start, in either winding.
    static bool SameLoop(const Path& path, std::vector<Vec2> expected) {
        if (path.size() != expected.size()) return false;
        // The first pass tries the winding as given, the second the reversed one, which is why
        // expected is taken by value. Within a pass, shift tries each point of the path as the
        // start. Two empty loops give false, as there is no shift to try.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t shift = 0; shift < path.size(); ++shift) {
                bool same = true;
                for (std::size_t i = 0; i < path.size() && same; ++i) {
                    same = glm::distance(path[(i + shift) % path.size()], expected[i]) < 1e-5f;
                }
                if (same) return true;
            }
            std::reverse(expected.begin(), expected.end());
        }
        return false;
    }

    // The loop's corners: the points that are not collinear with their two neighbours.
    static Path Corners(const Path& path) {
        Path corners;
        for (std::size_t i = 0; i < path.size(); ++i) {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping below
            // zero: for i = 0 in a path of 4 points it gives 3, the last point.
            const Vec2 before = path[(i + path.size() - 1) % path.size()];
            const Vec2 after = path[(i + 1) % path.size()];
            if (!PolygonCollider2DMaker::CoordinatesFormLine(before, path[i], after))
                corners.push_back(path[i]);
        }
        return corners;
    }

    Render::MeshFilter* filter = nullptr;
    Physics::PolygonCollider2D* collider = nullptr;
    PolygonCollider2DMaker* maker = nullptr;
};

TEST_F(PolygonCollider2DMakerTest, AQuadOfTwoTrianglesGivesOnePathWithoutItsDiagonal) {
    // Both triangles use the edge between vertices 0 and 2, so it is counted twice and drops out,
    // which leaves the four sides.
    UseMesh({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3});

    maker->CreatePolygon2DColliderPoints();

    ASSERT_EQ(collider->GetPathCount(), 1);
    EXPECT_TRUE(SameLoop(collider->GetPath(0), {{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
}

TEST_F(PolygonCollider2DMakerTest, ARingGivesTheOuterAndTheInnerOutline) {
    // A 3×3 square with the middle cell missing: eight cells of two triangles each.
    std::vector<Vec3> vertices;
    // Vertices are stored row by row, four to a row, so the vertex at (x, y) has the index y * 4 +
    // x.
    for (int y = 0; y <= 3; ++y) {
        for (int x = 0; x <= 3; ++x) vertices.emplace_back(x, y, 0);
    }
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 3; ++x) {
            if (x == 1 && y == 1) continue;
            const std::uint32_t a = y * 4 + x;
            // Here a is the cell's lower left vertex, a + 1 its right neighbour and a + 4 the one
            // above. The cell x = 2, y = 1 has a = 6 and gives the triangles 6, 10, 11 and 6, 11,
            // 7.
            triangles.insert(triangles.end(), {a, a + 4, a + 5, a, a + 5, a + 1});
        }
    }
    UseMesh(vertices, triangles);

    maker->CreatePolygon2DColliderPoints();

    // The points along the straight sides are collinear and dropped (a path's first point is always
    // kept, wherever it lies): two squares remain.
    ASSERT_EQ(collider->GetPathCount(), 2);
    // The test accepts the two paths in either order and knows the outer one by the point (0, 0).
    // That point is a corner, so it can't have been dropped as collinear, and small whole numbers
    // compare exactly.
    const bool outerFirst = std::any_of(collider->GetPath(0).begin(), collider->GetPath(0).end(),
                                        [](Vec2 p) { return p == Vec2(0, 0); });
    // Corners removes a first point that lies in the middle of a side, so the comparison holds
    // wherever the loop was started.
    EXPECT_TRUE(SameLoop(Corners(collider->GetPath(outerFirst ? 0 : 1)), {{0, 0}, {0, 3}, {3, 3}, {3, 0}}));
    EXPECT_TRUE(SameLoop(Corners(collider->GetPath(outerFirst ? 1 : 0)), {{1, 1}, {1, 2}, {2, 2}, {2, 1}}));
}

TEST_F(PolygonCollider2DMakerTest, CollinearPointsAreDroppedAndCornersKept) {
    const Path cleaned = PolygonCollider2DMaker::CoordinatesCleaned({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_TRUE(SameLoop(cleaned, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_TRUE(PolygonCollider2DMaker::CoordinatesFormLine({0, 0}, {1, 1}, {3, 3}));
    // A third point only 0.001 off the diagonal already counts as a bend, which limits how loose
    // the collinearity check may become.
    EXPECT_FALSE(PolygonCollider2DMaker::CoordinatesFormLine({0, 0}, {1, 1}, {3, 3.001f}));
}

TEST_F(PolygonCollider2DMakerTest, WithoutAMeshTheColliderKeepsItsPaths) {
    // UseMesh is not called here, so the filter has no mesh. The path set by hand must survive
    // instead of being cleared.
    collider->SetPathCount(1);
    collider->SetPath(0, {{0, 0}, {5, 0}, {5, 5}});

    maker->CreatePolygon2DColliderPoints();

    ASSERT_EQ(collider->GetPathCount(), 1);
    EXPECT_EQ(collider->GetPath(0).size(), 3u);
}

TEST_F(PolygonCollider2DMakerTest, AnEdgeMetInBothDirectionsCountsTwiceAndIsNoOutline) {
    // The first triangle runs along the shared edge from vertex 1 to 2, the second from 2 to 1.
    // Six triangle sides therefore give five distinct edges, four of them on the outline.
    UseMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 2, 1, 3});

    const auto edges = maker->BuildEdgesFromMesh();

    ASSERT_TRUE(edges.has_value());
    ASSERT_EQ(edges->size(), 5u);
    const Edge2D shared{{1, 0}, {0, 1}};
    for (const auto& [edge, count] : *edges) EXPECT_EQ(count, edge == shared ? 2 : 1) << edge.ToString();
    EXPECT_EQ(PolygonCollider2DMaker::GetOuterEdges(*edges).size(), 4u);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((Edge2D{{1, 0}, {0, 1}}.ToString()), "[1,0->0,1]");
    // Edges that are equal in both directions must also hash alike, or a hash map would keep the
    // two directions as separate entries with a count of 1 each.
    EXPECT_EQ(PolygonCollider2DMaker::Edge2DHash()(shared),
              PolygonCollider2DMaker::Edge2DHash()({{0, 1}, {1, 0}}));
}

}  // namespace
