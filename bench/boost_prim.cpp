// SPDX-License-Identifier: MIT
// boost_prim [--list] FILE
//
// The yardstick for the tree programs: reads a graph data file and prints,
// on one line, the weight of a minimum spanning tree grown from node 1 by
// Boost Graph's Prim.
//
// By default the graph is the representation a user who cares about speed
// picks for this job: a compressed_sparse_row_graph<directedS> with 32-bit
// indices, built with edges_are_sorted straight from the file's node order
// (every pair is an arc from its node, so the file's blocks are already
// sorted by source). The file is mapped once and converted with from_chars.
// With --list the same file goes into an adjacency_list<vecS, vecS,
// undirectedS> instead, the general-purpose choice: each edge is expected
// under both of its ends and the copy under the lower-numbered end is kept.
//
// Nodes that node 1 does not reach add nothing and are counted on stderr.
// Exit status: 0 printed, 1 usage, 2 a file that cannot be read or used.

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>
#include <boost/property_map/property_map.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "mapped.h"

namespace {

[[noreturn]] void fail(const char* file, const char* why) {
    std::fprintf(stderr, "boost_prim: %s: %s\n", file, why);
    std::exit(2);
}

// Whitespace-separated 32-bit integers from the whole file, mapped at once.
class numbers {
public:
    explicit numbers(const char* f) : file(f), bytes(f) {
        if (bytes.data() == nullptr) fail(file, "cannot open");
        p = bytes.data();
        end = p + bytes.size();
    }

    std::int32_t next() {
        while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
        if (p != end && *p == '+') ++p;
        std::int32_t v = 0;
        auto [q, ec] = std::from_chars(p, end, v);
        if (ec != std::errc()) fail(file, "expected a 32-bit integer");
        p = q;
        return v;
    }

private:
    const char* file;
    bench::mapped bytes;
    const char* p = nullptr;
    const char* end = nullptr;
};

struct arc {
    std::int32_t weight;
};

using csr_t = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, arc,
                                                 boost::no_property, std::uint32_t, std::uint32_t>;
using list_t =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                          boost::property<boost::edge_weight_t, std::int32_t>>;

// The tree's weight from the distance map Prim leaves: the join weight of
// every reached node (0 for the root); unreached nodes keep "infinity".
std::int64_t sum(const char* file, const std::vector<std::int32_t>& dist) {
    std::int64_t total = 0;
    std::int32_t unreached = 0;
    for (std::int32_t d : dist) {
        if (d == std::numeric_limits<std::int32_t>::max())
            ++unreached;
        else
            total += d;
    }
    if (unreached > 0)
        std::fprintf(stderr, "boost_prim: %s: %d nodes not reached from node 1\n", file, unreached);
    return total;
}

std::int64_t run_csr(const char* file, numbers& num, std::int32_t n) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ends;
    std::vector<arc> weights;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t k = num.next();
        for (std::int32_t j = 0; j < k; ++j) {
            const std::int32_t t = num.next(), w = num.next();
            if (t < 1 || t > n) fail(file, "target outside 1..N");
            ends.emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(t - 1));
            weights.push_back({w});
        }
    }
    const csr_t g(boost::edges_are_sorted, ends.begin(), ends.end(), weights.begin(),
                  static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(ends.size()));
    std::vector<std::uint32_t> pred(static_cast<std::size_t>(n));
    std::vector<std::int32_t> dist(static_cast<std::size_t>(n));
    boost::prim_minimum_spanning_tree(g, pred.data(),
                                      boost::root_vertex(0)
                                          .weight_map(boost::get(&arc::weight, g))
                                          .distance_map(boost::make_iterator_property_map(
                                              dist.begin(), boost::get(boost::vertex_index, g))));
    return sum(file, dist);
}

std::int64_t run_list(const char* file, numbers& num, std::int32_t n) {
    std::vector<std::pair<std::int32_t, std::int32_t>> ends;
    std::vector<std::int32_t> weights;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t k = num.next();
        for (std::int32_t j = 0; j < k; ++j) {
            const std::int32_t t = num.next(), w = num.next();
            if (t < 1 || t > n) fail(file, "target outside 1..N");
            if (i < t) {
                ends.emplace_back(i - 1, t - 1);
                weights.push_back(w);
            }
        }
    }
    const list_t g(ends.begin(), ends.end(), weights.begin(), static_cast<std::size_t>(n));
    std::vector<list_t::vertex_descriptor> pred(static_cast<std::size_t>(n));
    std::vector<std::int32_t> dist(static_cast<std::size_t>(n));
    boost::prim_minimum_spanning_tree(
        g, pred.data(),
        boost::root_vertex(0).distance_map(
            boost::make_iterator_property_map(dist.begin(), boost::get(boost::vertex_index, g))));
    return sum(file, dist);
}

} // namespace

int main(int argc, char** argv) {
    const bool list = argc == 3 && std::strcmp(argv[1], "--list") == 0;
    if (argc != 2 && !list) {
        std::fputs("usage: boost_prim [--list] FILE\n", stderr);
        return 1;
    }
    const char* file = argv[argc - 1];
    numbers num(file);
    const std::int32_t n = num.next();
    if (n < 0) fail(file, "negative node count");
    std::int64_t total = 0;
    if (n > 0) {
        try {
            total = list ? run_list(file, num, n) : run_csr(file, num, n);
        } catch (const std::exception& e) {
            fail(file, e.what()); // Boost refuses negative weights
        }
    }
    std::printf("%lld\n", static_cast<long long>(total));
    return 0;
}
