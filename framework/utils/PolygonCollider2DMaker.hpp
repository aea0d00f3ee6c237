#pragma once
// Authoring tool: builds the paths of a 2-D polygon collider from the outline of the flat mesh on the
// same object. Triangle edges that belong to exactly one triangle form the outline; they are chained
// into closed paths, collinear points are dropped, and each path becomes one path of the collider.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/render/Renderer.hpp"

namespace Pellum::Editor {

class PolygonCollider2DMaker : public Engine::Component {
public:
    // An edge in the mesh's x–y plane; an edge and its reverse are the same edge.
    struct Edge2D {
        Engine::Vec2 a{0};
        Engine::Vec2 b{0};

        bool operator==(const Edge2D& other) const;
        std::string ToString() const;
    };
    struct Edge2DHash {
        std::size_t operator()(const Edge2D& edge) const;
    };
    // Edges with the number of triangles they belong to, in the order they were first met.
    using EdgeCounts = std::vector<std::pair<Edge2D, int>>;
    using Path = std::vector<Engine::Vec2>;

    Engine::Ref<Render::MeshFilter> filter;
    Engine::Ref<Physics::PolygonCollider2D> polyCollider;

    // The whole pipeline; replaces every path of the collider. Nothing changes without a mesh.
    void CreatePolygon2DColliderPoints();
    std::optional<EdgeCounts> BuildEdgesFromMesh() const;
    static std::vector<Edge2D> GetOuterEdges(const EdgeCounts& allEdges);
    static std::optional<std::vector<Path>> BuildColliderPaths(
        const std::optional<std::vector<Edge2D>>& allEdges);
    static Path CoordinatesCleaned(const Path& coordinates);
    static bool CoordinatesFormLine(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c);
    void ApplyPathsToPolygonCollider(const std::optional<std::vector<Path>>& paths);

protected:
    void Start() override;
};

}  // namespace Pellum::Editor
