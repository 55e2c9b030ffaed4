#pragma once

#include <concepts>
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

} // namespace mst::test
