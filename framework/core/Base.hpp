#pragma once
// The base of nearly every component of the framework and the game: one-line access to the scene
// node, the screen rectangle, collider, rigid body and material, colour and transparency whatever
// the visual is, and the registry of the tween sequences the component runs. Every sequence dies
// with the component's deactivation.
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/tween/Tween.hpp"

// Only the names of the physics and render types the accessors hand out: a component that works
// with physics or materials includes their headers itself, and one that builds tweens from the
// tweening library (Tweening::To, Tweening::CreateSequence) includes platform/tween/Tweening.hpp.
namespace Physics {
enum class CollisionDetectionMode;
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class Rigidbody;
}  // namespace Physics
namespace Render {
class Material;
}
namespace UI {
class RectTransform;
}

namespace Pellum::Core {

// Raised by colour, fade, material and fill operations on an object without the needed visual.
class NotSupportedException : public std::logic_error {
public:
    NotSupportedException() : std::logic_error("") {}
};

class Base : public Engine::Component {
public:
    // Room for the few sequences an object runs at once, taken when it is built rather than when a
    // sequence first starts in play.
    static constexpr std::size_t SequenceRoom = 4;
    Base() { sequences.reserve(SequenceRoom); }
    using Vec2 = Engine::Vec2;
    using Vec3 = Engine::Vec3;
    using Quat = Engine::Quat;
    using Tween = Tweening::Tween;
    using TweenCallback = Tweening::Callback;

    static int PellumMainColorPropertyID();
    static int PellumShadowColorPropertyID();
    static int PellumMainTexturePropertyID();

    // ---- components ----
    virtual Physics::Collider* GetCollider();
    virtual Physics::BoxCollider* GetBoxCollider();
    virtual Physics::SphereCollider* GetSphereCollider();
    virtual Physics::CapsuleCollider* GetCapsuleCollider();
    virtual void SetColliderTrigger(bool isTrigger);
    virtual Physics::Rigidbody* GetRigidbody();
    virtual void SetRigidbodyKinematic(bool isKinematic);
    virtual void SetRigidbodyCollisionDetection(Physics::CollisionDetectionMode mode);
    virtual void SetMaterial(std::shared_ptr<Render::Material> material);
    virtual void SetSharedMaterial(std::shared_ptr<Render::Material> material);

    // ---- screen rectangle (the object's node must be one) ----
    UI::RectTransform& GetRectTransform() const;
    virtual Vec2 GetAnchoredPosition();
    virtual float GetAnchoredPositionX();
    virtual float GetAnchoredPositionY();
    virtual void SetAnchoredPosition(Vec2 position);
    virtual void SetAnchoredPositionX(float x);
    virtual void SetAnchoredPositionY(float y);
    virtual Vec2 GetRectSize();
    virtual void SetRectSize(Vec2 size);
    virtual float GetRectHeight();
    virtual void SetRectHeight(float height);
    virtual float GetRectWidth();
    virtual void SetRectWidth(float width);
    virtual float GetPreferredWidth();
    virtual float GetPreferredHeight();

    // ---- hierarchy ----
    virtual void SetParent(Engine::Transform* parent);
    virtual void Unparent();
    virtual void SetSiblingIndex(int index);

    // ---- placement ----
    virtual Vec3 GetPosition();
    virtual float GetPositionX();
    virtual float GetPositionY();
    virtual float GetPositionZ();
    virtual Vec3 GetLocalPosition();
    virtual float GetLocalPositionX();
    virtual float GetLocalPositionY();
    virtual float GetLocalPositionZ();
    virtual Quat GetRotation();
    virtual Quat GetLocalRotation();
    virtual Vec3 GetEulerRotation();
    virtual Vec3 GetLocalEulerRotation();
    virtual float GetRotationX();
    virtual float GetRotationY();
    virtual float GetRotationZ();
    virtual float GetLocalRotationX();
    virtual float GetLocalRotationY();
    virtual float GetLocalRotationZ();
    virtual Vec3 GetScale();
    virtual float GetScaleX();
    virtual float GetScaleY();
    virtual float GetScaleZ();

    virtual void SetPosition(Vec3 position);
    virtual void SetPositionX(float x);
    virtual void SetPositionY(float y);
    virtual void SetPositionZ(float z);
    virtual void SetLocalPosition(Vec3 position);
    virtual void SetLocalPositionX(float x);
    virtual void SetLocalPositionY(float y);
    virtual void SetLocalPositionZ(float z);
    virtual void SetRotation(Quat rotation);
    virtual void SetRotation(Vec3 euler);
    virtual void SetLocalRotation(Quat rotation);
    virtual void SetLocalRotation(Vec3 euler);
    virtual void SetRotationX(float x);
    virtual void SetRotationY(float y);
    virtual void SetRotationZ(float z);
    virtual void SetLocalRotationX(float x);
    virtual void SetLocalRotationY(float y);
    virtual void SetLocalRotationZ(float z);
    virtual void SetScale(Vec3 scale);
    virtual void SetScale(float scale);
    virtual void SetScale(float x, float y, float z);
    virtual void SetScaleX(float x);
    virtual void SetScaleY(float y);
    virtual void SetScaleZ(float z);

    // ---- sequence registry ----
    // Builds a sequence of the tweens, one after another, registered with this component. On the
    // "UI" layer it runs on unscaled time. The caller may set its id, loops or ease afterwards.
    virtual Tweening::Sequence Sequence(std::initializer_list<Tween> tweens);
    virtual Tweening::Sequence Sequence(const std::vector<Tween>& tweens);
    virtual void PauseSequence(std::string_view id);
    virtual void PauseSequences();
    virtual void ResumeSequence(std::string_view id);
    virtual void ResumeSequences();
    virtual void KillSequence(std::string_view id, bool complete = false);
    virtual void KillSequences(bool complete = false);
    virtual bool ContainsSequence(std::string_view id);
    virtual bool IsAnySequenceRunning();
    // Building blocks of timed actions: Sequence({Delay(t), OnFinish(f)}) calls f t seconds later.
    virtual Tween Delay(float delay);
    virtual Tween OnFinish(TweenCallback callback);
    // Calls `action` once after `delay` seconds, never in the frame of the call.
    void DelayAction(float delay, std::function<void()> action, bool timeIndependent = false);
    Engine::Routine DelayCoroutine(float delay, std::function<void()> action, bool timeIndependent);

    // ---- tween builders (not registered until passed to Sequence) ----
    virtual Tween Move(Vec3 endValue, float duration);
    virtual Tween MoveX(float endValue, float duration);
    virtual Tween MoveY(float endValue, float duration);
    virtual Tween MoveZ(float endValue, float duration);
    virtual Tween MoveLocal(Vec3 endValue, float duration);
    virtual Tween MoveLocalX(float endValue, float duration);
    virtual Tween MoveLocalY(float endValue, float duration);
    virtual Tween MoveLocalZ(float endValue, float duration);
    virtual Tween MoveAnchored(Vec2 endValue, float duration);
    virtual Tween MoveAnchoredX(float endValue, float duration);
    virtual Tween MoveAnchoredY(float endValue, float duration);
    virtual Tween Rotate(Quat endValue, float duration);
    virtual Tween Rotate(Vec3 endValue, float duration);
    virtual Tween RotateX(float endValue, float duration);
    virtual Tween RotateY(float endValue, float duration);
    virtual Tween RotateZ(float endValue, float duration);
    virtual Tween RotateLocal(Quat endValue, float duration);
    virtual Tween RotateLocal(Vec3 endValue, float duration);
    virtual Tween RotateLocalX(float endValue, float duration);
    virtual Tween RotateLocalY(float endValue, float duration);
    virtual Tween RotateLocalZ(float endValue, float duration);
    virtual Tween Scale(Vec3 endValue, float duration);
    virtual Tween Scale(float endValue, float duration);
    virtual Tween ScaleX(float endValue, float duration);
    virtual Tween ScaleY(float endValue, float duration);
    virtual Tween ScaleZ(float endValue, float duration);
    virtual Tween Fade(float endValue, float duration);
    virtual Tween FadeSharedMaterial(float endValue, float duration);
    virtual Tween Fade(float endValue, float duration, int propertyID);
    virtual Tween FadeSharedMaterial(float endValue, float duration, int propertyID);
    virtual Tween Color(Engine::Color endValue, float duration);
    virtual Tween Color(Engine::Color endValue, float duration, int propertyID);
    virtual Tweening::Sequence FadeAll(float endValue, float duration,
                                       Tweening::Ease ease = Tweening::Ease::Linear,
                                       TweenCallback onFinish = {});
    virtual Tween DoRectHeight(float endValue, float duration);
    virtual Tween DoRectWidth(float endValue, float duration);
    virtual Tween ShakePosition(float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                                bool snapping = false, bool fadeOut = true);
    virtual Tween ShakePosition(float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                                bool snapping = false, bool fadeOut = true);

    // ---- colour ----
    virtual float GetFade();
    virtual float GetFade(int propertyID);
    virtual void SetFade(float fade);
    virtual void SetFade(float fade, int propertyID);
    virtual Engine::Color GetColor();
    virtual Engine::Color GetColor(int propertyID);
    virtual void SetColor(Engine::Color color);
    virtual void SetColorRGB(Engine::Color color);
    virtual void SetColor(Engine::Color color, int propertyID);
    virtual void SetColorRGB(Engine::Color color, int propertyID);
    virtual void SetFadeAll(float value);
    virtual void SetFillAmount(float amount);
    virtual float GetFillAmount();

    virtual void Activate();
    virtual void Deactivate();

    // Registered sequences that were not killed yet, in start order.
    const std::vector<Tweening::Sequence>& GetSequences() const { return sequences; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tweening::Sequence StartSequence(std::span<const Tween> tweens);
    // Ties a tween to this object's lifetime, so that it never touches a destroyed node.
    Tween Own(Tween tween);
    template <class T>
    Tween ToValue(Tweening::Getter<T> get, Tweening::Setter<T> set, T endValue, float duration);
    Render::Material& OwnMaterial();
    Render::Material& SharedMaterial();

    std::vector<Tweening::Sequence> sequences;
};

// Marks a graphic that FadeAll takes to the alpha it had when it was created.
class CustomFadeAll : public Base {
public:
    float CustomFade = 1;

protected:
    void OnCreate() override { CustomFade = GetFade(); }
};

}  // namespace Pellum::Core
