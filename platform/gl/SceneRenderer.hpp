#pragma once
// The 3-D pass, as the main camera sees it: a sky gradient, every enabled mesh renderer (opaque ones,
// then blob shadows, then transparent ones back to front), then the particles as soft camera-facing
// discs, then the debug lines on top (DebugLinePass). What to draw comes from the runtime's flat lists
// of enabled renderers and particle systems (Render::SceneLists). Meshes are uploaded once and again
// only when their version changes; the upload orders them for the GPU's caches and adds the coarser
// copies for small objects (meshoptimizer), so no frame spends time on it.
//
// Materials: "_Color" (times the vertex colours); a colour alpha below 1 draws transparent. A shader
// name starting with "Unlit" skips the lighting. "_MainTex" names a procedural pattern in the mesh's
// texture coordinates, scaled by the texture scale: "checker" or "grid". A "_Shadow" float above 0
// gives the object a soft blob shadow that size (1: as wide as its bounds) on the highest surface
// below it — the top of another object's bounds, such as a tile or the ground.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/gl/DebugLinePass.hpp"
#include "platform/gl/Gl.hpp"
#include "platform/gl/State.hpp"
#include "platform/render/Bounds.hpp"

namespace Render {
class Camera;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class SceneLists;
}  // namespace Render

namespace Gl {

class SceneRenderer {
public:
    explicit SceneRenderer(State& state);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Works the frame out on the CPU (what is drawn, where, its shadows and particles) and uploads the
    // meshes that changed. True when the frame differs from the one prepared before it.
    bool Prepare(Engine::Runtime& runtime, int width, int height);
    // Clears the frame and draws what Prepare worked out: the scene of the main camera, only the sky
    // without one.
    void Submit();

    struct MeshVertex {
        float position[3];
        float normal[3];
        float uv[2];
        unsigned char color[4];
    };

private:
    struct GpuMesh {
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        // The triangle lists: the full one, then coarser copies for objects that cover fewer pixels
        // (empty for small meshes), one after another in the buffers.
        struct Level {
            GLsizei count = 0;
            std::size_t offset = 0;  // bytes
            float error = 0;         // the farthest it strays from the full list, in the mesh's units
        };
        std::array<Level, 4> levels{};
        unsigned version = 0;
        std::size_t vertexCapacity = 0;
        // By batch slot (SlotOf: level, facing and program): a vertex array for each slot that is
        // drawn (the first one made with the buffers), each with its own instance attributes, so that
        // batches of one mesh do not move each other's; the batch the slot's objects join in the
        // grouping under way (numbered `groupedIn`); and the place of an opaque batch's instances in
        // the instance buffer (from `layout` on).
        static constexpr std::size_t Slots = 4 * std::tuple_size_v<decltype(levels)>;
        struct Binding {
            GLuint vertexArray = 0;
            std::size_t instancesAt = static_cast<std::size_t>(-1);  // the first instance its attributes read
        };
        std::array<Binding, Slots> bindings{};
        std::array<std::size_t, Slots> batchOf{};
        unsigned groupedIn = 0;
        struct Place {
            std::size_t first = 0;
            std::size_t room = 0;
            unsigned layout = 0;  // the layout it belongs to, 0 for none
        };
        std::array<Place, Slots> places{};
        std::weak_ptr<const void> owner;  // expires with the mesh (or renderer) it mirrors
    };
    struct Item {
        const Render::Renderer* renderer;
        const Render::Material* material;
        GpuMesh* mesh;
        Engine::Mat4 model;
        Render::Bounds bounds;
        const Engine::GameObject* object;
        float depth;  // of the bounds' centre, from the camera
        float reach;  // the bounds' half diagonal
    };
    struct Emitter {
        const Render::ParticleSystem* system;
        Engine::Mat4 model;
    };
    // What the lit program takes per drawn object, as instanced vertex attributes.
    struct Instance {
        float model[16];
        float normalMatrix[9];
        float color[4];
        float material[4];  // lit (0 or 1), pattern, texture scale x and y
        bool operator==(const Instance&) const = default;
    };
    // One instanced draw: `count` objects of one mesh at one level of detail, from `first` on.
    struct Batch {
        GpuMesh* mesh;
        std::size_t level;
        bool mirrored;
        bool plain;  // with the program without patterns
        std::size_t first;
        std::size_t count;
        float nearest;  // the nearest far side of its objects' bounds, from the camera
        bool operator==(const Batch&) const = default;
    };
    // The inverse transpose of a model matrix's linear part, which turns its normals, up to a
    // positive factor (the shader normalises them): the cross products of its columns, turned around
    // when it mirrors. No inverse, and its determinant on the way.
    struct NormalMatrix {
        explicit NormalMatrix(const Engine::Mat4& model);
        glm::mat3 columns;
        float determinant;
    };
    struct Placed {
        std::size_t batch;
        const Item* item;
        NormalMatrix normals;
        float pattern;
    };
    static constexpr std::size_t NoBatch = static_cast<std::size_t>(-1);
    // A mesh's slots: by level of detail, facing, and whether drawn with the plain program.
    static std::size_t SlotOf(std::size_t level, bool mirrored, bool plain) {
        return (level * 2 + (mirrored ? 1 : 0)) * 2 + (plain ? 1 : 0);
    }
    // The first instance of each opaque batch of [begin, end): where it was last frame, when every
    // batch still fits its place; else places dealt out again in order, each with room to grow, so
    // that the vertex arrays' pointers stay put while objects move between batches. Returns the end
    // of the places.
    std::size_t PlaceOpaque(std::size_t begin);
    static constexpr GLuint FirstInstanceAttribute = 4;
    static constexpr GLuint EndInstanceAttributes = FirstInstanceAttribute + 9;
    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1;
        GLint cameraPosition = -1, fogColor = -1, fog = -1;
    };

    // What the programs take from the camera, set again only when it changes.
    struct CameraUniforms {
        Engine::Mat4 viewProjection{1};
        Engine::Mat4 inverseViewProjection{1};
        Engine::Vec3 position{0};
        Engine::Vec3 skyTop{0};
        Engine::Vec3 skyHorizon{0};
        Engine::Vec2 fog{0};
        bool operator==(const CameraUniforms&) const = default;
    };
    // The frame as Prepare leaves it for Submit; with the instances, batches and disc quads, all
    // that decides the picture.
    struct Frame {
        int width = 0;
        int height = 0;
        bool camera = false;
        CameraUniforms uniforms;
        std::size_t opaqueBatches = 0;  // the transparent ones follow
        std::size_t shadowQuads = 0;    // the particles' follow
        bool operator==(const Frame&) const = default;
    };

    // The enabled renderers and particle systems that the camera's mask lets through. True when a
    // mesh was uploaded.
    bool Collect(const Render::SceneLists& lists, Engine::LayerMask mask);
    // Of the frame being drawn: how far it sits between the last two fixed steps.
    float interpolation = 0;
    // The mesh's GPU copy, uploaded when it is new or changed (and then `uploaded` is set).
    GpuMesh* Upload(const Render::Renderer& renderer, const Render::Mesh& mesh, bool& uploaded);
    void UploadVertices(GpuMesh& gpu, const Render::Mesh& mesh, const std::vector<Engine::Vec3>* positions);
    // Fills the staging indices with `triangles` ordered for the vertex cache and for less overdraw
    // and, when `reorderVertices`, the coarser copies after them (levelEnds, levelErrors), and reorders the
    // staging vertices for the vertex fetch.
    void BuildLevels(const std::vector<std::uint32_t>& triangles, bool reorderVertices);
    void ForgetExpiredMeshes();
    void SetCameraUniforms(const Render::Camera* camera, const Engine::Mat4& viewProjection);
    // Without a camera the gradient runs up the screen.
    void DrawSky();
    // Batches [begin, end), from the instance buffer.
    void DrawBatches(std::size_t begin, std::size_t end);
    // The camera's uniforms of the programs, when they changed (uniforms stay with programs).
    void SubmitCameraUniforms();
    // Adds the batches of `list` to `batches` and their instances (batch by batch) to `instances`.
    // `pixelsPerUnit`: screen pixels per world unit at a distance of one unit, for choosing the
    // coarse copy. Objects of one mesh are drawn together in one instanced draw; `keepOrder` keeps
    // the list's order (transparent objects, back to front), joining only neighbours.
    void GroupInstances(const std::vector<Item*>& list, float pixelsPerUnit, bool keepOrder);
    static void MakeInstance(const Item& item, const NormalMatrix& normals, float pattern,
                             Instance& instance);
    // A vertex array of the mesh's buffers and the instance buffer's attributes, bound, with the
    // instance buffer bound as the array buffer.
    GLuint MakeVertexArray(const GpuMesh& gpu);
    void DeleteBuffers(GpuMesh& gpu);
    // Points the instance attributes of the bound vertex array at the instances from `firstInstance`.
    static void PointInstances(std::size_t firstInstance);
    // Sorts the drawn objects into the receiver grid.
    void IndexReceivers();
    void AddShadows();
    void AddParticles(const Render::Camera& camera);
    void AddDisc(const Engine::Vec3& centre, const Engine::Vec3& right, const Engine::Vec3& up,
                 const Engine::Color& color);
    // Quads [begin, end) of the disc stream, `inner` the fraction of their radius at full colour.
    void DrawDiscs(std::size_t begin, std::size_t end, float inner);

    State& state;
    Program MakeLitProgram(bool withoutPatterns);

    Program lit;
    Program plain;  // without the patterns' code, on software renderers (else none)
    GLuint skyProgram = 0;
    GLint skyTop = -1, skyHorizon = -1, skyInverseViewProjection = -1;
    // Shadows and particles are both soft discs on streamed quads, with a different softness.
    GLuint discProgram = 0;
    GLint discViewProjection = -1, discInner = -1;
    float discInnerSet = -1;  // as u_inner was last set, which stays with the program
    Gl::FullScreenTriangle skyTriangle;
    GLuint streamArray = 0;  // shadows and particles share one streamed buffer layout
    GLuint streamBuffer = 0;
    GLuint streamIndices = 0;
    std::size_t streamCapacity = 0;
    std::size_t streamQuads = 0;

    std::unordered_map<const void*, GpuMesh> meshes;
    std::vector<Item> items;
    std::vector<Placed> placed;
    std::vector<Instance> instances;
    std::vector<Batch> batches;
    unsigned grouping = 0;  // numbers the calls of GroupInstances
    unsigned layout = 0;    // numbers the layouts of the opaque instances
    std::size_t layoutEnd = 0;
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    // The drawn objects by the cells of a grid over the ground plan that their boxes cover, so that a
    // shadow looks only at those under its caster's centre.
    struct ReceiverGrid {
        Engine::Vec2 origin{0};
        float cell = 1;
        std::vector<std::size_t> starts;  // a cell's receivers: [starts[c], starts[c + 1])
        std::vector<std::size_t> filled;
        std::vector<const Item*> receivers;
        std::vector<const Item*> wide;
        glm::ivec2 CellOf(float x, float z) const;
    };
    ReceiverGrid grid;
    std::vector<Item*> opaque;
    std::vector<Item*> transparent;
    std::vector<Emitter> emitters;
    std::vector<Engine::Vec3> baked;
    std::vector<Engine::Vec3> generatedNormals;
    std::vector<MeshVertex> staging;
    std::vector<std::uint32_t> stagingIndices;
    std::array<std::size_t, std::tuple_size_v<decltype(GpuMesh::levels)>> levelEnds{};
    std::array<float, std::tuple_size_v<decltype(GpuMesh::levels)>> levelErrors{};
    std::vector<std::uint32_t> levelIndices;
    std::vector<std::uint32_t> vertexRemap;
    std::vector<MeshVertex> remapped;
    struct StreamVertex {
        float position[3];
        float corner[2];
        unsigned char color[4];
        bool operator==(const StreamVertex&) const = default;
    };
    std::vector<StreamVertex> stream;
    Frame prepared;
    CameraUniforms submittedUniforms;
    bool uniformsSet = false;
    // The last frame's, to tell whether this one differs.
    Frame lastFrame;
    std::vector<Instance> lastInstances;
    std::vector<Batch> lastBatches;
    std::vector<StreamVertex> lastStream;
    DebugLinePass debugLines;
    long frame = 0;
};

}  // namespace Gl
