#pragma once
// Triangle meshes: vertex attributes, a triangle list and blend shapes. A mesh is shared data
// (std::shared_ptr<Mesh>): every renderer that shows it sees its changes, and the GPU renderer
// re-uploads it when its version changes.
//
// Winding: a triangle's front face is the one from which its corners run clockwise, as seen by the
// camera in the left-handed world (y up, +z forward, +x right). The face normal of (a, b, c) is
// cross(b - a, c - a).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/render/Bounds.hpp"

namespace Render {

struct BlendShape {
    std::string name;
    std::vector<Engine::Vec3> deltaPositions;  // one per vertex, added at full weight
};

enum class PrimitiveKind { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad, RoundedBox };

// Shape values of a primitive. Every primitive is centred on its origin.
struct PrimitiveParams {
    // Cube and rounded box: the box size. Sphere, capsule, cylinder, cone: x is the diameter, y the
    // height (a sphere uses x only). Plane: x by z on the ground, facing +y. Quad: x by y, facing -z
    // (toward a camera that looks along +z).
    Engine::Vec3 size{1, 1, 1};
    float cornerRadius = 0.1f;  // rounded box; clamped to half the smallest side
    int segments = 24;          // around the axis of round shapes; corner steps of a rounded box
    int rings = 12;             // pole to pole on spheres and capsules

    // The usual proportions of each kind: unit boxes and spheres, capsules and cylinders two units
    // tall, a ten-by-ten plane.
    static PrimitiveParams DefaultFor(PrimitiveKind kind);
};

class Mesh {
public:
    explicit Mesh(std::string name = {}) : name(std::move(name)) {}

    // A shared, cached primitive: the same kind and values give the same mesh. Treat it as read-only
    // (copy it before changing it, or every user of it changes too).
    static std::shared_ptr<Mesh> Primitive(PrimitiveKind kind);
    static std::shared_ptr<Mesh> Primitive(PrimitiveKind kind, const PrimitiveParams& params);
    static std::string_view GetKindName(PrimitiveKind kind);

    std::string name;

    void Clear();
    // Replaces the positions and recalculates the bounds. Attributes, blend shapes and a triangle list
    // that no longer fit the new vertex count are dropped.
    void SetVertices(std::span<const Engine::Vec3> positions);
    // Replaces the triangle list (three indices per triangle). A list whose length is not a multiple
    // of three or that names a vertex that does not exist is refused with an error in the log.
    bool SetTriangles(std::span<const std::uint32_t> indices);
    // Per-vertex attributes; each must have one entry per vertex (or none), or it is refused.
    bool SetNormals(std::span<const Engine::Vec3> values);
    bool SetUVs(std::span<const Engine::Vec2> values);
    bool SetColors(std::span<const Engine::Color> values);

    const std::vector<Engine::Vec3>& GetVertices() const { return vertices; }
    const std::vector<Engine::Vec3>& GetNormals() const { return normals; }
    const std::vector<Engine::Vec2>& GetUVs() const { return uvs; }
    const std::vector<Engine::Color>& GetColors() const { return colors; }
    const std::vector<std::uint32_t>& GetTriangles() const { return triangles; }
    int GetVertexCount() const { return static_cast<int>(vertices.size()); }
    int GetTriangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Area-weighted face normals summed per vertex. Vertices are not merged by position, so split
    // vertices keep hard edges.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds; }

    // Adds a blend shape; its deltas must match the vertex count. Returns its index, -1 when refused.
    int AddBlendShape(std::string shapeName, std::span<const Engine::Vec3> deltaPositions);
    int GetBlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int GetBlendShapeIndex(std::string_view shapeName) const;
    const BlendShape& GetBlendShape(int index) const {
        return blendShapes.at(static_cast<std::size_t>(index));
    }
    void ClearBlendShapes();
    // Positions with blend shapes applied; weights in percent (0..100), one per shape, missing ones 0.
    // `out` is resized to the vertex count (no allocation once it has the capacity).
    void GetBlendedVertices(std::span<const float> weights, std::vector<Engine::Vec3>& out) const;

    // Bumped on every change; the GPU renderer compares it to decide on a re-upload.
    unsigned GetVersion() const { return version; }

private:
    template <class T>
    bool SetAttribute(std::vector<T>& attribute, std::span<const T> values, std::string_view what);
    void Changed() { ++version; }

    std::vector<Engine::Vec3> vertices;
    std::vector<Engine::Vec3> normals;
    std::vector<Engine::Vec2> uvs;
    std::vector<Engine::Color> colors;
    std::vector<std::uint32_t> triangles;
    std::vector<BlendShape> blendShapes;
    Bounds bounds;
    unsigned version = 0;
};

}  // namespace Render
