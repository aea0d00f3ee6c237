/*
 * Builds the four front corners of a box as offsets from its origin and turns them. The back
 * corners are derived by negation, so only these four need storing and rotating.
 */
#include "framework/utils/DrawingShapes.hpp"

namespace Pellum::Utils {

// The front face lies at negative z: half extents (1, 2, 3) put the front top left at (-1, 2, -3).
DrawingBox::DrawingBox(Engine::Vec3 origin, Engine::Vec3 halfExtents)
    : localFrontTopLeft(-halfExtents.x, halfExtents.y, -halfExtents.z),
      localFrontTopRight(halfExtents.x, halfExtents.y, -halfExtents.z),
      localFrontBottomLeft(-halfExtents.x, -halfExtents.y, -halfExtents.z),
      localFrontBottomRight(halfExtents.x, -halfExtents.y, -halfExtents.z),
      origin(origin) {}

DrawingBox::DrawingBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation)
    : DrawingBox(origin, halfExtents) {
    Rotate(orientation);
}

void DrawingBox::Rotate(Engine::Quat orientation) {
    // The pivot is zero because corners are offsets. Repeated calls add up.
    localFrontTopLeft = Drawing::RotatePointAroundPivot(localFrontTopLeft, {0, 0, 0}, orientation);
    localFrontTopRight = Drawing::RotatePointAroundPivot(localFrontTopRight, {0, 0, 0}, orientation);
    localFrontBottomLeft = Drawing::RotatePointAroundPivot(localFrontBottomLeft, {0, 0, 0}, orientation);
    localFrontBottomRight = Drawing::RotatePointAroundPivot(localFrontBottomRight, {0, 0, 0}, orientation);
}

}  // namespace Pellum::Utils
