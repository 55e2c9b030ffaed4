// SPDX-License-Identifier: MIT
// The reader against a model of its rules written for clarity alone, on
// seeded random files large enough that tokens straddle the reader's buffer
// refills: every number read, then what stopped the reading and where.

#include "reader.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "row.h"
#include "run.h"

using namespace mst::test;

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool digit(char c) { return c >= '0' && c <= '9'; }

struct outcome {
    std::vector<std::int32_t> numbers;
    refusal::found kind = refusal::found::end;
    long long line = 0, col = 0;
    std::string head; // the first bytes of the token that stopped the reading

    bool operator==(const outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const outcome& o) {
    return os << o.numbers.size() << " numbers, then kind " << static_cast<int>(o.kind) << " at "
              << o.line << ':' << o.col << " '" << o.head << "'";
}

// Blanks separate tokens; a token is an optional sign and decimal digits
// whose value fits 32 bits, 64 bytes long at most; anything else stops the
// reading. A number out of range in its first 64 bytes is refused for that;
// a longer one otherwise is too long. Lines end at '\n' only; columns count
// bytes from 1.
outcome model(const std::string& s) {
    outcome o;
    std::size_t i = 0, line_start = 0;
    long long line = 1;
    for (;;) {
        while (i < s.size() && blank(s[i])) {
            if (s[i] == '\n') {
                ++line;
                line_start = i + 1;
            }
            ++i;
        }
        o.line = line;
        o.col = static_cast<long long>(i - line_start) + 1;
        if (i == s.size()) {
            o.kind = refusal::found::end;
            return o;
        }
        std::size_t j = i;
        const bool neg = s[j] == '-';
        if (s[j] == '-' || s[j] == '+') ++j;
        if (j == s.size() || !digit(s[j])) {
            o.kind = refusal::found::junk;
            std::size_t e = i;
            while (e < s.size() && e - i < 3 && !blank(s[e])) ++e;
            o.head = s.substr(i, e - i);
            return o;
        }
        std::size_t end = j;
        while (end < s.size() && digit(s[end])) ++end;
        const std::size_t k = std::min(end, i + 64); // the bytes that count
        long long v = 0;                             // held at 2^40 once past the 32-bit range
        for (; j < k; ++j) v = std::min(v * 10 + (s[j] - '0'), 1LL << 40);
        if (neg) v = -v;
        const bool in_range = v >= INT32_MIN && v <= INT32_MAX;
        if (!in_range || end != k) {
            o.kind = in_range ? refusal::found::too_long : refusal::found::range;
            o.head = s.substr(i, 3);
            return o;
        }
        o.numbers.push_back(static_cast<std::int32_t>(v));
        i = k;
    }
}

outcome read_all(const std::string& bytes) {
    tempdir dir;
    const std::string path = dir.write("numbers", bytes);
    intreader in;
    outcome o;
    if (!in.open(path.c_str())) return o;
    std::int32_t v;
    while (in.read(v)) o.numbers.push_back(v);
    const refusal r = in.refuse({});
    o.kind = r.kind;
    o.line = r.line;
    o.col = r.col;
    if (r.kind == refusal::found::junk || r.kind == refusal::found::range ||
        r.kind == refusal::found::too_long)
        o.head = r.head.substr(0, 3);
    return o;
}

// A token of one of the shapes that take different ways through the reader.
std::string token(std::mt19937& r) {
    auto pick = [&](int n) { return static_cast<int>(r() % static_cast<unsigned>(n)); };
    std::string sign[] = {"", "", "", "-", "+"};
    std::string t = sign[pick(5)];
    switch (pick(8)) {
    case 0: t += std::to_string(pick(10)); break;
    case 1: t += std::to_string(pick(100000)); break;
    case 2: t += std::to_string(2147483600 + pick(48)); break; // near the limit
    case 3:
        t += std::string(static_cast<std::size_t>(pick(30)), '0') + std::to_string(pick(1000));
        break;
    case 4: t += std::to_string(1000000 + pick(900000000)); break; // 7 to 9 digits
    default: t += std::to_string(pick(1000)); break;
    }
    return t;
}

std::string separator(std::mt19937& r) {
    const char blanks[] = {' ', ' ', ' ', '\n', '\n', '\t', '\r', '\v', '\f'};
    std::string s(1, blanks[r() % sizeof blanks]);
    while (r() % 4 == 0) s += blanks[r() % sizeof blanks];
    return s;
}

// A file of about `size` bytes of good tokens; with `fault`, one bad token
// at a random place ends it.
std::string document(std::mt19937& r, std::size_t size, bool fault) {
    std::string s = r() % 2 ? separator(r) : "";
    while (s.size() < size) s += token(r) + separator(r);
    if (fault) {
        const std::string bad[] = {"x",
                                   "-",
                                   "+ 1",
                                   "2147483648",
                                   "-2147483649",
                                   "12ab",
                                   "99999999999999999999",
                                   "1.5",
                                   std::string(1, '\0'),
                                   std::string(70, '0') + "1",
                                   "-" + std::string(64, '0')};
        std::string b = bad[r() % (sizeof bad / sizeof bad[0])];
        std::size_t at = r() % s.size();
        while (at > 0 && !blank(s[at - 1])) --at; // at the start of a token
        s = s.substr(0, at) + b + (b == "12ab" || b == "1.5" ? "" : " ") + s.substr(at);
    }
    return s;
}

TEST(ReaderModel, RandomFilesReadAsTheModelSays) {
    std::mt19937 r(20261213);
    for (int i = 0; i < 24; ++i) {
        // Sizes around one and two buffer lengths put tokens across refills.
        const std::size_t size = (i % 3 == 0) ? 2000 : 60000 + r() % 90000;
        const std::string bytes = document(r, size, i % 2 == 1);
        EXPECT_EQ(read_all(bytes), model(bytes))
            << "file " << i << ", " << bytes.size() << " bytes";
    }
}

// Every shape of token placed so that the end of the first buffer (64 KiB),
// where the reader refills, falls at each of its bytes and around them; a
// row for each token. ':' and '/' are the bytes just past the digits,
// inside a number and after it.
struct refill_token : row {
    std::string token;
};

class ReaderModelRefill : public testing::TestWithParam<refill_token> {};

TEST_P(ReaderModelRefill, TokensAcrossTheFirstRefill) {
    const std::string& t = GetParam().token;
    for (std::size_t end = 65530; end <= std::max<std::size_t>(65542, 65537 + t.size()); ++end) {
        std::string bytes;
        while (bytes.size() + 2 + t.size() < end) bytes += "1 ";
        bytes += std::string(end - t.size() - bytes.size(), ' ') + t + "\n5";
        EXPECT_EQ(read_all(bytes), model(bytes)) << "token " << t << " ending at " << end;
    }
}

// clang-format off
const refill_token refill_tokens[] = {
    {{"digit"}, "7"}, {{"negative"}, "-7"}, {{"plus"}, "+12345"}, {{"largest"}, "2147483647"},
    {{"least"}, "-2147483648"}, {{"leading_zeros"}, "00000000000042"},
    {{"past_the_largest"}, "2147483648"}, {{"letter_first"}, "x1"}, {{"minus_alone"}, "-"},
    {{"colon_inside"}, "12:5"}, {{"colon_after_seven"}, "1234567:"},
    {{"colon_after_nine"}, "123456789:"}, {{"slash_inside"}, "12/5"},
    {{"slash_after_negative"}, "-1234567/"}, {{"colon"}, ":"}, {{"slash"}, "/"},
    // 64 bytes, and one more.
    {{"digits_64"}, std::string(63, '0') + "1"}, {{"digits_65"}, std::string(64, '0') + "1"},
    {{"negative_65"}, "-" + std::string(64, '0')},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tokens, ReaderModelRefill, testing::ValuesIn(refill_tokens), row_name());

} // namespace
