#include "graph.h"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "reader.h"

void Graph::load(const char* path) {
    intreader in;
    if (!in.open(path, true)) {
        err = in.error();
        return;
    }

    // Refuses with the reader's message and leaves the store as constructed.
    auto refuse = [&](const std::string& what) {
        err = in.expected(what);
        tab.reset();
        n = size = top = 0;
        owner = false;
    };

    std::int32_t count = 0;
    if (!in.read(count) || count < 0 || count > max_nodes) {
        refuse("a node count in 0.." + std::to_string(max_nodes));
        return;
    }
    n = count;
    size = table_size;
    top = n;
    tab = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(size));
    owner = true;
    for (std::int32_t i = 0; i < n; ++i) tab[i] = i;

    // Messages are built only on refusal: a good file costs no allocation
    // per node or per pair.
    auto node = [](std::int32_t k) { return " for node " + std::to_string(k + 1); };
    for (std::int32_t k = 0; k < n; ++k) {
        std::int32_t c = 0;
        if (!in.read(c)) {
            refuse("an edge count" + node(k));
            return;
        }
        // Checked before any pair is read, so that insert() never writes
        // past the table whatever the rest of the file holds.
        const std::int32_t room = (size - top) / 3;
        if (c > room) {
            refuse("an edge count of at most " + std::to_string(room) + node(k) +
                   " (room left in the table)");
            return;
        }
        for (std::int32_t p = 0; p < c; ++p) {
            std::int32_t t = 0, w = 0;
            if (!in.read(t) || t < 1 || t > n) {
                refuse("a target in 1.." + std::to_string(n) + node(k));
                return;
            }
            if (!in.read(w)) {
                refuse("a weight" + node(k));
                return;
            }
            insert(k, t - 1, w);
        }
    }
}

// Each line is put together in a local buffer and written with one call, a
// call into the stream per line instead of one per piece. Lines end in '\n',
// not std::endl: the C++ stream writes through C's standard output
// (synchronised, as by default), which the C library keeps line-buffered on
// a terminal and fully buffered otherwise, so a terminal sees each line as
// it is written and a file or pipe gets a few large writes.
void Graph::print() const {
    // The longest line: two node numbers of 5 digits, a weight of 11
    // characters and 8 bytes of separators.
    char line[40];
    char* const end = line + sizeof line;
    char* p = std::copy_n("Nodes: ", 7, line);
    p = std::to_chars(p, end, n).ptr;
    *p++ = '\n';
    std::cout.write(line, p - line);
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t c = first(i); c != i; next(c)) {
            p = std::to_chars(line, end, i + 1).ptr;
            p = std::copy_n("\t->\t", 4, p);
            p = std::to_chars(p, end, tab[c] + 1).ptr;
            p = std::copy_n("\t(", 2, p);
            p = std::to_chars(p, end, tab[c + 1]).ptr;
            p = std::copy_n(")\n", 2, p);
            std::cout.write(line, p - line);
        }
        std::cout.put('\n');
    }
}

void Graph::insert(std::int32_t node, std::int32_t target, std::int32_t weight) {
    tab[top] = target;
    tab[top + 1] = weight;
    tab[top + 2] = tab[node];
    tab[node] = top;
    top += 3;
}
