/*
 * Checks how a camera maps between world, viewport, screen and clip space, and which camera counts
 * as the main one. MakeCamera puts a Camera on a fresh object, and the tests compare its answers
 * with hand-worked values, with the inverse call or with its own matrices. The pixel numbers rest
 * on a portrait screen of 1080 by 1920, which is global state, so a test that resizes the screen
 * has to put that size back.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/render/Camera.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Engine;
using Render::Camera;

namespace {

// Compares component by component, so a failure names the axis that is off. The default tolerance
// suits values near 1.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public Testing::RuntimeFixture {
protected:
    // A camera above the field looking down at 55 degrees, like the game's.
    Camera& MakeCamera(const Vec3& position = {0, 8, -7}, const Vec3& euler = {55, 0, 0}) {
        GameObject& object = GameObject::Create("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, CentreOfTheViewIsTheMiddleOfTheViewport) {
    Camera& camera = MakeCamera();
    const Vec3 ahead = camera.GetTransform().GetPosition() + camera.GetTransform().GetForward() * 12.0f;
    // The third component is the distance along the forward axis in world units, not a normalised
    // depth, so 12 comes back as 12.
    ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 12.0f});
    // Half of 1080 by 1920. Pixel values run into the hundreds, where float rounding is coarser,
    // hence the wider tolerance.
    ExpectNear(camera.WorldToScreenPoint(ahead), {540, 960, 12}, 1e-2f);
}

TEST_F(CameraTest, ViewportCornersSpanTheVerticalFieldOfView) {
    Camera& camera = MakeCamera(Vec3(0), Vec3(0));
    camera.fieldOfView = 90;  // tan(45) = 1: the top edge at distance d is d units up
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 1, 4}), {0, 4, 4});
    // The field of view is vertical, so the half width is the half height times the aspect: on a
    // 1080 by 1920 screen 4 * 0.5625 = 2.25.
    ExpectNear(camera.ViewportToWorldPoint({1, 0.5f, 4}), {4 * camera.GetAspect(), 0, 4});
    ExpectNear(camera.ViewportToWorldPoint({0, 0, 2}), {-2 * camera.GetAspect(), -2, 2});
}

TEST_F(CameraTest, WorldAndViewportRoundTrip) {
    Camera& camera = MakeCamera();
    for (const Vec3& viewport : {Vec3(0.1f, 0.2f, 5), Vec3(0.9f, 0.75f, 30), Vec3(0.5f, 0.01f, 0.5f)}) {
        ExpectNear(camera.WorldToViewportPoint(camera.ViewportToWorldPoint(viewport)), viewport);
    }
    const Vec3 screen(100, 1700, 9);
    ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 1e-2f);
}

TEST_F(CameraTest, RayThroughTheCentreFollowsTheForwardAxis) {
    Camera& camera = MakeCamera();
    const Render::Ray ray = camera.ScreenPointToRay({540, 960});
    ExpectNear(ray.direction, camera.GetTransform().GetForward());
    // The ray starts on the near plane rather than at the camera's position.
    ExpectNear(ray.origin, camera.GetTransform().GetPosition() + ray.direction * camera.nearClipPlane);
}

TEST_F(CameraTest, RayPassesThroughThePointUnderTheScreenPosition) {
    Camera& camera = MakeCamera();
    const Vec3 ground(1.5f, 0, 2);
    const Vec3 screen = camera.WorldToScreenPoint(ground);
    // Vec2 drops the depth of the projected point; the ray has to find the ground again from the
    // pixel alone.
    const Render::Ray ray = camera.ScreenPointToRay(Vec2(screen));
    // Where the ray meets the ground plane y = 0.
    const float distance = -ray.origin.y / ray.direction.y;
    ExpectNear(ray.GetPoint(distance), ground, 1e-3f);
}

TEST_F(CameraTest, MatricesAgreeWithTheViewportMapping) {
    Camera& camera = MakeCamera();
    // From here the camera has its own landscape size, which both the matrices and the viewport
    // mapping must use for the comparison to hold.
    camera.SetScreenSize(1920, 1080);
    const Mat4 clip = camera.GetProjectionMatrix() * camera.GetViewMatrix();
    for (const Vec3& world : {Vec3(0, 0, 0), Vec3(3, 1, 4), Vec3(-2, 0.5f, 10)}) {
        const Vec4 c = clip * Vec4(world, 1);
        // The perspective divide gives coordinates from -1 to 1; halving and adding 0.5 turns them
        // into viewport ones, so 0 becomes the middle, 0.5.
        const Vec3 ndc = Vec3(c) / c.w;
        const Vec3 viewport = camera.WorldToViewportPoint(world);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
        EXPECT_GT(c.w, 0) << "points in front of the camera have a positive clip w";
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
    // The near and far planes land on depth -1 and 1.
    const Vec3 forward = camera.GetTransform().GetForward();
    const Vec3 origin = camera.GetTransform().GetPosition();
    const Vec4 nearPoint = clip * Vec4(origin + forward * camera.nearClipPlane, 1);
    const Vec4 farPoint = clip * Vec4(origin + forward * camera.farClipPlane, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-3f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-3f);
}

TEST_F(CameraTest, OutputFollowsTheScreenUnlessGivenItsOwnSize) {
    Camera& camera = MakeCamera();
    Screen::SetSize(1280, 720);
    EXPECT_EQ(camera.GetPixelWidth(), 1280);
    EXPECT_NEAR(camera.GetAspect(), 16.0f / 9.0f, 1e-6f);
    camera.SetScreenSize(512, 512);
    EXPECT_EQ(camera.GetAspect(), 1);
    // 0.5 * 512 = 256 and 0.25 * 512 = 128, while the depth passes through unchanged.
    ExpectNear(camera.ViewportToScreenPoint({0.5f, 0.25f, 3}), {256, 128, 3});
    Screen::SetSize(1080, 1920);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneMarkedMain) {
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Camera& overlay = MakeCamera();
    // Made first and enabled, so only the cleared flag keeps it from being chosen over the next
    // camera.
    overlay.isMain = false;
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    EXPECT_EQ(Camera::GetMain(), &first);
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::GetMain(), &second);
    first.GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::GetMain(), &second) << "re-enabled cameras go to the back";
    // With the second camera gone, the first one is next in line, still ahead of nothing but the
    // unmarked overlay.
    DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(Camera::GetMain(), &first);
}

}  // namespace
