/*
 * Gives a component short calls for reading, changing and animating its own object: transform,
 * screen rectangle, colour, material and physics parts. The builders that animate a value return a
 * tween tied to this component's lifetime, and the caller hands such tweens to Sequence. Sequence
 * plays them one after another and keeps the result in a list, which the pause, resume and kill
 * calls work on and which a killed sequence leaves by its own callback. Disabling or destroying
 * the component kills what is still listed. Colour calls without a property id use the UI graphic
 * if there is one, and otherwise the renderer's material.
 */
#include "framework/core/Base.hpp"

#include <algorithm>

#include "platform/engine/Layers.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/tween/Tweening.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Pellum::Core {

using Engine::Math::FromEuler;
using Engine::Math::ToEuler;

int Base::PellumMainColorPropertyID() {
    // Looked up by name on the first call only; later calls return the stored id.
    static const int id = Render::Shader::PropertyToID("_Color");
    return id;
}
int Base::PellumShadowColorPropertyID() {
    static const int id = Render::Shader::PropertyToID("_ShadowColor");
    return id;
}
int Base::PellumMainTexturePropertyID() {
    static const int id = Render::Shader::PropertyToID("_MainTex");
    return id;
}

// ---- components ----

Physics::Collider* Base::GetCollider() {
    return GetGameObject().GetComponent<Physics::Collider>();
}
Physics::BoxCollider* Base::GetBoxCollider() {
    return GetGameObject().GetComponent<Physics::BoxCollider>();
}
Physics::SphereCollider* Base::GetSphereCollider() {
    return GetGameObject().GetComponent<Physics::SphereCollider>();
}
Physics::CapsuleCollider* Base::GetCapsuleCollider() {
    return GetGameObject().GetComponent<Physics::CapsuleCollider>();
}
void Base::SetColliderTrigger(bool isTrigger) {
    // An object without a collider is left alone without an error, as are the rigidbody setters
    // without a body; the material calls below throw instead.
    if (auto* collider = GetCollider()) collider->SetTrigger(isTrigger);
}
Physics::Rigidbody* Base::GetRigidbody() {
    return GetGameObject().GetComponent<Physics::Rigidbody>();
}
void Base::SetRigidbodyKinematic(bool isKinematic) {
    if (auto* body = GetRigidbody()) body->SetKinematic(isKinematic);
}
void Base::SetRigidbodyCollisionDetection(Physics::CollisionDetectionMode mode) {
    if (auto* body = GetRigidbody()) body->SetCollisionDetectionMode(mode);
}

namespace {
Render::Renderer& RendererOf(Engine::GameObject& object) {
    auto* renderer = object.GetComponent<Render::Renderer>();
    // Throwing here lets the callers use the returned reference without a null check.
    if (!renderer) throw NotSupportedException();
    return *renderer;
}
}  // namespace

void Base::SetMaterial(std::shared_ptr<Render::Material> material) {
    RendererOf(GetGameObject()).SetMaterial(std::move(material));
}
void Base::SetSharedMaterial(std::shared_ptr<Render::Material> material) {
    RendererOf(GetGameObject()).SetSharedMaterial(std::move(material));
}
Render::Material& Base::OwnMaterial() {
    return RendererOf(GetGameObject()).GetMaterial();
}
Render::Material& Base::SharedMaterial() {
    Render::Renderer& renderer = RendererOf(GetGameObject());
    // A renderer can be there without a shared material; that case ends in the same exception as a
    // missing renderer.
    if (!renderer.GetSharedMaterial()) throw NotSupportedException();
    return *renderer.GetSharedMaterial();
}

// ---- screen rectangle ----

UI::RectTransform& Base::GetRectTransform() const {
    // The cast is not checked at run time, so the rectangle and anchored calls may be used only on
    // an object whose transform really is a RectTransform.
    return static_cast<UI::RectTransform&>(GetTransform());
}
Engine::Vec2 Base::GetAnchoredPosition() {
    return GetRectTransform().GetAnchoredPosition();
}
float Base::GetAnchoredPositionX() {
    return GetAnchoredPosition().x;
}
float Base::GetAnchoredPositionY() {
    return GetAnchoredPosition().y;
}
void Base::SetAnchoredPosition(Vec2 position) {
    GetRectTransform().SetAnchoredPosition(position);
}
void Base::SetAnchoredPositionX(float x) {
    // Single-axis setters read the current vector, replace one part and write the whole back: from
    // (3, 7), setting x to 5 writes (5, 7). Those for size, position, rotation and scale work the
    // same way.
    SetAnchoredPosition({x, GetAnchoredPositionY()});
}
void Base::SetAnchoredPositionY(float y) {
    SetAnchoredPosition({GetAnchoredPositionX(), y});
}
Engine::Vec2 Base::GetRectSize() {
    // The size read and written by the Rect calls is the size delta, while the preferred size of
    // an image below comes from GetSize.
    return GetRectTransform().GetSizeDelta();
}
void Base::SetRectSize(Vec2 size) {
    GetRectTransform().SetSizeDelta(size);
}
float Base::GetRectHeight() {
    return GetRectSize().y;
}
void Base::SetRectHeight(float height) {
    SetRectSize({GetRectWidth(), height});
}
float Base::GetRectWidth() {
    return GetRectSize().x;
}
void Base::SetRectWidth(float width) {
    SetRectSize({width, GetRectHeight()});
}

float Base::GetPreferredWidth() {
    // An image is checked first, so it answers with its present rectangle size even if the object
    // has a layout element as well. Without an image the layout element decides, and without
    // either the result is 0. The height follows the same order.
    if (GetGameObject().GetComponent<UI::Image>()) return GetRectTransform().GetSize().x;
    auto* layout = GetGameObject().GetComponent<UI::ILayoutElement>();
    return layout ? layout->GetPreferredWidth() : 0;
}
float Base::GetPreferredHeight() {
    if (GetGameObject().GetComponent<UI::Image>()) return GetRectTransform().GetSize().y;
    auto* layout = GetGameObject().GetComponent<UI::ILayoutElement>();
    return layout ? layout->GetPreferredHeight() : 0;
}

// ---- hierarchy ----

void Base::SetParent(Engine::Transform* parent) {
    GetTransform().SetParent(parent, true);
}
void Base::Unparent() {
    GetTransform().SetParent(nullptr, true);
}
void Base::SetSiblingIndex(int index) {
    GetTransform().SetSiblingIndex(index);
}

// ---- placement ----

Engine::Vec3 Base::GetPosition() {
    return GetTransform().GetPosition();
}
float Base::GetPositionX() {
    return GetPosition().x;
}
float Base::GetPositionY() {
    return GetPosition().y;
}
float Base::GetPositionZ() {
    return GetPosition().z;
}
Engine::Vec3 Base::GetLocalPosition() {
    return GetTransform().GetLocalPosition();
}
float Base::GetLocalPositionX() {
    return GetLocalPosition().x;
}
float Base::GetLocalPositionY() {
    return GetLocalPosition().y;
}
float Base::GetLocalPositionZ() {
    return GetLocalPosition().z;
}
Engine::Quat Base::GetRotation() {
    return GetTransform().GetRotation();
}
Engine::Quat Base::GetLocalRotation() {
    return GetTransform().GetLocalRotation();
}
Engine::Vec3 Base::GetEulerRotation() {
    return GetTransform().GetEulerAngles();
}
Engine::Vec3 Base::GetLocalEulerRotation() {
    return GetTransform().GetLocalEulerAngles();
}
float Base::GetRotationX() {
    return GetEulerRotation().x;
}
float Base::GetRotationY() {
    return GetEulerRotation().y;
}
float Base::GetRotationZ() {
    return GetEulerRotation().z;
}
float Base::GetLocalRotationX() {
    return GetLocalEulerRotation().x;
}
float Base::GetLocalRotationY() {
    return GetLocalEulerRotation().y;
}
float Base::GetLocalRotationZ() {
    return GetLocalEulerRotation().z;
}
Engine::Vec3 Base::GetScale() {
    // Scale means the local scale, although position and rotation calls without "Local" in their
    // name are in world space.
    return GetTransform().GetLocalScale();
}
float Base::GetScaleX() {
    return GetScale().x;
}
float Base::GetScaleY() {
    return GetScale().y;
}
float Base::GetScaleZ() {
    return GetScale().z;
}

void Base::SetPosition(Vec3 position) {
    GetTransform().SetPosition(position);
}
void Base::SetPositionX(float x) {
    SetPosition({x, GetPositionY(), GetPositionZ()});
}
void Base::SetPositionY(float y) {
    SetPosition({GetPositionX(), y, GetPositionZ()});
}
void Base::SetPositionZ(float z) {
    SetPosition({GetPositionX(), GetPositionY(), z});
}
void Base::SetLocalPosition(Vec3 position) {
    GetTransform().SetLocalPosition(position);
}
void Base::SetLocalPositionX(float x) {
    SetLocalPosition({x, GetLocalPositionY(), GetLocalPositionZ()});
}
void Base::SetLocalPositionY(float y) {
    SetLocalPosition({GetLocalPositionX(), y, GetLocalPositionZ()});
}
void Base::SetLocalPositionZ(float z) {
    SetLocalPosition({GetLocalPositionX(), GetLocalPositionY(), z});
}
void Base::SetRotation(Quat rotation) {
    GetTransform().SetRotation(rotation);
}
void Base::SetRotation(Vec3 euler) {
    GetTransform().SetEulerAngles(euler);
}
void Base::SetLocalRotation(Quat rotation) {
    GetTransform().SetLocalRotation(rotation);
}
void Base::SetLocalRotation(Vec3 euler) {
    GetTransform().SetLocalEulerAngles(euler);
}
void Base::SetRotationX(float x) {
    // The other two angles are those the transform reports for its current rotation, and all three
    // are then written together as one new rotation.
    SetRotation(Vec3(x, GetRotationY(), GetRotationZ()));
}
void Base::SetRotationY(float y) {
    SetRotation(Vec3(GetRotationX(), y, GetRotationZ()));
}
void Base::SetRotationZ(float z) {
    SetRotation(Vec3(GetRotationX(), GetRotationY(), z));
}
void Base::SetLocalRotationX(float x) {
    SetLocalRotation(Vec3(x, GetLocalRotationY(), GetLocalRotationZ()));
}
void Base::SetLocalRotationY(float y) {
    SetLocalRotation(Vec3(GetLocalRotationX(), y, GetLocalRotationZ()));
}
void Base::SetLocalRotationZ(float z) {
    SetLocalRotation(Vec3(GetLocalRotationX(), GetLocalRotationY(), z));
}
void Base::SetScale(Vec3 scale) {
    GetTransform().SetLocalScale(scale);
}
void Base::SetScale(float scale) {
    SetScale(Vec3(scale));
}
void Base::SetScale(float x, float y, float z) {
    SetScale(Vec3(x, y, z));
}
void Base::SetScaleX(float x) {
    SetScale({x, GetScaleY(), GetScaleZ()});
}
void Base::SetScaleY(float y) {
    SetScale({GetScaleX(), y, GetScaleZ()});
}
void Base::SetScaleZ(float z) {
    SetScale({GetScaleX(), GetScaleY(), z});
}

// ---- sequence registry ----

Tweening::Sequence Base::Sequence(std::initializer_list<Tween> tweens) {
    // The span only views the caller's list, which stays alive until this call has returned.
    return StartSequence(std::span<const Tween>(tweens.begin(), tweens.size()));
}

Tweening::Sequence Base::Sequence(const std::vector<Tween>& tweens) {
    return StartSequence(tweens);
}

// Appends the tweens in the given order, so they run in turn: durations of 1 and 2 seconds make a
// sequence of 3. Tweens that should run at the same time need a Sequence call each, as in FadeAll.
// An empty list still creates and registers a sequence.
Tweening::Sequence Base::StartSequence(std::span<const Tween> tweens) {
    Tweening::Sequence sequence = Tweening::CreateSequence();
    if (GetGameObject().GetLayer() == Engine::Layers::NameToLayer("UI")) sequence.SetUpdate(true);
    for (const Tween& tween : tweens) sequence.Append(tween);
    // The callback may run after this component is gone (its object destroyed while the sequence
    // waited): it checks the lifetime before touching the list.
    sequence.OnKill([this, life = GetLifetime(), sequence] {
        if (life.expired()) return;
        // The entry is found by equality and not by position, so the callback does no harm when
        // KillSequence has already taken the sequence out of the list.
        std::erase(sequences, sequence);
    });
    // The sequence gets a target of its own because the tweens inside may be tied to something
    // else, such as a graphic in FadeAll, or to nothing, as with Delay.
    sequence.SetTarget(GetLifetime());
    sequences.push_back(sequence);
    return sequence;
}

void Base::PauseSequence(std::string_view id) {
    for (const auto& sequence : sequences) {
        // Sequences without an id are ruled out first, so an empty argument matches none of them.
        // The other calls that take an id follow the same rule. Several sequences may share an id,
        // and the call then reaches all of them.
        if (!sequence.GetId().empty() && sequence.GetId() == id) sequence.Pause();
    }
}
void Base::PauseSequences() {
    for (const auto& sequence : sequences) sequence.Pause();
}
void Base::ResumeSequence(std::string_view id) {
    for (const auto& sequence : sequences) {
        if (!sequence.GetId().empty() && sequence.GetId() == id) sequence.Play();
    }
}
void Base::ResumeSequences() {
    // Also starts sequences that were paused singly through PauseSequence, since no record is kept
    // of who paused what.
    for (const auto& sequence : sequences) sequence.Play();
}

void Base::KillSequence(std::string_view id, bool complete) {
    // Walks by index because Kill can run callbacks that change the list, which would invalidate
    // an iterator. The condition compares before it decrements, so the unsigned index starts at
    // size - 1, still visits 0 and never enters the loop for an empty list.
    for (std::size_t i = sequences.size(); i-- > 0;) {
        if (i >= sequences.size()) continue;  // a kill callback shortened the list
        // A copy of the handle, because the list entry is erased before the kill.
        const Tweening::Sequence sequence = sequences[i];
        if (sequence.GetId().empty() || sequence.GetId() != id) continue;
        // Erasing at i moves only the entries behind it, which the backward walk has already
        // passed. With three entries and a match at index 1, the old entry 2 slides to 1 and the
        // walk goes on at 0.
        sequences.erase(sequences.begin() + static_cast<std::ptrdiff_t>(i));
        sequence.Kill(complete);
    }
}

void Base::KillSequences(bool complete) {
    for (std::size_t i = sequences.size(); i-- > 0;) {
        // The size is read again at each step, since a kill callback may have removed entries
        // other than the one at i.
        if (i < sequences.size()) sequences[i].Kill(complete);
    }
    sequences.clear();
}

bool Base::ContainsSequence(std::string_view id) {
    return std::any_of(sequences.begin(), sequences.end(),
                       [&](const auto& s) { return !s.GetId().empty() && s.GetId() == id; });
}

bool Base::IsAnySequenceRunning() {
    // Judged by the list alone, so a paused sequence counts as running too.
    return !sequences.empty();
}

Base::Tween Base::Delay(float delay) {
    // A sequence with nothing but an interval in it, meant as a gap between other tweens. It is
    // neither registered nor tied to this component until it is passed to Sequence.
    Tweening::Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(delay);
    return sequence;
}

Base::Tween Base::OnFinish(TweenCallback callback) {
    Tweening::Sequence sequence = Tweening::CreateSequence();
    // Takes no time itself: the callback runs when the enclosing sequence reaches this step, so it
    // has to be placed last to report the end.
    sequence.AppendCallback(std::move(callback));
    return sequence;
}

void Base::DelayAction(float delay, std::function<void()> action, bool timeIndependent) {
    // Runs as a routine and not as a sequence, so the pause and kill calls for sequences have no
    // effect on it.
    StartRoutine(DelayCoroutine(delay, std::move(action), timeIndependent));
}

// The parameters are taken by value because the coroutine goes on after the caller has returned; a
// reference could then point to something gone. The action must not be empty, as calling an empty
// std::function throws.
Engine::Routine Base::DelayCoroutine(float delay, std::function<void()> action, bool timeIndependent) {
    float remaining = delay;
    // Time is subtracted before each wait, so the current frame counts as well. A delay of 0.05 at
    // 0.02 per frame leaves 0.03, 0.01 and -0.01, and the action runs after three waits. A delay
    // of 0 passes the test once and waits one frame; a negative one runs the action without
    // waiting.
    while (remaining >= 0) {
        const Engine::Time& time = Engine::GetTime();
        // At a time scale of 0 the scaled delta is 0 and the countdown stands still; the unscaled
        // one keeps counting through such a pause.
        remaining -= timeIndependent ? time.unscaledDeltaTime : time.deltaTime;
        co_await Engine::NextFrame{};
    }
    action();
}

void Base::OnDisable() {
    // Killed and not just paused, so enabling the component again does not bring its sequences
    // back.
    KillSequences(false);
}
void Base::OnDestroy() {
    // Catches sequences started since the last disable; with an empty list it does nothing.
    KillSequences(false);
}

// ---- tween builders ----

Base::Tween Base::Own(Tween tween) {
    // The getters and setters of these tweens hold plain pointers to the transform, graphic or
    // material, so the tween is tied to the component whose object they belong to.
    return tween.SetTarget(GetLifetime());
}

template <class T>
Base::Tween Base::ToValue(Tweening::Getter<T> get, Tweening::Setter<T> set, T endValue, float duration) {
    return Own(Tweening::To<T>(std::move(get), std::move(set), endValue, duration));
}

namespace {
// Rotation tweens take the shorter way to the end rotation.
Engine::Quat WithAxis(Engine::Vec3 euler, int axis, float angle) {
    // The vector is the function's own copy, so only the end rotation is affected: (10, 20, 30)
    // with axis 1 and angle 90 becomes (10, 90, 30).
    euler[axis] = angle;
    return FromEuler(euler);
}
}  // namespace

namespace {
// What a move or scale tween reads and writes: one vector of the transform.
struct WorldPosition {
    // The access structs hold a plain pointer and own nothing, so the transform has to outlive a
    // tween that uses it.
    Engine::Transform* t;
    Engine::Vec3 Get() const { return t->GetPosition(); }
    void Set(Engine::Vec3 v) const { t->SetPosition(v); }
};
struct LocalPosition {
    Engine::Transform* t;
    Engine::Vec3 Get() const { return t->GetLocalPosition(); }
    void Set(Engine::Vec3 v) const { t->SetLocalPosition(v); }
};
// Two components where the others have three; the templates below take the value type from Get, so
// they serve both. Only axes 0 and 1 make sense here.
struct AnchoredPosition {
    UI::RectTransform* r;
    Engine::Vec2 Get() const { return r->GetAnchoredPosition(); }
    void Set(Engine::Vec2 v) const { r->SetAnchoredPosition(v); }
};
struct LocalScale {
    Engine::Transform* t;
    Engine::Vec3 Get() const { return t->GetLocalScale(); }
    void Set(Engine::Vec3 v) const { t->SetLocalScale(v); }
};

template <class Access>
Base::Tween WholeTo(Access access, decltype(access.Get()) endValue, float duration) {
    using Value = decltype(access.Get());
    // The access object is captured by copy, as the parameter no longer exists when the tween
    // runs.
    return Tweening::To<Value>([access] { return access.Get(); }, [access](Value v) { access.Set(v); },
                               endValue, duration);
}

// One axis alone: the others keep whatever they are when each step writes.
template <int Axis, class Access>
Base::Tween AxisTo(Access access, float endValue, float duration) {
    return Tweening::To<float>([access] { return access.Get()[Axis]; },
                               [access](float v) {
                                   // The vector is read again at each step. If MoveX has reached
                                   // (5, 2, 3) and MoveY then brings y to 4, the next x step
                                   // writes (6, 4, 3); a vector captured once would put y back to
                                   // 2. This is what lets tweens on different axes run side by
                                   // side, while a whole-vector tween overwrites all axes.
                                   auto value = access.Get();
                                   value[Axis] = v;
                                   access.Set(value);
                               },
                               endValue, duration);
}
}  // namespace

Base::Tween Base::Move(Vec3 endValue, float duration) {
    // The builders do not register their tween, so PauseSequences and KillSequences reach it only
    // after it has been passed to Sequence.
    return Own(WholeTo(WorldPosition{&GetTransform()}, endValue, duration));
}
Base::Tween Base::MoveX(float endValue, float duration) {
    return Own(AxisTo<0>(WorldPosition{&GetTransform()}, endValue, duration));
}
Base::Tween Base::MoveY(float endValue, float duration) {
    return Own(AxisTo<1>(WorldPosition{&GetTransform()}, endValue, duration));
}
Base::Tween Base::MoveZ(float endValue, float duration) {
    return Own(AxisTo<2>(WorldPosition{&GetTransform()}, endValue, duration));
}
Base::Tween Base::MoveLocal(Vec3 endValue, float duration) {
    return Own(WholeTo(LocalPosition{&GetTransform()}, endValue, duration));
}
Base::Tween Base::MoveLocalX(float endValue, float duration) {
    return Own(AxisTo<0>(LocalPosition{&GetTransform()}, endValue, duration));
}
Base::Tween Base::MoveLocalY(float endValue, float duration) {
    return Own(AxisTo<1>(LocalPosition{&GetTransform()}, endValue, duration));
}
Base::Tween Base::MoveLocalZ(float endValue, float duration) {
    return Own(AxisTo<2>(LocalPosition{&GetTransform()}, endValue, duration));
}
Base::Tween Base::MoveAnchored(Vec2 endValue, float duration) {
    return Own(WholeTo(AnchoredPosition{&GetRectTransform()}, endValue, duration));
}
Base::Tween Base::MoveAnchoredX(float endValue, float duration) {
    return Own(AxisTo<0>(AnchoredPosition{&GetRectTransform()}, endValue, duration));
}
Base::Tween Base::MoveAnchoredY(float endValue, float duration) {
    return Own(AxisTo<1>(AnchoredPosition{&GetRectTransform()}, endValue, duration));
}
Base::Tween Base::Rotate(Quat endValue, float duration) {
    Engine::Transform* t = &GetTransform();
    return ToValue<Quat>([t] { return t->GetRotation(); }, [t](Quat q) { t->SetRotation(q); }, endValue,
                         duration);
}
Base::Tween Base::Rotate(Vec3 endValue, float duration) {
    // The angles become a quaternion first, so full turns are lost: (0, 360, 0) is the same end as
    // (0, 0, 0), and (0, 370, 0) the same as (0, 10, 0).
    return Rotate(FromEuler(endValue), duration);
}
Base::Tween Base::RotateX(float endValue, float duration) {
    // The two other angles are read when the builder is called, not when the tween starts. In a
    // sequence of RotateX(90) and then RotateY(90), both built at (0, 0, 0), the second ends at
    // (0, 90, 0) and so turns x back. To end at both angles, give them together to Rotate.
    return Rotate(WithAxis(GetEulerRotation(), 0, endValue), duration);
}
Base::Tween Base::RotateY(float endValue, float duration) {
    return Rotate(WithAxis(GetEulerRotation(), 1, endValue), duration);
}
Base::Tween Base::RotateZ(float endValue, float duration) {
    return Rotate(WithAxis(GetEulerRotation(), 2, endValue), duration);
}
Base::Tween Base::RotateLocal(Quat endValue, float duration) {
    Engine::Transform* t = &GetTransform();
    return ToValue<Quat>([t] { return t->GetLocalRotation(); }, [t](Quat q) { t->SetLocalRotation(q); },
                         endValue, duration);
}
Base::Tween Base::RotateLocal(Vec3 endValue, float duration) {
    return RotateLocal(FromEuler(endValue), duration);
}
Base::Tween Base::RotateLocalX(float endValue, float duration) {
    return RotateLocal(WithAxis(GetLocalEulerRotation(), 0, endValue), duration);
}
Base::Tween Base::RotateLocalY(float endValue, float duration) {
    return RotateLocal(WithAxis(GetLocalEulerRotation(), 1, endValue), duration);
}
Base::Tween Base::RotateLocalZ(float endValue, float duration) {
    return RotateLocal(WithAxis(GetLocalEulerRotation(), 2, endValue), duration);
}
Base::Tween Base::Scale(Vec3 endValue, float duration) {
    return Own(WholeTo(LocalScale{&GetTransform()}, endValue, duration));
}
Base::Tween Base::Scale(float endValue, float duration) {
    return Scale(Vec3(endValue), duration);
}
Base::Tween Base::ScaleX(float endValue, float duration) {
    return Own(AxisTo<0>(LocalScale{&GetTransform()}, endValue, duration));
}
Base::Tween Base::ScaleY(float endValue, float duration) {
    return Own(AxisTo<1>(LocalScale{&GetTransform()}, endValue, duration));
}
Base::Tween Base::ScaleZ(float endValue, float duration) {
    return Own(AxisTo<2>(LocalScale{&GetTransform()}, endValue, duration));
}

namespace {
Base::Tween MaterialAlpha(Render::Material* m, int id, float endValue, float duration) {
    return Tweening::To<float>([m, id] { return m->GetColor(id).a; },
                               [m, id](float a) {
                                   // Only the alpha is replaced in a colour read at that moment,
                                   // so changes made meanwhile to the other channels survive.
                                   Engine::Color c = m->GetColor(id);
                                   c.a = a;
                                   m->SetColor(id, c);
                               },
                               endValue, duration);
}
}  // namespace

Base::Tween Base::Fade(float endValue, float duration) {
    if (auto* graphic = GetGameObject().GetComponent<UI::Graphic>()) {
        return ToValue<float>([graphic] { return graphic->GetAlpha(); },
                              [graphic](float a) { graphic->SetAlpha(a); }, endValue, duration);
    }
    // Without a graphic the object needs a renderer; if that is missing too, the exception comes
    // from this call, before a tween is made.
    return Fade(endValue, duration, PellumMainColorPropertyID());
}
Base::Tween Base::FadeSharedMaterial(float endValue, float duration) {
    // Goes straight to the shared material and does not look for a UI graphic, unlike Fade.
    return FadeSharedMaterial(endValue, duration, PellumMainColorPropertyID());
}
Base::Tween Base::Fade(float endValue, float duration, int propertyID) {
    return Own(MaterialAlpha(&OwnMaterial(), propertyID, endValue, duration));
}
Base::Tween Base::FadeSharedMaterial(float endValue, float duration, int propertyID) {
    return Own(MaterialAlpha(&SharedMaterial(), propertyID, endValue, duration));
}
Base::Tween Base::Color(Engine::Color endValue, float duration) {
    if (auto* graphic = GetGameObject().GetComponent<UI::Graphic>()) {
        return ToValue<Engine::Color>([graphic] { return graphic->GetColor(); },
                                      [graphic](Engine::Color c) { graphic->SetColor(c); }, endValue,
                                      duration);
    }
    return Color(endValue, duration, PellumMainColorPropertyID());
}
Base::Tween Base::Color(Engine::Color endValue, float duration, int propertyID) {
    // The material is picked once, here, so a later SetMaterial does not redirect the tween. The
    // tween writes all four channels and therefore competes with a Fade on the same property.
    Render::Material* m = &OwnMaterial();
    return ToValue<Engine::Color>([m, propertyID] { return m->GetColor(propertyID); },
                                  [m, propertyID](Engine::Color c) { m->SetColor(propertyID, c); }, endValue,
                                  duration);
}

namespace {
// The components of type T on an object and below it, in one list kept for reuse, so that fading a
// hierarchy takes nothing from the heap. Valid until the next call for the same T. The lists get
// their room when the program starts, not at the first fade in play.
template <class T>
std::vector<T*> MakeGatherList() {
    std::vector<T*> list;
    // Starting room and not a limit: a larger hierarchy makes the vector grow, and it keeps the
    // new room.
    list.reserve(64);
    return list;
}
// One list for each T, shared by all components and without a lock, so gathering has to stay on
// one thread.
template <class T>
std::vector<T*> s_gathered = MakeGatherList<T>();

template <class T>
const std::vector<T*>& GatherInChildren(const Engine::GameObject& object) {
    std::vector<T*>& found = s_gathered<T>;
    // Removes the elements but keeps the capacity for the next use.
    found.clear();
    object.GetComponentsInChildren(found);
    return found;
}
}  // namespace

// Each graphic fades in a sequence of its own, so all run at once, and a further sequence waits
// for the same duration and then calls onFinish. Five graphics thus register six sequences. The
// returned one holds just the wait and the callback: killing it does not stop the fades, for which
// KillSequences is needed.
Tweening::Sequence Base::FadeAll(float endValue, float duration, Tweening::Ease ease,
                                 TweenCallback onFinish) {
    for (UI::Graphic* graphic : GatherInChildren<UI::Graphic>(GetGameObject())) {
        // Looked up on the graphic's own object, so the component has no effect on graphics below
        // it. With an end value of 1 and a CustomFade of 0.5, this graphic stops at 0.5 while the
        // others go to 1.
        const auto* custom = graphic->GetGameObject().GetComponent<CustomFadeAll>();
        const float target = custom ? custom->CustomFade : endValue;
        // Tied to the graphic and not to this component, because a child can be destroyed on its
        // own while the fade runs.
        Tween tween = Tweening::To<float>([graphic] { return graphic->GetAlpha(); },
                                          [graphic](float a) { graphic->SetAlpha(a); }, target, duration)
                          .SetTarget(graphic->GetLifetime());
        tween.SetEase(ease);
        Sequence({tween});
    }
    return Sequence({Delay(duration), OnFinish(std::move(onFinish))});
}

Base::Tween Base::DoRectHeight(float endValue, float duration) {
    UI::RectTransform* r = &GetRectTransform();
    return ToValue<float>([r] { return r->GetSizeDelta().y; },
                          [r](float v) {
                              // The width is read at each step, so a DoRectWidth running at the
                              // same time is not undone.
                              r->SetSizeDelta({r->GetSizeDelta().x, v});
                          },
                          endValue, duration);
}
Base::Tween Base::DoRectWidth(float endValue, float duration) {
    UI::RectTransform* r = &GetRectTransform();
    return ToValue<float>([r] { return r->GetSizeDelta().x; },
                          [r](float v) {
                              r->SetSizeDelta({v, r->GetSizeDelta().y});
                          },
                          endValue, duration);
}
Base::Tween Base::ShakePosition(float duration, float strength, int vibrato, float randomness, bool snapping,
                                bool fadeOut) {
    Engine::Transform* t = &GetTransform();
    // Shakes the local position, so a moving parent still carries the object along; a local move
    // running at the same time would write the same value.
    return Own(Tweening::Shake([t] { return t->GetLocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); },
                               duration, strength, vibrato, randomness, snapping, fadeOut));
}
Base::Tween Base::ShakePosition(float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                                bool fadeOut) {
    Engine::Transform* t = &GetTransform();
    return Own(Tweening::Shake([t] { return t->GetLocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); },
                               duration, strength, vibrato, randomness, snapping, fadeOut));
}

// ---- colour ----

float Base::GetFade() {
    return GetColor().a;
}
float Base::GetFade(int propertyID) {
    return GetColor(propertyID).a;
}
void Base::SetFade(float fade) {
    // Read and write make the same choice between graphic and material, so the alpha goes back to
    // where the colour came from.
    Engine::Color color = GetColor();
    color.a = fade;
    SetColor(color);
}
void Base::SetFade(float fade, int propertyID) {
    Engine::Color color = GetColor(propertyID);
    color.a = fade;
    SetColor(color, propertyID);
}
Engine::Color Base::GetColor() {
    if (auto* graphic = GetGameObject().GetComponent<UI::Graphic>()) return graphic->GetColor();
    return GetColor(PellumMainColorPropertyID());
}
Engine::Color Base::GetColor(int propertyID) {
    // Reading also goes through OwnMaterial and so throws on an object without a renderer.
    return OwnMaterial().GetColor(propertyID);
}
void Base::SetColor(Engine::Color color) {
    if (auto* graphic = GetGameObject().GetComponent<UI::Graphic>()) {
        graphic->SetColor(color);
        return;
    }
    SetColor(color, PellumMainColorPropertyID());
}
void Base::SetColorRGB(Engine::Color color) {
    // The alpha passed in is ignored: giving (1, 0, 0, 1) to an object at alpha 0.3 writes (1, 0,
    // 0, 0.3).
    color.a = GetFade();
    SetColor(color);
}
void Base::SetColor(Engine::Color color, int propertyID) {
    OwnMaterial().SetColor(propertyID, color);
}
void Base::SetColorRGB(Engine::Color color, int propertyID) {
    color.a = GetFade(propertyID);
    SetColor(color, propertyID);
}
void Base::SetFadeAll(float value) {
    // Sets the value at once on texts and images only; other kinds of graphic are not touched, and
    // CustomFadeAll is not consulted as it is in FadeAll.
    for (UI::Text* text : GatherInChildren<UI::Text>(GetGameObject())) text->SetAlpha(value);
    for (UI::Image* image : GatherInChildren<UI::Image>(GetGameObject())) image->SetAlpha(value);
}
void Base::SetFillAmount(float amount) {
    auto* image = GetGameObject().GetComponent<UI::Image>();
    // Only an image has a fill amount, so its absence is reported as an exception, both here and
    // when reading.
    if (!image) throw NotSupportedException();
    image->SetFillAmount(amount);
}
float Base::GetFillAmount() {
    auto* image = GetGameObject().GetComponent<UI::Image>();
    if (!image) throw NotSupportedException();
    return image->GetFillAmount();
}

void Base::Activate() {
    GetGameObject().SetActive(true);
}
void Base::Deactivate() {
    GetGameObject().SetActive(false);
}

}  // namespace Pellum::Core
