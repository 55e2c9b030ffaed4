// SPDX-License-Identifier: MIT
// Runs the README's dijkstra() (linked from the README's own text) on a
// small graph whose paths pass 32 bits, and prints each node's distance
// from node 0, "-" for a node not reached.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

using graph = std::vector<std::vector<std::pair<std::int32_t, std::int64_t>>>;
std::vector<std::int64_t> dijkstra(const graph& adj, std::int32_t source);

int main() {
    const std::int64_t far = std::int64_t{1} << 40;
    graph adj(5);
    adj[0] = {{1, 4}, {2, 1}};
    adj[2] = {{1, 2}, {3, far + 5}};
    adj[1] = {{3, far}};
    for (const std::int64_t d : dijkstra(adj, 0)) {
        if (d == std::numeric_limits<std::int64_t>::max())
            std::printf("- ");
        else
            std::printf("%lld ", static_cast<long long>(d));
    }
    std::printf("\n");
    return 0;
}
