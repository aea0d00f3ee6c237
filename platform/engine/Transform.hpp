#pragma once
// Placement of a game object: local position, rotation and scale relative to its parent. The world
// matrix and rotation are cached: a change of this node or an ancestor marks them stale, and the
// next read derives them from the parent's cached values.
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"

namespace Engine {

class GameObject;
class SteppedPose;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}
    virtual ~Transform() = default;

    GameObject& GetGameObject() const { return owner; }

    // Hierarchy (the owning game objects keep the tree; these read it).
    Transform* GetParent() const;
    // Keeps the world placement unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Finds a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    const Vec3& GetLocalPosition() const { return localPosition; }
    const Quat& GetLocalRotation() const { return localRotation; }
    const Vec3& GetLocalScale() const { return localScale; }
    void SetLocalPosition(const Vec3& value) {
        localPosition = value;
        Moved();
    }
    void SetLocalRotation(const Quat& value) {
        localRotation = glm::normalize(value);
        Moved();
    }
    void SetLocalScale(const Vec3& value) {
        localScale = value;
        Moved();
    }
    // All three at once: one change for whatever mirrors the placement.
    void SetLocalPlacement(const Vec3& position, const Quat& rotation, const Vec3& scale) {
        localPosition = position;
        localRotation = glm::normalize(rotation);
        localScale = scale;
        Moved();
    }
    Vec3 GetLocalEulerAngles() const { return Math::ToEuler(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Math::FromEuler(degrees)); }

    Vec3 GetPosition() const;
    void SetPosition(const Vec3& world);
    Quat GetRotation() const;
    void SetRotation(const Quat& world);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 GetEulerAngles() const { return Math::ToEuler(GetRotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Math::FromEuler(degrees)); }
    Vec3 GetLossyScale() const;

    Vec3 GetForward() const { return GetRotation() * Math::Forward; }
    Vec3 GetUp() const { return GetRotation() * Math::Up; }
    Vec3 GetRight() const { return GetRotation() * Math::Right; }

    Mat4 GetLocalToWorldMatrix() const;
    Mat4 GetWorldToLocalMatrix() const { return glm::inverse(GetLocalToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& local) const { return Vec3(GetLocalToWorldMatrix() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(const Vec3& world) const {
        return Vec3(GetWorldToLocalMatrix() * Vec4(world, 1));
    }
    Vec3 TransformDirection(const Vec3& local) const { return GetRotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(GetRotation()) * world; }
    void Translate(const Vec3& world) { SetPosition(GetPosition() + world); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Math::Up);

    // Changes after every change of this node or an ancestor's placement: systems that mirror the
    // scene (physics bodies, renderers) compare it instead of re-reading the chain. It is bumped when
    // the stale world matrix is derived again, so any number of changes between two reads cost one.
    unsigned GetVersion() const {
        if (worldStale) RefreshWorld();
        return version;
    }

    // The poses of the last two fixed steps, kept by whatever moves this node in them (SteppedPose.hpp);
    // null for everything else.
    const SteppedPose* GetSteppedPose() const { return steppedPose; }
    void SetSteppedPose(const SteppedPose* value) { steppedPose = value; }

protected:
    // This node went under another parent: derived kinds (screen rectangles) hook here.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    // Marks this node's world placement and everything below it stale. A stale node's descendants
    // are stale already (deriving a node derives its ancestors first), so the walk stops there.
    void Moved();
    void RefreshWorld() const;

    GameObject& owner;
    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};
    mutable unsigned version = 0;
    const SteppedPose* steppedPose = nullptr;
    mutable Mat4 world{1};
    mutable Quat worldRotation{1, 0, 0, 0};
    mutable bool worldStale = true;
};

}  // namespace Engine
