/*
 * Draws a 3-D scene in two phases: Prepare turns renderers and particle systems into instance,
 * batch and quad lists on the CPU, and Submit sends them to GL. Prepare must run first, and its
 * result says whether anything differs from the last frame. Collect takes GPU copies of meshes
 * from a cache, GroupInstances joins equal draws into batches, and shadows and particles become
 * quads in one stream. Opaque batches and shadow quads come first in their lists; two counts in
 * the prepared frame tell Submit where the transparent batches and the particles start.
 */
#include "platform/gl/SceneRenderer.hpp"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/SteppedPose.hpp"
#include "platform/gl/Gl.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneLists.hpp"

namespace Gl {
namespace {

using Engine::Color;
using Engine::Mat4;
using Engine::Vec3;

constexpr long SweepInterval = 300;  // frames between sweeps of the mesh cache
// Coarser copies of a mesh for objects that are small on screen: software renderers pay for every
// triangle, and the primitives are finely divided. Each copy is simplified within a fraction of the
// mesh's size; an object whose bounds reach less than CoarseBelowPixels from their centre on screen
// is drawn with the coarsest copy whose measured error there is at most CoarseErrorPixels. (Larger
// ones keep their triangles: they are lit per vertex, and a copy that keeps the shape, as a flat
// ground in two triangles, would not keep the light.) A copy that saves less than a quarter of the
// triangles is left out.
constexpr float CoarseErrors[] = {0.02f, 0.05f, 0.12f};
constexpr float CoarseErrorPixels = 1.5f;
constexpr float CoarseBelowPixels = 60;
constexpr int CoarseFromTriangles = 48;  // smaller meshes have no coarse copies
constexpr float CoarseAtMost = 0.75f;    // of the next finer copy's triangles
// Triangles reordered for less overdraw may cost the vertex cache this much more.
constexpr float OverdrawThreshold = 1.05f;
constexpr float ShadowAlpha = 0.55f;
constexpr float ShadowSpread = 1.5f;       // the disc fades out this far beyond a size-1 shadow's bounds
constexpr float ShadowSoftness = 0.5f;     // fraction of the radius at full darkness
constexpr float ParticleSoftness = 0.45f;  // fraction of a particle's radius at full colour
constexpr float ShadowLift = 0.01f;        // above the receiving surface
constexpr float ShadowReach = 0.05f;       // a receiver may poke this far into the caster's bottom
// Shadow receivers are found through a grid of this many cells a side over the drawn objects' ground
// plan; a receiver wider than this many cells (the ground) is looked at by every caster.
constexpr int ReceiverGridCells = 32;
// Compared with the cells covered, not with a side: a footprint of 8 by 8 cells (64) still goes
// into the grid, one of 5 by 13 (65) goes to the wide list.
constexpr int WideReceiverCells = 64;
const Vec3 SunDirection =
    glm::normalize(Vec3(-0.45f, 0.8f, -0.4f));   // toward the sun: upper left, behind the camera
const Color DefaultSky(0.53f, 0.78f, 0.95f, 1);  // a camera's default background
const Vec3 SkyAmbient(0.56f, 0.62f, 0.72f);
const Vec3 GroundAmbient(0.42f, 0.4f, 0.34f);

// Soft toy-like shading, worked out per vertex (the primitives are finely divided, and software
// renderers pay for every instruction per pixel): a half-Lambert sun, a sky/ground hemisphere, a faint
// rim and highlight, and haze toward the horizon colour in the distance.
constexpr const char* LitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance: the object's own transform and material (see Instance).
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normalMatrix;
layout(location = 11) in vec4 i_color;
layout(location = 12) in vec4 i_material;  // lit (0 or 1), pattern, texture scale
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_sunDirection;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec2 u_fog;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_light;
out vec3 v_glow;
out float v_haze;
flat out vec3 v_pattern;
void main() {
    float lit = i_material.x;
    vec4 world = i_model * vec4(a_position, 1.0);
    vec3 n = normalize(i_normalMatrix * a_normal);
    vec3 toCamera = normalize(u_cameraPosition - world.xyz);
    float wrap = dot(n, u_sunDirection) * 0.5 + 0.5;
    vec3 light = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5) + vec3(0.62, 0.6, 0.55) * wrap * wrap;
    float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0) * 0.16;
    float highlight = pow(max(dot(n, normalize(u_sunDirection + toCamera)), 0.0), 24.0) * 0.1;
    v_light = mix(vec3(1.0), light, lit);
    v_glow = vec3((rim + highlight) * lit);
    v_haze = smoothstep(u_fog.x, u_fog.y, distance(u_cameraPosition, world.xyz)) * lit;
    v_uv = a_uv;
    v_color = i_color * a_color;
    v_pattern = i_material.yzw;
    gl_Position = u_viewProjection * world;
}
)";

// The pattern number arrives as a float, so it is told apart by thresholds between the values of
// PatternOf: up to 0.5 none, below 1.5 the checker, above that the grid. Defining PLAIN removes
// the whole choice. The result is premultiplied by its alpha, as in the disc shader, so both suit
// the same blending.
constexpr const char* LitFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_light;
in vec3 v_glow;
in float v_haze;
flat in vec3 v_pattern;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    vec4 base = v_color;
#ifndef PLAIN
    if (v_pattern.x > 0.5) {
        vec2 at = v_uv * v_pattern.yz;
        if (v_pattern.x < 1.5) {
            vec2 cell = floor(at);
            base.rgb *= mix(0.95, 1.03, mod(cell.x + cell.y, 2.0));
        } else {
            vec2 g = abs(fract(at) - 0.5);
            base.rgb *= 1.0 - 0.12 * smoothstep(0.45, 0.49, max(g.x, g.y));
        }
    }
#endif
    vec3 color = mix(base.rgb * v_light + v_glow, u_fogColor, v_haze);
    o_color = vec4(color * base.a, base.a);
}
)";

// The sky by the elevation of each pixel's view ray: pale at the horizon, deeper above.
constexpr const char* SkyVertex = R"(
uniform mat4 u_inverseViewProjection;
out vec4 v_near;
out vec4 v_far;
void main() {
    vec2 corner = FullScreenCorner();
    v_near = u_inverseViewProjection * vec4(corner, -1.0, 1.0);
    v_far = u_inverseViewProjection * vec4(corner, 1.0, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The near and far points are divided by w per pixel, not per vertex, because the unprojected
// positions interpolate linearly only before the division. Only the ray's height counts: the
// horizon colour holds up to y = -0.05 and the top colour is reached at 0.6.
constexpr const char* SkyFragment = R"(
precision highp float;
in vec4 v_near;
in vec4 v_far;
uniform vec3 u_top;
uniform vec3 u_horizon;
out vec4 o_color;
void main() {
    vec3 ray = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
    o_color = vec4(mix(u_horizon, u_top, smoothstep(-0.05, 0.6, ray.y)), 1.0);
}
)";

constexpr const char* DiscVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_corner;
out vec4 v_color;
void main() {
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The corner runs from -1 to 1 across the quad, so its length is the distance from the centre in
// radii. Alpha is full up to u_inner and zero from 1 on, which hides the quad's corners at 1.41.
// With u_inner 0.5, a pixel at 0.75 keeps half its alpha.
constexpr const char* DiscFragment = R"(
precision highp float;
in vec2 v_corner;
in vec4 v_color;
uniform float u_inner;
out vec4 o_color;
void main() {
    float a = v_color.a * (1.0 - smoothstep(u_inner, 1.0, length(v_corner)));
    o_color = vec4(v_color.rgb * a, a);
}
)";

unsigned char ToByte(float value) {
    return static_cast<unsigned char>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Lighting needs normals: a mesh without them is lit by its faces' (area-weighted per vertex).
void FaceNormals(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& triangles,
                 std::vector<Vec3>& out) {
    // The cross product's length is twice the triangle's area, so adding it without normalizing
    // gives large faces more weight in a shared vertex.
    out.assign(vertices.size(), Vec3(0));
    // Stops before an incomplete last triangle, so indices left over after the last three are
    // ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec3& a = vertices[triangles[i]];
        const Vec3 n = glm::cross(vertices[triangles[i + 1]] - a, vertices[triangles[i + 2]] - a);
        for (std::size_t k = 0; k < 3; ++k) out[triangles[i + k]] += n;
    }
    // A vertex in no triangle, or only in degenerate ones, has a zero sum that cannot be
    // normalized; it gets an upward normal.
    for (Vec3& n : out) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
}

// Any other name, the empty one included, means no pattern, which also lets the object use the
// plain program. The numbers must agree with the thresholds in LitFragment.
float PatternOf(std::string_view texture) {
    if (texture == "checker") return 1;
    if (texture == "grid") return 2;
    return 0;
}

// The sky: deeper above, paler at the horizon; the haze of distant ground takes the horizon colour.
Vec3 HorizonOf(const Color& background) {
    // Halfway to white: the default sky (0.53, 0.78, 0.95) gives a horizon of (0.765, 0.89,
    // 0.975).
    return glm::mix(Vec3(background), Vec3(1), 0.5f);
}
Vec3 TopOf(const Color& background) {
    return Vec3(background);
}

}  // namespace

// Builds the lit program or its variant without pattern code. Both share the vertex shader, and
// with it the attribute locations, so a mesh's vertex array can be set up the same way for either.
SceneRenderer::Program SceneRenderer::MakeLitProgram(bool withoutPatterns) {
    std::string fragment = withoutPatterns ? "#define PLAIN\n" : "";
    fragment += LitFragment;
    Program made;
    made.id = Gl::BuildProgram("lit", LitVertex, fragment.c_str());
    // A failed build is returned with id 0. For the lit program Prepare then treats the frame as
    // having no camera; for the plain one GroupInstances leaves the objects to the lit program.
    if (!made.id) return made;
    made.viewProjection = glGetUniformLocation(made.id, "u_viewProjection");
    made.cameraPosition = glGetUniformLocation(made.id, "u_cameraPosition");
    made.fogColor = glGetUniformLocation(made.id, "u_fogColor");
    made.fog = glGetUniformLocation(made.id, "u_fog");
    // The light never changes: set once, it stays with the program.
    state.UseProgram(made.id);
    glUniform3fv(glGetUniformLocation(made.id, "u_sunDirection"), 1, glm::value_ptr(SunDirection));
    glUniform3fv(glGetUniformLocation(made.id, "u_skyAmbient"), 1, glm::value_ptr(SkyAmbient));
    glUniform3fv(glGetUniformLocation(made.id, "u_groundAmbient"), 1, glm::value_ptr(GroundAmbient));
    return made;
}

SceneRenderer::SceneRenderer(State& state) : state(state), debugLines(state) {
    lit = MakeLitProgram(false);
    // On a software renderer the objects without a pattern draw with a program without its code.
    if (lit.id && Gl::IsSoftwareRenderer()) plain = MakeLitProgram(true);
    // Nothing else in the context tests depth, culls or offsets polygons: how is set once.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    // Pulls polygons slightly toward the viewer, but only while PolygonOffsetFill is on, which
    // Submit does for the shadow discs: they lie almost in the surface beneath them.
    glPolygonOffset(-1, -1);

    skyProgram = Gl::BuildProgram("sky", SkyVertex, SkyFragment);
    skyTop = glGetUniformLocation(skyProgram, "u_top");
    skyHorizon = glGetUniformLocation(skyProgram, "u_horizon");
    skyInverseViewProjection = glGetUniformLocation(skyProgram, "u_inverseViewProjection");

    discProgram = Gl::BuildProgram("disc", DiscVertex, DiscFragment);
    discViewProjection = glGetUniformLocation(discProgram, "u_viewProjection");
    discInner = glGetUniformLocation(discProgram, "u_inner");
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &streamArray);
    glGenBuffers(1, &streamBuffer);
    glGenBuffers(1, &streamIndices);
    state.BindVertexArray(streamArray);
    state.BindArrayBuffer(streamBuffer);
    // The element buffer binding belongs to the vertex array bound at the time, so streamArray has
    // to be bound first. Drawing the stream then needs no index binding of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices);
    // Attribute pointers remember the array buffer bound when they are set, so streamBuffer must
    // be bound by now. Refilling that same buffer later leaves them valid.
    Gl::FloatAttribute(0, 3, sizeof(StreamVertex), offsetof(StreamVertex, position));
    Gl::FloatAttribute(1, 2, sizeof(StreamVertex), offsetof(StreamVertex, corner));
    Gl::FloatAttribute(2, 4, sizeof(StreamVertex), offsetof(StreamVertex, color), true);

    items.reserve(512);
    placed.reserve(512);
    instances.reserve(512);
    batches.reserve(128);
    opaque.reserve(512);
    transparent.reserve(128);
    emitters.reserve(32);
    stream.reserve(4096);
    meshes.reserve(256);
    grid.starts.reserve(ReceiverGridCells * ReceiverGridCells + 1);
    grid.filled.reserve(ReceiverGridCells * ReceiverGridCells);
    grid.receivers.reserve(4096);
    grid.wide.reserve(64);
}

SceneRenderer::~SceneRenderer() {
    // Deletes the vertex arrays of each cached mesh along with its buffers.
    for (auto& [key, gpu] : meshes) DeleteBuffers(gpu);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &streamBuffer);
    glDeleteBuffers(1, &streamIndices);
    glDeleteVertexArrays(1, &streamArray);
    glDeleteProgram(discProgram);
    glDeleteProgram(skyProgram);
    // Zero where no plain program was built; GL ignores a delete of name 0.
    glDeleteProgram(plain.id);
    glDeleteProgram(lit.id);
    state.ForgetBindings();
}

// Builds everything that Submit draws and compares it with the last frame. True means that the
// picture may differ; on false a caller can keep what it has already drawn.
bool SceneRenderer::Prepare(Engine::Runtime& runtime, int width, int height) {
    // Sweeps before any item or batch of this frame is made: these hold pointers to cache entries,
    // which erasing an entry would leave dangling.
    if (++frame % SweepInterval == 0) ForgetExpiredMeshes();
    const Render::Camera* camera = Render::Camera::GetMain();
    items.clear();
    emitters.clear();
    batches.clear();
    instances.clear();
    stream.clear();
    prepared = Frame{};
    prepared.width = width;
    prepared.height = height;
    // Without the lit program the frame counts as having no camera, and Submit draws the sky
    // alone.
    prepared.camera = camera && lit.id;
    bool uploaded = false;
    if (prepared.camera) {
        interpolation = runtime.GetTime().interpolation;
        if (const Render::SceneLists* lists = Render::SceneLists::Find())
            uploaded = Collect(*lists, camera->cullingMask);
        const Mat4 view = camera->GetViewMatrix();
        SetCameraUniforms(camera, camera->GetProjectionMatrix() * view);
        opaque.clear();
        transparent.clear();
        // The two lists point into items, so items must not grow from here until the shadows are
        // made.
        for (Item& item : items) {
            // The camera looks along negative z in view space, so the sign is turned: depth is
            // positive in front of the camera and grows with distance.
            item.depth = -(view * Engine::Vec4(item.bounds.center, 1)).z;
            // The half diagonal of the bounds, the radius of a sphere around them. It serves as
            // the size on screen when a level is picked, and as the distance from the centre to
            // the far side when batches are sorted.
            item.reach = glm::length(item.bounds.extents);
            (item.material && item.material->GetColor().a < 0.999f ? transparent : opaque).push_back(&item);
        }
        // Far to near, since blended surfaces must be laid over what is behind them.
        std::sort(transparent.begin(), transparent.end(),
                  [](const Item* a, const Item* b) { return a->depth > b->depth; });
        // How many pixels one world unit covers at depth 1; dividing by depth gives the size
        // elsewhere. At a height of 1080 and a field of view of 60 degrees it is 540 / tan 30° =
        // 935, so 187 pixels at depth 5.
        const float pixelsPerUnit =
            static_cast<float>(height) * 0.5f / std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        // The order of these calls fixes the layout that Submit relies on. Opaque batches come
        // before transparent ones, split at opaqueBatches, and shadow quads before particle quads,
        // split at shadowQuads. Each quad is four vertices of the stream.
        GroupInstances(opaque, pixelsPerUnit, false);
        prepared.opaqueBatches = batches.size();
        GroupInstances(transparent, pixelsPerUnit, true);
        AddShadows();
        prepared.shadowQuads = stream.size() / 4;
        AddParticles(*camera);
    } else {
        SetCameraUniforms(nullptr, Mat4(1));
    }
    const bool lines = debugLines.Prepare(runtime);
    // Every part is compared (none may be skipped by a short-circuit), so that each keeps its copy.
    bool changed = prepared != lastFrame;
    lastFrame = prepared;
    changed |= Differs(instances, lastInstances);
    changed |= Differs(batches, lastBatches);
    changed |= Differs(stream, lastStream);
    // An upload counts by itself: new vertices in an existing mesh can leave all the compared
    // lists equal.
    return changed || uploaded || lines;
}

// Draws what the last Prepare built, in an order that matters: opaque objects, sky, shadows,
// transparent objects, particles, debug lines. It changes none of the prepared lists.
void SceneRenderer::Submit() {
    state.Viewport(prepared.width, prepared.height);
    // A depth clear obeys the depth mask, and DrawSky left the mask off in the frame before, so it
    // must be on again before the clear.
    state.DepthMask(true);
    // Colour is not cleared, as the sky covers each pixel that no opaque object takes.
    glClear(GL_DEPTH_BUFFER_BIT);
    SubmitCameraUniforms();
    if (!prepared.camera) {
        state.Set(State::Switch::DepthTest, false);
        DrawSky();
        return;
    }
    state.Set(State::Switch::DepthTest, true);
    state.Set(State::Switch::CullFace, true);
    state.Set(State::Switch::Blend, false);
    if (!instances.empty()) {
        // Bound before the upload, and the same buffer that the instance pointers of the vertex
        // arrays refer to.
        state.BindArrayBuffer(instanceBuffer);
        Gl::StreamBuffer(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(Instance),
                         instanceCapacity);
    }
    DrawBatches(0, prepared.opaqueBatches);
    // The sky fills what the opaque objects left, at the far plane: no pixel is shaded twice. From
    // here on nothing writes depth.
    DrawSky();

    state.Set(State::Switch::Blend, true);
    const std::size_t quads = stream.size() / 4;
    if (quads > 0) {
        state.BindVertexArray(streamArray);
        // The index list is the same for any content, so it is rebuilt only to grow, and at least
        // to double: from 100 quads a need of 101 makes room for 200. The vertex array is bound
        // first because it holds the index buffer's binding.
        if (quads > streamQuads) {
            streamQuads = std::max(quads, streamQuads * 2);
            Gl::UploadQuadIndices(streamQuads);
        }
        state.BindArrayBuffer(streamBuffer);
        Gl::StreamBuffer(GL_ARRAY_BUFFER, stream.data(), stream.size() * sizeof(StreamVertex),
                         streamCapacity);
    }
    // Shadows go before transparent objects, so that glass or the like standing over a shadow
    // blends on top of it.
    if (prepared.shadowQuads > 0) {
        state.Set(State::Switch::PolygonOffsetFill, true);
        DrawDiscs(0, prepared.shadowQuads, ShadowSoftness);
        state.Set(State::Switch::PolygonOffsetFill, false);
    }
    // Already sorted far to near, and drawn with the depth mask off since DrawSky: they are hidden
    // by opaque objects but do not hide one another.
    DrawBatches(prepared.opaqueBatches, batches.size());
    DrawDiscs(prepared.shadowQuads, quads, ParticleSoftness);
    debugLines.Draw(prepared.uniforms.viewProjection);
}

// Fills items and emitters with what the camera's mask lets through, and brings the meshes' GPU
// copies up to date on the way. Returns whether any of those was uploaded.
bool SceneRenderer::Collect(const Render::SceneLists& lists, Engine::LayerMask mask) {
    const auto seen = [mask](const Engine::Component& component) {
        return !component.IsDestroyRequested() &&
               (mask & Engine::Layers::MaskOf(component.GetGameObject().GetLayer())) != 0;
    };
    bool uploaded = false;
    // Bodies and all they carry are drawn between their last two fixed steps.
    for (const Render::Renderer* renderer : lists.GetRenderers()) {
        const Render::Mesh* mesh = renderer->GetMesh();
        // A mesh without triangles is dropped here, so the level and batch code needs no case for
        // an empty draw.
        if (!mesh || mesh->GetTriangleCount() == 0 || !seen(*renderer)) continue;
        GpuMesh* gpu = Upload(*renderer, *mesh, uploaded);
        const Mat4 model = Engine::GetRenderMatrix(renderer->GetTransform(), interpolation);
        // The two zeros are depth and reach, which need the camera and are filled in by Prepare.
        // The bounds are in world space, as moved by the interpolated matrix.
        items.push_back({renderer, renderer->GetRenderMaterial(), gpu, model,
                         mesh->GetBounds().Transformed(model), &renderer->GetGameObject(), 0, 0});
    }
    for (const Render::ParticleSystem* system : lists.GetParticleSystems()) {
        if (system->GetParticleCount() > 0 && seen(*system))
            emitters.push_back({system, Engine::GetRenderMatrix(system->GetTransform(), interpolation)});
    }
    return uploaded;
}

// Finds or makes the mesh's cache entry and uploads its data if that is stale. Sets uploaded on an
// upload and never clears it, so one flag serves a whole pass over the renderers.
SceneRenderer::GpuMesh* SceneRenderer::Upload(const Render::Renderer& renderer, const Render::Mesh& mesh,
                                              bool& uploaded) {
    const std::span<const float> weights = renderer.GetBlendShapeWeights();
    // With all weights at zero the renderer uses the shared copy again; its own entry stays in the
    // cache until the renderer is gone.
    const bool blended = std::any_of(weights.begin(), weights.end(), [](float w) { return w != 0; });
    // A blended mesh is this renderer's own copy, refreshed every frame; the others are shared by mesh.
    const void* key = blended ? static_cast<const void*>(&renderer) : static_cast<const void*>(&mesh);
    GpuMesh& gpu = meshes[key];
    // Keys are addresses, and a new object can take the address of a dead one. The expired owner
    // gives that away: for a shared mesh it forces an upload even if the version numbers happen to
    // match, while the GL buffers are used again.
    const bool fresh = gpu.vertexBuffer == 0 || gpu.owner.expired();
    if (fresh) {
        if (gpu.vertexBuffer == 0) {
            glGenBuffers(1, &gpu.vertexBuffer);
            glGenBuffers(1, &gpu.indexBuffer);
            // Slot 0 is needed at once, because UploadVertices binds it to reach the index buffer.
            // The other slots are made when DrawBatches first uses them.
            gpu.bindings[0].vertexArray = MakeVertexArray(gpu);
        }
        gpu.owner = blended ? renderer.GetLifetime() : renderer.GetMeshLifetime();
    }
    if (blended) {
        // Only skinned renderers have blend shape weights.
        static_cast<const Render::SkinnedMeshRenderer&>(renderer).BakeVertices(baked);
        UploadVertices(gpu, mesh, &baked);
        uploaded = true;
    } else if (fresh || gpu.version != mesh.GetVersion()) {
        UploadVertices(gpu, mesh, nullptr);
        uploaded = true;
    }
    // Set after the upload, since UploadVertices compares the old version to decide whether the
    // indices are due.
    gpu.version = mesh.GetVersion();
    return &gpu;
}

// Gathers the mesh into interleaved vertices and sends them to its buffers. Positions are given
// for a blended mesh and null for a shared one, and this choice also decides on coarse levels,
// vertex reordering and buffer usage.
void SceneRenderer::UploadVertices(GpuMesh& gpu, const Render::Mesh& mesh,
                                   const std::vector<Vec3>* positions) {
    const auto& vertices = positions ? *positions : mesh.GetVertices();
    // Normals are used only if there is one per vertex; otherwise a full set is generated. Blended
    // positions with such normals keep the mesh's own, unblended ones.
    const bool hasNormals = mesh.GetNormals().size() == vertices.size();
    if (!hasNormals) FaceNormals(vertices, mesh.GetTriangles(), generatedNormals);
    const auto& normals = hasNormals ? mesh.GetNormals() : generatedNormals;
    const auto& uvs = mesh.GetUVs();
    const auto& colors = mesh.GetColors();
    staging.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        MeshVertex& v = staging[i];
        const Vec3 n = i < normals.size() ? normals[i] : Vec3(0);
        // Texture coordinates and colours may be missing or too short: the remaining vertices get
        // (0, 0) and white, which leaves the material's colour as it is.
        const Engine::Vec2 uv = i < uvs.size() ? uvs[i] : Engine::Vec2(0);
        const Color c = i < colors.size() ? colors[i] : Color(1);
        for (int k = 0; k < 3; ++k) {
            v.position[k] = vertices[i][k];
            v.normal[k] = n[k];
        }
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        for (int k = 0; k < 4; ++k) v.color[k] = ToByte(c[k]);
    }
    // Blending moves vertices but keeps the triangles, so a blended mesh sends its indices only
    // the first time or after its version changes. A shared mesh gets here only when stale and
    // always sends them.
    const bool indicesDue = !positions || gpu.version != mesh.GetVersion() || gpu.levels[0].count == 0;
    // Meshes that change every frame (blend shapes) keep their one level and their vertex order.
    if (indicesDue) BuildLevels(mesh.GetTriangles(), !positions);
    // Binding the vertex array makes this mesh's index buffer the target of the element upload
    // below; with another array bound, that upload would overwrite the indices of some other mesh.
    state.BindVertexArray(gpu.bindings[0].vertexArray);
    state.BindArrayBuffer(gpu.vertexBuffer);
    // Taken after BuildLevels, which may have dropped unused vertices from staging.
    const std::size_t bytes = staging.size() * sizeof(MeshVertex);
    if (positions) {
        Gl::StreamBuffer(GL_ARRAY_BUFFER, staging.data(), bytes, gpu.vertexCapacity);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), staging.data(), GL_STATIC_DRAW);
    }
    if (indicesDue) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(stagingIndices.size() * sizeof(std::uint32_t)),
                     stagingIndices.data(), GL_STATIC_DRAW);
        for (std::size_t level = 0; level < gpu.levels.size(); ++level) {
            // The levels lie one after another in a single index buffer, each starting where the
            // one before ends. With ends at 600, 600 and 840, level 1 is empty and level 2 has 240
            // indices at byte 2400.
            const std::size_t begin = level == 0 ? 0 : levelEnds[level - 1];
            const std::size_t end = levelEnds[level];
            gpu.levels[level] = {static_cast<GLsizei>(end - begin), begin * sizeof(std::uint32_t),
                                 levelErrors[level]};
        }
    }
}

// Writes the index lists of all levels to stagingIndices, with their ends and errors, and may
// reorder and shrink staging to match. Positions are read from staging, so the vertices have to be
// gathered first.
void SceneRenderer::BuildLevels(const std::vector<std::uint32_t>& triangles, bool reorderVertices) {
    const std::size_t vertexCount = staging.size();
    const float* positions = staging.empty() ? nullptr : staging[0].position;
    // The full list in the vertex cache's order, then regrouped for less overdraw.
    levelIndices.resize(triangles.size());
    meshopt_optimizeVertexCache(levelIndices.data(), triangles.data(), triangles.size(), vertexCount);
    stagingIndices.resize(triangles.size());
    meshopt_optimizeOverdraw(stagingIndices.data(), levelIndices.data(), triangles.size(), positions,
                             vertexCount, sizeof(MeshVertex), OverdrawThreshold);
    // Until a copy is added, each level ends where the full list does, so its count comes out as 0
    // and GroupInstances passes over it.
    levelEnds.fill(stagingIndices.size());
    levelErrors.fill(0);
    // The limit is in triangles and the list in indices: 48 triangles are 144 indices.
    if (reorderVertices && triangles.size() >= CoarseFromTriangles * 3) {
        const std::size_t full = stagingIndices.size();
        std::size_t finer = full;
        const float scale = meshopt_simplifyScale(positions, vertexCount, sizeof(MeshVertex));
        for (std::size_t level = 0; level < std::size(CoarseErrors); ++level) {
            float error = 0;
            // Each copy is simplified from the full list, not from the copy before, so errors do
            // not add up. The target count is 0, which leaves the error limit alone to decide
            // where it stops. The data pointer is taken anew each time, as the insert below may
            // move the list.
            const std::size_t count =
                meshopt_simplify(levelIndices.data(), stagingIndices.data(), full, positions, vertexCount,
                                 sizeof(MeshVertex), 0, CoarseErrors[level], 0, &error);
            // Measured against the last copy kept: from 1200 indices the first may have at most
            // 900, and if it has 900, the next at most 675. A count of 0 means that the mesh
            // collapsed entirely, which is no use as a copy.
            if (count > 0 && static_cast<float>(count) <= static_cast<float>(finer) * CoarseAtMost) {
                meshopt_optimizeVertexCache(levelIndices.data(), levelIndices.data(), count, vertexCount);
                stagingIndices.insert(stagingIndices.end(), levelIndices.begin(),
                                      levelIndices.begin() + static_cast<std::ptrdiff_t>(count));
                finer = count;
                // The reported error is relative to the mesh's size; the scale turns it into mesh
                // units, which GroupInstances can convert to pixels.
                levelErrors[level + 1] = error * scale;
            }
            // Also set for a copy left out: its end then equals the end before it, which makes the
            // level empty.
            levelEnds[level + 1] = stagingIndices.size();
        }
    }
    // A blended mesh is baked in the mesh's own vertex order every frame while its indices stay,
    // so reordering here would make later frames draw the wrong vertices.
    if (!reorderVertices) return;
    // The vertices in the order the triangles first use them, for the vertex fetch.
    vertexRemap.resize(vertexCount);
    const std::size_t used = meshopt_optimizeVertexFetchRemap(vertexRemap.data(), stagingIndices.data(),
                                                              stagingIndices.size(), vertexCount);
    // All levels share the one vertex buffer, so the joined list is remapped in one go.
    meshopt_remapIndexBuffer(stagingIndices.data(), stagingIndices.data(), stagingIndices.size(),
                             vertexRemap.data());
    // The output needs room for the full vertex count while it is written; only the first `used`
    // entries hold vertices that some triangle refers to, and the rest is cut off below.
    remapped.resize(vertexCount);
    meshopt_remapVertexBuffer(remapped.data(), staging.data(), vertexCount, sizeof(MeshVertex),
                              vertexRemap.data());
    remapped.resize(used);
    // A swap keeps the memory of both vectors for the next mesh.
    staging.swap(remapped);
}

// Drops entries whose mesh or renderer no longer exists. Erasing returns the next iterator, so the
// loop only steps forward by itself when it keeps an entry.
void SceneRenderer::ForgetExpiredMeshes() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            DeleteBuffers(it->second);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Writes to the prepared frame, not to GL, so that a moved camera or a new background also shows
// up in Prepare's comparison. Without a camera, position and fog keep the values of a fresh Frame.
void SceneRenderer::SetCameraUniforms(const Render::Camera* camera, const Mat4& viewProjection) {
    CameraUniforms& u = prepared.uniforms;
    const Color background = camera ? camera->backgroundColor : DefaultSky;
    u.skyTop = TopOf(background);
    u.skyHorizon = HorizonOf(background);
    u.viewProjection = viewProjection;
    // With the identity each sky ray points along z, so its height is 0 and the whole sky gets one
    // colour, within 2% of the horizon's.
    u.inverseViewProjection = camera ? glm::inverse(viewProjection) : Mat4(1);
    if (!camera) return;
    u.position = camera->GetTransform().GetPosition();
    // Haze only far out, so that the board stays crisp while the far field softens into the sky.
    const float far = camera->farClipPlane;
    // A near far plane pulls the haze in and keeps its start below its end: a far plane at 1000
    // gives 40 to 120, one at 100 gives 40 to 100, one at 60 gives 30 to 60.
    u.fog = {std::min(40.0f, far * 0.5f), std::min(120.0f, far)};
}

void SceneRenderer::SubmitCameraUniforms() {
    const CameraUniforms& u = prepared.uniforms;
    // Uniform values stay with their programs, so a still camera sends nothing. The flag covers
    // the first call, when there are no sent values to compare with.
    if (uniformsSet && u == submittedUniforms) return;
    uniformsSet = true;
    submittedUniforms = u;
    state.UseProgram(skyProgram);
    glUniform3fv(skyTop, 1, glm::value_ptr(u.skyTop));
    glUniform3fv(skyHorizon, 1, glm::value_ptr(u.skyHorizon));
    glUniformMatrix4fv(skyInverseViewProjection, 1, GL_FALSE, glm::value_ptr(u.inverseViewProjection));
    if (!lit.id) return;
    for (const Program* program : {&lit, &plain}) {
        // There is a plain program only on a software renderer, and only if it was built.
        if (!program->id) continue;
        state.UseProgram(program->id);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(u.viewProjection));
        glUniform3fv(program->cameraPosition, 1, glm::value_ptr(u.position));
        // Haze fades to the sky's horizon colour, so distant ground runs into the sky without an
        // edge.
        glUniform3fv(program->fogColor, 1, glm::value_ptr(u.skyHorizon));
        glUniform2fv(program->fog, 1, glm::value_ptr(u.fog));
    }
    state.UseProgram(discProgram);
    glUniformMatrix4fv(discViewProjection, 1, GL_FALSE, glm::value_ptr(u.viewProjection));
}

void SceneRenderer::DrawSky() {
    // Stays off after this call: the rest of Submit depends on it, and the next Submit turns it on
    // before clearing.
    state.DepthMask(false);
    state.FrontFace(GL_CW);
    state.UseProgram(skyProgram);
    skyTriangle.Draw(state);
}

// Draws batches from begin up to, but not including, end, one instanced call each.
void SceneRenderer::DrawBatches(std::size_t begin, std::size_t end) {
    // The instance attributes are pointed into the array buffer bound.
    if (begin < end) state.BindArrayBuffer(instanceBuffer);
    for (std::size_t i = begin; i < end; ++i) {
        const Batch& batch = batches[i];
        // One mesh can be in several batches of a frame, which start at different instances. A
        // vertex array for each combination of level, mirroring and program lets each keep its own
        // pointers.
        GpuMesh::Binding& binding = batch.mesh->bindings[SlotOf(batch.level, batch.mirrored, batch.plain)];
        // Made on first use. MakeVertexArray ends with instanceBuffer bound again, which
        // PointInstances below needs.
        if (binding.vertexArray == 0) binding.vertexArray = MakeVertexArray(*batch.mesh);
        state.UseProgram(batch.plain ? plain.id : lit.id);
        state.BindVertexArray(binding.vertexArray);
        // The pointers are the vertex array's own state: frames that place these objects where they
        // were last time leave them alone.
        if (binding.instancesAt != batch.first) {
            PointInstances(batch.first);
            binding.instancesAt = batch.first;
        }
        // A mirrored object turns its triangles around on screen.
        state.FrontFace(batch.mirrored ? GL_CCW : GL_CW);
        const GpuMesh::Level& level = batch.mesh->levels[batch.level];
        // The level's offset is in bytes into the bound index buffer, passed as a pointer because
        // GL expects it so.
        glDrawElementsInstanced(GL_TRIANGLES, level.count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(level.offset),
                                static_cast<GLsizei>(batch.count));
    }
}

// Turns a list of items into batches and their instances in three steps: pick a batch for each
// item and count, give each batch its range of instances, then write the instances. The counts
// must be complete before the ranges can be laid out.
void SceneRenderer::GroupInstances(const std::vector<Item*>& list, float pixelsPerUnit, bool keepOrder) {
    placed.clear();
    // A new number makes the batchOf table of each mesh stale at once; a table is cleared when its
    // mesh first turns up in this pass, without visiting the whole cache.
    ++grouping;
    const std::size_t begin = batches.size();
    for (const Item* item : list) {
        const NormalMatrix normals(item->model);
        if (std::abs(normals.determinant) < 1e-12f) continue;  // scaled to nothing
        GpuMesh& gpu = *item->mesh;
        // Screen pixels per unit of the mesh, along its most stretched axis.
        const float meshScale = std::sqrt(
            std::max({glm::dot(item->model[0], item->model[0]), glm::dot(item->model[1], item->model[1]),
                      glm::dot(item->model[2], item->model[2])}));
        // The lower limit covers objects whose centre is beside or behind the camera: they get a
        // huge size on screen and so keep the finest level.
        const float pixels = pixelsPerUnit / std::max(item->depth, 1e-3f);  // per world unit there
        std::size_t level = 0;
        // The last level that passes wins, so the coarsest one. With 935 pixels per unit at depth
        // 50, a unit covers 18.7 pixels: a reach of 2 gives 37, under 60, and a copy with error
        // 0.05 at scale 1 is off by 0.94 pixels, under 1.5, so it may be used.
        for (std::size_t coarse = 1; coarse < gpu.levels.size() && item->reach * pixels < CoarseBelowPixels;
             ++coarse) {
            const GpuMesh::Level& copy = gpu.levels[coarse];
            if (copy.count > 0 && copy.error * meshScale * pixels <= CoarseErrorPixels) level = coarse;
        }
        const bool mirrored = normals.determinant < 0;
        const float pattern = item->material ? PatternOf(item->material->GetMainTexture()) : 0;
        const bool drawnPlain = plain.id && pattern == 0;
        // In order, only a run of equal draws joins one batch; otherwise every equal draw does.
        const std::size_t slot = SlotOf(level, mirrored, drawnPlain);
        if (gpu.groupedIn != grouping) {
            gpu.groupedIn = grouping;
            gpu.batchOf.fill(NoBatch);
        }
        std::size_t& joined = gpu.batchOf[slot];
        // Joining an earlier batch would draw this item before the ones in between and break the
        // far-to-near order, so only the newest batch can be joined.
        if (keepOrder && joined != batches.size() - 1) joined = NoBatch;
        if (joined == NoBatch) {
            joined = batches.size();
            batches.push_back({&gpu, level, mirrored, drawnPlain, 0, 0, item->depth + item->reach});
        }
        Batch& batch = batches[joined];
        ++batch.count;
        // The smallest far side among the batch's objects. A large ground reaches far beyond its
        // centre, so this puts it late in the order.
        batch.nearest = std::min(batch.nearest, item->depth + item->reach);
        placed.push_back({joined, item, normals, pattern});
    }
    // Transparent instances are packed right after what is there; opaque ones get places that last
    // over several frames.
    std::size_t first = keepOrder ? instances.size() : PlaceOpaque(begin);
    for (std::size_t i = begin; i < batches.size(); ++i) {
        if (keepOrder) {
            batches[i].first = first;
            first += batches[i].count;
        }
        // The count starts again from 0 as the write position for the loop below, and ends at the
        // same value.
        batches[i].count = 0;
    }
    // The size includes spare room between opaque batches. Prepare cleared the list, so spare
    // entries get the same default values each frame and do not upset the comparison; the batches'
    // counts leave them undrawn.
    instances.resize(first);
    for (const Placed& entry : placed) {
        Batch& batch = batches[entry.batch];
        MakeInstance(*entry.item, entry.normals, entry.pattern, instances[batch.first + batch.count++]);
    }
    // The placed entries name their batches by index, so the batches may change order only now
    // that the instances are written.
    if (keepOrder) return;
    // Drawn near to far by their objects' far sides, so that the depth test rejects what nearer ones
    // hide before it is shaded (software renderers pay for every pixel shaded), and the large ones
    // behind everything (the ground) come last. The instances stay where they were placed, in the
    // list's order, so that the vertex arrays' pointers into them last from frame to frame.
    std::sort(batches.begin() + static_cast<std::ptrdiff_t>(begin), batches.end(),
              [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
}

// Gives each opaque batch a fixed range of instances that it keeps from frame to frame, and
// returns the end of all ranges. If an object appears or goes, the other batches then stay where
// they are, and their vertex arrays need no new pointers.
std::size_t SceneRenderer::PlaceOpaque(std::size_t begin) {
    const auto place = [](Batch& batch) -> GpuMesh::Place& {
        return batch.mesh->places[SlotOf(batch.level, batch.mirrored, batch.plain)];
    };
    const auto end = batches.end();
    const bool fits =
        std::all_of(batches.begin() + static_cast<std::ptrdiff_t>(begin), end, [&](Batch& batch) {
            // A place counts only if it comes from the current layout and has room for this
            // frame's instances. One batch that fails this makes a new layout for all.
            const GpuMesh::Place& at = place(batch);
            return at.layout == layout && at.room >= batch.count;
        });
    // Raising the number voids the old places in one step, even those of meshes not drawn now.
    // Layout 0 is never used for places, so the first call always starts one.
    if (!fits || layout == 0) {
        ++layout;
        layoutEnd = instances.size();
        for (auto batch = batches.begin() + static_cast<std::ptrdiff_t>(begin); batch != end; ++batch) {
            // Half as much again plus one, to let a batch grow: 10 instances get room for 16, a
            // single one for 2.
            place(*batch) = {layoutEnd, batch->count + batch->count / 2 + 1, layout};
            layoutEnd += place(*batch).room;
        }
    }
    for (auto batch = batches.begin() + static_cast<std::ptrdiff_t>(begin); batch != end; ++batch)
        batch->first = place(*batch).first;
    // The end of the layout, not of the batches present, so the transparent instances behind it
    // also start at a steady place.
    return layoutEnd;
}

// The cross products form the cofactor matrix: the inverse transpose times the determinant, found
// without a division. It keeps normals upright under uneven scale, and the shader normalizes the
// length. A scale of (2, 1, 1) gives the diagonal (1, 2, 2) and determinant 2. Under mirroring the
// columns would point inward, so they are negated.
SceneRenderer::NormalMatrix::NormalMatrix(const Mat4& model) {
    const Vec3 x(model[0]), y(model[1]), z(model[2]);
    columns = glm::mat3(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    determinant = glm::dot(x, columns[0]);
    if (determinant < 0) columns = -columns;
}

// Writes one instance in the layout that PointInstances describes. Without a material the object
// is white, lit and has a texture scale of 1.
void SceneRenderer::MakeInstance(const Item& item, const NormalMatrix& normals, float pattern,
                                 Instance& instance) {
    std::copy_n(glm::value_ptr(item.model), 16, instance.model);
    std::copy_n(glm::value_ptr(normals.columns), 9, instance.normalMatrix);
    const Render::Material* material = item.material;
    const Color color = material ? material->GetColor() : Color(1);
    std::copy_n(glm::value_ptr(color), 4, instance.color);
    const bool unlit = material && std::string_view(material->shader).starts_with("Unlit");
    const Engine::Vec2 scale =
        material ? material->GetTextureScale(Render::Material::MainTextureId()) : Engine::Vec2(1);
    // The order is that of i_material in the vertex shader: lit, pattern, then the two texture
    // scales.
    instance.material[0] = unlit ? 0.0f : 1.0f;
    instance.material[1] = pattern;
    instance.material[2] = scale.x;
    instance.material[3] = scale.y;
}

// Makes a vertex array for the mesh's own attributes and turns on the instance attributes without
// pointing them anywhere yet; DrawBatches does that before it draws.
GLuint SceneRenderer::MakeVertexArray(const GpuMesh& gpu) {
    GLuint made = 0;
    glGenVertexArrays(1, &made);
    state.BindVertexArray(made);
    state.BindArrayBuffer(gpu.vertexBuffer);
    // Recorded in the vertex array just bound, so that binding the array later brings the mesh's
    // indices with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    Gl::FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Gl::FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Gl::FloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    Gl::FloatAttribute(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, color), true);
    for (GLuint location = FirstInstanceAttribute; location < EndInstanceAttributes; ++location) {
        glEnableVertexAttribArray(location);
        // Divisor 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    state.BindArrayBuffer(instanceBuffer);
    return made;
}

// Leaves the entry itself to the caller. Slots that were never used hold 0, which GL ignores.
void SceneRenderer::DeleteBuffers(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    for (const GpuMesh::Binding& binding : gpu.bindings) glDeleteVertexArrays(1, &binding.vertexArray);
    state.ForgetBindings();
}

// The draw call has no argument for a first instance, so the start goes into the pointers. They
// refer to the array buffer bound now, which must be instanceBuffer, and are stored in the vertex
// array bound now. A matrix takes one location per column: four for the model, three for the
// normals, then colour and material.
void SceneRenderer::PointInstances(std::size_t firstInstance) {
    const std::size_t base = firstInstance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            FirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(FirstInstanceAttribute + 4 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, normalMatrix) +
                                                            column * 3 * sizeof(float)));
    }
    glVertexAttribPointer(FirstInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(FirstInstanceAttribute + 8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, material)));
}

// Sorts the items by the ground cells that their bounds touch, so that a caster looks only at the
// ones near it. The result is one flat list with a table of where each cell starts.
void SceneRenderer::IndexReceivers() {
    Engine::Vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const Item& item : items) {
        low = glm::min(low, Engine::Vec2(item.bounds.GetMin().x, item.bounds.GetMin().z));
        high = glm::max(high, Engine::Vec2(item.bounds.GetMax().x, item.bounds.GetMax().z));
    }
    grid.origin = low;
    // Square cells from the longer side: a scene 64 units long gets cells of 2. The lower limit
    // keeps CellOf from dividing by zero when everything lies in one point.
    grid.cell = std::max(std::max(high.x - low.x, high.y - low.y) / ReceiverGridCells, 1e-3f);
    grid.starts.assign(ReceiverGridCells * ReceiverGridCells + 1, 0);
    grid.wide.clear();
    // Counted first, then placed: each cell's receivers follow one another in one list.
    const auto cover = [&](const Item& item, auto&& visit) {
        const glm::ivec2 from = grid.CellOf(item.bounds.GetMin().x, item.bounds.GetMin().z);
        const glm::ivec2 to = grid.CellOf(item.bounds.GetMax().x, item.bounds.GetMax().z);
        // Refuses before any cell is visited, so a wide item is never half entered. The answer is
        // the same in both passes, which keeps the counts and the placing in step.
        if ((to.x - from.x + 1) * (to.y - from.y + 1) > WideReceiverCells) return false;
        for (int z = from.y; z <= to.y; ++z) {
            for (int x = from.x; x <= to.x; ++x) visit(static_cast<std::size_t>(z * ReceiverGridCells + x));
        }
        return true;
    };
    for (const Item& item : items) {
        // Counted one cell further on, so that the running sum turns counts into starts: counts of
        // 2, 0 and 3 become starts 0, 2, 2 and 5, and each cell ends where the next one starts.
        if (!cover(item, [&](std::size_t cell) { ++grid.starts[cell + 1]; })) grid.wide.push_back(&item);
    }
    for (std::size_t cell = 1; cell < grid.starts.size(); ++cell) grid.starts[cell] += grid.starts[cell - 1];
    grid.receivers.resize(grid.starts.back());
    // A copy of the starts serves as write positions, as the starts themselves are still needed
    // for reading.
    grid.filled.assign(grid.starts.begin(), grid.starts.end() - 1);
    for (const Item& item : items)
        cover(item, [&](std::size_t cell) { grid.receivers[grid.filled[cell]++] = &item; });
}

// The far edge of the scene divides to exactly 32 and is clamped into the last cell, 31; positions
// outside go to the nearest border cell.
glm::ivec2 SceneRenderer::ReceiverGrid::CellOf(float x, float z) const {
    const auto clampCell = [](float at) {
        return std::clamp(static_cast<int>(at), 0, ReceiverGridCells - 1);
    };
    return {clampCell((x - origin.x) / cell), clampCell((z - origin.y) / cell)};
}

// Adds one soft disc for each item whose material has a positive _Shadow value, laid on the
// highest surface found under its centre. The value also scales the disc.
void SceneRenderer::AddShadows() {
    static const int shadowId = Render::Shader::PropertyToID("_Shadow");
    bool indexed = false;
    for (const Item& caster : items) {
        const float size = caster.material ? caster.material->GetFloat(shadowId) : 0;
        if (size <= 0) continue;
        // Built for the first caster only, so a scene without shadows does not pay for the grid.
        if (!indexed) IndexReceivers();
        indexed = true;
        const Render::Bounds& b = caster.bounds;
        const float bottom = b.GetMin().y;
        // The highest surface below the caster's centre, of another object: not the caster's own
        // parts (its parent's branch: a body's feet, head and ears).
        const Engine::GameObject* self =
            caster.object->GetParent() ? caster.object->GetParent() : caster.object;
        bool found = false;
        float surface = 0;
        const auto consider = [&](const Item& receiver) {
            const Render::Bounds& r = receiver.bounds;
            const Vec3 d = glm::abs(r.center - b.center);
            const float top = r.GetMax().y;
            // The caster's centre must lie over the receiver's bounds, and the top may be at most
            // slightly above the caster's bottom. Once one is found, only a higher top is of
            // interest.
            if (d.x > r.extents.x || d.z > r.extents.z || top > bottom + ShadowReach ||
                (found && top <= surface))
                return;
            // Left to the end, so that the hierarchy is looked at only for receivers that pass the
            // cheaper tests.
            if (receiver.object == self || receiver.object->IsChildOf(*self)) return;
            surface = top;
            found = true;
        };
        // One cell is enough, since a receiver is listed in each cell it touches; wide ones are in
        // no cell and are tried separately.
        const glm::ivec2 at = grid.CellOf(b.center.x, b.center.z);
        const std::size_t cell = static_cast<std::size_t>(at.y * ReceiverGridCells + at.x);
        for (std::size_t i = grid.starts[cell]; i < grid.starts[cell + 1]; ++i) consider(*grid.receivers[i]);
        for (const Item* receiver : grid.wide) consider(*receiver);
        if (!found) continue;
        const float radius = std::max(b.extents.x, b.extents.z) * size;
        // A receiver may poke a little above the bottom, which would make the height negative.
        const float height = std::max(bottom - surface, 0.0f);
        // Lifted objects cast a larger, fainter shadow.
        const float lift = std::clamp(height / (radius * 3 + 0.5f), 0.0f, 1.0f);
        const Vec3 centre(b.center.x, surface + ShadowLift, b.center.z);
        // With radius 0.5 and height 1 the lift is 1 / (1.5 + 0.5) = 0.5. The disc then grows by
        // 1.2 * 1.5 = 1.8, and its alpha falls to 0.55 * 0.65 = 0.36.
        const float grow = (1 + lift * 0.4f) * ShadowSpread;
        // The half axes lie flat along x and z, each with its own extent, so a long object gets an
        // oval shadow.
        AddDisc(centre, Vec3(b.extents.x * size * grow, 0, 0), Vec3(0, 0, b.extents.z * size * grow),
                Color(0.05f, 0.08f, 0.12f, ShadowAlpha * (1 - lift * 0.7f)));
    }
}

// Adds a quad per particle, spanned by the camera's right and up axes so that it faces the camera.
void SceneRenderer::AddParticles(const Render::Camera& camera) {
    const Engine::Transform& view = camera.GetTransform();
    const Vec3 right = view.GetRight();
    const Vec3 up = view.GetUp();
    for (const Emitter& emitter : emitters) {
        const bool local = emitter.system->main.simulationSpace == Render::SimulationSpace::Local;
        // Local particles follow their emitter's matrix, and the length of its x axis stands for
        // the scale in every direction. Others are already in world space.
        const float scale = local ? glm::length(Vec3(emitter.model[0])) : 1.0f;
        for (const Render::Particle& p : emitter.system->GetParticles()) {
            const Vec3 at = local ? Vec3(emitter.model * Engine::Vec4(p.position, 1)) : p.position;
            // The size is a full width, while AddDisc takes half axes.
            const float half = p.size * scale * 0.5f;
            AddDisc(at, right * half, up * half, p.color);
        }
    }
}

// Appends exactly four vertices, on which the counting in quads rests. The colour is not
// premultiplied here; the fragment shader does that after the fade.
void SceneRenderer::AddDisc(const Vec3& centre, const Vec3& right, const Vec3& up, const Color& color) {
    // The corners go around the quad in order, and the same numbers serve the shader as distance
    // from the centre.
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const unsigned char rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (const auto& corner : corners) {
        const Vec3 at = centre + right * corner[0] + up * corner[1];
        StreamVertex vertex{};
        for (int k = 0; k < 3; ++k) vertex.position[k] = at[k];
        vertex.corner[0] = corner[0];
        vertex.corner[1] = corner[1];
        std::copy(std::begin(rgba), std::end(rgba), vertex.color);
        stream.push_back(vertex);
    }
}

// Draws a range given in quads, end excluded; an empty range changes no state.
void SceneRenderer::DrawDiscs(std::size_t begin, std::size_t end, float inner) {
    if (begin >= end) return;
    state.FrontFace(GL_CW);  // as the quads are wound, facing the camera or the sky
    state.UseProgram(discProgram);
    // The value stays with the program, so it is sent only when switching between shadows and
    // particles.
    if (inner != discInnerSet) glUniform1f(discInner, inner);
    discInnerSet = inner;
    state.BindVertexArray(streamArray);
    // Six indices of four bytes per quad: a range from quad 10 starts at index 60, byte 240. The
    // indices count from the start of the stream, so the vertex pointers stay as they are.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - begin) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(begin * 6 * sizeof(std::uint32_t)));
}

}  // namespace Gl
