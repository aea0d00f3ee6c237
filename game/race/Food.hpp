#pragma once
// A food object of the level: its pieces are its direct children, eaten bite by bite, nearest to the
// eater's head first. Registers with FoodManager at its first frame; once eaten it stays in the
// scene, without pieces, until the level goes.
#include <vector>

#include "framework/core/Base.hpp"
#include "framework/core/Event.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Vossary {

class Animal;

class Food : public Pellum::Core::Base {
public:
    // ---- editor values ----
    // Reach in the horizontal plane: a head within foodThreshold of this rim has arrived.
    float radius = 0;
    // In child order.
    std::vector<Engine::Ref<Engine::GameObject>> pieces;

    // After every bite on this food, also one that ate nothing.
    Pellum::Event<> availablePiecesCountChanged{"availablePiecesCountChanged"};
    // Every animal of a full board on both sides may eat at the same food.
    static constexpr std::size_t EaterRoom = 24;

    bool IsEaten() const { return availablePieces.empty(); }
    int GetAvailablePiecesCount() const { return static_cast<int>(availablePieces.size()); }
    // Removes up to `targetPiecesCount` pieces, those nearest to the eater's head; returns how many.
    int TryToEat(Animal& animal, int targetPiecesCount);
    // The available piece nearest to `point` in the horizontal plane (the earlier one on a tie), or
    // the food's own object when none is left.
    Engine::GameObject& GetNearestPiece(Engine::Vec3 point) const;
    // pieces = the direct children, in child order.
    void FindPieces();

    // A food without pieces could never be eaten and its race would never end; a negative reach
    // would make arrival impossible. Each piece is a node below the food, listed once.
    void CheckAuthoredValues() override;

protected:
    // The first frame: the pieces become available and the food announces itself.
    void Start() override;

private:
    // Stable: pieces at the same distance keep their order, so of those the later one goes first.
    void SortFarthestFirst(Engine::Vec3 head);

    std::vector<Engine::Ref<Engine::GameObject>> availablePieces;
    // Distances of the pieces during a sort, kept to spare an allocation per bite.
    std::vector<float> distances;
};

}  // namespace Vossary
