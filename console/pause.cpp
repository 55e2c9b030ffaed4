// SPDX-License-Identifier: MIT
// The pause, the same on every platform.
#include <cstdio>

#include "console.h"
#include "terminal.h"

namespace console {

void pause() {
    std::fputs("Press any key to continue . . . ", stdout);
    std::fflush(stdout);
    if (terminal()) getch();
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

} // namespace console
