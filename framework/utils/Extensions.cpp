/*
 * Implements the helpers for number and text labels, angle limits, child lists, bodies, images,
 * capsule queries and animators. The file-local functions do the shared work: both number
 * abbreviations end in Abbreviate and FormatScaled, and the rotation limits go through Constrain,
 * which wraps an angle before clamping it. Single-axis edits read the full value, change one
 * component and write it all back. The one state kept here between calls is the shuffle generator.
 */
#include "framework/utils/Extensions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Animator.hpp"
#include "platform/ui/Image.hpp"

namespace {

std::int64_t PowerOfTen(int exponent) {
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

// `value` / 10^scale rounded half away from zero to `decimals` places, trailing zeros and a bare
// point dropped. Whole-number arithmetic, so no binary fraction ever tips a rounding.
std::string FormatScaled(std::int64_t value, int scale, int decimals) {
    // Callers pass 1 to 3 decimals, no more than `scale`. The values come from int, so negating
    // INT_MIN fits in 64 bits.
    const std::int64_t magnitude = value < 0 ? -value : value;
    const std::int64_t unit = PowerOfTen(scale - decimals);
    // Adding half a unit before dividing rounds halves up: 1250 at scale 3 with 1 decimal has unit
    // 100, so 1300 / 100 gives 13, printed as 1.3.
    const std::int64_t rounded = (magnitude + unit / 2) / unit;
    const std::int64_t places = PowerOfTen(decimals);
    std::string text = (value < 0 && rounded != 0) ? "-" : "";
    text += std::to_string(rounded / places);
    std::string fraction = std::to_string(rounded % places);
    // Restores zeros lost in the number: 1050000 at scale 6 with 2 decimals rounds to 105, whose
    // remainder 5 must read "05" to give 1.05.
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

// The suffix is chosen before rounding, so 999950 already reads "1000K" and not "1M".
std::string Abbreviate(std::int64_t value) {
    const std::int64_t magnitude = value < 0 ? -value : value;
    if (magnitude <= 999) return std::to_string(value);
    if (magnitude <= 999'999) return FormatScaled(value, 3, 1) + "K";
    if (magnitude <= 999'999'999) return FormatScaled(value, 6, 2) + "M";
    return FormatScaled(value, 9, 3) + "B";
}

// UTF-8 bytes of the form 10xxxxxx continue a character; other bytes start one.
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// Byte length of the first `characters` characters of UTF-8 text (all of it when shorter).
std::size_t PrefixBytes(std::string_view text, std::size_t characters) {
    std::size_t bytes = 0;
    for (std::size_t seen = 0; bytes < text.size(); ++bytes) {
        // Only starting bytes advance `seen`, so the loop stops at the first byte of the character
        // after the prefix. For "aéb" and 2 characters it returns 3, as é takes two bytes.
        if (!IsContinuationByte(text[bytes]) && seen++ == characters) break;
    }
    return bytes;
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !IsContinuationByte(byte); }));
}

float Constrain(float angle, float maxAngle) {
    // std::clamp needs its low bound not above the high one, so a negative limit counts as its
    // magnitude.
    const float limit = std::abs(maxAngle);
    // Wrapping comes first: 350 with a limit of 30 becomes -10 and stays, where clamping alone
    // would give 30.
    return std::clamp(Extensions::GetWrappedAngle(angle), -limit, limit);
}

Engine::Vec3 Constrain(Engine::Vec3 angles, Engine::Vec3 maxAngles) {
    return {Constrain(angles.x, maxAngles.x), Constrain(angles.y, maxAngles.y),
            Constrain(angles.z, maxAngles.z)};
}

// Weak handles, because a child's destruction hook may take a sibling with it.
template <class Destroy>
void DestroyChildrenLastFirst(Engine::GameObject& node, Destroy destroy) {
    // The children are collected before the first destroy, so the loop does not walk the node's
    // own list while it may change.
    std::vector<Engine::Ref<Engine::GameObject>> children;
    for (const auto& child : node.GetChildren()) children.emplace_back(child.get());
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Engine::GameObject* object = child->Get()) destroy(*object);
    }
}

}  // namespace

std::vector<int> Extensions::CreateFillFromToArray(int from, int to) {
    // FillFromTo takes a reversed range as empty, so the check has to be here. Equal ends give an
    // empty list.
    if (to < from) throw std::length_error("CreateFillFromToArray needs from <= to");
    std::vector<int> values;
    FillFromTo(values, from, to);
    return values;
}

void Extensions::FillFromTo(std::vector<int>& list, int from, int to) {
    if (from >= to) return;
    // Widened to 64 bits because the difference can exceed int, as from -2000000000 to 2000000000.
    list.reserve(list.size() + static_cast<std::size_t>(std::int64_t(to) - from));
    for (int value = from; value < to; ++value) list.push_back(value);
}

Engine::Vec3 Extensions::GetRandomVector3(float rangeValue) {
    const float x = GetRandom(rangeValue);
    const float y = GetRandom(rangeValue);
    return {x, y, GetRandom(rangeValue)};
}

std::string Extensions::GetAbbreviation(int number) {
    return Abbreviate(number);
}

std::string Extensions::GetAbbreviationRoundToFloor(int number) {
    const std::int64_t value = number;
    const std::int64_t magnitude = value < 0 ? -value : value;
    // Only the thousands are cut, so 1999999 still rounds to "2M". Division truncates, taking
    // -1999 to -1900.
    if (magnitude > 999 && magnitude <= 999'999) return Abbreviate(value / 100 * 100);
    return Abbreviate(value);
}

// Counts characters, not bytes, so a cut never splits a multi-byte character of a name.
std::string Extensions::GetAbbreviation(std::string_view source, int length) {
    const auto limit = static_cast<std::size_t>(std::max(length, 0));
    if (CharacterCount(source) <= limit) return std::string(source);
    // The dots count toward the length: 11 characters with a length of 8 keep 5 plus "...". Below
    // 3 only the dots remain, even if longer than the limit.
    const std::size_t kept = limit >= 3 ? limit - 3 : 0;
    return std::string(source.substr(0, PrefixBytes(source, kept))) + "...";
}

std::string Extensions::ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                              std::string_view replace) {
    // An empty `find` would match at the end and append the replacement, so it counts as not
    // found.
    const std::size_t position = find.empty() ? std::string_view::npos : source.rfind(find);
    std::string text(source);
    if (position != std::string_view::npos) text.replace(position, find.size(), replace);
    return text;
}

Engine::Vec3 Extensions::GetMean(std::span<const Engine::Vec3> positions) {
    if (positions.empty()) return Engine::Vec3(0);
    Engine::Vec3 sum(0);
    for (const Engine::Vec3& position : positions) sum += position;
    return sum / static_cast<float>(positions.size());
}

float Extensions::GetWrappedAngle(float angle) {
    // fmod keeps the sign of the angle: 350 gives -10 and 540 gives 180, but -190 stays -190.
    const float wrapped = std::fmod(angle, 360.0f);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

void Extensions::ConstraintRotation(Engine::Transform& transform, Engine::Vec3 maxAngles) {
    transform.SetEulerAngles(Constrain(transform.GetEulerAngles(), maxAngles));
}

void Extensions::ConstraintLocalRotation(Engine::Transform& transform, Engine::Vec3 maxAngles) {
    transform.SetLocalEulerAngles(Constrain(transform.GetLocalEulerAngles(), maxAngles));
}

void Extensions::ConstraintLocalRotationX(Engine::Transform& transform, float maxAngle) {
    ConstrainLocalAxis(transform, 0, maxAngle);
}
void Extensions::ConstraintLocalRotationY(Engine::Transform& transform, float maxAngle) {
    ConstrainLocalAxis(transform, 1, maxAngle);
}
void Extensions::ConstraintLocalRotationZ(Engine::Transform& transform, float maxAngle) {
    ConstrainLocalAxis(transform, 2, maxAngle);
}

// Axis 0, 1 or 2 is x, y or z; the other two angles are written back as read.
void Extensions::ConstrainLocalAxis(Engine::Transform& transform, int axis, float maxAngle) {
    SetLocalEulerAxis(transform, axis, Constrain(transform.GetLocalEulerAngles()[axis], maxAngle));
}

void Extensions::SetLocalEulerAxis(Engine::Transform& transform, int axis, float angle) {
    Engine::Vec3 angles = transform.GetLocalEulerAngles();
    angles[axis] = angle;
    transform.SetLocalEulerAngles(angles);
}

// The pointers do not own the children, and the list does not follow later changes to the node.
std::vector<Engine::GameObject*> Extensions::GetChilds(const Engine::GameObject& node) {
    std::vector<Engine::GameObject*> children;
    children.reserve(node.GetChildren().size());
    for (const auto& child : node.GetChildren()) children.push_back(child.get());
    return children;
}

void Extensions::DestroyChildren(Engine::GameObject& node) {
    DestroyChildrenLastFirst(node, [](Engine::GameObject& child) { Engine::Destroy(child); });
}

void Extensions::DestroyChildrenImmediate(Engine::GameObject& node) {
    DestroyChildrenLastFirst(node, [](Engine::GameObject& child) { Engine::DestroyImmediate(child); });
}

std::mt19937& Extensions::GetShuffleRandom() {
    // Returned by reference so that each shuffle continues the same sequence; a copy would repeat
    // its numbers.
    static std::mt19937 s_random(0x5eedu);
    return s_random;
}

void Extensions::ResetVelocity(Physics::Rigidbody& body) {
    body.SetVelocity(Engine::Vec3(0));
    body.SetAngularVelocity(Engine::Vec3(0));
}

void Extensions::ResetVelocity(Physics::Rigidbody2D& body) {
    body.SetVelocity(Engine::Vec2(0));
    body.SetAngularVelocity(0);
}

void Extensions::SetSizeDelta(UI::Image& image, Engine::Vec2 size) {
    image.GetRectTransform().SetSizeDelta(size);
}

void Extensions::SetSizeDeltaX(UI::Image& image, float width) {
    // The height is read back first, so only the width changes.
    SetSizeDelta(image, NewSetX(image.GetRectTransform().GetSizeDelta(), width));
}

void Extensions::SetSizeDeltaY(UI::Image& image, float height) {
    SetSizeDelta(image, NewSetY(image.GetRectTransform().GetSizeDelta(), height));
}

int Extensions::OverlapCapsule(const Physics::CapsuleCollider& capsule,
                               std::vector<Physics::Collider*>& results, Engine::LayerMask mask) {
    const Engine::Transform& transform = capsule.GetTransform();
    // The direction is used as a vector index, so it is kept within x, y and z.
    const int axis = std::clamp(capsule.direction, 0, 2);
    // A mirrored object has negative scale, which must not make the sizes negative.
    const Engine::Vec3 scale = glm::abs(transform.GetLossyScale());
    // The radius grows with the larger of the two scales across the axis, the segment with the one along it.
    const float radius = capsule.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // The height includes both round ends: height 2 and radius 0.5 at scale 1 leave 0.5 each way.
    // A capsule shorter than its diameter becomes a sphere.
    const float halfSegment = std::max(capsule.height * scale[axis] * 0.5f - radius, 0.0f);
    Engine::Vec3 along(0);
    along[axis] = 1;
    const Engine::Vec3 center = transform.TransformPoint(capsule.center);
    // Normalised because `halfSegment` already includes the scale.
    const Engine::Vec3 offset = glm::normalize(transform.TransformDirection(along)) * halfSegment;
    return Physics::OverlapCapsule(center - offset, center + offset, radius, results, mask);
}

// The result is a reference, so copy the name before playing another state.
const std::string& Extensions::GetCurrentAnimationName(const Render::Animator& animator) {
    return animator.GetCurrentStateName();
}

float Extensions::GetNormalizedTime(const Render::Animator& animator) {
    return animator.GetNormalizedTime();
}

void Extensions::PlayAtNormalizedTime(Render::Animator& animator, float normalizedTime) {
    const std::string state = animator.GetCurrentStateName();  // Play replaces what the name refers to
    animator.Play(state, normalizedTime);
}
