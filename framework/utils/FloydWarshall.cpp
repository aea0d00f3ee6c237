#include "framework/utils/FloydWarshall.hpp"

#include <algorithm>
#include <cstddef>

namespace Pellum::Utils {

namespace {
std::size_t Index(int value) {
    return static_cast<std::size_t>(value);
}
}  // namespace

FloydWarshall::FloydWarshall(int verticesCount)
    : N(std::max(verticesCount, 0)),
      cost(Index(N), std::vector<int>(Index(N), 0)),
      path(Index(N), std::vector<int>(Index(N), 0)) {}

void FloydWarshall::Initialise(const Matrix& adjMatrix, int v, int u) {
    const int weight = adjMatrix.at(Index(v)).at(Index(u));
    cost[Index(v)][Index(u)] = weight;
    path[Index(v)][Index(u)] = v == u ? 0 : weight == Infinity ? -1 : v;
}

void FloydWarshall::Relax(int k, int v, int u) {
    const int viaK = cost[Index(v)][Index(k)];
    const int fromK = cost[Index(k)][Index(u)];
    if (viaK == Infinity || fromK == Infinity) return;
    // Strict: among equal-length paths the one found first stays.
    if (viaK + fromK < cost[Index(v)][Index(u)]) {
        cost[Index(v)][Index(u)] = viaK + fromK;
        path[Index(v)][Index(u)] = path[Index(k)][Index(u)];
    }
}

void FloydWarshall::Calculate(const Matrix& adjMatrix) {
    for (int v = 0; v < N; ++v) {
        for (int u = 0; u < N; ++u) Initialise(adjMatrix, v, u);
    }
    for (int k = 0; k < N; ++k) {
        for (int v = 0; v < N; ++v) {
            for (int u = 0; u < N; ++u) Relax(k, v, u);
        }
    }
}

Engine::Routine FloydWarshall::CalculateCoroutine(Matrix adjMatrix, int operationsCountInOneFrame,
                                                  std::function<void()> onFinished) {
    // A budget of 0 would divide by zero below; one operation per frame is the safe reading.
    const int budget = std::max(operationsCountInOneFrame, 1);
    int count = 0;
    for (int v = 0; v < N; ++v) {
        for (int u = 0; u < N; ++u) {
            count = (count + 1) % budget;
            if (count == 0) co_await Engine::NextFrame{};
            Initialise(adjMatrix, v, u);
        }
    }
    for (int k = 0; k < N; ++k) {
        for (int v = 0; v < N; ++v) {
            for (int u = 0; u < N; ++u) {
                count = (count + 1) % budget;
                if (count == 0) co_await Engine::NextFrame{};
                Relax(k, v, u);
            }
        }
    }
    if (onFinished) onFinished();
}

int FloydWarshall::GetDistance(int vertex1, int vertex2) const {
    return cost.at(Index(vertex1)).at(Index(vertex2));
}

std::vector<int> FloydWarshall::GetPath(int v, int u) const {
    if (v == u) return {v};
    const std::vector<int>& before = path.at(Index(v));
    if (before.at(Index(u)) < 0) return {};
    // Walk back from u through the vertices before it; a walk longer than the graph (only possible
    // with negative cycles, which are not supported) ends as unreachable rather than looping.
    std::vector<int> result{u};
    for (int w = u; before[Index(w)] != v;) {
        w = before[Index(w)];
        if (w < 0 || static_cast<int>(result.size()) > N) return {};
        result.push_back(w);
    }
    result.push_back(v);
    std::reverse(result.begin(), result.end());
    return result;
}

}  // namespace Pellum::Utils
