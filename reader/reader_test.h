// SPDX-License-Identifier: MIT
#pragma once
// What the reader's test files share.

#include <ostream>
#include <string>

#include "reader.h"
#include "run.h"

namespace mst::test {

// Bytes in a file of a temporary directory that lives as long as the object.
struct textfile {
    explicit textfile(const std::string& bytes) : path(dir.write("numbers", bytes)) {}
    tempdir dir;
    std::string path;
};

using found = refusal::found;

// What a refusal holds, the token as head, "..." for a gap, and tail.
struct seen {
    long long line, col;
    found kind;
    std::string token;
    bool operator==(const seen&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const seen& s) {
    return os << s.line << ':' << s.col << " kind " << static_cast<int>(s.kind) << " token '"
              << s.token << "'";
}

inline seen what_stopped(const intreader& in) {
    const refusal r = in.refuse({wanted::item::weight, 1});
    return {r.line, r.col, r.kind, r.head + (r.gap ? "..." : "") + r.tail};
}

} // namespace mst::test
