/*
 * Checks shortest paths on small directed graphs, computed in one call by Calculate or spread over
 * frames by CalculateCoroutine. The direct result serves as the reference for the routine, and
 * RunRoutine's frame count shows how the budget divides the work.
 */
#include <gtest/gtest.h>

#include "framework/utils/FloydWarshall.hpp"
#include "platform/engine/Random.hpp"
#include "tests/support/RuntimeFixture.hpp"

using Pellum::Utils::FloydWarshall;

namespace {

// Marks a missing edge in the input and an unreachable pair in the result.
constexpr int Inf = FloydWarshall::Infinity;

// Runs a routine on a component of its own and counts the frames until it reports.
class RoutineHost : public Engine::Component {};

class FloydWarshallTest : public Testing::RuntimeFixture {
public:
    // Frames from the start of the routine to its end (the start itself counts as none).
    int RunRoutine(FloydWarshall& graph, const FloydWarshall::Matrix& adjacency, int budget) {
        bool finished = false;
        auto& host = Engine::GameObject::Create("Host").AddComponent<RoutineHost>();
        // The callback holds finished by reference, so the loop below waits for it before the
        // variable goes out of scope.
        host.StartRoutine(graph.CalculateCoroutine(adjacency, budget, [&finished] { finished = true; }));
        int frames = 0;
        // The cap keeps a routine that never reports from hanging the test run.
        while (!finished && frames < 100000) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Each ordered pair is drawn separately, so an edge from v to u says nothing about one from u
    // to v.
    static FloydWarshall::Matrix RandomGraph(int n) {
        FloydWarshall::Matrix adjacency(n, std::vector<int>(n, Inf));
        for (int v = 0; v < n; ++v) {
            for (int u = 0; u < n; ++u) {
                if (v == u) {
                    adjacency[v][u] = 0;
                } else if (Engine::Random::Range(0, 3) == 0) {
                    adjacency[v][u] = Engine::Random::Range(1, 10);
                }
            }
        }
        return adjacency;
    }
};

// Going from 0 to 2 costs 5 directly but 1 + 1 = 2 through 1, and no edge leads to a lower vertex.
const FloydWarshall::Matrix ThreeVertices = {{0, 1, 5}, {Inf, 0, 1}, {Inf, Inf, 0}};

TEST_F(FloydWarshallTest, ThreeVerticesTakeTheTwoStepPathAndCannotGoBack) {
    FloydWarshall graph(3);
    graph.Calculate(ThreeVertices);

    EXPECT_EQ(graph.GetDistance(0, 2), 2);
    EXPECT_EQ(graph.GetPath(0, 2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(graph.GetDistance(2, 0), Inf);
    EXPECT_EQ(graph.GetPath(0, 1), (std::vector<int>{0, 1}));
}

TEST_F(FloydWarshallTest, UnreachablePairsAndASingleVertexGiveSafePaths) {
    FloydWarshall graph(3);
    graph.Calculate(ThreeVertices);
    EXPECT_TRUE(graph.GetPath(2, 0).empty());
    EXPECT_EQ(graph.GetPath(1, 1), (std::vector<int>{1}));
    // The raw table tells the two cases apart: -1 for no path, 0 for a vertex to itself.
    EXPECT_EQ(graph.path[2][0], -1);
    EXPECT_EQ(graph.path[1][1], 0);
}

TEST_F(FloydWarshallTest, TheRoutineMatchesTheDirectComputationForAnyBudget) {
    const FloydWarshall::Matrix adjacency = RandomGraph(7);
    FloydWarshall direct(7);
    direct.Calculate(adjacency);
    // Seven vertices take 49 cells and 343 triples, 392 operations, so a budget of 100000 finishes
    // before its first wait while 1 waits for every operation.
    for (int budget : {1, 2, 5, 64, 100000}) {
        FloydWarshall spread(7);
        RunRoutine(spread, adjacency, budget);
        EXPECT_EQ(spread.cost, direct.cost) << "budget " << budget;
        EXPECT_EQ(spread.path, direct.path) << "budget " << budget;
    }
}

TEST_F(FloydWarshallTest, ABudgetOfOneDoesOneOperationPerFrame) {
    // Two vertices: 4 initialised cells and 8 tested triples.
    FloydWarshall graph(2);
    EXPECT_EQ(RunRoutine(graph, {{0, 3}, {Inf, 0}}, 1), 12);
    EXPECT_EQ(graph.GetDistance(0, 1), 3);

    // A budget of b does b - 1 operations before its first wait, then b per frame.
    FloydWarshall batched(2);
    // Three operations run at the start, and the other nine take frames of 4, 4 and 1.
    EXPECT_EQ(RunRoutine(batched, {{0, 3}, {Inf, 0}}, 4), 3);
}

TEST_F(FloydWarshallTest, ABudgetOfZeroOrLessWorksOneOperationPerFrame) {
    for (int budget : {0, -3}) {
        FloydWarshall graph(2);
        // The same 12 frames as a budget of 1.
        EXPECT_EQ(RunRoutine(graph, {{0, 3}, {Inf, 0}}, budget), 12);
        EXPECT_EQ(graph.GetDistance(0, 1), 3);
    }
}

}  // namespace
