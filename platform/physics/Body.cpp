#include "platform/physics/Body.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/physics/ColliderBase.hpp"
#include "platform/physics/World.hpp"
#include "platform/physics/detail/BulletMath.hpp"
#include "platform/physics/detail/Defaults.hpp"
#include "platform/physics/detail/ShapeHost.hpp"

namespace Physics {

using namespace Detail;

namespace {

constexpr float MinMass = 1e-7f;
// Bullet's own thresholds (0.8 m/s, 1 rad/s) put slow walkers to sleep; these are closer to a
// phone game's expectations.
constexpr float SleepLinearSpeed = 0.05f;
constexpr float SleepAngularSpeed = 0.05f;

// Drag as a per-step velocity factor 1 − drag·step (clamped at 0), expressed as Bullet's damping,
// which scales velocities by (1 − damping)^step.
float ToDamping(float drag, float step) {
    if (step <= 0 || drag <= 0) return 0;
    const float factor = std::max(0.0f, 1.0f - drag * step);
    return std::clamp(1.0f - std::pow(factor, 1.0f / step), 0.0f, 1.0f);
}

}  // namespace

Body::Body(bool planar) : planar(planar) {}

Body::~Body() = default;

// ---- settings ----

void Body::SetKinematic(bool value) {
    isKinematic = value;
    ApplyChanges();
}

void Body::SetCollisionDetectionMode(CollisionDetectionMode value) {
    collisionDetectionMode = value;
    ApplyChanges();
}

bool Body::IsSleeping() const {
    return rigid && rigid->getActivationState() == ISLAND_SLEEPING;
}

void Body::WakeUp() {
    if (rigid && IsDynamic()) rigid->activate(true);
}

void Body::Sleep() {
    if (!rigid || !IsDynamic()) return;
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->setActivationState(ISLAND_SLEEPING);
}

// ---- lifecycle ----

void Body::OnEnable() {
    world = &World::Get();
    if (!host) {
        host = std::make_unique<ShapeHost>();
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &host->GetCompound());
        info.m_friction = DefaultFriction;
        info.m_restitution = DefaultRestitution;
        info.m_linearSleepingThreshold = SleepLinearSpeed;
        info.m_angularSleepingThreshold = SleepAngularSpeed;
        auto body = std::make_unique<btRigidBody>(info);
        rigid = body.get();
        host->SetObject(std::move(body));
    }
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    seenVersion = GetTransform().GetVersion();
    stepped.Reset(GetTransform());
    GetTransform().SetSteppedPose(&stepped);
    world->Enroll(*this);
    Insert();
    // Colliders below that were static, or rode a body further up, now ride this one.
    auto& found = world->scratch;
    found.clear();
    GetGameObject().GetComponentsInChildren(found);
    for (ColliderBase* collider : found) {
        if (collider->IsPlanar() == planar) collider->Rebind();
    }
}

void Body::OnDisable() {
    GetTransform().SetSteppedPose(nullptr);
    world->RemoveHost(*host);
    world->Withdraw(*this);
    // Hand the colliders to whatever carries them now: a body further up, or nothing (static).
    auto& riders = world->scratch;
    riders.assign(host->GetOwners().begin(), host->GetOwners().end());
    riders.erase(std::unique(riders.begin(), riders.end()), riders.end());
    for (ColliderBase* collider : riders) collider->Rebind();
}

bool Body::IsRunning() const {
    return IsActiveAndEnabled();
}

bool Body::IsDynamic() const {
    return !isKinematic;
}

Pose Body::GetPose() const {
    const Engine::Transform& transform = GetTransform();
    const Pose pose{transform.GetPosition(), transform.GetRotation()};
    return planar ? Flatten(pose) : pose;
}

// ---- colliders ----

void Body::AttachCollider(ColliderBase& collider) {
    const bool wasInWorld = host->inWorld;
    world->RemoveHost(*host);
    host->Add(collider, collider.pieces, ToBullet(collider.GetPoseIn(*this)));
    if (wasInWorld) Insert();
}

void Body::DetachCollider(ColliderBase& collider) {
    const bool wasInWorld = host->inWorld;
    world->RemoveHost(*host);
    host->Remove(collider);
    if (wasInWorld) Insert();
}

void Body::PlaceCollider(const ColliderBase& collider) {
    host->Place(collider, ToBullet(collider.GetPoseIn(*this)));
    Teleport();
    world->UpdateBounds(*host);
}

// ---- Bullet state ----

Body::Settings Body::ReadSettings() const {
    return {mass,
            drag,
            angularDrag,
            GetGravityScale(),
            isKinematic,
            collisionDetectionMode,
            GetLinearFreedom(),
            GetAngularFreedom()};
}

void Body::ApplyChanges() {
    if (!host || !host->inWorld || ReadSettings() == applied) return;
    world->RemoveHost(*host);
    if (applied.isKinematic && !isKinematic) {
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    Insert();
}

void Body::Insert() {
    // The pieces may have changed, and with them where Bullet's body sits relative to the object.
    Teleport();
    ApplySettings();
    world->AddHost(*host);
    // Kinematic bodies must never sleep, or resting bodies would not notice them moving.
    rigid->forceActivationState(isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rigid->setDeactivationTime(0);
}

void Body::ApplySettings() {
    applied = ReadSettings();
    const float weight = std::max(mass, MinMass);
    btVector3 inertia(1, 1, 1);
    inertia *= weight * 0.1f;  // a ball of radius 0.5 when there is no collider to weigh
    if (!host->IsEmpty()) rigid->getCollisionShape()->calculateLocalInertia(weight, inertia);
    // A zero mass also marks the body static for Bullet, which is what a kinematic body needs.
    rigid->setMassProps(isKinematic ? 0 : weight, isKinematic ? btVector3(0, 0, 0) : inertia);
    // Bullet's freedom factors only filter forces: velocity already along a frozen axis would carry on.
    rigid->setLinearVelocity(rigid->getLinearVelocity() * ToBullet(GetLinearFreedom()));
    rigid->setAngularVelocity(rigid->getAngularVelocity() * ToBullet(GetAngularFreedom()));
    const int kinematicFlag = btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid->setCollisionFlags((rigid->getCollisionFlags() & ~kinematicFlag) |
                             (isKinematic ? kinematicFlag : 0));
    rigid->updateInertiaTensor();
    rigid->setLinearFactor(ToBullet(GetLinearFreedom()));
    rigid->setAngularFactor(ToBullet(GetAngularFreedom()));
    ApplyDamping(world->dampingStep);
    // Gravity is per body (its scale); no gyroscopic term, so frozen axes stay frozen.
    rigid->setFlags(BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(ToBullet(world->gravity * GetGravityScale()));
    ApplyContinuousDetection();
    const int dynamicGroup = planar ? Dynamic2D : Dynamic3D;
    const int fixedGroup = planar ? Fixed2D : Fixed3D;
    host->group = isKinematic ? fixedGroup : dynamicGroup;
    host->mask = isKinematic ? dynamicGroup : dynamicGroup | fixedGroup;
}

void Body::ApplyContinuousDetection() {
    float reach = 0;
    if (collisionDetectionMode == CollisionDetectionMode::Continuous && !host->IsEmpty()) {
        btVector3 low;
        btVector3 high;
        rigid->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        reach = 0.5f * extent[extent.minAxis()];
    }
    // Sweep a sphere inside the shape whenever a step moves the body further than that sphere.
    // Bullet does this for convex shapes only, so a body of several pieces stays discrete.
    rigid->setCcdMotionThreshold(reach * 0.5f);
    rigid->setCcdSweptSphereRadius(reach * 0.9f);
}

void Body::ApplyDamping(float step) {
    if (rigid) rigid->setDamping(ToDamping(drag, step), ToDamping(angularDrag, step));
}

void Body::Refresh() {
    ApplyChanges();
    PullPose();
}

void Body::PullPose() {
    const unsigned version = GetTransform().GetVersion();
    if (version == seenVersion) return;
    seenVersion = version;
    Teleport();
    if (IsDynamic()) rigid->activate(true);
    world->UpdateBounds(*host);
}

void Body::Teleport() {
    const btTransform pose = host->ToBulletTransform(GetPose());
    rigid->setWorldTransform(pose);
    rigid->setInterpolationWorldTransform(pose);
}

void Body::PushPose() {
    Engine::Transform& transform = GetTransform();
    const Pose pose = host->GetPose();
    const Vec3 position =
        planar ? Vec3(pose.position.x, pose.position.y, transform.GetPosition().z) : pose.position;
    transform.SetPositionAndRotation(position, pose.rotation);
    seenVersion = transform.GetVersion();
    // The colliders riding along moved with the body, not relative to it.
    for (ColliderBase* collider : host->GetOwners()) {
        collider->seenVersion = collider->GetTransform().GetVersion();
    }
}

// ---- motion ----

Vec3 Body::GetLinearVelocity() const {
    return rigid ? ToEngine(rigid->getLinearVelocity()) : Vec3(0);
}

void Body::SetLinearVelocity(const Vec3& value) {
    ApplyChanges();
    if (!rigid) return;
    rigid->setLinearVelocity(ToBullet(value) * rigid->getLinearFactor());
    if (IsDynamic()) rigid->activate(true);
}

Vec3 Body::GetAngularVelocityRadians() const {
    return rigid ? ToEngine(rigid->getAngularVelocity()) : Vec3(0);
}

void Body::SetAngularVelocityRadians(const Vec3& value) {
    ApplyChanges();
    if (!rigid) return;
    rigid->setAngularVelocity(ToBullet(value) * rigid->getAngularFactor());
    if (IsDynamic()) rigid->activate(true);
}

namespace {

// Force and Acceleration act over one fixed step; Force and Impulse are divided by the mass.
bool ActsOverStep(ForceMode mode) {
    return mode == ForceMode::Force || mode == ForceMode::Acceleration;
}
bool DividesByMass(ForceMode mode) {
    return mode == ForceMode::Force || mode == ForceMode::Impulse;
}

btVector3 Change(const Vec3& amount, ForceMode mode, float step) {
    return ToBullet(ActsOverStep(mode) ? amount * step : amount);
}

}  // namespace

// Forces change the velocity at once instead of going through Bullet's force accumulator: applied
// before the step, the result is the same, and nothing is applied twice or lost between steps.
void Body::ApplyForce(const Vec3& amount, ForceMode mode) {
    ApplyChanges();
    if (!rigid || !host->inWorld || !IsDynamic()) return;
    const btVector3 change = Change(amount, mode, world->runtime.GetTime().fixedDeltaTime);
    if (DividesByMass(mode)) {
        rigid->applyCentralImpulse(change);
    } else {
        rigid->setLinearVelocity(rigid->getLinearVelocity() + change * rigid->getLinearFactor());
    }
    rigid->activate(true);
}

void Body::ApplyTorque(const Vec3& amount, ForceMode mode) {
    ApplyChanges();
    if (!rigid || !host->inWorld || !IsDynamic()) return;
    const btVector3 change = Change(amount, mode, world->runtime.GetTime().fixedDeltaTime);
    if (DividesByMass(mode)) {
        rigid->applyTorqueImpulse(change);
    } else {
        rigid->setAngularVelocity(rigid->getAngularVelocity() + change * rigid->getAngularFactor());
    }
    rigid->activate(true);
}

Quat Body::GetBodyRotation() {
    if (!rigid) return GetTransform().GetRotation();
    if (host->inWorld) PullPose();
    return host->GetPose().rotation;
}

}  // namespace Physics
