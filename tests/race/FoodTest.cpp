// Bites, the nearest piece and the nearest food, and the refusal of a food without pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/race/RaceFixture.hpp"

using Engine::Vec3;
using Pellum::Events;
using Testing::RaceContent::FoodTemplate;
using Testing::RaceContent::SpawnFood;
using Vossary::Animal;
using Vossary::Food;
using Vossary::FoodManager;

namespace {

// Sets up one food or a few on the race fixture's field, bites them through TryToEat by hand, and
// reads the outcome from piece counts, active flags, raised events and the food manager's answers.
// No race is started, so a piece disappears only when a test asks for a bite. Foods come from
// SpawnFood and need one Frame() before the manager knows them. BiteLog listens to the food, the
// animal and the shared catalogue events at once, which lets a test compare their order as one
// list of strings.
class FoodTest : public Testing::RaceFixture {
public:
    // A food registered and an animal beside it that eats by hand.
    Food& ReadyFood(int pieces, Vec3 position = Vec3(0)) {
        Food& food = SpawnFood(position, pieces);
        // The food enters the manager's list during its first frame, so it is handed out only
        // after one has run.
        Frame();
        return food;
    }
};

// Writes down, in order, what a bite makes happen.
struct BiteLog {
    std::vector<std::string> entries;
    void OnCountChanged() { entries.push_back("count"); }
    void OnEatFood(Animal*, int count) { entries.push_back("eat " + std::to_string(count)); }
    void OnFoodEaten(Food*) { entries.push_back("FoodEaten"); }
    void OnAllFoodEaten() { entries.push_back("AllFoodEaten"); }
    void OnFoodPostEaten(Food*) { entries.push_back("FoodPostEaten"); }

    void Watch(Food& food, Animal& animal) {
        // The first two events belong to objects that can disappear before the log does, so each
        // is passed with its owner's lifetime. The three catalogue events belong to no object.
        subscriptions.Add(food.availablePiecesCountChanged, this, &BiteLog::OnCountChanged,
                          food.GetLifetime());
        subscriptions.Add(animal.OnEatFood, this, &BiteLog::OnEatFood, animal.GetLifetime());
        subscriptions.Add(Events::FoodEaten, this, &BiteLog::OnFoodEaten);
        subscriptions.Add(Events::AllFoodEaten, this, &BiteLog::OnAllFoodEaten);
        subscriptions.Add(Events::FoodPostEaten, this, &BiteLog::OnFoodPostEaten);
    }
    void Stop() { subscriptions.End(); }

    // Declared after entries and therefore destroyed before it, so the list the handlers write to
    // still exists while the subscriptions go.
    Engine::Subscriptions subscriptions;
};

TEST_F(FoodTest, ABiteTakesWhatIsAskedOrWhatIsLeftAndAnnouncesItInOrder) {
    struct Case {
        int pieces;
        int asked;
        int eaten;
        std::vector<std::string> log;
    };
    // A bite of 0 still announces the count and "eat 0". Asking 5 of 2 is cut to 2, which empties
    // the food and adds the three closing events. AllFoodEaten comes between the other two because
    // this is the only food on the field.
    const std::vector<Case> cases = {
        {4, 0, 0, {"count", "eat 0"}},
        {4, 3, 3, {"count", "eat 3"}},
        {2, 5, 2, {"count", "eat 2", "FoodEaten", "AllFoodEaten", "FoodPostEaten"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("asked " + std::to_string(test.asked) + " of " + std::to_string(test.pieces));
        // Rows one and two leave pieces uneaten, while row three expects AllFoodEaten from its own
        // food alone. Each row therefore begins with a reset and ends by destroying its food.
        Events::AfterGenerationReset.Call();
        Food& food = ReadyFood(test.pieces);
        Animal& animal = PlaceAnimal(Vec3(0, 0, -1));
        BiteLog log;
        log.Watch(food, animal);
        EXPECT_EQ(food.TryToEat(animal, test.asked), test.eaten);
        EXPECT_EQ(food.GetAvailablePiecesCount(), test.pieces - test.eaten);
        EXPECT_EQ(log.entries, test.log);

        if (food.IsEaten()) {  // an eaten food takes no more bites and says nothing
            log.entries.clear();
            EXPECT_EQ(food.TryToEat(animal, 1), 0);
            EXPECT_TRUE(log.entries.empty());
        }
        // The log stops listening before the food is destroyed, so it records the bites and
        // nothing of the clean-up.
        log.Stop();
        Engine::Destroy(food.GetGameObject());
    }
}

TEST_F(FoodTest, TheBiteTakesThePiecesNearestToTheHeadAndTheLaterOfEqualOnesFirst) {
    Food& food = ReadyFood(4);
    // A line across the head's path: pieces 1 and 2 equally near, 0 and 3 equally far.
    const std::vector<Vec3> places = {{-2, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {2, 0, 0}};
    // Replaces the ring from the template. The head is at z -0.5, so on the ground pieces 1 and 2
    // are about 0.71 away and pieces 0 and 3 about 2.06.
    for (std::size_t i = 0; i < places.size(); ++i) food.pieces[i]->GetTransform().SetPosition(places[i]);
    Animal& animal = PlaceAnimal(Vec3(0, 0, -1));
    // The ties need a head exactly on x = 0; a small shift to either side would decide the order
    // by distance instead.
    ASSERT_EQ(animal.GetHeadPosition().x, 0);

    std::vector<int> eatenOrder;
    for (int bite = 0; bite < 4; ++bite) {
        food.TryToEat(animal, 1);
        // Eaten pieces are switched off but stay in the vector, so an index keeps its meaning
        // between bites. Each bite takes one piece, and the scan adds the index that has newly
        // gone inactive.
        for (int i = 0; i < 4; ++i) {
            const bool gone = !food.pieces[static_cast<std::size_t>(i)]->IsActiveSelf();
            if (gone && std::find(eatenOrder.begin(), eatenOrder.end(), i) == eatenOrder.end())
                eatenOrder.push_back(i);
        }
    }
    EXPECT_EQ(eatenOrder, (std::vector<int>{2, 1, 3, 0}));
}

TEST_F(FoodTest, TheNearestPieceIsMeasuredOnTheGroundAndAnEatenFoodPointsAtItself) {
    Food& food = ReadyFood(2);
    food.pieces[0]->GetTransform().SetPosition(Vec3(1, 50, 0));  // height does not count
    food.pieces[1]->GetTransform().SetPosition(Vec3(-1, 0, 0));  // as near as piece 0
    // Both pieces are 1 away on the ground and the earlier one wins, the reverse of the tie rule
    // for bites.
    EXPECT_EQ(&food.GetNearestPiece(Vec3(0, 0, 0)), food.pieces[0].Get());
    // From x = -0.9 piece 1 is 0.1 away and piece 0 is 1.9 away.
    EXPECT_EQ(&food.GetNearestPiece(Vec3(-0.9f, 7, 0)), food.pieces[1].Get());

    Animal& animal = PlaceAnimal(Vec3(0, 0, -1));
    food.TryToEat(animal, 2);
    // The result is a reference, so with no piece left the food's own object stands in for one.
    EXPECT_EQ(&food.GetNearestPiece(Vec3(0)), &food.GetGameObject());
}

TEST_F(FoodTest, TheNearestFoodIsTheFirstRegisteredOfEqualOnesAndNoneWithoutFood) {
    FoodManager& manager = *FoodManager::GetInstance();
    EXPECT_EQ(manager.GetNearestFood(Vec3(0)), nullptr);
    Food& right = SpawnFood(Vec3(2, 0, 0), 1);
    // This frame registers the right food before the left one exists, which fixes the order that
    // the tie below depends on.
    Frame();
    Food& left = SpawnFood(Vec3(-2, 0, 0), 1);
    Food& far = SpawnFood(Vec3(0, 0, 9), 1);
    Frame();
    EXPECT_EQ(manager.GetNearestFood(Vec3(0, 0, 0)), &right);
    EXPECT_EQ(manager.GetNearestFood(Vec3(-1, 0, 0)), &left);
    EXPECT_EQ(manager.GetNearestFood(Vec3(0, 0, 8)), &far);
    EXPECT_EQ(manager.GetNearestFood(Vec3(0, 3, 0)), &right);  // three-dimensional: height counts too
}

TEST_F(FoodTest, AFoodWithoutPiecesFailsLoadingAndIsNeverRegistered) {
    // With a count of 0 the template has an empty "pieces" array, and the loader must reject it
    // with the asset's path, the field and the reason in the message.
    AddDocument("food/Empty", FoodTemplate(0, 0.5f));
    try {
        Engine::AssetDatabase::Global().Validate();
        FAIL() << "a food without pieces loaded";
    } catch (const Engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("food/Empty"), std::string::npos) << message;
        EXPECT_NE(message.find("pieces"), std::string::npos) << message;
        EXPECT_NE(message.find("a food needs at least one piece"), std::string::npos) << message;
    }

    // Built without the loader, it still never joins the race.
    Engine::GameObject& object = Engine::GameObject::Create("Bare");
    // AddComponent bypasses the loader's check, so the refusal has to come again in the first
    // frame, this time as a log entry instead of an exception.
    object.AddComponent<Food>();
    Frame();
    EXPECT_TRUE(FoodManager::GetInstance()->GetFoodList().empty());
    EXPECT_TRUE(Engine::ErrorLog::Contains("Bare: a food without pieces is not registered"));
}

TEST_F(FoodTest, FindPiecesTakesTheDirectChildrenInOrder) {
    Engine::GameObject& object = Engine::GameObject::Create("Food");
    Food& food = object.AddComponent<Food>();
    Engine::GameObject& first = Engine::GameObject::Create("A", &object);
    // A grandchild of the food, there to show that the search does not descend below the first
    // level.
    Engine::GameObject::Create("Below", &first);
    Engine::GameObject& second = Engine::GameObject::Create("B", &object);
    food.FindPieces();
    ASSERT_EQ(food.pieces.size(), 2u);
    EXPECT_EQ(food.pieces[0].Get(), &first);
    EXPECT_EQ(food.pieces[1].Get(), &second);
}

}  // namespace
