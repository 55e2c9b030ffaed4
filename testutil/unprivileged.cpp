// SPDX-License-Identifier: MIT
#include "unprivileged.h"

#include <filesystem>

#include <unistd.h>

namespace mst::test {

// Rewrites the launch in place: argv[0] becomes the path of a copy in dir, and under root the
// prefix becomes a setpriv command, which run puts before argv.
void unprivileged(launch& l, const tempdir& dir) {
    namespace fs = std::filesystem;
    const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.path(), open);
    const std::string copy = dir.path() + "/" + fs::path(l.argv.at(0)).filename().string();
    fs::copy_file(l.argv[0], copy, fs::copy_options::overwrite_existing);
    // Set explicitly, since the copy may carry over a source mode that shuts other users out.
    fs::permissions(copy, open);
    l.argv[0] = copy;
    // Replaces any earlier prefix; without root it stays as the caller set it.
    if (::geteuid() == 0)
        l.prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

} // namespace mst::test
