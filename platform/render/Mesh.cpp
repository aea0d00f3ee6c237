/*
 * Holds mesh data and keeps its arrays consistent with each other. Positions come first: the
 * setters for triangles, attributes and blend shapes check their input against the current vertex
 * count and leave the old data in place when they refuse it. Replacing the positions later drops
 * whatever no longer fits. Successful edits bump the version, which tells the renderer to upload
 * again.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/ErrorLog.hpp"

namespace Render {

using Engine::Vec3;

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    blendShapes.clear();
    bounds = {};
    Changed();
}

void Mesh::SetVertices(std::span<const Vec3> positions) {
    vertices.assign(positions.begin(), positions.end());
    const std::size_t count = vertices.size();
    // Data of a matching length survives, so moving the vertices of an animated mesh keeps its
    // normals, uvs and colours. The kept normals still describe the old positions until
    // RecalculateNormals runs.
    if (normals.size() != count) normals.clear();
    if (uvs.size() != count) uvs.clear();
    if (colors.size() != count) colors.clear();
    std::erase_if(blendShapes,
                  [count](const BlendShape& shape) { return shape.deltaPositions.size() != count; });
    // The whole list goes if one index is out of range: going from 4 vertices to 3 drops 0 1 2, 2
    // 1 3 because of the 3, while 0 1 2 alone would stay.
    if (std::any_of(triangles.begin(), triangles.end(), [count](std::uint32_t i) { return i >= count; })) {
        triangles.clear();
    }
    RecalculateBounds();
    Changed();
}

bool Mesh::SetTriangles(std::span<const std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Engine::ErrorLog::Error("Mesh '" + name + "': the triangle list length is not a multiple of 3");
        return false;
    }
    const std::size_t count = vertices.size();
    if (std::any_of(indices.begin(), indices.end(), [count](std::uint32_t i) { return i >= count; })) {
        Engine::ErrorLog::Error("Mesh '" + name + "': triangles refer to vertices that do not exist");
        return false;
    }
    triangles.assign(indices.begin(), indices.end());
    Changed();
    return true;
}

template <class T>
bool Mesh::SetAttribute(std::vector<T>& attribute, std::span<const T> values, std::string_view what) {
    // An empty span passes whatever the vertex count and removes the attribute.
    if (!values.empty() && values.size() != vertices.size()) {
        Engine::ErrorLog::Error("Mesh '" + name + "': " + std::string(what) +
                                " count differs from the vertex count");
        return false;
    }
    attribute.assign(values.begin(), values.end());
    Changed();
    return true;
}

bool Mesh::SetNormals(std::span<const Vec3> values) {
    return SetAttribute(normals, values, "normal");
}
bool Mesh::SetUVs(std::span<const Engine::Vec2> values) {
    return SetAttribute(uvs, values, "uv");
}
bool Mesh::SetColors(std::span<const Engine::Color> values) {
    return SetAttribute(colors, values, "colour");
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0));
    // Adding 2 to t instead of subtracting it from the unsigned size keeps an empty list from
    // wrapping round to a huge limit.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // The cross product's length is twice the area, so larger faces weigh more.
        const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        n = length > 1e-12f ? n / length : Vec3(0);  // a vertex of degenerate faces only has none
    }
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vec3 min = vertices.front(), max = vertices.front();
    for (const Vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    bounds = Bounds::FromMinMax(min, max);
}

int Mesh::AddBlendShape(std::string shapeName, std::span<const Vec3> deltaPositions) {
    if (deltaPositions.size() != vertices.size()) {
        Engine::ErrorLog::Error("Mesh '" + name + "': blend shape '" + shapeName +
                                "' does not have one delta per vertex");
        return -1;
    }
    // Appending keeps the indices of earlier shapes stable. Names are not checked for duplicates;
    // GetBlendShapeIndex finds the first match.
    blendShapes.push_back({std::move(shapeName), {deltaPositions.begin(), deltaPositions.end()}});
    Changed();
    return GetBlendShapeCount() - 1;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

void Mesh::ClearBlendShapes() {
    blendShapes.clear();
    Changed();
}

void Mesh::GetBlendedVertices(std::span<const float> weights, std::vector<Vec3>& out) const {
    out.assign(vertices.begin(), vertices.end());
    // Surplus weights are ignored, and shapes beyond the last weight add nothing.
    const std::size_t shapes = std::min(weights.size(), blendShapes.size());
    for (std::size_t s = 0; s < shapes; ++s) {
        // Percent to fraction: a weight of 50 adds half of each delta. There is no clamping, so
        // 150 overshoots and a negative weight pushes the other way.
        const float w = weights[s] * 0.01f;
        if (w == 0.0f) continue;
        const std::vector<Vec3>& deltas = blendShapes[s].deltaPositions;
        for (std::size_t v = 0; v < out.size(); ++v) out[v] += deltas[v] * w;
    }
}

}  // namespace Render
