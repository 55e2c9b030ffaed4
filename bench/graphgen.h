// SPDX-License-Identifier: MIT
#pragma once

// Seeded random connected graphs for the benchmarks and for gengraph.
//
// The generator uses its own integer mixer and bounded draws, not the
// standard distributions (whose output differs between libraries), so one
// (nodes, pairs, seed, weights) always gives the same graph, byte for byte.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace bench {

// splitmix64: tiny, fast and fully specified, which is all a benchmark needs.
class rng {
public:
    explicit rng(std::uint64_t seed) : state(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound); rejection keeps it unbiased.
    // REQUIRES: bound > 0.
    std::uint64_t below(std::uint64_t bound) {
        std::uint64_t limit = -bound % bound; // 2^64 mod bound
        std::uint64_t x;
        do x = next();
        while (x < limit);
        return x % bound;
    }

    // Uniform in [lo, hi]. REQUIRES: lo <= hi.
    std::int64_t between(std::int64_t lo, std::int64_t hi) {
        std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
        std::uint64_t r = span == ~0ULL ? next() : below(span + 1);
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + r);
    }

private:
    std::uint64_t state;
};

struct edge {
    std::int32_t u, v, w;
};

// An undirected simple graph on nodes 1..n, as a list of edges.
struct graph {
    std::int32_t n = 0;
    std::vector<edge> edges;
};

// Empty when the request can be met, else why not.
// With repeats, an edge may be drawn more than once (a multigraph).
inline std::string check(std::int64_t nodes, std::int64_t pairs, std::int64_t minw,
                         std::int64_t maxw, bool repeats = false) {
    if (nodes < 0 || nodes > INT32_MAX) return "node count out of range";
    if (pairs < 0 || pairs % 2 != 0) return "pairs must be even and not negative";
    if (minw > maxw) return "least weight above greatest weight";
    if (minw < INT32_MIN || maxw > INT32_MAX) return "weights must fit 32 bits";
    std::int64_t edges = pairs / 2;
    std::int64_t most = nodes * (nodes - 1) / 2;
    if (nodes > 0 && edges < nodes - 1)
        return "too few pairs to connect the nodes (need 2*(nodes-1))";
    if (!repeats && edges > most) return "more edges than a simple graph on these nodes holds";
    if (repeats && edges > 0 && nodes < 2) return "an edge needs two nodes";
    return {};
}

// A connected simple graph: a random spanning path through a random
// permutation, then distinct random extra edges; pairs/2 edges in all,
// in random order and orientation. With repeats, the extra edges are drawn
// independently (an edge may come again, never from a node to itself).
// REQUIRES: check(nodes, pairs, minw, maxw, repeats) is empty.
inline graph make_graph(std::int32_t nodes, std::int64_t pairs, std::uint64_t seed,
                        std::int32_t minw, std::int32_t maxw, bool repeats = false) {
    rng r(seed);
    graph g;
    g.n = nodes;
    std::int64_t want = pairs / 2;
    g.edges.reserve(static_cast<std::size_t>(want));

    std::vector<std::int32_t> perm(static_cast<std::size_t>(nodes));
    for (std::int32_t i = 0; i < nodes; ++i) perm[i] = i + 1;
    for (std::int32_t i = nodes - 1; i > 0; --i)
        std::swap(perm[i], perm[r.below(static_cast<std::uint64_t>(i) + 1)]);

    auto key = [nodes](std::int64_t a, std::int64_t b) {
        if (a > b) std::swap(a, b);
        return static_cast<std::uint64_t>(a * (nodes + 1LL) + b);
    };
    auto weight = [&] { return static_cast<std::int32_t>(r.between(minw, maxw)); };

    std::unordered_set<std::uint64_t> seen;
    for (std::int32_t i = 0; i + 1 < nodes; ++i) {
        g.edges.push_back({perm[i], perm[i + 1], weight()});
        if (!repeats) seen.insert(key(perm[i], perm[i + 1]));
    }

    std::int64_t extra = want - static_cast<std::int64_t>(g.edges.size());
    if (repeats) {
        while (extra > 0) {
            auto a = static_cast<std::int32_t>(r.between(1, nodes));
            auto b = static_cast<std::int32_t>(r.between(1, nodes));
            if (a == b) continue;
            g.edges.push_back({a, b, weight()});
            --extra;
        }
    }
    std::int64_t most = static_cast<std::int64_t>(nodes) * (nodes - 1) / 2;
    std::int64_t free = most - static_cast<std::int64_t>(g.edges.size());
    if (extra > 0 && extra * 2 > free) {
        // Dense: list the free pairs and draw from them, since rejection
        // would spin on an almost full graph. Here free < 2 * extra, so the
        // list stays within the size of the output.
        std::vector<std::pair<std::int32_t, std::int32_t>> rest;
        rest.reserve(static_cast<std::size_t>(free));
        for (std::int32_t a = 1; a <= nodes; ++a)
            for (std::int32_t b = a + 1; b <= nodes; ++b)
                if (!seen.count(key(a, b))) rest.push_back({a, b});
        for (std::int64_t i = 0; i < extra; ++i) {
            auto j = i + static_cast<std::int64_t>(r.below(static_cast<std::uint64_t>(free - i)));
            std::swap(rest[i], rest[j]);
            g.edges.push_back({rest[i].first, rest[i].second, weight()});
        }
    } else {
        seen.reserve(static_cast<std::size_t>(want) * 2);
        while (extra > 0) {
            auto a = static_cast<std::int32_t>(r.between(1, nodes));
            auto b = static_cast<std::int32_t>(r.between(1, nodes));
            if (a == b || !seen.insert(key(a, b)).second) continue;
            g.edges.push_back({a, b, weight()});
            --extra;
        }
    }

    // Mix the path edges in with the rest and pick each edge's orientation,
    // so that no node's block starts with its path edges.
    for (std::size_t i = g.edges.size(); i > 1; --i) std::swap(g.edges[i - 1], g.edges[r.below(i)]);
    for (auto& e : g.edges)
        if (r.next() & 1) std::swap(e.u, e.v);
    return g;
}

// A grid of rows x cols nodes, node r * cols + c + 1 at row r and column c,
// each joined to the next in its row and in its column, weights drawn
// from minw..maxw, the edges in the order of the nodes.
// REQUIRES: rows, cols >= 1; rows * cols fits std::int32_t; minw <= maxw.
inline graph make_grid(std::int32_t rows, std::int32_t cols, std::uint64_t seed, std::int32_t minw,
                       std::int32_t maxw) {
    rng r(seed);
    graph g;
    g.n = rows * cols;
    g.edges.reserve(2 * static_cast<std::size_t>(g.n));
    for (std::int32_t y = 0; y < rows; ++y)
        for (std::int32_t x = 0; x < cols; ++x) {
            const std::int32_t v = y * cols + x + 1;
            if (x + 1 < cols)
                g.edges.push_back({v, v + 1, static_cast<std::int32_t>(r.between(minw, maxw))});
            if (y + 1 < rows)
                g.edges.push_back({v, v + cols, static_cast<std::int32_t>(r.between(minw, maxw))});
        }
    return g;
}

// The graph as a list of edges, a line "U V W" each, the nodes numbered
// from 0, as a writer of weighted edge lists writes it.
inline std::string write_edge_list(const graph& g) {
    std::string out;
    out.reserve(g.edges.size() * 20);
    for (const auto& e : g.edges) {
        out += std::to_string(e.u - 1);
        out += ' ';
        out += std::to_string(e.v - 1);
        out += ' ';
        out += std::to_string(e.w);
        out += '\n';
    }
    return out;
}

// Adjacency in compressed rows: node i's pairs are at [start[i], start[i+1]),
// nodes 1..n, every edge under both of its ends, in edge order.
struct rows {
    std::int32_t n = 0;
    std::vector<std::int32_t> start, target, weight;
};

inline rows make_rows(const graph& g) {
    rows a;
    a.n = g.n;
    a.start.assign(static_cast<std::size_t>(g.n) + 2, 0);
    for (const auto& e : g.edges) {
        ++a.start[e.u + 1];
        ++a.start[e.v + 1];
    }
    for (std::int32_t i = 1; i <= g.n + 1; ++i) a.start[i] += a.start[i - 1];
    a.target.resize(g.edges.size() * 2);
    a.weight.resize(g.edges.size() * 2);
    std::vector<std::int32_t> fill(a.start.begin(), a.start.end() - 1);
    for (const auto& e : g.edges) {
        a.target[fill[e.u]] = e.v;
        a.weight[fill[e.u]++] = e.w;
        a.target[fill[e.v]] = e.u;
        a.weight[fill[e.v]++] = e.w;
    }
    return a;
}

// The graph data file: N, then for each node its count and (target, weight)
// pairs, one node to a line.
inline std::string write_file(const rows& a) {
    std::string out = std::to_string(a.n);
    out += '\n';
    for (std::int32_t i = 1; i <= a.n; ++i) {
        out += std::to_string(a.start[i + 1] - a.start[i]);
        for (std::int32_t k = a.start[i]; k < a.start[i + 1]; ++k) {
            out += ' ';
            out += std::to_string(a.target[k]);
            out += ' ';
            out += std::to_string(a.weight[k]);
        }
        out += '\n';
    }
    return out;
}

} // namespace bench
