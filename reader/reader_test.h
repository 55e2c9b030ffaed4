// SPDX-License-Identifier: MIT
#pragma once
// What the reader's test files share.

#include <ostream>
#include <string>
#include <vector>

#include "reader.h"
#include "row.h"
#include "run.h"

namespace mst::test {

// Bytes in a file of a temporary directory that lives as long as the object.
struct textfile {
    explicit textfile(const std::string& bytes) : path(dir.write("numbers", bytes)) {}
    tempdir dir;
    std::string path;
};

using found = refusal::found;

// Readers opened while it lives read by the given path; then the one before.
class on_path {
public:
    explicit on_path(intreader::path p) : was(intreader::current()) { intreader::force(p); }
    ~on_path() { intreader::force(was); }
    on_path(const on_path&) = delete;
    on_path& operator=(const on_path&) = delete;

private:
    intreader::path was;
};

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

// Every number read() gives until it fails; what_stopped() then says why.
inline std::vector<std::int32_t> read_all(intreader& in) {
    std::vector<std::int32_t> got;
    std::int32_t v = 0;
    while (in.read(v)) got.push_back(v);
    return got;
}

// Text after the numbers: a file read up to `count` numbers, then where
// trailing() finds text (0:0 for none).
struct after_case : row {
    std::string bytes;
    int count;
    long long line, col;
};

inline const std::vector<after_case>& after_cases() {
    static const std::vector<after_case> cases = {
        {{"nothing"}, "1 2", 2, 0, 0},
        {{"every_blank"}, "1 2 \n\t\r\v\f \r\n", 2, 0, 0},
        {{"next_line"}, "1 2\n3", 2, 2, 1},
        {{"glued_to_the_last_number"}, "1 2.5", 2, 1, 4},
        {{"after_blank_lines"}, "1 2\n  \n  x y", 2, 3, 3},
        {{"after_crlf"}, "1 2\r\nx", 2, 2, 1},
        {{"nul_byte"}, std::string("1 2 \0", 5), 2, 1, 5},
        {{"numbers_not_read"}, "1 2 3 4", 1, 1, 3},
        {{"dos_end_mark"}, "1 2\n\x1a", 2, 0, 0},
        {{"dos_end_mark_glued"}, "1 2\x1a", 2, 0, 0},
        {{"dos_end_mark_then_a_line_feed"}, "1 2\n\x1a\n", 2, 2, 1},
        {{"two_dos_end_marks"}, "1 2\x1a\x1a", 2, 1, 4},
        {{"dos_end_mark_then_text"}, "1 2 \x1a x", 2, 1, 5},
    };
    return cases;
}

// Places of tokens as read() splits them: token k of the bytes, at line:col.
struct place_case : row {
    std::string bytes;
    long long k;
    long long line, col;
};

inline const std::vector<place_case>& place_cases() {
    static const std::vector<place_case> cases = {
        {{"first"}, "3\n2 2 5 3 1\n", 0, 1, 1},
        {{"second_line"}, "3\n2 2 5 3 1\n", 2, 2, 3},
        {{"last"}, "3\n2 2 5 3 1\n", 5, 2, 9},
        {{"signs_split_numbers"}, "1-2+3", 2, 1, 4},
        {{"after_blank_lines"}, "\r\n 7\n\n  8", 1, 4, 3},
        {{"every_blank"}, "1\t2\v3\f4\r5", 4, 1, 9},
    };
    return cases;
}

// Reads `count` numbers from in, then looks for text after them: "LINE:COL"
// of its first byte, or "none".
inline std::string trailing_after(intreader& in, int count) {
    std::int32_t v;
    for (int i = 0; i < count; ++i)
        if (!in.read(v)) return "number " + std::to_string(i) + " not read";
    long long line = 0, col = 0;
    const bool any = in.trailing(line, col);
    if (any != (line > 0))
        return "trailing() answered " + std::to_string(any) + " with line " + std::to_string(line);
    return any ? std::to_string(line) + ":" + std::to_string(col) : "none";
}

// Reads in to its end, then finds token k again: "LINE:COL", or "none".
inline std::string place_after_the_end(intreader& in, long long k) {
    std::int32_t v;
    while (in.read(v)) {
    }
    long long line = 0, col = 0;
    if (!in.token_place(k, line, col)) return "none";
    return std::to_string(line) + ":" + std::to_string(col);
}

// 60000 numbers, seven to a line, each line ending in CR LF, then "x":
// tokens over many of the reader's buffers.
inline std::string many_lines() {
    std::string bytes;
    for (int i = 0; i < 60000; ++i) bytes += std::to_string(i) + (i % 7 == 6 ? "\r\n" : "  ");
    return bytes + "x";
}

// Reads many_lines() to its text after the numbers, then finds tokens
// again, the last first.
inline void expect_places_across_buffers(intreader& in) {
    std::int32_t v;
    for (int i = 0; i < 60000; ++i) ASSERT_TRUE(in.read(v));
    long long line = 0, col = 0;
    ASSERT_TRUE(in.trailing(line, col));
    EXPECT_EQ(line, 60000 / 7 + 1);
    for (const long long k : {59999LL, 0LL, 31000LL, 10949LL, 20311LL}) {
        // Token k starts its line's (k % 7)-th word.
        long long want = 1;
        for (long long j = k - k % 7; j < k; ++j)
            want += static_cast<long long>(std::to_string(j).size()) + 2;
        ASSERT_TRUE(in.token_place(k, line, col)) << k;
        EXPECT_EQ(line, k / 7 + 1) << k;
        EXPECT_EQ(col, want) << k;
    }
}

} // namespace mst::test
