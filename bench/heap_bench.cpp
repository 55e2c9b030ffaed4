// SPDX-License-Identifier: MIT
// The indexed heap under the workloads of the tree programs, beside
// std::priority_queue with lazy deletion (push again on every decrease, skip
// stale entries on pop), the usual way to run Prim without decrease-key, and
// (where Boost's graph headers are installed) beside the heap Boost Graph's
// own Prim and Dijkstra run on, d_ary_heap_indirect, at arity 2 and 4.
//
// Every input is drawn from a fixed seed, so runs compare like with like.
// Each benchmark cycles through a few distinct inputs of its size: on one
// input repeated, the branch predictor learns the whole run of a small heap
// and times drop several-fold, which no single run of a program would see.
// Items/second counts the same units for a heap and its yardstick:
//   prim      nodes + pairs of the graph (every node leaves, every pair is
//             looked at once);
//   decrease  adds + decrease-keys + removals;
//   plain     adds + removals.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

#ifdef MST_HAVE_BOOST_GRAPH
#include <boost/graph/detail/d_ary_heap.hpp>
#include <boost/property_map/property_map.hpp>
#endif

#include "graphgen.h"
#include "mst/heap.h"

using mst::CHeap;
using mst::CHeapInxDyn;

namespace {

constexpr std::uint64_t seed = 20240601;
constexpr int variants = 8;                  // distinct inputs per benchmark
constexpr std::int64_t large = 100000;       // from this size on, 2 inputs are enough
constexpr std::int32_t infinite = INT32_MAX; // start key, as the listing program uses

using entry = std::pair<std::int32_t, std::int32_t>; // key, item

// A min-queue that keeps its buffer between runs, so that it allocates no
// more than the heap does once warmed up.
class minqueue : public std::priority_queue<entry, std::vector<entry>, std::greater<entry>> {
public:
    void reserve(std::size_t n) { c.reserve(n); }
};

// Inputs are built once per size and kept: Google Benchmark calls each
// function several times while it settles the iteration count.
template <class T, class Make>
const std::vector<T>& cached(std::int64_t a, std::int64_t b, Make make) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::vector<T>> store;
    auto& v = store[{a, b}];
    // A large heap does not fit the branch predictor or the caches: two
    // inputs keep the memory of the stored graphs within reason.
    const int count = a >= large ? 2 : variants;
    if (v.empty())
        for (int j = 0; j < count; ++j) v.push_back(make(seed + static_cast<std::uint64_t>(j)));
    return v;
}

// Kruskal with union-find: an independent total to check both Prims against.
std::int64_t kruskal(const bench::graph& g) {
    std::vector<bench::edge> es = g.edges;
    std::sort(es.begin(), es.end(),
              [](const bench::edge& a, const bench::edge& b) { return a.w < b.w; });
    std::vector<std::int32_t> up(static_cast<std::size_t>(g.n) + 1);
    std::iota(up.begin(), up.end(), 0);
    auto root = [&](std::int32_t x) {
        while (up[x] != x) x = up[x] = up[up[x]];
        return x;
    };
    std::int64_t total = 0;
    for (const auto& e : es) {
        std::int32_t a = root(e.u), b = root(e.v);
        if (a == b) continue;
        up[a] = b;
        total += e.w;
    }
    return total;
}

struct prim_input {
    bench::rows a;
    std::int64_t want; // the tree weight by Kruskal
};

const std::vector<prim_input>& prim_inputs(const benchmark::State& state) {
    auto n = static_cast<std::int32_t>(state.range(0));
    std::int64_t pairs = state.range(1);
    return cached<prim_input>(n, pairs, [&](std::uint64_t s) {
        auto g = bench::make_graph(n, pairs, s, 1, 999);
        return prim_input{bench::make_rows(g), kruskal(g)};
    });
}

// Prim as the drivers run it: every node added at the start key, the root
// lowered to 0, then delroot and decrease-key until empty.
void BM_prim_heap(benchmark::State& state) {
    const auto& inputs = prim_inputs(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::vector<std::int32_t> items(n + 1), keys(n + 1), pos(n + 1);
    std::vector<std::uint8_t> in(n + 1);
    std::vector<std::int64_t> totals; // inputs not yet run keep their wanted total
    totals.reserve(inputs.size());
    for (const auto& x : inputs) totals.push_back(x.want);
    std::size_t j = 0;
    for (auto _ : state) {
        const bench::rows& a = inputs[j].a;
        std::fill(keys.begin(), keys.end(), infinite);
        std::fill(in.begin(), in.end(), 0);
        CHeapInxDyn h;
        h.init(items.data(), keys.data(), pos.data());
        h.clear();
        for (std::int32_t i = 1; i <= n; ++i) h.add(i);
        if (n >= 1) h.mod(1, 0);
        while (h.empty() == 0) {
            std::int32_t u = h.delroot();
            in[u] = 1;
            for (std::int32_t k = a.start[u]; k < a.start[u + 1]; ++k) {
                std::int32_t v = a.target[k], w = a.weight[k];
                if (w < keys[v] && in[v] == 0) h.mod(v, w);
            }
        }
        totals[j] = std::accumulate(keys.begin() + 1, keys.end(), std::int64_t{0});
        benchmark::DoNotOptimize(totals[j]);
        j = (j + 1) % inputs.size();
    }
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (totals[i] != inputs[i].want)
            state.SkipWithError("heap Prim total differs from Kruskal");
    state.SetItemsProcessed(state.iterations() * (n + state.range(1)));
}

// Lazy Prim: a node enters the queue again each time its key drops; entries
// of nodes already in the tree are skipped when they surface.
void BM_prim_queue(benchmark::State& state) {
    const auto& inputs = prim_inputs(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::vector<std::int32_t> keys(n + 1);
    std::vector<std::uint8_t> in(n + 1);
    minqueue q;
    q.reserve(static_cast<std::size_t>(n + state.range(1)));
    std::vector<std::int64_t> totals; // inputs not yet run keep their wanted total
    totals.reserve(inputs.size());
    for (const auto& x : inputs) totals.push_back(x.want);
    std::size_t j = 0;
    for (auto _ : state) {
        const bench::rows& a = inputs[j].a;
        std::fill(keys.begin(), keys.end(), infinite);
        std::fill(in.begin(), in.end(), 0);
        if (n >= 1) {
            keys[1] = 0;
            q.push({0, 1});
        }
        while (!q.empty()) {
            std::int32_t u = q.top().second;
            q.pop();
            if (in[u] != 0) continue;
            in[u] = 1;
            for (std::int32_t k = a.start[u]; k < a.start[u + 1]; ++k) {
                std::int32_t v = a.target[k], w = a.weight[k];
                if (w < keys[v] && in[v] == 0) {
                    keys[v] = w;
                    q.push({w, v});
                }
            }
        }
        totals[j] = std::accumulate(keys.begin() + 1, keys.end(), std::int64_t{0});
        benchmark::DoNotOptimize(totals[j]);
        j = (j + 1) % inputs.size();
    }
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (totals[i] != inputs[i].want)
            state.SkipWithError("queue Prim total differs from Kruskal");
    state.SetItemsProcessed(state.iterations() * (n + state.range(1)));
}

#ifdef MST_HAVE_BOOST_GRAPH
template <std::size_t Arity>
using dary = boost::d_ary_heap_indirect<std::int32_t, Arity, std::size_t*, std::int32_t*,
                                        std::less<std::int32_t>>;

// Boost's d-ary heap under the drivers' loop, step for step: every node
// added at the start key, the root lowered, then pop and decrease-key
// (update, after the key is lowered in the key array) until empty. Keys and
// heap positions are plain arrays, as property maps.
template <std::size_t Arity>
void BM_prim_dary(benchmark::State& state) {
    const auto& inputs = prim_inputs(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::vector<std::int32_t> keys(n + 1);
    std::vector<std::size_t> slot(n + 1);
    std::vector<std::uint8_t> in(n + 1);
    std::vector<std::int32_t> storage;
    storage.reserve(static_cast<std::size_t>(n));
    std::vector<std::int64_t> totals; // inputs not yet run keep their wanted total
    totals.reserve(inputs.size());
    for (const auto& x : inputs) totals.push_back(x.want);
    std::size_t j = 0;
    for (auto _ : state) {
        const bench::rows& a = inputs[j].a;
        std::fill(keys.begin(), keys.end(), infinite);
        std::fill(in.begin(), in.end(), 0);
        dary<Arity> q(keys.data(), slot.data(), std::less<std::int32_t>(), storage);
        for (std::int32_t i = 1; i <= n; ++i) q.push(i);
        if (n >= 1) {
            keys[1] = 0;
            q.update(1);
        }
        while (!q.empty()) {
            std::int32_t u = q.top();
            q.pop();
            in[u] = 1;
            for (std::int32_t k = a.start[u]; k < a.start[u + 1]; ++k) {
                std::int32_t v = a.target[k], w = a.weight[k];
                if (w < keys[v] && in[v] == 0) {
                    keys[v] = w;
                    q.update(v);
                }
            }
        }
        totals[j] = std::accumulate(keys.begin() + 1, keys.end(), std::int64_t{0});
        benchmark::DoNotOptimize(totals[j]);
        j = (j + 1) % inputs.size();
    }
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (totals[i] != inputs[i].want)
            state.SkipWithError("d-ary Prim total differs from Kruskal");
    state.SetItemsProcessed(state.iterations() * (n + state.range(1)));
}

// Prim as Boost Graph's own prim_minimum_spanning_tree runs it on the same
// heap: a node enters when an edge first reaches it and is moved up in place
// when a lighter one does, so the heap holds only the frontier.
template <std::size_t Arity>
void BM_prim_dary_frontier(benchmark::State& state) {
    const auto& inputs = prim_inputs(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::vector<std::int32_t> keys(n + 1);
    std::vector<std::size_t> slot(n + 1);
    std::vector<std::uint8_t> in(n + 1);
    std::vector<std::int32_t> storage;
    storage.reserve(static_cast<std::size_t>(n));
    std::vector<std::int64_t> totals; // inputs not yet run keep their wanted total
    totals.reserve(inputs.size());
    for (const auto& x : inputs) totals.push_back(x.want);
    constexpr auto absent = static_cast<std::size_t>(-1);
    std::size_t j = 0;
    for (auto _ : state) {
        const bench::rows& a = inputs[j].a;
        std::fill(keys.begin(), keys.end(), infinite);
        std::fill(slot.begin(), slot.end(), absent);
        std::fill(in.begin(), in.end(), 0);
        dary<Arity> q(keys.data(), slot.data(), std::less<std::int32_t>(), storage);
        if (n >= 1) {
            keys[1] = 0;
            q.push(1);
        }
        while (!q.empty()) {
            std::int32_t u = q.top();
            q.pop();
            in[u] = 1;
            for (std::int32_t k = a.start[u]; k < a.start[u + 1]; ++k) {
                std::int32_t v = a.target[k], w = a.weight[k];
                if (w < keys[v] && in[v] == 0) {
                    keys[v] = w;
                    q.push_or_update(v);
                }
            }
        }
        totals[j] = std::accumulate(keys.begin() + 1, keys.end(), std::int64_t{0});
        benchmark::DoNotOptimize(totals[j]);
        j = (j + 1) % inputs.size();
    }
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (totals[i] != inputs[i].want)
            state.SkipWithError("d-ary Prim total differs from Kruskal");
    state.SetItemsProcessed(state.iterations() * (n + state.range(1)));
}
#endif

// Decrease workload: n items with random keys, then m decrease-keys of random
// items to strictly smaller random keys, then removal of all.
struct script {
    std::vector<std::int32_t> start; // key of item i at the start, items 1..n
    std::vector<entry> lower;        // (item, new key), each below the item's key then
};

script make_script(std::int32_t n, std::int64_t m, std::uint64_t s) {
    bench::rng r(s);
    script out;
    out.start.assign(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t i = 1; i <= n; ++i)
        out.start[i] = static_cast<std::int32_t>(r.between(1 << 20, (1 << 30) - 1));
    std::vector<std::int32_t> now = out.start;
    while (static_cast<std::int64_t>(out.lower.size()) < m) {
        auto x = static_cast<std::int32_t>(r.between(1, n));
        if (now[x] == 0) continue;
        now[x] = static_cast<std::int32_t>(r.below(static_cast<std::uint64_t>(now[x])));
        out.lower.push_back({x, now[x]});
    }
    return out;
}

// True when the heap hands out the keys of a script in order.
bool heap_sorts(const script& s, std::int32_t n) {
    std::vector<std::int32_t> items(n + 1), keys = s.start, pos(n + 1), out;
    CHeapInxDyn h;
    h.init(items.data(), keys.data(), pos.data());
    for (std::int32_t i = 1; i <= n; ++i) h.add(i);
    for (auto [x, k] : s.lower) h.mod(x, k);
    while (h.empty() == 0) out.push_back(keys[h.delroot()]);
    return static_cast<std::int32_t>(out.size()) == n && std::is_sorted(out.begin(), out.end());
}

const std::vector<script>& scripts(const benchmark::State& state) {
    auto n = static_cast<std::int32_t>(state.range(0));
    std::int64_t m = state.range(1);
    return cached<script>(n, m, [&](std::uint64_t s) { return make_script(n, m, s); });
}

void BM_decrease_heap(benchmark::State& state) {
    const auto& inputs = scripts(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::int64_t m = state.range(1);
    for (const auto& s : inputs)
        if (!heap_sorts(s, n)) {
            state.SkipWithError("heap handed out keys out of order");
            return;
        }
    std::vector<std::int32_t> items(n + 1), keys(n + 1), pos(n + 1);
    std::size_t j = 0;
    for (auto _ : state) {
        const script& s = inputs[j];
        std::copy(s.start.begin(), s.start.end(), keys.begin());
        CHeapInxDyn h;
        h.init(items.data(), keys.data(), pos.data());
        for (std::int32_t i = 1; i <= n; ++i) h.add(i);
        for (auto [x, k] : s.lower) h.mod(x, k);
        std::int32_t last = 0;
        while (h.empty() == 0) last = h.delroot();
        benchmark::DoNotOptimize(last);
        j = (j + 1) % inputs.size();
    }
    state.SetItemsProcessed(state.iterations() * (2 * std::int64_t{n} + m));
}

void BM_decrease_queue(benchmark::State& state) {
    const auto& inputs = scripts(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::int64_t m = state.range(1);
    std::vector<std::int32_t> keys(n + 1);
    minqueue q;
    q.reserve(static_cast<std::size_t>(n + m));
    std::size_t j = 0;
    for (auto _ : state) {
        const script& s = inputs[j];
        std::copy(s.start.begin(), s.start.end(), keys.begin());
        for (std::int32_t i = 1; i <= n; ++i) q.push({keys[i], i});
        for (auto [x, k] : s.lower) {
            keys[x] = k;
            q.push({k, x});
        }
        std::int32_t last = 0;
        while (!q.empty()) {
            auto [k, x] = q.top();
            q.pop();
            if (k != keys[x]) continue; // stale: keys only fall, so the live entry is unique
            last = x;
        }
        benchmark::DoNotOptimize(last);
        j = (j + 1) % inputs.size();
    }
    state.SetItemsProcessed(state.iterations() * (2 * std::int64_t{n} + m));
}

// Plain workload: n seeded random values added, then all removed.
const std::vector<std::vector<std::int32_t>>& values(const benchmark::State& state) {
    auto n = static_cast<std::int32_t>(state.range(0));
    return cached<std::vector<std::int32_t>>(n, 0, [&](std::uint64_t s) {
        bench::rng r(s);
        std::vector<std::int32_t> v(static_cast<std::size_t>(n));
        for (auto& x : v) x = static_cast<std::int32_t>(r.between(0, INT32_MAX));
        return v;
    });
}

void BM_plain_heap(benchmark::State& state) {
    const auto& inputs = values(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::vector<std::int32_t> items(n + 1);
    std::size_t j = 0;
    for (auto _ : state) {
        CHeap h;
        h.init(items.data());
        for (std::int32_t x : inputs[j]) h.add(x);
        std::int32_t last = 0;
        while (h.empty() == 0) last = h.delroot();
        benchmark::DoNotOptimize(last);
        j = (j + 1) % inputs.size();
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}

// The keyed heap on the same values: item i has key values[i - 1].
void BM_plain_keyed_heap(benchmark::State& state) {
    const auto& inputs = values(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::vector<std::vector<std::int32_t>> keyed;
    for (const auto& v : inputs) {
        keyed.emplace_back(n + 1);
        std::copy(v.begin(), v.end(), keyed.back().begin() + 1);
    }
    std::vector<std::int32_t> items(n + 1), pos(n + 1);
    std::size_t j = 0;
    for (auto _ : state) {
        CHeapInxDyn h;
        h.init(items.data(), keyed[j].data(), pos.data());
        for (std::int32_t i = 1; i <= n; ++i) h.add(i);
        std::int32_t last = 0;
        while (h.empty() == 0) last = h.delroot();
        benchmark::DoNotOptimize(last);
        j = (j + 1) % inputs.size();
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}

void BM_plain_queue(benchmark::State& state) {
    const auto& inputs = values(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<std::int32_t>> q;
    std::size_t j = 0;
    for (auto _ : state) {
        for (std::int32_t x : inputs[j]) q.push(x);
        std::int32_t last = 0;
        while (!q.empty()) {
            last = q.top();
            q.pop();
        }
        benchmark::DoNotOptimize(last);
        j = (j + 1) % inputs.size();
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}

// The largest inputs of the two programs' tables: 9999 nodes with 30000
// pairs, and 1000 nodes with 3000 pairs; and a graph of a million nodes
// with the same three pairs per node, where the heap no longer fits the
// caches.
void graph_sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"nodes", "pairs"})->Args({1000, 3000})->Args({9999, 30000});
    b->Args({1000000, 3000000})->Unit(benchmark::kMicrosecond);
}

void decrease_sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "decreases"})->Args({1000, 3000})->Args({9999, 30000});
}

void plain_sizes(benchmark::internal::Benchmark* b) { b->ArgName("n")->Arg(1000)->Arg(9999); }

} // namespace

BENCHMARK(BM_prim_heap)->Apply(graph_sizes);
BENCHMARK(BM_prim_queue)->Apply(graph_sizes);
#ifdef MST_HAVE_BOOST_GRAPH
BENCHMARK_TEMPLATE(BM_prim_dary, 2)->Apply(graph_sizes);
BENCHMARK_TEMPLATE(BM_prim_dary, 4)->Apply(graph_sizes);
BENCHMARK_TEMPLATE(BM_prim_dary_frontier, 2)->Apply(graph_sizes);
BENCHMARK_TEMPLATE(BM_prim_dary_frontier, 4)->Apply(graph_sizes);
#endif
BENCHMARK(BM_decrease_heap)->Apply(decrease_sizes);
BENCHMARK(BM_decrease_queue)->Apply(decrease_sizes);
BENCHMARK(BM_plain_heap)->Apply(plain_sizes);
BENCHMARK(BM_plain_keyed_heap)->Apply(plain_sizes);
BENCHMARK(BM_plain_queue)->Apply(plain_sizes);
