/*
 * Checks geometry, line drawing, CSV and device helpers against values worked out by hand. Many
 * cases call a static function and compare what it returns. The drawing cases instead inspect the
 * line list from Render::DebugLines::Current(), which collects the lines of successive calls, so
 * it has to be cleared between drawings that are measured separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/BalisticHelper.hpp"
#include "framework/utils/CSVParser.hpp"
#include "framework/utils/DebugDrawer.hpp"
#include "framework/utils/GizmosDrawer.hpp"
#include "framework/utils/Math2D.hpp"
#include "framework/utils/PellumDeviceManagment.hpp"
#include "framework/utils/SphericalHelper.hpp"
#include "platform/engine/Input.hpp"
#include "platform/physics/World.hpp"
#include "platform/render/DebugLines.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Pellum::Utils;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Compares one axis at a time, so a failure shows which one is off.
void ExpectNear(Vec3 expected, Vec3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

using GeometryTest = Testing::RuntimeFixture;

TEST_F(GeometryTest, BoxCornersComeFromHalfExtentsAndTurnWithTheOrientation) {
    const DebugDrawer::Box box({10, 20, 30}, {1, 2, 3});
    // Front is the low z side and left the low x side: (10 - 1, 20 + 2, 30 - 3) gives (9, 22, 27).
    ExpectNear({9, 22, 27}, box.GetFrontTopLeft());
    ExpectNear({11, 18, 33}, box.GetBackBottomRight());
    ExpectNear({9, 18, 33}, box.GetBackBottomLeft());

    const GizmosDrawer::Box turned({0, 0, 0}, {1, 2, 3}, Engine::Math::FromEuler({0, 90, 0}));
    ExpectNear(Engine::Math::FromEuler({0, 90, 0}) * Vec3(-1, 2, -3), turned.GetFrontTopLeft());
    // With the centre at the origin, opposite corners are negatives of each other.
    ExpectNear(-turned.localFrontTopLeft, turned.GetBackBottomRight());
}

// For segments that do not cross, point is the zero vector the function has to write.
struct SegmentCase {
    Vec2 p1, p2, p3, p4;
    bool crosses;
    Vec2 point;
};

TEST_F(GeometryTest, SegmentIntersection) {
    const SegmentCase cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},   // crossing diagonals
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {0, 0}},  // parallel
        {{0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {0, 0}},  // the lines cross outside the segments
        {{0, 0}, {2, 0}, {2, -1}, {2, 1}, true, {2, 0}},  // touching at an end
    };
    for (const SegmentCase& c : cases) {
        // Starting from (9, 9) shows that the result is overwritten even when there is no
        // crossing.
        Vec2 intersection(9, 9);
        EXPECT_EQ(Math2D::LineSegmentsIntersection(c.p1, c.p2, c.p3, c.p4, intersection), c.crosses);
        EXPECT_NEAR(intersection.x, c.point.x, 1e-5f);
        EXPECT_NEAR(intersection.y, c.point.y, 1e-5f);
    }
}

TEST_F(GeometryTest, TheLaunchVelocityReachesItsTargetUnderGravity) {
    runtime.GetService<Physics::World>();
    const Vec3 from(1, 2, 3);
    const Vec3 to(-4, 0, 10);
    // The two functions undo each other: the velocity that covers the distance in 1.5 seconds,
    // followed for the same 1.5 seconds, ends at the target.
    const Vec3 velocity = BalisticHelper::CalculateVelocity(from, to, 1.5f);
    ExpectNear(to, BalisticHelper::CalculatePosition(from, velocity, 1.5f), 1e-3f);

    // The point already in the list must be gone afterwards, since the path replaces the contents
    // instead of adding to them.
    std::vector<Vec3> points{{7, 7, 7}};
    BalisticHelper::CalculatePathByVelocity(points, from, velocity, 1.5f, 0.5f);
    ASSERT_EQ(points.size(), 4u);  // 0, 0.5, 1, then 1.5
    ExpectNear(from, points.front());
    ExpectNear(to, points.back(), 1e-3f);

    // A step of 0 cannot divide the flight, so the path comes down to two points.
    BalisticHelper::CalculatePathByVelocity(points, from, velocity, 1.5f, 0);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(GeometryTest, GreatCirclePathsKeepToTheSphere) {
    const Vec3 a(5, 0, 0);
    const Vec3 b(0, 5, 0);
    // The points are a quarter circle apart on a radius of 5, about 7.85 along the surface.
    EXPECT_NEAR(SphericalHelper::CalculateDistanceBetweenPointsOnSphere(a, b), 5 * 3.14159265f / 2, 1e-4f);
    // Rounding can put the cosine of equal points a hair above 1: still a distance of 0, not NaN.
    for (const Vec3 p : {Vec3(0.1f, 0.7f, 0.3f), Vec3(3.3f, -1.7f, 0.9f), Vec3(1e3f, 1e-3f, 7)}) {
        // The arc cosine is very steep near 1: a cosine short by 6e-8 already gives an angle of
        // about 3.5e-4. The tolerance therefore grows with the radius.
        EXPECT_NEAR(SphericalHelper::CalculateDistanceBetweenPointsOnSphere(p, p), 0, 0.05f * glm::length(p));
    }

    const std::vector<Vec3> path = SphericalHelper::CalculatePath(a, b, 1);
    ASSERT_EQ(path.size(), 9u);  // ceiling(7.85) = 8 steps
    for (const Vec3& point : path) EXPECT_NEAR(glm::length(point), 5, 1e-4f);
    ExpectNear(b, path.back());
    // Equal points give no distance to divide, and a step of 0 gives nothing to divide it by; both
    // leave two points.
    EXPECT_EQ(SphericalHelper::CalculatePath(a, a, 1).size(), 2u);
    EXPECT_EQ(SphericalHelper::CalculatePath(a, -a, 0).size(), 2u);
}

TEST_F(GeometryTest, CsvSplitsOnlyAtCommasOutsideQuotes) {
    // The quotes stay part of the field.
    EXPECT_EQ(CSVParser::Parse(R"(a,"b,c",d)"), (std::vector<std::string>{"a", R"("b,c")", "d"}));
    // Empty fields are kept, including the one after a trailing comma, and an empty line is one
    // empty field.
    EXPECT_EQ(CSVParser::Parse("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(CSVParser::Parse(""), (std::vector<std::string>{""}));
}

TEST_F(GeometryTest, TabletsAreScreensWiderThanSevenTenthsOfTheirHeight) {
    const struct {
        int width, height;
        bool tablet;
    } screens[] = {{1080, 1920, false}, {1536, 2048, true}, {700, 1000, false}, {100, 0, false}};
    for (const auto& screen : screens) {
        Engine::Screen::SetSize(screen.width, screen.height);
        EXPECT_EQ(PellumDeviceManagment::IsTablet(), screen.tablet) << screen.width << "x" << screen.height;
    }
    // Puts back the portrait size after the loop has changed it.
    Engine::Screen::SetSize(1080, 1920);
}

TEST_F(GeometryTest, DebugLinesStayForTheirTimeAndAtLeastTheirFrame) {
    Render::DebugLines& lines = Render::DebugLines::Current();
    DebugDrawer::DrawBox({0, 0, 0}, {1, 1, 1}, Engine::Math::Identity(), {0, 1, 0, 1});
    const std::vector<Vec3> curve{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    DebugDrawer::DrawCurvedLine(curve, 1);
    // The box has 12 edges and three curve points make 2 segments.
    ASSERT_EQ(lines.GetLines().size(), 14u);
    EXPECT_EQ(lines.GetLines().back().color, (Engine::Color{1, 0, 0, 1}));

    Frame(0.5f);  // the box had its frame; the curve has time left
    EXPECT_EQ(lines.GetLines().size(), 2u);
    // The total is now 1.1 seconds, past the curve's 1 second.
    Frame(0.6f);
    EXPECT_TRUE(lines.GetLines().empty());
}

TEST_F(GeometryTest, DrawingsHaveTheirLineCounts) {
    Render::DebugLines& lines = Render::DebugLines::Current();
    // Empties the list before each drawing, so every count stands alone.
    const auto count = [&lines](auto draw) {
        lines.Clear();
        draw();
        return lines.GetLines().size();
    };
    const Engine::Quat none = Engine::Math::Identity();
    EXPECT_EQ(count([&] {
                  DebugDrawer::DrawBoxCastBox({0, 0, 0}, {1, 1, 1}, none, {0, 0, 1}, 5, {1, 1, 1, 1});
              }),
              32u);
    EXPECT_EQ(count([&] { GizmosDrawer::DrawBoxCastOnHit({0, 0, 0}, {1, 1, 1}, none, {0, 0, 2}, 3); }), 12u);
    // One line for the shaft and two for the head.
    EXPECT_EQ(count([] { DebugDrawer::DrawArrow({0, 0, 0}, {0, 0, 2}); }), 3u);
    // The arc of 7.85 takes 8 steps of at most 1, and the two heads add 2 lines each.
    EXPECT_EQ(count([] { GizmosDrawer::DrawSphericalDoubleSideArrow({5, 0, 0}, {0, 5, 0}, 1); }), 8u + 4u);
    EXPECT_EQ(count([] { DebugDrawer::DrawCurvedLine(std::vector<Vec3>{{1, 1, 1}}, 1); }), 0u);

    // The box cast on hit is centred at the hit distance along the normalised direction.
    lines.Clear();
    GizmosDrawer::DrawBoxCastOnHit({0, 0, 0}, {1, 1, 1}, none, {0, 0, 2}, 3);
    // Normalised, the direction puts the centre at z = 3 and the front face at 2; using its length
    // of 2 would put the centre at 6.
    ExpectNear({-1, 1, 2}, lines.GetLines().front().start);

    // A debug arrow head lies flat; a gizmo head is pitched out of the plane.
    lines.Clear();
    DebugDrawer::DrawArrowHeadUtil({0, 0, 0}, {0, 0, 1}, 1, 20);
    for (const Render::DebugLine& line : lines.GetLines()) EXPECT_NEAR(line.end.y, 0, 1e-5f);
    // The head's strokes run back against the direction, 20 degrees off it, so a length of 1
    // reaches z = -0.94.
    EXPECT_NEAR(lines.GetLines()[0].end.z, -std::cos(glm::radians(20.0f)), 1e-5f);
    lines.Clear();
    GizmosDrawer::DrawArrowHeadUtil({0, 0, 0}, {0, 0, 1}, 1, 20);
    EXPECT_GT(std::abs(lines.GetLines()[0].end.y), 0.5f);
}

}  // namespace
