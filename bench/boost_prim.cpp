// boost_prim FILE
//
// A yardstick for the tree programs: reads a graph data file and prints, on
// one line, the weight of a minimum spanning tree grown from node 1 by Boost
// Graph's Prim. Each edge is expected under both of its ends; the copy under
// the lower-numbered end is the one used, so the graph holds pairs/2 edges,
// as many as the tree programs' lists hold records per direction.
// Nodes that node 1 does not reach add nothing and are counted on stderr.
// Exit status: 0 printed, 1 usage, 2 a file that cannot be read or used.

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using graph_t = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS,
                                      boost::no_property,
                                      boost::property<boost::edge_weight_t, std::int32_t>>;

[[noreturn]] void fail(const char* file, const std::string& why) {
    std::fprintf(stderr, "boost_prim: %s: %s\n", file, why.c_str());
    std::exit(2);
}

// Whitespace-separated 32-bit integers from a buffer.
class numbers {
public:
    numbers(const char* f, std::string text) : file(f), buf(std::move(text)) {}

    std::int32_t next() {
        const char* p = buf.c_str() + at;
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(p, &end, 10);
        if (end == p) fail(file, "expected an integer");
        if (errno != 0 || v < INT32_MIN || v > INT32_MAX) fail(file, "integer out of range");
        at = static_cast<std::size_t>(end - buf.c_str());
        return static_cast<std::int32_t>(v);
    }

private:
    const char* file;
    std::string buf;
    std::size_t at = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: boost_prim FILE\n", stderr);
        return 1;
    }
    const char* file = argv[1];
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file, "cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    numbers num(file, text.str());

    std::int32_t n = num.next();
    if (n < 0) fail(file, "negative node count");
    std::vector<std::pair<std::int32_t, std::int32_t>> ends;
    std::vector<std::int32_t> weights;
    for (std::int32_t i = 1; i <= n; ++i) {
        std::int32_t k = num.next();
        for (std::int32_t j = 0; j < k; ++j) {
            std::int32_t t = num.next(), w = num.next();
            if (t < 1 || t > n) fail(file, "target outside 1..N");
            if (i < t) {
                ends.push_back({i - 1, t - 1});
                weights.push_back(w);
            }
        }
    }

    graph_t g(ends.begin(), ends.end(), weights.begin(), static_cast<std::size_t>(n));
    std::vector<graph_t::vertex_descriptor> pred(static_cast<std::size_t>(n));
    std::vector<std::int32_t> dist(static_cast<std::size_t>(n));
    std::int64_t total = 0;
    std::int32_t unreached = 0;
    if (n > 0) {
        try {
            boost::prim_minimum_spanning_tree(
                g, pred.data(),
                boost::root_vertex(0).distance_map(
                    boost::make_iterator_property_map(dist.begin(),
                                                      boost::get(boost::vertex_index, g))));
        } catch (const std::exception& e) {
            fail(file, e.what());  // Boost refuses negative weights
        }
        for (std::int32_t d : dist) {
            if (d == std::numeric_limits<std::int32_t>::max())
                ++unreached;
            else
                total += d;
        }
    }
    if (unreached > 0)
        std::fprintf(stderr, "boost_prim: %s: %d nodes not reached from node 1\n", file,
                     unreached);
    std::printf("%lld\n", static_cast<long long>(total));
    return 0;
}
