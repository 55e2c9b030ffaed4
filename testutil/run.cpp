// SPDX-License-Identifier: MIT
// The parts of the runner that are the same on every platform.
#include "run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace mst::test {

result run_args(std::vector<std::string> argv, const std::string& dir) {
    launch l;
    l.argv = std::move(argv);
    l.dir = dir;
    return run(l);
}

// Made without mkdtemp, which Windows lacks: create_directory fails on a
// name that exists, so a name is taken by whoever creates it first.
tempdir::tempdir() {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 rng(seed());
    for (int tries = 0; tries < 100; ++tries) {
        char name[32];
        std::snprintf(name, sizeof name, "mst-test-%012llx",
                      static_cast<unsigned long long>(rng() & 0xffffffffffffULL));
        const fs::path p = base / name;
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            fs::permissions(p, fs::perms::owner_all, ec); // as mkdtemp leaves it
            dir = p.string();
            return;
        }
        if (ec)
            throw std::runtime_error("cannot create a directory in " + base.string() + ": " +
                                     ec.message());
    }
    throw std::runtime_error("no free directory name in " + base.string());
}

tempdir::~tempdir() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::string tempdir::write(const std::string& name, const std::string& bytes) const {
    std::string p = dir + "/" + name;
    std::ofstream f(p, std::ios::binary);
    f << bytes;
    if (!f) throw std::runtime_error("cannot write " + p);
    return p;
}

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace mst::test
