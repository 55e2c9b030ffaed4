// SPDX-License-Identifier: MIT
#include <cstdint>

#include "cli.h"
#include "console.h"
#include "kolejka.h"

namespace {

constexpr const char* help = "\
Usage: kolejka [OPTION]\n\
Push 1, 2, 3, 4, 5 and 6 into a ring queue of five slots (which keeps one\n\
slot free, so 5 and 6 find it full), print its slots on one line and wait\n\
for one key, without echo or Enter. When standard input is not a terminal,\n\
read one byte if there is one and end.\n\
\n\
      --help     display this help and exit\n\
      --version  output version information and exit\n\
\n\
Other arguments are ignored.\n\
Exit status: 0, or 2 when the line could not be written.\n";

} // namespace

// Fills a five-slot ring past its capacity (5 and 6 find it full), shows the
// slots and waits for one key.
int main(int argc, char* argv[]) {
    if (int status = cli::only_options(argc, argv, "kolejka", help); status >= 0) return status;

    kolejka kol(5);
    for (std::int32_t v = 1; v <= 6; ++v) kol.push(v);
    kol.print();
    // Checked before the wait, whose terminal calls would change errno; a
    // line that never arrived is not worth waiting for a key.
    if (!cli::flushed("kolejka")) return 2;
    console::getch();
    return 0;
}
