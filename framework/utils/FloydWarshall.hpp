#pragma once
// All-pairs shortest distances and paths of a directed graph with integer weights, given as an
// adjacency matrix: at once, or spread over frames as a routine so that a large graph does not stall
// a frame.
#include <functional>
#include <vector>

#include "platform/engine/Routine.hpp"

namespace Pellum::Utils {

class FloydWarshall {
public:
    using Matrix = std::vector<std::vector<int>>;

    // Marks a missing edge in the adjacency matrix and an unreachable pair in `cost`.
    static constexpr int Infinity = 99999;

    int N = 0;
    Matrix cost;  // cost[v][u]: shortest known distance from v to u
    Matrix path;  // path[v][u]: the vertex before u on that path; -1 unreachable, 0 on the diagonal

    explicit FloydWarshall(int verticesCount);

    // adjMatrix is N × N: [v][u] is the weight of v→u, Infinity when there is none, 0 on the diagonal.
    void Calculate(const Matrix& adjMatrix);
    // The same work, at most `operationsCountInOneFrame` elementary operations per frame (each
    // initialised cell and each tested triple is one); calls `onFinished` at the end. A budget below
    // 1 counts as 1. The routine works on this object, which must outlive it.
    Engine::Routine CalculateCoroutine(Matrix adjMatrix, int operationsCountInOneFrame,
                                       std::function<void()> onFinished);

    int GetVerticesCount() const { return N; }
    int GetDistance(int vertex1, int vertex2) const;
    // Vertices from v to u, both included; [v] when v = u, empty when u cannot be reached from v.
    std::vector<int> GetPath(int v, int u) const;

private:
    void Initialise(const Matrix& adjMatrix, int v, int u);
    void Relax(int k, int v, int u);
};

}  // namespace Pellum::Utils
