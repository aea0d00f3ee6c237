/*
 * Enters utility components, their structs and their enums in the global type registry under
 * string names. RegisterUtilityTypes is the entry point; it does its work once and passes one
 * registry through the group functions, enums first. Each field pairs a string with a pointer to
 * member, so renaming a member means changing the pointer here, while the string can stay as it
 * is. Members that a component works out for itself, such as the propertyID and renderer of
 * UVScroller, are not listed.
 */
#include "framework/utils/UtilityTypes.hpp"

#include <string>
#include <utility>
#include <vector>

#include "framework/core/TweenTypes.hpp"
#include "framework/utils/AnimatorDrivers.hpp"
#include "framework/utils/AuthoringAids.hpp"
#include "framework/utils/ChildFollower.hpp"
#include "framework/utils/FlipCounter.hpp"
#include "framework/utils/KeyframeSequences.hpp"
#include "framework/utils/LineOfSight.hpp"
#include "framework/utils/ParentRestore.hpp"
#include "framework/utils/PathFollower.hpp"
#include "framework/utils/PathRecorder.hpp"
#include "framework/utils/PolygonCollider2DMaker.hpp"
#include "framework/utils/RagdollRestore.hpp"
#include "framework/utils/RandomPointSpawner.hpp"
#include "framework/utils/ReusableMovingBackground2D.hpp"
#include "framework/utils/Rotators.hpp"
#include "framework/utils/TemplatesGenerator.hpp"
#include "framework/utils/UVScrollers.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/render/RenderTypes.hpp"

namespace Pellum::Utils {

namespace {

using Engine::TypeRegistry;

// An enumerator added to UpdateType or Direction has no name in the registry until it is listed
// here as well. The strings are paired with the enumerators themselves rather than with numbers,
// so reordering an enum leaves the pairs intact.
void RegisterEnums(TypeRegistry& registry) {
    RegisterTweenEnums();
    registry.Enum<UpdateType>({{"Update", UpdateType::Update},
                               {"LateUpdate", UpdateType::LateUpdate},
                               {"FixedUpdate", UpdateType::FixedUpdate}});
    registry.Enum<ReusableMovingBackground2D::Direction>(
        {{"Left", ReusableMovingBackground2D::Direction::Left},
         {"Right", ReusableMovingBackground2D::Direction::Right}});
}

void RegisterPaths(TypeRegistry& registry) {
    registry.Component<PathRecorder>("PathRecorder")
        .Field("record", &PathRecorder::record)
        .Field("pointsCount", &PathRecorder::pointsCount)
        .Field("distanceThreshold", &PathRecorder::distanceThreshold)
        .Field("updateType", &PathRecorder::updateType);
    registry.Component<PathFollower>("PathFollower")
        .Field("follow", &PathFollower::follow)
        .Field("offset", &PathFollower::offset)
        .Field("useLerp", &PathFollower::useLerp)
        .Field("lerp", &PathFollower::lerp)
        .Field("updateType", &PathFollower::updateType)
        .Field("pathRecorder", &PathFollower::pathRecorder);
    // This component and the next live in the Editor namespace, but their strings carry no prefix,
    // so the string alone would not tell them from a component of the same name in another
    // namespace.
    registry.Component<Editor::PolygonCollider2DMaker>("PolygonCollider2DMaker");
    registry.Component<Editor::RandomPointSpawner>("RandomPointSpawner")
        .Field("randomObjects", &Editor::RandomPointSpawner::randomObjects);
}

// The ragdoll components are entered by name alone. Their public pose lists are not known to the
// registry, so the poses have to come from a Save call at run time.
void RegisterPoses(TypeRegistry& registry) {
    registry.Component<RagdollRestore3D>("RagdollRestore3D");
    registry.Component<RagdollRestore2D>("RagdollRestore2D");
    registry.Component<ParentRestore>("ParentRestore");
    registry.Component<ChildFollower>("ChildFollower").Field("child", &ChildFollower::child);
    // The current order, the position savers and the cached threshold are public members too but
    // are not listed: OnCreate derives them from the objects, length and direction given here.
    registry.Component<ReusableMovingBackground2D>("ReusableMovingBackground2D")
        .Field("isMoving", &ReusableMovingBackground2D::isMoving)
        .Field("speed", &ReusableMovingBackground2D::speed)
        .Field("length", &ReusableMovingBackground2D::length)
        .Field("direction", &ReusableMovingBackground2D::direction)
        .Field("useThresholdPoint", &ReusableMovingBackground2D::useThresholdPoint)
        .Field("thresholdPoint", &ReusableMovingBackground2D::thresholdPoint)
        .Field("objects", &ReusableMovingBackground2D::objects);
}

void RegisterMotion(TypeRegistry& registry) {
    // updateType is declared in the base class, so &Rotator::updateType is a pointer to a member
    // of UpdateTypeComponent, and Field has to accept that for a derived component.
    // enableLocalRotation is not listed; OnCreate overwrites it with the node's own rotation.
    registry.Component<Rotator>("Rotator")
        .Field("isLocal", &Rotator::isLocal)
        .Field("angularVelocity", &Rotator::angularVelocity)
        .Field("updateType", &Rotator::updateType);
    // The struct is entered ahead of ObjectsRotator, whose batches field is a vector of it. A
    // member added to the struct needs its own Field line here, not one on the component.
    registry.Struct<ObjectsRotator::ObjectsBatch>("ObjectsBatch")
        .Field("isLocal", &ObjectsRotator::ObjectsBatch::isLocal)
        .Field("angularVelocity", &ObjectsRotator::ObjectsBatch::angularVelocity)
        .Field("objects", &ObjectsRotator::ObjectsBatch::objects);
    registry.Component<ObjectsRotator>("ObjectsRotator")
        .Field("updateType", &ObjectsRotator::updateType)
        .Field("batches", &ObjectsRotator::batches);
    // The lerp value matters only while useLerp is true; otherwise the follower copies the
    // target's rotation outright.
    registry.Component<RotationFollower>("RotationFollower")
        .Field("target", &RotationFollower::target)
        .Field("updateType", &RotationFollower::updateType)
        .Field("useLerp", &RotationFollower::useLerp)
        .Field("lerp", &RotationFollower::lerp);
    registry.Component<FlipCounter>("FlipCounter")
        .Field("angleThreshold", &FlipCounter::angleThreshold)
        .Field("updateType", &FlipCounter::updateType)
        .Field("root", &FlipCounter::root)
        .Field("loopDirectionChecker", &FlipCounter::loopDirectionChecker);
}

// The structs stand ahead of the sequence components. Two of them are called Keyframe in C++, and
// their strings keep them apart: the template instance for Vec3 is plain Keyframe, while the one
// that belongs to UVScrollerSequence has its owner's name and a dot in front.
void RegisterSequences(TypeRegistry& registry) {
    using Keyframe3 = Keyframe<Engine::Vec3>;
    // Only the Vec3 instance of the template is entered here. An instance for another value type
    // is a different C++ type and would need its own entry and its own string.
    registry.Struct<Keyframe3>("Keyframe")
        .Field("endValue", &Keyframe3::endValue)
        .Field("duration", &Keyframe3::duration)
        .Field("ease", &Keyframe3::ease);
    registry.Component<RotatorSequence>("RotatorSequence")
        .Field("loopType", &RotatorSequence::loopType)
        .Field("updateType", &RotatorSequence::updateType)
        .Field("keyframes", &RotatorSequence::keyframes);
    registry.Component<PositionSequence>("PositionSequence")
        .Field("loopType", &PositionSequence::loopType)
        .Field("updateType", &PositionSequence::updateType)
        .Field("keyframes", &PositionSequence::keyframes);
    registry.Struct<UVScrollerSequence::Keyframe>("UVScrollerSequence.Keyframe")
        .Field("endOffset", &UVScrollerSequence::Keyframe::endOffset)
        .Field("duration", &UVScrollerSequence::Keyframe::duration)
        .Field("ease", &UVScrollerSequence::Keyframe::ease);
    registry.Component<UVScrollerSequence>("UVScrollerSequence")
        .Field("property", &UVScrollerSequence::property)
        .Field("loopType", &UVScrollerSequence::loopType)
        .Field("updateType", &UVScrollerSequence::updateType)
        .Field("keyframes", &UVScrollerSequence::keyframes);
    registry.Struct<ShapeKeyAnimationFrame>("ShapeKeyAnimationFrame")
        .Field("name", &ShapeKeyAnimationFrame::name)
        .Field("shapeKeyIndex", &ShapeKeyAnimationFrame::shapeKeyIndex)
        .Field("shapeKeyFromValue", &ShapeKeyAnimationFrame::shapeKeyFromValue)
        .Field("shapeKeyToValue", &ShapeKeyAnimationFrame::shapeKeyToValue)
        .Field("animationTime", &ShapeKeyAnimationFrame::animationTime)
        .Field("animationEase", &ShapeKeyAnimationFrame::animationEase);
    // The string repeats the spelling of the class name letter for letter, so a lookup by name has
    // to spell it the same way.
    registry.Component<ShapeKeyAnimaitonSequence>("ShapeKeyAnimaitonSequence")
        .Field("animateOnStart", &ShapeKeyAnimaitonSequence::animateOnStart)
        .Field("loopType", &ShapeKeyAnimaitonSequence::loopType)
        .Field("frames", &ShapeKeyAnimaitonSequence::frames);
}

// The two scrollers share property, scroll and scrollSpeed, but only SharedUVScroller lists a
// material, because UVScroller gets its own from the renderer found in OnCreate. Both turn the
// property name into an id in OnCreate, so a name changed after that is not picked up.
void RegisterMaterialsAndAnimators(TypeRegistry& registry) {
    registry.Component<UVScroller>("UVScroller")
        .Field("property", &UVScroller::property)
        .Field("scroll", &UVScroller::scroll)
        .Field("scrollSpeed", &UVScroller::scrollSpeed);
    registry.Component<SharedUVScroller>("SharedUVScroller")
        .Field("material", &SharedUVScroller::material)
        .Field("property", &SharedUVScroller::property)
        .Field("scroll", &SharedUVScroller::scroll)
        .Field("scrollSpeed", &SharedUVScroller::scrollSpeed);
    registry.Component<ToonCustomLightDirection>("ToonCustomLightDirection")
        .Field("material", &ToonCustomLightDirection::material);
    // FloatSettings and BodyPart are nested in their components in C++, yet they are entered under
    // their short names, each ahead of the component that uses it.
    registry.Struct<AnimatorTest::FloatSettings>("FloatSettings")
        .Field("parameterName", &AnimatorTest::FloatSettings::parameterName)
        .Field("value", &AnimatorTest::FloatSettings::value);
    registry.Component<AnimatorTest>("AnimatorTest").Field("floatSettings", &AnimatorTest::floatSettings);
    registry.Struct<HumanoidIK::BodyPart>("BodyPart")
        .Field("avatarIKGoal", &HumanoidIK::BodyPart::avatarIKGoal)
        .Field("target", &HumanoidIK::BodyPart::target);
    registry.Component<HumanoidIK>("HumanoidIK")
        .Field("bodyParts", &HumanoidIK::bodyParts)
        .Field("ikActive", &HumanoidIK::ikActive);
    registry.Component<PlayOnEnableParticle>("PlayOnEnableParticle");
}

void RegisterAuthoringAids(TypeRegistry& registry) {
    registry.Component<EditorScaler>("EditorScaler").Field("scale", &EditorScaler::scale);
    // The index is listed along with the templates, so it may not fit the list when a step is
    // taken. With three templates and an index of 9, SpawnNext takes min(10, 2) and lands on the
    // last one, 2.
    registry.Component<TemplatesGenerator>("TemplatesGenerator")
        .Field("selectionIndex", &TemplatesGenerator::selectionIndex)
        .Field("templates", &TemplatesGenerator::templates);
    registry.Component<DynamicUV>("DynamicUV")
        .Field("colorPixelSize", &DynamicUV::colorPixelSize)
        .Field("thresholdUV", &DynamicUV::thresholdUV)
        .Field("minVerticesCountPerUV", &DynamicUV::minVerticesCountPerUV)
        .Field("textureName", &DynamicUV::textureName)
        .Field("colors", &DynamicUV::colors);
    registry.Component<LineOfSight>("LineOfSight")
        .Field("viewRadius", &LineOfSight::viewRadius)
        .Field("viewAngle", &LineOfSight::viewAngle)
        .Field("obstacleMask", &LineOfSight::obstacleMask)
        .Field("edgeResolveIterations", &LineOfSight::edgeResolveIterations)
        .Field("meshResolution", &LineOfSight::meshResolution)
        .Field("edgeDstThreshold", &LineOfSight::edgeDstThreshold)
        .Field("maskCutawayDst", &LineOfSight::maskCutawayDst);
}

}  // namespace

// Later calls return at once, so several callers may each ask for the types without entering them
// twice. The flag is a plain bool with no lock, so the first call must not run at the same time as
// another.
void RegisterUtilityTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call made from within one of the group functions would
    // return instead of starting over.
    registered = true;
    TypeRegistry& registry = TypeRegistry::Global();
    RegisterEnums(registry);
    RegisterPaths(registry);
    RegisterPoses(registry);
    RegisterMotion(registry);
    RegisterSequences(registry);
    RegisterMaterialsAndAnimators(registry);
    RegisterAuthoringAids(registry);
}

}  // namespace Pellum::Utils
