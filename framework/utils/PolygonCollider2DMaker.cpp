/*
 * Start looks up the mesh filter and the collider, and CreatePolygon2DColliderPoints then runs the
 * stages in order: count the triangles on each edge, keep the edges used once, chain them, drop
 * points on straight runs and write the paths. The stages in the middle are static and work on
 * their arguments alone, while the first and last use the two references. An empty optional stands
 * for no mesh, and the stages that accept one pass it on or do nothing.
 */
#include "framework/utils/PolygonCollider2DMaker.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <unordered_map>

#include "platform/engine/GameObject.hpp"

namespace Pellum::Editor {

namespace {

// Compares squared lengths, which saves the square root; points closer than Epsilon count as one.
bool SamePoint(Engine::Vec2 p, Engine::Vec2 q) {
    const Engine::Vec2 d = p - q;
    return glm::dot(d, d) < Engine::Math::Epsilon * Engine::Math::Epsilon;
}

// Approximate float equality with a relative tolerance and an absolute floor of a few denormals:
// against 0 it only accepts results that are zero or vanishingly small.
bool ApproximatelyEqual(float a, float b) {
    const float floor = 8.0f * std::numeric_limits<float>::denorm_min();
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), floor);
}

std::size_t HashPoint(Engine::Vec2 p) {
    const std::hash<float> hash;
    // The shift makes the order of the coordinates matter, so (1, 2) and (2, 1) do not cancel to
    // the same hash by symmetry.
    return hash(p.x) ^ (hash(p.y) << 2);
}

}  // namespace

// Both directions have to match because two triangles with the same winding run through their
// shared edge in opposite directions.
bool PolygonCollider2DMaker::Edge2D::operator==(const Edge2D& other) const {
    return (SamePoint(a, other.a) && SamePoint(b, other.b)) ||
           (SamePoint(a, other.b) && SamePoint(b, other.a));
}

std::string PolygonCollider2DMaker::Edge2D::ToString() const {
    std::ostringstream text;
    text << "[" << a.x << "," << a.y << "->" << b.x << "," << b.y << "]";
    return text.str();
}

std::size_t PolygonCollider2DMaker::Edge2DHash::operator()(const Edge2D& edge) const {
    // Exclusive or: an edge and its reverse hash alike.
    return HashPoint(edge.a) ^ HashPoint(edge.b);
}

void PolygonCollider2DMaker::Start() {
    filter = GetGameObject().GetComponent<Render::MeshFilter>();
    polyCollider = GetGameObject().GetComponent<Physics::PolygonCollider2D>();
}

void PolygonCollider2DMaker::CreatePolygon2DColliderPoints() {
    const std::optional<EdgeCounts> edges = BuildEdgesFromMesh();
    if (!edges) return;
    ApplyPathsToPolygonCollider(BuildColliderPaths(GetOuterEdges(*edges)));
}

std::optional<PolygonCollider2DMaker::EdgeCounts> PolygonCollider2DMaker::BuildEdgesFromMesh() const {
    const Render::MeshFilter* meshFilter = filter.Get();
    if (!meshFilter || !meshFilter->sharedMesh) return std::nullopt;
    const std::vector<Engine::Vec3>& vertices = meshFilter->sharedMesh->GetVertices();
    const std::vector<std::uint32_t>& triangles = meshFilter->sharedMesh->GetTriangles();

    EdgeCounts counts;
    // The map only finds an edge's slot in counts; keeping the result in the vector makes the
    // outline follow the mesh's order and not the hash order.
    std::unordered_map<Edge2D, std::size_t, Edge2DHash> indexOf;
    const auto count = [&](Engine::Vec2 from, Engine::Vec2 to) {
        const Edge2D edge{from, to};
        const auto [found, added] = indexOf.try_emplace(edge, counts.size());
        if (added) {
            counts.emplace_back(edge, 1);
        } else {
            ++counts[found->second].second;
        }
    };
    // The conversion to Vec2 drops z, so the mesh is taken as flat in its x–y plane.
    const auto point = [&](std::size_t index) { return Engine::Vec2(vertices[triangles[index]]); };
    // Three indices make a triangle; one or two left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Engine::Vec2 p = point(i);
        const Engine::Vec2 q = point(i + 1);
        const Engine::Vec2 r = point(i + 2);
        count(p, q);
        count(q, r);
        count(r, p);
    }
    return counts;
}

std::vector<PolygonCollider2DMaker::Edge2D> PolygonCollider2DMaker::GetOuterEdges(
    const EdgeCounts& allEdges) {
    std::vector<Edge2D> outline;
    // For a square made of triangles (0, 1, 2) and (0, 2, 3), the diagonal 0–2 is counted twice
    // and dropped, and the four sides remain.
    for (const auto& [edge, count] : allEdges) {
        if (count == 1) outline.push_back(edge);
    }
    return outline;
}

std::optional<std::vector<PolygonCollider2DMaker::Path>> PolygonCollider2DMaker::BuildColliderPaths(
    const std::optional<std::vector<Edge2D>>& allEdges) {
    if (!allEdges) return std::nullopt;
    std::vector<Edge2D> outline = *allEdges;
    std::vector<std::vector<Edge2D>> chains;
    std::vector<Edge2D> chain;
    while (!outline.empty()) {
        if (chain.empty()) {
            chain.push_back(outline.front());
            outline.erase(outline.begin());
        }
        bool attached = false;
        // One pass tries each remaining edge at both ends of the chain. Edges are never turned
        // round, so chaining relies on the mesh's triangles having the same winding.
        for (std::size_t i = 0; i < outline.size();) {
            const Edge2D edge = outline[i];
            if (SamePoint(edge.b, chain.front().a)) {
                chain.insert(chain.begin(), edge);
            } else if (SamePoint(edge.a, chain.back().b)) {
                chain.push_back(edge);
            } else {
                ++i;
                continue;
            }
            // The pass goes on with the edge that moved into the freed place.
            outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
            attached = true;
        }
        // A pass that attached nothing means the chain cannot grow, so it is stored and the next
        // round starts a new one from the first edge left. This also makes the loop end, as each
        // round removes an edge or closes a chain.
        if (!attached) chains.push_back(std::exchange(chain, {}));
    }
    // When the last edge was attached in the final pass, the outline is empty but its chain has
    // not been stored yet.
    if (!chain.empty()) chains.push_back(std::move(chain));

    std::vector<Path> paths;
    paths.reserve(chains.size());
    for (const std::vector<Edge2D>& edges : chains) {
        Path points;
        points.reserve(edges.size());
        // Start points are enough: each edge ends where the next begins, and in a closed chain the
        // last ends at the first start point.
        for (const Edge2D& edge : edges) points.push_back(edge.a);
        paths.push_back(CoordinatesCleaned(points));
    }
    return paths;
}

PolygonCollider2DMaker::Path PolygonCollider2DMaker::CoordinatesCleaned(const Path& coordinates) {
    Path kept;
    if (coordinates.empty()) return kept;
    kept.push_back(coordinates.front());
    // Each point is tested against the last kept point and its successor, which wraps to the first
    // for the last point. From (0,0), (1,0), (2,0), (2,2) only (1,0) is dropped. The first point
    // is kept without a test.
    for (std::size_t i = 1; i < coordinates.size(); ++i) {
        const Engine::Vec2 next = coordinates[(i + 1) % coordinates.size()];
        if (!CoordinatesFormLine(kept.back(), coordinates[i], next)) kept.push_back(coordinates[i]);
    }
    return kept;
}

bool PolygonCollider2DMaker::CoordinatesFormLine(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c) {
    // Twice the signed area of the triangle.
    const float area = a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y);
    return ApproximatelyEqual(area, 0);
}

void PolygonCollider2DMaker::ApplyPathsToPolygonCollider(const std::optional<std::vector<Path>>& paths) {
    Physics::PolygonCollider2D* collider = polyCollider.Get();
    if (!paths || !collider) return;
    // The count is set first so that the indices written below lie within it.
    collider->SetPathCount(static_cast<int>(paths->size()));
    for (std::size_t i = 0; i < paths->size(); ++i) collider->SetPath(static_cast<int>(i), (*paths)[i]);
}

}  // namespace Pellum::Editor
