/*
 * Keeps a per-runtime list of enabled cameras and converts points between world, viewport and
 * screen space. ViewDirection gives the camera-space direction at depth 1, WorldToViewportPoint
 * inverts that mapping, and the screen variants scale by the output size in pixels. The view and
 * projection matrices use the same pose, field of view and aspect, so points converted here line
 * up with what is drawn through them.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/engine/Input.hpp"
#include "platform/engine/Runtime.hpp"

namespace Render {

using Engine::Vec2;
using Engine::Vec3;

namespace {

// The enabled cameras of a runtime, in the order they were enabled.
class EnabledCameras : public Engine::Service {
public:
    explicit EnabledCameras(Engine::Runtime&) {}
    std::vector<Camera*> cameras;
};

}  // namespace

Camera* Camera::GetMain() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    auto* enabled = Engine::Runtime::Current().FindService<EnabledCameras>();
    if (!enabled) return nullptr;
    for (Camera* camera : enabled->cameras) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    // Appending sets the order GetMain searches in: a camera disabled and enabled again goes to
    // the back.
    Engine::Runtime::Current().GetService<EnabledCameras>().cameras.push_back(this);
}

void Camera::OnDisable() {
    if (auto* enabled = Engine::Runtime::Current().FindService<EnabledCameras>())
        std::erase(enabled->cameras, this);
}

int Camera::GetPixelWidth() const {
    // At least 1, so a screen of zero size cannot make GetAspect or ScreenToViewportPoint divide
    // by zero.
    return std::max(pixelWidth > 0 ? pixelWidth : Engine::Screen::width, 1);
}
int Camera::GetPixelHeight() const {
    return std::max(pixelHeight > 0 ? pixelHeight : Engine::Screen::height, 1);
}

float Camera::GetAspect() const {
    return static_cast<float>(GetPixelWidth()) / static_cast<float>(GetPixelHeight());
}

Vec3 Camera::ViewDirection(const Vec2& viewport) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With a 90 degree field of view and a square output, viewport (0.75, 0.5) gives (0.5, 0, 1).
    return {(viewport.x * 2 - 1) * tanHalf * GetAspect(), (viewport.y * 2 - 1) * tanHalf, 1};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Engine::Transform& transform = GetTransform();
    const Vec3 local = glm::inverse(transform.GetRotation()) * (world - transform.GetPosition());
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera's plane has no projection; keep the numbers finite.
    const float depth = std::abs(local.z) < 1e-7f ? std::copysign(1e-7f, local.z) : local.z;
    // Behind the camera depth is negative, which mirrors x and y, so a caller must check that z is
    // positive. The z returned is the unadjusted one.
    return {local.x / (depth * tanHalf * GetAspect()) * 0.5f + 0.5f,
            local.y / (depth * tanHalf) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Engine::Transform& transform = GetTransform();
    // The direction has z 1, so multiplying by viewport.z reaches that depth along the forward
    // axis, not that distance along the ray.
    return transform.GetPosition() + transform.GetRotation() * (ViewDirection(viewport) * viewport.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    return {screen.x / static_cast<float>(GetPixelWidth()), screen.y / static_cast<float>(GetPixelHeight()),
            screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    return {viewport.x * static_cast<float>(GetPixelWidth()),
            viewport.y * static_cast<float>(GetPixelHeight()), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Engine::Transform& transform = GetTransform();
    // Left unnormalised until the return: with z 1, scaling by nearClipPlane puts the origin on
    // the near plane even off-centre.
    const Vec3 direction = transform.GetRotation() * ViewDirection(viewport);
    return {transform.GetPosition() + direction * nearClipPlane, glm::normalize(direction)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay(Vec2(ScreenToViewportPoint(Vec3(screen, 0))));
}

Engine::Mat4 Camera::GetViewMatrix() const {
    const Engine::Transform& transform = GetTransform();
    const Engine::Mat4 cameraToWorld =
        Engine::Math::TRS(transform.GetPosition(), transform.GetRotation(), Vec3(1));
    // The flip stands on the left, so it acts after the inverse, on camera-space z: a point 5
    // units ahead ends at z -5.
    return glm::scale(Engine::Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Engine::Mat4 Camera::GetProjectionMatrix() const {
    return glm::perspectiveRH_NO(glm::radians(fieldOfView), GetAspect(), nearClipPlane, farClipPlane);
}

}  // namespace Render
