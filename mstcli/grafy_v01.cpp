// mstcli: the weight of a minimum spanning tree of the graph in the file
// named on the command line, grown from node 1 by Prim's algorithm.

#include <cstdint>
#include <iostream>
#include <string_view>

#include "cli.h"
#include "grafy_v01.h"
#include "mst/heap.h"

// Indexed by heap slot (TEMP) or node number (the others); entry 0 is unused.
// The store refuses more than graf::max_nodes nodes, which keeps every index
// within TEMP and VAR.
std::int32_t TEMP[graf::max_nodes + 1]; // heap items
std::int32_t VAR[graf::max_nodes + 1];  // keys; after the run, join weights
std::int32_t PS[100000];                // heap positions
std::int32_t MOD[100000];               // 1 once the node is in the tree

namespace {

// Every node starts here, so a node that no lighter edge reaches joins the
// tree at this weight.
constexpr std::int32_t start_key = 1000;

constexpr const char* help = "\
Usage: mstcli [OPTION]... FILE\n\
Print the total weight of a minimum spanning tree of the graph in FILE,\n\
grown from node 1 by Prim's algorithm. With FILE -, read standard input.\n\
\n\
      --help     display this help and exit\n\
      --version  output version information and exit\n\
      --         end the options: a FILE after it may begin with '-'\n\
\n\
Arguments after FILE are ignored.\n\
Exit status: 0 on success; 1 without FILE (the usage message on standard\n\
error) or with an unknown option; 2 when FILE is refused (one line on\n\
standard error) or the output could not be written.\n";

} // namespace

int main(int argc, char** argv) {
    // Options come before the file name; the first other argument is the
    // file, and the ones after it are ignored. An option is added here.
    const char* file = nullptr;
    for (int i = 1; i < argc && file == nullptr; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") {
            if (i + 1 < argc) file = argv[i + 1];
            break;
        } else if (a == "--help") {
            return cli::help("mstcli", help);
        } else if (a == "--version") {
            return cli::version("mstcli");
        } else if (a.size() > 1 && a[0] == '-') {
            std::cerr << "mstcli: unknown option " << a << " (try mstcli --help)"
                      << std::endl;
            return 1;
        } else {
            file = argv[i];
        }
    }
    if (file == nullptr) {
        std::cerr << "Podaj plik z dnymi:" << std::endl;
        std::cerr << (argc > 0 && argv[0] ? argv[0] : "mstcli") << " plik_danych"
                  << std::endl;
        return 1;
    }

    // Static: the store is a little over 400 KB, more than some stack limits
    // leave to main's frame.
    static graf g(file);
    const std::int32_t n = g.wczytaj_z_pliku();
    if (!g.error().empty()) {
        std::cerr << "mstcli: " << file << g.error() << std::endl;
        return 2;
    }

    for (std::int32_t i = 1; i <= n; ++i) {
        VAR[i] = start_key;
        MOD[i] = 0;
    }

    CHeapInxDyn h;
    h.init(TEMP, VAR, PS);
    h.clear();
    for (std::int32_t i = 1; i <= n; ++i) h.add(i);
    if (n >= 1) h.mod(1, 0);

    while (h.empty() == 0) {
        const std::int32_t u = h.delroot();
        MOD[u] = 1;
        for (std::int32_t e = g.first(u); e != 0; g.next(e)) {
            const std::int32_t v = g.tab[e];
            const std::int32_t w = g.tab[e + 1];
            if (w < VAR[v] && MOD[v] == 0) h.mod(v, w);
        }
    }

    // 64 bits: N - 1 weights near the 32-bit minimum overflow 32 bits.
    std::int64_t total = 0;
    for (std::int32_t i = 1; i <= n; ++i) total += VAR[i];

    // The 0xB1 is the one letter of ISO 8859-2 in the caption; the literal
    // is split so that the hex escape cannot swallow the "ce" after it.
    std::cout << "wartosc minimalnego drzewa rozpinaj\xb1"
                 "cego: "
              << total << std::endl;
    return cli::flushed("mstcli") ? 0 : 2;
}
