// SPDX-License-Identifier: MIT
// The budget on Linux: the least of the memory and swap available, what
// the memory cgroups above the process leave it, and its address space and
// data limits.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "memory.h"

namespace memory {

namespace {

// The whole of a small file, or false.
bool slurp(const std::string& path, std::string& text) {
    std::FILE* const f = std::fopen(path.c_str(), "r");
    if (f == nullptr) return false;
    text.clear();
    char buf[4096];
    std::size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
    std::fclose(f);
    return true;
}

// The number that a file holds alone ("max", or anything else that is not
// a number, reads as no limit).
std::uint64_t number_in(const std::string& path) {
    std::string text;
    if (!slurp(path, text) || text.empty() || text[0] < '0' || text[0] > '9') return unlimited;
    return std::strtoull(text.c_str(), nullptr, 10);
}

// The value of "Key:   123 kB" in /proc's key files, in bytes; false when
// the key is not there.
bool kib_of(const std::string& text, const char* key, std::uint64_t& bytes) {
    const std::string want = std::string("\n") + key + ":";
    std::size_t at = ("\n" + text).find(want);
    if (at == std::string::npos) return false;
    bytes = std::strtoull(text.c_str() + at + want.size() - 1, nullptr, 10) * 1024;
    return true;
}

std::uint64_t left(std::uint64_t limit, std::uint64_t used) {
    if (limit == unlimited) return unlimited;
    return limit > used ? limit - used : 0;
}

// The least that a cgroup and the cgroups above it leave, up to the mount
// point `top`; `path` is the process's cgroup below it. In a cgroup
// namespace the path may not exist under the mount, which is then the
// process's own cgroup.
std::uint64_t cgroups(const std::string& top, std::string path, const char* limit_file,
                      const char* usage_file) {
    std::uint64_t least = unlimited;
    for (;;) {
        const std::string dir = top + path;
        const std::uint64_t limit = number_in(dir + "/" + limit_file);
        if (limit != unlimited)
            least = std::min(least, left(limit, number_in(dir + "/" + usage_file)));
        if (path.empty() || path == "/") return least;
        const std::size_t slash = path.rfind('/');
        path.resize(slash == std::string::npos ? 0 : slash);
    }
}

// What the memory cgroups leave the process: version 1's memory controller
// or version 2's unified hierarchy, as /proc/self/cgroup names them.
std::uint64_t from_cgroups(const std::string& root) {
    std::string text;
    if (!slurp(root + "/proc/self/cgroup", text)) return unlimited;
    std::uint64_t least = unlimited;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        // id:controllers:path
        const std::size_t a = line.find(':');
        const std::size_t b = a == std::string::npos ? a : line.find(':', a + 1);
        if (b == std::string::npos) continue;
        const std::string controllers = "," + line.substr(a + 1, b - a - 1) + ",";
        const std::string path = line.substr(b + 1);
        if (controllers == ",,") {
            for (const char* mount : {"/sys/fs/cgroup", "/sys/fs/cgroup/unified"})
                least =
                    std::min(least, cgroups(root + mount, path, "memory.max", "memory.current"));
        } else if (controllers.find(",memory,") != std::string::npos) {
            least = std::min(least, cgroups(root + "/sys/fs/cgroup/memory", path,
                                            "memory.limit_in_bytes", "memory.usage_in_bytes"));
        }
    }
    return least;
}

// What a resource limit leaves, given what the process uses of it.
std::uint64_t from_limit(int resource, std::uint64_t used) {
    rlimit r{};
    if (::getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return unlimited;
    return left(static_cast<std::uint64_t>(r.rlim_cur), used);
}

} // namespace

std::uint64_t from_system(const char* root) {
    const std::string r = root;
    std::uint64_t least = unlimited;
    std::string text;
    if (std::uint64_t avail = 0, swap = 0;
        slurp(r + "/proc/meminfo", text) && kib_of(text, "MemAvailable", avail)) {
        kib_of(text, "SwapFree", swap);
        least = std::min(least, avail + swap);
    }
    least = std::min(least, from_cgroups(r));
    // The limits are this process's own, and so is what it uses of them,
    // whatever folder stands in for the others.
    std::uint64_t size = 0, data = 0;
    if (slurp("/proc/self/status", text)) {
        kib_of(text, "VmSize", size);
        kib_of(text, "VmData", data);
    }
    least = std::min(least, from_limit(RLIMIT_AS, size));
    least = std::min(least, from_limit(RLIMIT_DATA, data));
    return least;
}

} // namespace memory
