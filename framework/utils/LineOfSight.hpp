#pragma once
// Builds, every frame, a flat fan-shaped mesh of what its object can see: rays cast across a view
// angle in the horizontal plane stop at the first obstacle, and where neighbouring rays disagree the
// obstacle's edge is searched for by bisection, so the outline follows corners closely.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/Math.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

namespace Pellum::Utils {

class LineOfSight : public Engine::Component {
public:
    struct ViewCastInfo {
        bool hit = false;
        Engine::Vec3 point{0};
        float dst = 0;
        float angle = 0;  // degrees
    };
    struct EdgeInfo {
        Engine::Vec3 pointA{0};
        Engine::Vec3 pointB{0};
    };

    float viewRadius = 10;
    float viewAngle = 90;  // degrees, centred on the object's heading
    Engine::LayerMask obstacleMask = Engine::AllLayers;
    int edgeResolveIterations = 4;
    float meshResolution = 1;  // rays per degree
    float edgeDstThreshold = 0.5f;
    float maskCutawayDst = 0.1f;  // along the local forward axis
    Engine::Ref<Render::MeshFilter> viewMeshFilter;
    std::shared_ptr<Render::Mesh> viewMesh;

    // Rebuilds the mesh. A view too narrow for one step at this resolution still gets one step, so
    // that the step angle is always defined.
    void DrawFieldOfView();
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
    // (sin a, 0, cos a); a local angle has the object's heading added first.
    Engine::Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

protected:
    void Start() override;
    void LateUpdate() override { DrawFieldOfView(); }

private:
    void BuildMesh();

    // Kept between frames so that a steady view allocates nothing.
    std::vector<Engine::Vec3> viewPoints;
    std::vector<Engine::Vec3> vertices;
    std::vector<std::uint32_t> triangles;
};

}  // namespace Pellum::Utils
