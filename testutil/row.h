#pragma once

#include <concepts>
#include <cstddef>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace mst::test {

// A row of a table of cases (TEST_P over ValuesIn). A row type derives from
// it and lists its name first: {{"name"}, field, ...}. The name then names
// the test in GoogleTest's listing and in failures, instead of a dump of the
// row's bytes.
struct row {
    std::string name;
};

// GoogleTest prints a row as its name; found through the row's base.
template <class R>
requires std::derived_from<R, row>
void PrintTo(const R& r, std::ostream* os) { *os << r.name; }

// The name generator of INSTANTIATE_TEST_SUITE_P for a table of rows.
struct row_name {
    template <class R>
    std::string operator()(const testing::TestParamInfo<R>& info) const {
        return info.param.name;
    }
};

// Where programs start or run slowly (MST_SLOW_PROGRAMS, which the build
// defines for the tests that start programs under an emulator or the
// sanitizers), the largest tables of a program's modes or seeds take every
// `sample_step`-th of them, each row from an offset of its own, so that
// every mode still meets a part of the rows; elsewhere, as in the plain
// native build, they take every one.
#ifdef MST_SLOW_PROGRAMS
inline constexpr std::size_t sample_step = 3;
#else
inline constexpr std::size_t sample_step = 1;
#endif

// Where a row starts in a sampled table of modes: from its name, so that
// rows spread over the offsets.
inline std::size_t sample_offset(const row& r) {
    std::size_t sum = 0;
    for (const char ch : r.name) sum += static_cast<unsigned char>(ch);
    return sum % sample_step;
}

} // namespace mst::test
