// SPDX-License-Identifier: MIT
#pragma once

#include "run.h"

namespace mst::test {

// Makes l run its program as an unprivileged user when the tests run as root,
// since root ignores permission bits. The program is copied into dir, and dir
// opened to every user, so that user can reach both wherever the build sits.
// POSIX only: it runs the program through setpriv.
// REQUIRES: l.argv[0] names the program by path.
void unprivileged(launch& l, const tempdir& dir);

} // namespace mst::test
