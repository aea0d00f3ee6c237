/*
 * Keeps a Bullet object, its compound shape and the owner list in step, so that owner i is the
 * owner of compound child i. Adding or removing pieces ends in Settle, which picks the shape and
 * leaves the host frame where it stood. SetObject has to come first, because Settle reads and
 * writes the object.
 */
#include "platform/physics/detail/ShapeHost.hpp"

namespace Physics::Detail {

void ShapeHost::SetObject(std::unique_ptr<btCollisionObject> value) {
    object = std::move(value);
    object->setUserPointer(this);
    Settle();
}

void ShapeHost::Settle() {
    // Read through the old offset before that changes, so that SetPose can put the host frame back
    // in the same place.
    const Pose pose = GetPose();
    const bool bare = compound.getNumChildShapes() == 1;
    offset = bare ? compound.getChildTransform(0) : btTransform::getIdentity();
    object->setCollisionShape(bare ? compound.getChildShape(0) : &compound);
    SetPose(pose);
}

void ShapeHost::Add(ColliderBase& owner, const Pieces& pieces, const btTransform& local) {
    for (const auto& piece : pieces) {
        compound.addChildShape(local, piece.get());
        owners.push_back(&owner);
    }
    Settle();
}

void ShapeHost::Remove(const ColliderBase& owner) {
    // The compound removes by swapping the last child in; mirror that in the owner list.
    for (int i = static_cast<int>(owners.size()) - 1; i >= 0; --i) {
        // Going backwards, the entry swapped into slot i has already been checked.
        if (owners[static_cast<std::size_t>(i)] != &owner) continue;
        compound.removeChildShapeByIndex(i);
        owners[static_cast<std::size_t>(i)] = owners.back();
        owners.pop_back();
    }
    compound.recalculateLocalAabb();
    Settle();
}

void ShapeHost::Place(const ColliderBase& owner, const btTransform& local) {
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // `false` skips the bounds for each child; they are worked out once after the loop.
        if (owners[i] == &owner) compound.updateChildTransform(static_cast<int>(i), local, false);
    }
    compound.recalculateLocalAabb();
    if (compound.getNumChildShapes() == 1) offset = local;
}

ColliderBase* ShapeHost::GetOwner(int childIndex) const {
    const bool indexed = childIndex >= 0 && static_cast<std::size_t>(childIndex) < owners.size();
    if (indexed) return owners[static_cast<std::size_t>(childIndex)];
    return owners.empty() ? nullptr : owners[0];
}

}  // namespace Physics::Detail
