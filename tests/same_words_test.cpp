// SPDX-License-Identifier: MIT
// Feeds each bad file to both graph programs: the two lines they write must
// differ only in the program's name, in the limits of its tables, and in
// the hint that mstcli adds to a refusal at one of those limits.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graph_programs.h"
#include "row.h"
#include "run.h"

#if !defined(MSTCLI) || !defined(MSTLIST)
#error "MSTCLI and MSTLIST must name the built programs"
#endif

using namespace mst::test;

namespace {

// An aggregate, so each table entry fills the row base from its inner braces and may leave limits
// out. With limits left out, the two programs' lines may differ only in the program's name and the
// hint.
struct same_case : row {
    std::string file;
    // Starts at the colon before the line number and leaves out the final line feed, which the
    // test adds. For a refusal at a table's limit it must include the hint.
    std::string said; // what follows "PROGRAM: DROZ1.DAT" in mstcli's line
    // Limits that differ, as mstcli and mstlist state them.
    std::vector<std::pair<std::string, std::string>> limits = {};
};

// What mstcli adds to the refusals at its tables' two limits; mstlist has
// no way beyond them.
const std::string hint = " (mstcli --unbounded takes larger graphs)";

class SameWords : public testing::TestWithParam<same_case> {};

// Checks mstcli's line against the table, then builds the line expected of mstlist from what
// mstcli really wrote, not from c.said. For the input 12000, "mstcli" becomes "mstlist" and the
// hint goes; 9999 stays, as that limit is the same in both.
TEST_P(SameWords, BothProgramsSayTheSame) {
    const same_case& c = GetParam();
    tempdir dir;
    dir.write("DROZ1.DAT", c.file);
    const result cli = mstcli({"DROZ1.DAT"}, dir.path());
    const result list = run_mstlist(dir);

    const std::string said_cli = "mstcli: DROZ1.DAT" + c.said + "\n";
    // These are EXPECTs, so a mismatch in mstcli's line does not keep the comparison with mstlist
    // from running.
    EXPECT_EQ(cli.err, said_cli);
    EXPECT_EQ(cli.out, "");
    EXPECT_EQ(cli.status, 2);

    // mstcli's line, with the program's name and the limits replaced and
    // the hint left out.
    std::string said_list = "mstlist" + cli.err.substr(std::string("mstcli").size());
    // The hint begins with a space, so erasing it leaves no blank before the line feed.
    if (const std::size_t at = said_list.find(hint); at != std::string::npos)
        said_list.erase(at, hint.size());
    // The spaces around the number keep it from matching inside a longer one, and at + 1 keeps the
    // first of them. In count_beyond_the_table, "at most 33331 for node 5" becomes "at most 3331
    // for node 5".
    for (const auto& [mine, theirs] : c.limits) {
        const std::size_t at = said_list.find(" " + mine + " ");
        // Must stop the test: npos + 1 wraps to 0, so the replacement would overwrite the start of
        // the line.
        ASSERT_NE(at, std::string::npos) << "no limit " << mine << " in " << said_list;
        said_list.replace(at + 1, mine.size(), theirs);
    }
    EXPECT_EQ(list.err, said_list);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.status, 2);
}

// Needs hint defined above it, as both are initialised at run time in order of definition. Lines
// and columns count from 1: in "3\n0\n2 1 1 7 1\n" the 7 is at 3:7, and end of file is placed one
// past the last byte. Long tokens keep 12 characters at each end, so the 36-character word shows
// "abcdefghijkl...yz0123456789"; past 64 characters only the first 24 are shown. The byte-order
// mark's literal is split so that its last escape cannot take in the "1", and the control bytes
// need an explicit length because of the zero byte.
const same_case same_cases[] = {
    {{"empty_file"}, "", ":1:1: expected a node count, found end of file"},
    {{"only_whitespace"}, " \n\t\r\n", ":3:1: expected a node count, found end of file"},
    {{"word_for_the_node_count"}, "three 0", ":1:1: expected a node count, found 'three'"},
    {{"byte_order_mark"},
     "\xef\xbb\xbf"
     "1\n0\n",
     ":1:1: expected a node count, found a UTF-8 byte-order mark"},
    {{"node_count_beyond_32_bits"},
     "  4294967299\n",
     ":1:3: expected a node count, found 4294967299 (outside the 32-bit signed range)"},
    {{"too_many_nodes"},
     "12000\n",
     ":1:1: expected a node count of at most 9999, found 12000" + hint},
    {{"too_many_nodes_written_long"},
     "000000000000000000000000000012000\n",
     ":1:1: expected a node count of at most 9999, found 000000000000...000000012000" + hint},
    // Leading zeros count: a number may never end.
    {{"node_count_past_64_characters"},
     std::string(65, '0') + "3\n0\n0\n0\n",
     ":1:1: expected a node count, found 000000000000000000000000... (longer than 64 "
     "characters)"},
    {{"count_missing"}, "2\n1 2 5\n", ":3:1: expected an edge count for node 2, found end of file"},
    {{"count_not_a_number"},
     "2\n1 2 5\nx 1 5\n",
     ":3:1: expected an edge count for node 2, found 'x'"},
    {{"count_beyond_32_bits"},
     "2\n-2147483649\n",
     ":2:1: expected an edge count for node 1, found -2147483649 (outside the 32-bit signed "
     "range)"},
    {{"fraction_leaves_its_tail_for_the_next_count"},
     "2\n1 2 5.5\n",
     ":2:6: expected an edge count for node 2, found '.5'"},
    {{"count_beyond_the_table"},
     "5\n0 0 0 0 50000\n",
     ":2:9: expected an edge count of at most 33331 for node 5 (room left in the table), found "
     "50000" +
         hint,
     {{"33331", "3331"}}},
    {{"count_of_int32_max"},
     "2\n2147483647\n",
     ":2:1: expected an edge count of at most 33332 for node 1 (room left in the table), found "
     "2147483647" +
         hint,
     {{"33332", "3332"}}},
    {{"target_above_n"},
     "3\n0\n2 1 1 7 1\n",
     ":3:7: expected a target in 1..3 for node 2, found 7"},
    {{"target_zero"}, "3\n1 0 1\n", ":2:3: expected a target in 1..3 for node 1, found 0"},
    {{"target_negative"}, "3\n1 -1 1\n", ":2:3: expected a target in 1..3 for node 1, found -1"},
    {{"target_written_long"},
     "3\n1 0000000000000000000000000000004 1\n",
     ":2:3: expected a target in 1..3 for node 1, found 000000000000...000000000004"},
    {{"target_missing"},
     "2\n2 2 5",
     ":2:6: expected a target in 1..2 for node 1, found end of file"},
    {{"target_beyond_32_bits"},
     "3\n1 99999999999 1\n",
     ":2:3: expected a target in 1..3 for node 1, found 99999999999 (outside the 32-bit "
     "signed range)"},
    {{"weight_missing"}, "2\n1 2", ":2:4: expected a weight for node 1, found end of file"},
    {{"weight_missing_after_crlf"},
     "2\r\n1 2\r\n",
     ":3:1: expected a weight for node 1, found end of file"},
    {{"weight_not_a_number"}, "2\n1 2 x5\n", ":2:5: expected a weight for node 1, found 'x5'"},
    // ':' is the byte after '9': no digit, though one short of one.
    {{"colon_for_a_weight"}, "2\n1 2 :\n0\n", ":2:5: expected a weight for node 1, found ':'"},
    {{"weight_beyond_32_bits"},
     "2\n1 2 2147483648\n",
     ":2:5: expected a weight for node 1, found 2147483648 (outside the 32-bit signed range)"},
    {{"weight_far_beyond_32_bits"},
     "2\n1 2 -123456789012345678901234567890\n",
     ":2:5: expected a weight for node 1, found -12345678901...901234567890 (outside the 32-bit "
     "signed range)"},
    {{"long_word_shows_head_and_tail"},
     "1\n1 1 abcdefghijklmnopqrstuvwxyz0123456789\n",
     ":2:5: expected a weight for node 1, found 'abcdefghijkl...yz0123456789'"},
    {{"endless_word_shows_its_head"},
     "1\n1 1 " + std::string(100, 'w') + "\n",
     ":2:5: expected a weight for node 1, found '" + std::string(24, 'w') + "...'"},
    {{"control_bytes_escaped"},
     std::string("1\n1 1 \x01\0\x7f\n", 10),
     ":2:5: expected a weight for node 1, found '\\x01\\x00\\x7f'"},
};

// Makes a separate test of each entry, so one refused wording does not hide the others; row_name()
// supplies the test names in place of gtest's running index.
INSTANTIATE_TEST_SUITE_P(Refusals, SameWords, testing::ValuesIn(same_cases), row_name());

} // namespace
