// The procedural primitives. Round shapes are profiles revolved about the y axis; boxes are grids on
// their six faces (a rounded box pushes its grid out onto the rounded surface).
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "platform/render/Mesh.hpp"

namespace Render {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;
constexpr float OnAxis = 1e-6f;  // a profile radius this small is on the axis

// A point of a revolved profile: distance from the axis, height, the outward normal in the (r, y)
// plane and the v texture coordinate.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;
    float v;
};

class Builder {
public:
    std::uint32_t Add(const Vec3& position, const Vec3& normal, const Vec2& uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners clockwise as seen from the front: bottom-left, top-left, top-right, bottom-right.
    void Quad(std::uint32_t bl, std::uint32_t tl, std::uint32_t tr, std::uint32_t br) {
        Triangle(bl, tl, tr);
        Triangle(bl, tr, br);
    }

    // A grid on a flat face with outward normal `n` and in-face up direction `up`; `us` and `vs` are
    // the grid lines as offsets from `center` along the face's right and up directions. `shape` maps
    // each grid point to its final position and normal.
    template <class Shape>
    void Face(const Vec3& center, const Vec3& n, const Vec3& up, std::span<const float> us,
              std::span<const float> vs, Shape shape) {
        const Vec3 right = glm::cross(n, up);  // right-hand of a viewer facing the front
        const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
        const float uSpan = us.back() - us.front(), vSpan = vs.back() - vs.front();
        for (float v : vs) {
            for (float u : us) {
                Vec3 position = center + right * u + up * v;
                Vec3 normal = n;
                shape(position, normal);
                Add(position, normal, {(u - us.front()) / uSpan, (v - vs.front()) / vSpan});
            }
        }
        const std::uint32_t columns = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t row = 0; row + 1 < vs.size(); ++row) {
            for (std::uint32_t col = 0; col + 1 < columns; ++col) {
                const std::uint32_t bl = first + row * columns + col;
                Quad(bl, bl + columns, bl + columns + 1, bl + 1);
            }
        }
    }

    void Revolve(std::span<const ProfilePoint> profile, int segments) {
        const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
        const std::uint32_t columns = static_cast<std::uint32_t>(segments + 1);  // the seam is doubled
        for (const ProfilePoint& p : profile) {
            for (int j = 0; j <= segments; ++j) {
                const float angle = Tau * static_cast<float>(j) / static_cast<float>(segments);
                const float c = std::cos(angle), s = std::sin(angle);
                Add({p.radius * c, p.y, p.radius * s},
                    glm::normalize(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s)),
                    {static_cast<float>(j) / static_cast<float>(segments), p.v});
            }
        }
        // Increasing angle runs to the right of a viewer outside, and the profile runs upward. Where a
        // row sits on the axis (a pole, an apex) its half of each quad has no area and is left out.
        for (std::uint32_t row = 0; row + 1 < profile.size(); ++row) {
            const bool bottomOnAxis = profile[row].radius <= OnAxis;
            const bool topOnAxis = profile[row + 1].radius <= OnAxis;
            for (std::uint32_t col = 0; col + 1 < columns; ++col) {
                const std::uint32_t bl = first + row * columns + col, tl = bl + columns;
                if (!topOnAxis) Triangle(bl, tl, tl + 1);
                if (!bottomOnAxis) Triangle(bl, tl + 1, bl + 1);
            }
        }
    }

    // A flat disc at height y facing up (+y) or down.
    void Disc(float radius, float y, bool facingUp, int segments) {
        const Vec3 n(0, facingUp ? 1.0f : -1.0f, 0);
        const std::uint32_t center = Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            const float angle = Tau * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = center + 1 + static_cast<std::uint32_t>(j);
            // Seen from above the angle runs counter-clockwise, so the upper face takes it backwards.
            if (facingUp) {
                Triangle(center, a + 1, a);
            } else {
                Triangle(center, a, a + 1);
            }
        }
    }

    std::shared_ptr<Mesh> Finish(std::string_view name) {
        auto mesh = std::make_shared<Mesh>(std::string(name));
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUVs(uvs);
        mesh->SetTriangles(indices);
        return mesh;
    }

private:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
};

struct BoxFace {
    Vec3 normal;
    Vec3 up;
};
constexpr BoxFace BoxFaces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                                {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};

// Half-size of the box along the face's right and up directions.
Vec2 FaceHalfSize(const BoxFace& face, const Vec3& half) {
    const Vec3 right = glm::abs(glm::cross(face.normal, face.up));
    return {glm::dot(right, half), glm::dot(glm::abs(face.up), half)};
}

std::vector<float> EvenLines(float half, int divisions) {
    std::vector<float> lines;
    for (int i = 0; i <= divisions; ++i)
        lines.push_back(-half + 2.0f * half * static_cast<float>(i) / static_cast<float>(divisions));
    return lines;
}

// Grid lines of a rounded box face: steps over each rounded border spaced so that the pushed-out points
// are evenly spread over the 45 degrees of the corner arc that this face carries.
std::vector<float> RoundedLines(float half, float radius, int steps) {
    const float inner = half - radius;
    std::vector<float> lines;
    for (int i = steps; i >= 0; --i) {
        lines.push_back(-inner - radius * std::tan(std::numbers::pi_v<float> / 4 * static_cast<float>(i) /
                                                   static_cast<float>(steps)));
    }
    for (int i = 0; i <= steps; ++i) {
        lines.push_back(inner + radius * std::tan(std::numbers::pi_v<float> / 4 * static_cast<float>(i) /
                                                  static_cast<float>(steps)));
    }
    return lines;
}

std::shared_ptr<Mesh> MakeBox(const PrimitiveParams& p) {
    Builder builder;
    const Vec3 half = p.size * 0.5f;
    for (const BoxFace& face : BoxFaces) {
        const Vec2 size = FaceHalfSize(face, half);
        const std::vector<float> us = EvenLines(size.x, 1), vs = EvenLines(size.y, 1);
        builder.Face(face.normal * glm::dot(glm::abs(face.normal), half), face.normal, face.up, us, vs,
                     [](Vec3&, Vec3&) {});
    }
    return builder.Finish("Cube");
}

std::shared_ptr<Mesh> MakeRoundedBox(const PrimitiveParams& p) {
    const Vec3 half = p.size * 0.5f;
    const float radius = std::clamp(p.cornerRadius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 0) return MakeBox(p);
    const Vec3 inner = half - radius;
    const int steps = std::max(1, p.segments / 6);
    Builder builder;
    for (const BoxFace& face : BoxFaces) {
        const Vec2 size = FaceHalfSize(face, half);
        const std::vector<float> us = RoundedLines(size.x, radius, steps),
                                 vs = RoundedLines(size.y, radius, steps);
        builder.Face(face.normal * glm::dot(glm::abs(face.normal), half), face.normal, face.up, us, vs,
                     [&](Vec3& position, Vec3& normal) {
                         const Vec3 core = glm::clamp(position, -inner, inner);
                         normal = glm::normalize(position - core);
                         position = core + normal * radius;
                     });
    }
    return builder.Finish("RoundedBox");
}

std::shared_ptr<Mesh> MakeFlat(const PrimitiveParams& p, bool plane) {
    Builder builder;
    if (plane) {
        const std::vector<float> us = EvenLines(p.size.x * 0.5f, 10), vs = EvenLines(p.size.z * 0.5f, 10);
        builder.Face(Vec3(0), {0, 1, 0}, {0, 0, 1}, us, vs, [](Vec3&, Vec3&) {});
    } else {
        const std::vector<float> us = EvenLines(p.size.x * 0.5f, 1), vs = EvenLines(p.size.y * 0.5f, 1);
        builder.Face(Vec3(0), {0, 0, -1}, {0, 1, 0}, us, vs, [](Vec3&, Vec3&) {});
    }
    return builder.Finish(plane ? "Plane" : "Quad");
}

// A quarter or half circle of the profile: angles in radians from -pi/2 (bottom pole) upward.
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float from, float to, int steps,
            float height) {
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float y = centerY + radius * std::sin(angle);
        profile.push_back(
            {radius * std::cos(angle), y, {std::cos(angle), std::sin(angle)}, y / height + 0.5f});
    }
}

std::shared_ptr<Mesh> MakeRound(PrimitiveKind kind, const PrimitiveParams& p) {
    const int segments = std::max(3, p.segments);
    const int rings = std::max(2, p.rings);
    const float radius = p.size.x * 0.5f;
    const float height = kind == PrimitiveKind::Sphere ? p.size.x : std::max(p.size.y, 1e-6f);
    constexpr float Quarter = std::numbers::pi_v<float> / 2;
    std::vector<ProfilePoint> profile;
    Builder builder;
    switch (kind) {
        case PrimitiveKind::Sphere:
            AddArc(profile, radius, 0, -Quarter, Quarter, rings, height);
            break;
        case PrimitiveKind::Capsule: {
            const float straight = std::max(0.0f, height * 0.5f - radius);
            AddArc(profile, radius, -straight, -Quarter, 0, (rings + 1) / 2, height);
            AddArc(profile, radius, straight, 0, Quarter, (rings + 1) / 2, height);
            break;
        }
        case PrimitiveKind::Cylinder:
            profile = {{radius, -height * 0.5f, {1, 0}, 0}, {radius, height * 0.5f, {1, 0}, 1}};
            builder.Disc(radius, height * 0.5f, true, segments);
            builder.Disc(radius, -height * 0.5f, false, segments);
            break;
        default: {  // cone: the side leans in from the base rim to the apex
            const Vec2 slope = glm::normalize(Vec2(height, radius));
            profile = {{radius, -height * 0.5f, slope, 0}, {0, height * 0.5f, slope, 1}};
            builder.Disc(radius, -height * 0.5f, false, segments);
            break;
        }
    }
    builder.Revolve(profile, segments);
    return builder.Finish(Mesh::GetKindName(kind));
}

std::shared_ptr<Mesh> Build(PrimitiveKind kind, const PrimitiveParams& params) {
    switch (kind) {
        case PrimitiveKind::Cube:
            return MakeBox(params);
        case PrimitiveKind::RoundedBox:
            return MakeRoundedBox(params);
        case PrimitiveKind::Plane:
            return MakeFlat(params, true);
        case PrimitiveKind::Quad:
            return MakeFlat(params, false);
        default:
            return MakeRound(kind, params);
    }
}

}  // namespace

PrimitiveParams PrimitiveParams::DefaultFor(PrimitiveKind kind) {
    PrimitiveParams params;
    if (kind == PrimitiveKind::Capsule || kind == PrimitiveKind::Cylinder) params.size = {1, 2, 1};
    if (kind == PrimitiveKind::Plane) params.size = {10, 0, 10};
    return params;
}

std::string_view Mesh::GetKindName(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Cube:
            return "Cube";
        case PrimitiveKind::Sphere:
            return "Sphere";
        case PrimitiveKind::Capsule:
            return "Capsule";
        case PrimitiveKind::Cylinder:
            return "Cylinder";
        case PrimitiveKind::Cone:
            return "Cone";
        case PrimitiveKind::Plane:
            return "Plane";
        case PrimitiveKind::Quad:
            return "Quad";
        case PrimitiveKind::RoundedBox:
            return "RoundedBox";
    }
    return "Mesh";
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveKind kind) {
    return Primitive(kind, PrimitiveParams::DefaultFor(kind));
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveKind kind, const PrimitiveParams& params) {
    // Primitives are few and small; they live for the whole run. Every template instance with a
    // mesh field asks here, so the key is compared as it is, never formatted.
    using Key = std::tuple<PrimitiveKind, float, float, float, float, int, int>;
    static std::map<Key, std::shared_ptr<Mesh>> cache;
    const Key key{kind,          params.size.x,       params.size.y,
                  params.size.z, params.cornerRadius, params.segments,
                  params.rings};
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    auto mesh = Build(kind, params);
    cache.emplace(key, mesh);
    return mesh;
}

}  // namespace Render
