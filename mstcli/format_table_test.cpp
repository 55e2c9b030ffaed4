// SPDX-License-Identifier: MIT
// The table of input formats (edge_read.h) and what is written from it or
// by hand beside it: --format's lookup, --help's paragraph, and the
// completion's words and the manual page, which are files of their own and
// must list the same formats.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "edge_read.h"
#include "run.h"

#if !defined(MSTCLI) || !defined(SOURCE_DIR)
#error "MSTCLI must name the built program, SOURCE_DIR the source tree"
#endif

using namespace mst::test;

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every name --format takes: the names, then the aliases.
std::vector<std::string> taken_names() {
    std::vector<std::string> names;
    for (const input_format& f : input_formats()) names.emplace_back(f.name);
    for (const input_format& f : input_formats())
        for (const std::string_view alias : f.aliases) names.emplace_back(alias);
    return names;
}

TEST(FormatTable, EachNameFindsItsRowAndNothingElseDoes) {
    std::set<std::string_view> seen;
    for (const input_format& f : input_formats()) {
        EXPECT_TRUE(seen.insert(f.name).second) << f.name << " twice";
        EXPECT_EQ(format_named(f.name), &f) << f.name;
        for (const std::string_view alias : f.aliases) {
            EXPECT_TRUE(seen.insert(alias).second) << alias << " twice";
            EXPECT_EQ(format_named(alias), &f) << alias;
        }
    }
    for (const std::string_view none : {"", "csv", "EDGES", "edge", "edges ", "mtx,"})
        EXPECT_EQ(format_named(none), nullptr) << "'" << none << "'";
}

// The default is the graph data file, which the fixed tables read; the
// formats that list edges can only go to the tables sized from the file.
TEST(FormatTable, EveryReaderOfEdgesReadsAsAForest) {
    const auto all = input_formats();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().read, nullptr);
    EXPECT_FALSE(all.front().forest);
    for (const input_format& f : all) {
        EXPECT_TRUE(f.read == nullptr || f.forest) << f.name;
        EXPECT_FALSE(f.help.empty()) << f.name;
        EXPECT_EQ(f.help.find('\n'), std::string_view::npos) << f.name;
    }
}

// --help's paragraph of --format names every format, its help in
// parentheses after its name, in the table's order, within 79 columns.
TEST(FormatTable, HelpListsEveryFormat) {
    const result r = run_args({MSTCLI, "--help"});
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string text; // the paragraph's lines joined, one blank between
    bool in = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("      --")) in = line.starts_with("      --format=FMT ");
        if (!in) continue;
        EXPECT_LE(line.size(), 79u) << line;
        const std::size_t from = line.find_first_not_of(' ');
        if (!text.empty()) text += ' ';
        text += line.substr(from == std::string::npos ? line.size() : from);
    }
    ASSERT_FALSE(text.empty()) << "no --format in:\n" << r.out;
    std::size_t at = 0;
    for (const input_format& f : input_formats()) {
        const std::string said = std::string(f.name) + " (" + std::string(f.help) + ")";
        const std::size_t found = text.find(said, at);
        EXPECT_NE(found, std::string::npos) << said << " not in: " << text;
        if (found != std::string::npos) at = found;
    }
}

// The completion offers exactly the names --format takes.
TEST(FormatTable, CompletionOffersEveryName) {
    const std::string script = file_text(SOURCE_DIR "/package/completion.bash");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(script, m, std::regex("\n_mst_formats=\"([^\"]*)\"\n")))
        << "no _mst_formats in the completion";
    std::istringstream words(m[1].str());
    std::vector<std::string> offered;
    for (std::string w; words >> w;) offered.push_back(w);
    EXPECT_EQ(offered, taken_names());
}

// The manual page's item of --format names each format in bold.
TEST(FormatTable, ManualPageNamesEveryFormat) {
    const std::string page = file_text(SOURCE_DIR "/mstcli/mstcli.1");
    const std::string head = "\n.BI \\-\\-format \" FMT\"\n";
    const std::size_t from = page.find(head);
    ASSERT_NE(from, std::string::npos) << "no item of --format in the manual page";
    const std::size_t to = page.find("\n.TP\n", from);
    const std::string item = page.substr(from, to - from);
    for (const input_format& f : input_formats())
        EXPECT_NE(item.find("\n.B " + std::string(f.name) + "\n"), std::string::npos)
            << f.name << " is not in the manual page's item of --format:" << item;
}

} // namespace
