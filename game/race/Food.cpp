/*
 * Runs the life of one food object, from its authored pieces to the last bite. Start copies the
 * usable entries of pieces into availablePieces, and from then on that second list alone decides
 * what is left and whether the food is eaten. Each bite sorts it by distance to the eater's head,
 * switches off pieces from its end and then raises the events. The authored list is never
 * shortened.
 */
#include "game/race/Food.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "framework/core/Events.hpp"
#include "game/race/Animal.hpp"

namespace Vossary {

using Engine::GameObject;
using Engine::Vec3;
using Pellum::Events;

namespace {

Vec3 Flat(Vec3 point) {
    point.y = 0;
    return point;
}

Vec3 PositionOf(const Engine::Ref<GameObject>& piece) {
    return piece->GetTransform().GetPosition();
}

}  // namespace

void Food::Start() {
    availablePieces.clear();
    // Empty references are dropped here, so the sort and the nearest-piece search can dereference
    // every entry.
    for (const Engine::Ref<GameObject>& piece : pieces) {
        if (piece) availablePieces.push_back(piece);
    }
    // The list only shrinks after this, so no later sort needs more room.
    distances.reserve(availablePieces.size());
    availablePiecesCountChanged.Reserve(EaterRoom);
    // Must come last: FoodManager refuses a food that still has no available pieces when it is
    // announced.
    Events::FoodSpawned.Call(this);
}

void Food::CheckAuthoredValues() {
    if (std::none_of(pieces.begin(), pieces.end(),
                     [](const Engine::Ref<GameObject>& piece) { return static_cast<bool>(piece); }))
        throw Engine::AssetError("pieces: a food needs at least one piece");
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const GameObject* piece = pieces[index].Get();
        if (!piece) continue;
        const std::string field = "pieces[" + std::to_string(index) + "]: '" + piece->GetName() + "'";
        // Anything else would be switched off by a bite: the food itself, the level, another food.
        if (!piece->IsChildOf(GetGameObject()))
            throw Engine::AssetError(field + " is not a piece of this food (a node below it)");
        // Searches only the entries before this one, so the second occurrence is the one reported.
        if (std::find(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(index), pieces[index]) !=
            pieces.begin() + static_cast<std::ptrdiff_t>(index))
            throw Engine::AssetError(field + " is listed twice, so it would be eaten twice");
    }
    // Written as a negated comparison so that NaN is refused too; radius < 0 would let it through.
    if (!(radius >= 0)) throw Engine::AssetError("radius: expected 0 or more, not " + std::to_string(radius));
}

void Food::FindPieces() {
    pieces.clear();
    for (const auto& child : GetGameObject().GetChildren()) pieces.emplace_back(child.get());
}

// An insertion sort: the lists are short, it is stable and it needs no buffer.
void Food::SortFarthestFirst(Vec3 head) {
    distances.clear();
    for (const Engine::Ref<GameObject>& piece : availablePieces)
        distances.push_back(glm::distance(PositionOf(piece), head));
    // Both arrays are swapped in step, so distances[k] keeps belonging to availablePieces[k].
    // Distances 2, 5, 3 become 5, 2, 3 and then 5, 3, 2. The strict comparison leaves equal
    // distances in place.
    for (std::size_t i = 1; i < availablePieces.size(); ++i) {
        for (std::size_t j = i; j > 0 && distances[j - 1] < distances[j]; --j) {
            std::swap(distances[j - 1], distances[j]);
            std::swap(availablePieces[j - 1], availablePieces[j]);
        }
    }
}

int Food::TryToEat(Animal& animal, int targetPiecesCount) {
    if (IsEaten()) return 0;
    // A bite of 3 with 2 pieces left eats 2.
    const int eaten = std::min(targetPiecesCount, GetAvailablePiecesCount());
    // Sorted again at every bite, because the eater and its head position can differ from the last
    // one.
    SortFarthestFirst(animal.GetHeadPosition());
    for (int i = 0; i < eaten; ++i) {
        // The nearest piece is at the back, where removing it moves no other entry.
        if (GameObject* piece = availablePieces.back().Get()) piece->SetActive(false);
        availablePieces.pop_back();
    }
    availablePiecesCountChanged.Call();
    animal.InvokeFoodEatEvent(eaten);
    // True only for the bite that took the last piece, since an eaten food returns at the top. The
    // two events are therefore raised once, FoodEaten first; that is the one FoodManager removes
    // the food on.
    if (IsEaten()) {
        Events::FoodEaten.Call(this);
        Events::FoodPostEaten.Call(this);
    }
    return eaten;
}

GameObject& Food::GetNearestPiece(Vec3 point) const {
    // The fallback result when the loop finds nothing.
    GameObject* best = &GetGameObject();
    float bestDistance = std::numeric_limits<float>::max();
    const Vec3 flatPoint = Flat(point);
    for (const Engine::Ref<GameObject>& piece : availablePieces) {
        // Height is removed from both points: (0, 5, 0) and (3, 0, 4) are 5 apart here.
        const float distance = glm::distance(flatPoint, Flat(PositionOf(piece)));
        if (distance < bestDistance) {
            best = piece.Get();
            bestDistance = distance;
        }
    }
    return *best;
}

}  // namespace Vossary
