/*
 * Turns ray casts into a triangle fan in the object's local space. DrawFieldOfView sweeps
 * world-space rays from one border of the view to the other, lets FindEdge add points where two
 * neighbours disagree, and leaves the outline in viewPoints. BuildMesh then converts that outline
 * and fills the mesh that Start created and handed to the filter. The point, vertex and triangle
 * lists are refilled on each pass, so BuildMesh depends on the sweep that ran just before it.
 */
#include "framework/utils/LineOfSight.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/physics/Physics.hpp"

namespace Pellum::Utils {

namespace {
constexpr float DegreesToRadians = 0.017453292f;
}

void LineOfSight::Start() {
    viewMeshFilter = GetGameObject().GetComponent<Render::MeshFilter>();
    viewMesh = std::make_shared<Render::Mesh>("View Mesh");
    if (viewMeshFilter) viewMeshFilter->sharedMesh = viewMesh;
}

Engine::Vec3 LineOfSight::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += GetTransform().GetEulerAngles().y;
    const float radians = angleInDegrees * DegreesToRadians;
    // Angle 0 gives (0, 0, 1) and 90 gives (1, 0, 0); y stays 0, so the rays are level even when
    // the object is pitched.
    return {std::sin(radians), 0, std::cos(radians)};
}

LineOfSight::ViewCastInfo LineOfSight::ViewCast(float globalAngle) const {
    const Engine::Vec3 direction = DirFromAngle(globalAngle, true);
    const Engine::Vec3 origin = GetTransform().GetPosition();
    Physics::RaycastHit hit;
    if (Physics::Raycast(origin, direction, hit, viewRadius, obstacleMask)) {
        return {true, hit.point, hit.distance, globalAngle};
    }
    // A miss ends at the full radius, so open stretches of the outline follow the circle of the
    // view.
    return {false, origin + direction * viewRadius, viewRadius, globalAngle};
}

LineOfSight::EdgeInfo LineOfSight::FindEdge(const ViewCastInfo& minViewCast,
                                            const ViewCastInfo& maxViewCast) const {
    float minAngle = minViewCast.angle;
    float maxAngle = maxViewCast.angle;
    EdgeInfo edge;
    // Each round halves the interval: four rounds on a 1 degree step leave 0.0625 degrees. A side
    // that no ray landed on keeps its zero point.
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2;
        const ViewCastInfo cast = ViewCast(angle);
        // Always against the ray passed in: a ray that sees what it saw belongs to its side.
        if (cast.hit == minViewCast.hit && !(std::abs(minViewCast.dst - cast.dst) > edgeDstThreshold)) {
            minAngle = angle;
            edge.pointA = cast.point;
        } else {
            maxAngle = angle;
            edge.pointB = cast.point;
        }
    }
    return edge;
}

void LineOfSight::DrawFieldOfView() {
    // 90 degrees at one ray per degree make 90 steps but 91 rays, because the loop below includes
    // both borders.
    const int stepCount = std::max(1, static_cast<int>(std::nearbyint(viewAngle * meshResolution)));
    const float stepAngle = viewAngle / static_cast<float>(stepCount);
    const float heading = GetTransform().GetEulerAngles().y;
    const Engine::Vec3 zero(0);
    viewPoints.clear();
    ViewCastInfo previous;
    for (int i = 0; i <= stepCount; ++i) {
        const ViewCastInfo cast = ViewCast(heading - viewAngle / 2 + stepAngle * static_cast<float>(i));
        if (i > 0) {
            const bool exceeded = std::abs(previous.dst - cast.dst) > edgeDstThreshold;
            // Two misses have the same distance, so the distance test matters only when both rays
            // hit, as with a near obstacle in front of a far one.
            if (previous.hit != cast.hit || (previous.hit && cast.hit && exceeded)) {
                const EdgeInfo edge = FindEdge(previous, cast);
                // Zero marks a side the search did not find. A goes before B to keep the outline
                // in sweep order.
                if (!Engine::Math::Approximately(edge.pointA, zero)) viewPoints.push_back(edge.pointA);
                if (!Engine::Math::Approximately(edge.pointB, zero)) viewPoints.push_back(edge.pointB);
            }
        }
        viewPoints.push_back(cast.point);
        previous = cast;
    }
    BuildMesh();
}

void LineOfSight::BuildMesh() {
    const Engine::Transform& transform = GetTransform();
    vertices.clear();
    vertices.emplace_back(0, 0, 0);
    for (const Engine::Vec3& point : viewPoints) {
        // The outline is in world space while the fan starts at the local origin, so each point is
        // converted before the cutaway is added.
        vertices.push_back(transform.InverseTransformPoint(point) + Engine::Vec3(0, 0, maskCutawayDst));
    }
    triangles.clear();
    // Vertex 0 is the viewer: four vertices give (0, 1, 2) and (0, 2, 3). Adding to k, not
    // subtracting from the unsigned size, keeps short lists from wrapping around.
    for (std::uint32_t k = 0; k + 2 < vertices.size(); ++k) {
        triangles.insert(triangles.end(), {0, k + 1, k + 2});
    }
    if (!viewMesh) return;
    viewMesh->Clear();
    viewMesh->SetVertices(vertices);
    viewMesh->SetTriangles(triangles);
    viewMesh->RecalculateNormals();
}

}  // namespace Pellum::Utils
