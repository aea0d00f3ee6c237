/*
 * Keeps each enabled collider's shapes in Bullet, either as part of the nearest running body above
 * it or on a collision object of its own when it is static or a trigger. Attach builds the pieces
 * and picks the carrier, and Detach undoes that. Refresh follows changed fields and moves, while
 * Rebind answers bodies that come and go. The copies of scale, centre, parameters and transform
 * version taken in Attach are what later changes are measured against.
 */
#include "platform/physics/ColliderBase.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/World.hpp"
#include "platform/physics/detail/BulletMath.hpp"
#include "platform/physics/detail/Defaults.hpp"
#include "platform/physics/detail/ShapeHost.hpp"

namespace Physics {

using namespace Detail;

ColliderBase::ColliderBase(bool planar) : planar(planar) {}

ColliderBase::~ColliderBase() = default;

void ColliderBase::OnEnable() {
    world = &World::Get();
    world->Enroll(*this);
    Attach();
}

void ColliderBase::OnDisable() {
    Detach();
    world->Withdraw(*this);
}

// Starts at the collider's own object and climbs, so the nearest body wins. Bodies of the other
// kind (2-D against 3-D) and those not running are passed over.
Body* ColliderBase::FindBody() const {
    for (const Engine::GameObject* node = &GetGameObject(); node; node = node->GetParent()) {
        for (const auto& component : node->GetAllComponents()) {
            auto* body = dynamic_cast<Body*>(component.get());
            if (body && body->IsPlanar() == planar && body->IsRunning()) return body;
        }
    }
    return nullptr;
}

bool ColliderBase::CanAttach() const {
    return IsActiveAndEnabled() && GetGameObject().IsActiveInHierarchy();
}

Pose ColliderBase::GetPose() const {
    const Engine::Transform& transform = GetTransform();
    const Engine::Quat rotation = transform.GetRotation();
    // The centre is scaled, then rotated: centre (1, 0, 0) at scale 2, turned 90° about z, lies at
    // (0, 2, 0) from the object.
    const Pose pose{transform.GetPosition() + rotation * (GetCenter() * transform.GetLossyScale()), rotation};
    return planar ? Flatten(pose) : pose;
}

Pose ColliderBase::GetPoseIn(const Body& body) const {
    const Pose own = GetPose();
    const Pose frame = body.GetPose();
    const Engine::Quat inverse = glm::inverse(frame.rotation);
    // For a body at (1, 0, 0) turned 90° about z, a collider at (1, 2, 0) comes out at (2, 0, 0).
    // Scale plays no part, being already in the pieces.
    return {inverse * (own.position - frame.position), glm::normalize(inverse * own.rotation)};
}

// Scale is not covered here; Attach and Refresh compare it themselves. A changed trigger flag
// counts because it decides the carrier.
bool ColliderBase::IsShapeStale() const {
    return !built || isTrigger != builtTrigger || GetCenter() != builtCenter ||
           GetShapeParameters() != builtParameters;
}

void ColliderBase::Attach() {
    const Engine::Vec3 scale = GetTransform().GetLossyScale();
    if (IsShapeStale() || scale != builtScale) {
        // This drops the old shapes, so Refresh and Rebind detach from the host before they attach
        // again.
        pieces.clear();
        BuildPieces(scale, pieces);
        builtScale = scale;
        builtCenter = GetCenter();
        builtParameters = GetShapeParameters();
        built = true;
    }
    builtTrigger = isTrigger;
    seenVersion = GetTransform().GetVersion();
    attached = true;
    // Triggers never join a body: the no-contact flag belongs to a whole collision object, not to
    // one piece of a compound.
    if (Body* body = isTrigger ? nullptr : FindBody()) {
        boundBody = body;
        body->AttachCollider(*this);
        return;
    }
    if (!ownHost) {
        ownHost = std::make_unique<ShapeHost>();
        auto object = std::make_unique<btCollisionObject>();
        object->setFriction(DefaultFriction);
        object->setRestitution(DefaultRestitution);
        ownHost->SetObject(std::move(object));
    }
    // The identity places the piece at the host's origin, since the host itself stands at the
    // collider's pose.
    ownHost->Add(*this, pieces, btTransform::getIdentity());
    btCollisionObject& object = ownHost->GetObject();
    ownHost->SetPose(GetPose());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    const int dynamicGroup = planar ? Dynamic2D : Dynamic3D;
    ownHost->group = isTrigger ? (planar ? Trigger2D : Trigger3D) : (planar ? Fixed2D : Fixed3D);
    // A static collider names only dynamic bodies of its own kind, so statics never pair with each
    // other; a trigger names no group.
    ownHost->mask = isTrigger ? 0 : dynamicGroup;
    world->AddHost(*ownHost);
    // Asleep, so Bullet leaves its bounds alone until code moves it.
    object.forceActivationState(ISLAND_SLEEPING);
}

void ColliderBase::Detach() {
    if (!attached) return;
    attached = false;
    // boundBody is used rather than a new search, because the hierarchy may have changed since
    // Attach.
    if (boundBody) {
        boundBody->DetachCollider(*this);
        boundBody = nullptr;
        return;
    }
    world->RemoveHost(*ownHost);
    ownHost->Remove(*this);
}

// Called by a body as it is enabled or disabled. If the whole object is going inactive the
// collider only detaches, and its own OnDisable then finds nothing left to do.
void ColliderBase::Rebind() {
    if (!attached) return;
    if (!CanAttach()) {
        Detach();
        return;
    }
    if ((isTrigger ? nullptr : FindBody()) == boundBody) return;
    Detach();
    Attach();
}

void ColliderBase::Refresh() {
    if (!attached) return;
    const unsigned version = GetTransform().GetVersion();
    const bool stale = IsShapeStale();
    // Body::PushPose also updates seenVersion, so riders carried along by a step stop here.
    if (version == seenVersion && !stale) return;
    seenVersion = version;
    // A move may have been a change of parent, under another body or none.
    const Body* carrier = isTrigger ? nullptr : FindBody();
    // Scale is baked into the pieces, so a change of it needs a rebuild and not just a new pose.
    if (stale || carrier != boundBody || GetTransform().GetLossyScale() != builtScale) {
        Detach();
        Attach();
    } else if (boundBody) {
        // On the body's own object nothing but the centre (a field) places the pieces.
        if (&boundBody->GetGameObject() != &GetGameObject()) boundBody->PlaceCollider(*this);
    } else {
        // Runs before SetPose, while the host still has its old pose, so that bodies resting
        // against it there notice it leave.
        world->WakeAround(*ownHost);
        ownHost->SetPose(GetPose());
        world->UpdateBounds(*ownHost);
    }
}

}  // namespace Physics
