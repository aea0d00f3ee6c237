#pragma once
// A perspective camera. It looks along its transform's +z, with +y up and +x to the right, in the
// left-handed world frame. It ignores its transform's scale.
//
// Spaces:
//   viewport — (0, 0) at the bottom-left of the view, (1, 1) at the top-right; z is the distance in
//              front of the camera along its forward axis, in world units.
//   screen   — pixels, origin at the bottom-left; z as for the viewport.
//   GPU      — GetViewMatrix() maps world points into an OpenGL-style view space (right-handed,
//              looking down -z: the camera's forward axis is flipped); GetProjectionMatrix() is the
//              OpenGL perspective into clip space with depth -1 (near) to 1 (far). The mirror touches
//              depth only, so the front faces of the world's meshes (clockwise as the camera sees
//              them) are clockwise on screen: the GPU renderer takes clockwise faces as front faces.
#include "platform/engine/Component.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/Math.hpp"

namespace Render {

struct Ray {
    Engine::Vec3 origin{0};
    Engine::Vec3 direction{0, 0, 1};  // unit length
    Engine::Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Engine::Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Size of the output in pixels; 0 follows the screen (Engine::Screen, kept by the front end).
    int pixelWidth = 0;
    int pixelHeight = 0;
    // The main camera is the first enabled camera, in the order they were enabled, that has this set.
    bool isMain = true;
    Engine::Color backgroundColor{0.53f, 0.78f, 0.95f, 1};
    Engine::LayerMask cullingMask = Engine::AllLayers;

    // The main camera of the current runtime; null when no enabled camera is marked main.
    static Camera* GetMain();

    // Gives this camera an output of its own size instead of the screen's.
    void SetScreenSize(int width, int height) {
        pixelWidth = width;
        pixelHeight = height;
    }
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    // Width over height of the output.
    float GetAspect() const;

    Engine::Vec3 WorldToViewportPoint(const Engine::Vec3& world) const;
    Engine::Vec3 ViewportToWorldPoint(const Engine::Vec3& viewport) const;
    Engine::Vec3 WorldToScreenPoint(const Engine::Vec3& world) const;
    Engine::Vec3 ScreenToWorldPoint(const Engine::Vec3& screen) const;
    Engine::Vec3 ScreenToViewportPoint(const Engine::Vec3& screen) const;
    Engine::Vec3 ViewportToScreenPoint(const Engine::Vec3& viewport) const;
    // A ray from the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const Engine::Vec2& viewport) const;
    Ray ScreenPointToRay(const Engine::Vec2& screen) const;

    Engine::Mat4 GetViewMatrix() const;
    Engine::Mat4 GetProjectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The direction in camera space through a viewport point, scaled so that its z is 1.
    Engine::Vec3 ViewDirection(const Engine::Vec2& viewport) const;
};

}  // namespace Render
