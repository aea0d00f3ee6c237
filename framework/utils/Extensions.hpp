#pragma once
// Small collection, vector and number helpers shared by the game's parts: circular indexing, filled
// ranges, random picks, number abbreviation for coin labels and the like. Random picks use the
// engine's random source, except the shuffles, which have a generator of their own.
#include <algorithm>
#include <climits>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <random>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Transform.hpp"

namespace Physics {
class CapsuleCollider;
class Collider;
class Rigidbody;
class Rigidbody2D;
}  // namespace Physics
namespace Render {
class Animator;
}  // namespace Render
namespace UI {
class Image;
}  // namespace UI

class Extensions {
public:
    Extensions() = delete;

    // ---- ranges of integers ----

    // from, from + 1, ..., to - 1. Throws std::length_error when to < from.
    static std::vector<int> CreateFillFromToArray(int from, int to);
    // Appends from, from + 1, ..., to - 1; nothing when from >= to.
    static void FillFromTo(std::vector<int>& list, int from, int to);

    // ---- indexing (an empty collection throws std::out_of_range) ----

    // The index wrapped into 0..count - 1, also for negative indexes: with 8 entries 8 -> 0, -1 -> 7.
    template <std::ranges::random_access_range C>
    static int CircleIndex(const C& collection, int index) {
        const int count = CountOf(collection);
        RequireEntries(count);
        const int wrapped = index % count;
        return wrapped < 0 ? wrapped + count : wrapped;
    }
    template <std::ranges::random_access_range C>
    static decltype(auto) CircleIndexElement(C&& collection, int index) {
        return std::ranges::begin(collection)[CircleIndex(collection, index)];
    }
    // The entry at the index clamped to 0..count - 1.
    template <std::ranges::random_access_range C>
    static decltype(auto) ClampIndex(C&& collection, int index) {
        const int count = CountOf(collection);
        RequireEntries(count);
        return std::ranges::begin(collection)[index < 0 ? 0 : index >= count ? count - 1 : index];
    }

    // ---- random picks ----

    // 0 <= i < count.
    template <std::ranges::random_access_range C>
    static int GetRandomIndex(const C& collection) {
        return Engine::Random::Range(0, CountOf(collection));
    }
    template <std::ranges::random_access_range C>
    static decltype(auto) GetRandomElement(C&& collection) {
        RequireEntries(CountOf(collection));
        return std::ranges::begin(collection)[GetRandomIndex(collection)];
    }
    // range.x <= r <= range.y, or -value <= r <= value.
    static float GetRandom(Engine::Vec2 range) { return Engine::Random::Range(range.x, range.y); }
    static float GetRandom(float value) { return Engine::Random::Range(-value, value); }
    static int GetRandomToInt(Engine::Vec2 range) { return ToInt(GetRandom(range)); }
    static int GetRandomToInt(float value) { return ToInt(GetRandom(value)); }
    // Three independent picks in -rangeValue..rangeValue.
    static Engine::Vec3 GetRandomVector3(float rangeValue);
    // Fisher-Yates from the last position down.
    template <std::ranges::random_access_range C>
    static void Shuffle(C&& collection) {
        auto first = std::ranges::begin(collection);
        for (int i = CountOf(collection) - 1; i > 0; --i) {
            const auto j = static_cast<int>(GetShuffleRandom()() % static_cast<unsigned>(i + 1));
            std::ranges::iter_swap(first + i, first + j);
        }
    }

    // ---- list editing (taking from an empty list throws std::out_of_range) ----

    // For each entry of `collection`, in order, removes its first occurrence from `list`.
    template <class T, std::ranges::input_range C>
    static void RemoveRange(std::vector<T>& list, const C& collection) {
        for (const auto& item : collection) {
            const auto found = std::find(list.begin(), list.end(), item);
            if (found != list.end()) list.erase(found);
        }
    }
    // action(element), or action(element, index) with the index counting from 0.
    template <std::ranges::input_range C, class Action>
    static void ForEach(C&& source, Action action) {
        int index = 0;
        for (auto&& element : source) {
            if constexpr (std::invocable<Action&, decltype(element), int>) {
                std::invoke(action, element, index++);
            } else {
                std::invoke(action, element);
            }
        }
    }
    template <class T>
    static void Swap(std::vector<T>& list, int first, int second) {
        std::swap(list.at(static_cast<std::size_t>(first)), list.at(static_cast<std::size_t>(second)));
    }
    template <class T>
    static void AddFirst(std::vector<T>& list, T item) {
        list.insert(list.begin(), std::move(item));
    }
    template <class T>
    static void AddLast(std::vector<T>& list, T item) {
        list.push_back(std::move(item));
    }
    template <class T>
    static T PopFirst(std::vector<T>& list) {
        RequireEntries(CountOf(list));
        T item = std::move(list.front());
        list.erase(list.begin());
        return item;
    }
    template <class T>
    static T PopLast(std::vector<T>& list) {
        RequireEntries(CountOf(list));
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }
    template <class T>
    static void RemoveFirst(std::vector<T>& list) {
        PopFirst(list);
    }
    template <class T>
    static void RemoveLast(std::vector<T>& list) {
        PopLast(list);
    }

    // ---- numbers and texts ----

    // Coin-label text: 999 -> "999", 1250 -> "1.3K", 999999 -> "1000K", 1234567 -> "1.23M",
    // 2147483647 -> "2.147B". Decimals round half away from zero; trailing zeros are dropped.
    static std::string GetAbbreviation(int number);
    // As GetAbbreviation, but in the thousands the number is first cut toward zero to whole hundreds,
    // so the decimal never rounds up: 1999 -> "1.9K".
    static std::string GetAbbreviationRoundToFloor(int number);
    // A text longer than `length` characters is cut to length - 3 and ends in "...".
    static std::string GetAbbreviation(std::string_view source, int length);
    static std::string ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                             std::string_view replace);
    // Maps value from from1..to1 onto from2..to2 (integers convert).
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
    // from <= value <= to.
    static bool IsInRange(float value, float from, float to) { return value >= from && value <= to; }
    // Toward zero.
    static int ToInt(float value) { return static_cast<int>(value); }
    // Stored counters stop at the ends of the int range instead of wrapping around.
    static int SaturatingAdd(int value, int delta) {
        int sum = 0;
        if (!__builtin_add_overflow(value, delta, &sum)) return sum;
        return delta > 0 ? INT_MAX : INT_MIN;
    }
    static int SaturatingMultiply(int value, int factor) {
        int product = 0;
        if (!__builtin_mul_overflow(value, factor, &product)) return product;
        return (value < 0) == (factor < 0) ? INT_MAX : INT_MIN;
    }
    // The nearest int, the ends of the range for anything beyond them (NaN reads as 0).
    static int SaturatingRound(float value) {
        if (!(value == value)) return 0;
        if (value >= 2147483648.0f) return INT_MAX;
        if (value <= -2147483648.0f) return INT_MIN;
        return static_cast<int>(std::nearbyint(value));
    }
    static float Max(Engine::Vec2 value) { return value.x > value.y ? value.x : value.y; }
    // The smallest entry; INT_MAX for an empty collection.
    template <std::ranges::input_range C>
    static int GetMinElement(const C& collection) {
        int result = INT_MAX;
        for (const int value : collection) result = value < result ? value : result;
        return result;
    }
    // The largest entry; INT_MIN for an empty collection.
    template <std::ranges::input_range C>
    static int GetMaxElement(const C& collection) {
        int result = INT_MIN;
        for (const int value : collection) result = value > result ? value : result;
        return result;
    }
    // Component-wise mean; the zero vector when there are none.
    static Engine::Vec3 GetMean(std::span<const Engine::Vec3> positions);
    // The angle's remainder of 360, less 360 when above 180.
    static float GetWrappedAngle(float angle);

    // ---- vectors and colours ----

    static Engine::Vec2 NewSetX(Engine::Vec2 vector, float x) { return {x, vector.y}; }
    static Engine::Vec2 NewSetY(Engine::Vec2 vector, float y) { return {vector.x, y}; }
    static Engine::Vec3 NewSetX(Engine::Vec3 vector, float x) { return {x, vector.y, vector.z}; }
    static Engine::Vec3 NewSetY(Engine::Vec3 vector, float y) { return {vector.x, y, vector.z}; }
    static Engine::Vec3 NewSetZ(Engine::Vec3 vector, float z) { return {vector.x, vector.y, z}; }
    static Engine::Color NewSetAlpha(Engine::Color color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }

    // ---- rotations (Euler degrees) ----

    static void ResetRotation(Engine::Transform& transform) {
        transform.SetRotation(Engine::Math::Identity());
    }
    static void ResetLocalRotation(Engine::Transform& transform) {
        transform.SetLocalRotation(Engine::Math::Identity());
    }
    static float GetRotationX(const Engine::Transform& transform) { return transform.GetEulerAngles().x; }
    static float GetRotationY(const Engine::Transform& transform) { return transform.GetEulerAngles().y; }
    static float GetRotationZ(const Engine::Transform& transform) { return transform.GetEulerAngles().z; }
    static float GetLocalRotationX(const Engine::Transform& transform) {
        return transform.GetLocalEulerAngles().x;
    }
    static float GetLocalRotationY(const Engine::Transform& transform) {
        return transform.GetLocalEulerAngles().y;
    }
    static float GetLocalRotationZ(const Engine::Transform& transform) {
        return transform.GetLocalEulerAngles().z;
    }
    static void SetLocalRotationX(Engine::Transform& transform, float angle) {
        SetLocalEulerAxis(transform, 0, angle);
    }
    static void SetLocalRotationY(Engine::Transform& transform, float angle) {
        SetLocalEulerAxis(transform, 1, angle);
    }
    static void SetLocalRotationZ(Engine::Transform& transform, float angle) {
        SetLocalEulerAxis(transform, 2, angle);
    }
    // Each Euler angle wrapped as GetWrappedAngle does and clamped to -max..max.
    static void ConstraintRotation(Engine::Transform& transform, Engine::Vec3 maxAngles);
    static void ConstraintLocalRotation(Engine::Transform& transform, Engine::Vec3 maxAngles);
    static void ConstraintLocalRotationX(Engine::Transform& transform, float maxAngle);
    static void ConstraintLocalRotationY(Engine::Transform& transform, float maxAngle);
    static void ConstraintLocalRotationZ(Engine::Transform& transform, float maxAngle);

    // ---- scene ----

    // The node's direct children, in child order.
    static std::vector<Engine::GameObject*> GetChilds(const Engine::GameObject& node);
    // Destroy the node's children, last child first: at the end of the frame, or at once.
    static void DestroyChildren(Engine::GameObject& node);
    static void DestroyChildrenImmediate(Engine::GameObject& node);
    // Every T under the scene's roots (objects kept across scene loads aside), inactive ones too,
    // root by root in scene order.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeIncludingDisabled() {
        std::vector<T*> found;
        for (const auto& root : Engine::Runtime::Current().GetRoots()) {
            if (!root->IsPersistent()) root->GetComponentsInChildren(found, true);
        }
        return found;
    }
    // False when the object already has a T.
    template <class T>
    static bool TryAddComponent(Engine::GameObject& node) {
        if (node.GetComponent<T>()) return false;
        node.AddComponent<T>();
        return true;
    }
    // False when the object has no T; otherwise its T is destroyed at the end of the frame.
    template <class T>
    static bool TryRemoveComponent(Engine::GameObject& node) {
        T* component = node.GetComponent<T>();
        if (!component) return false;
        Engine::Destroy(*component);
        return true;
    }

    // ---- bodies, rectangles and animators ----

    // Linear and angular velocity to zero.
    static void ResetVelocity(Physics::Rigidbody& body);
    static void ResetVelocity(Physics::Rigidbody2D& body);
    // Size of the image's screen-space rectangle.
    static void SetSizeDelta(UI::Image& image, Engine::Vec2 size);
    static void SetSizeDeltaX(UI::Image& image, float width);
    static void SetSizeDeltaY(UI::Image& image, float height);
    // Fills `results` with the colliders touching the capsule where it stands in the world (its
    // segment and radius under the object's placement); returns their number.
    static int OverlapCapsule(const Physics::CapsuleCollider& capsule,
                              std::vector<Physics::Collider*>& results,
                              Engine::LayerMask mask = Engine::AllLayers);
    static const std::string& GetCurrentAnimationName(const Render::Animator& animator);
    static float GetNormalizedTime(const Render::Animator& animator);
    // Restarts the state in force at the given normalised time.
    static void PlayAtNormalizedTime(Render::Animator& animator, float normalizedTime);

private:
    template <class C>
    static int CountOf(const C& collection) {
        return static_cast<int>(std::ranges::size(collection));
    }
    static void RequireEntries(int count) {
        if (count <= 0) throw std::out_of_range("the collection is empty");
    }
    static void SetLocalEulerAxis(Engine::Transform& transform, int axis, float angle);
    static void ConstrainLocalAxis(Engine::Transform& transform, int axis, float maxAngle);
    // The shuffles' own generator (s_random), made at first use with a fixed seed so runs repeat.
    static std::mt19937& GetShuffleRandom();
};
