// SPDX-License-Identifier: MIT
#include "page_block.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "block_watch.h"
#include "row.h"

using namespace mst::test;

namespace {

// The block filled with bytes that name the step about to run; never 0, so
// that a new byte left unset is told from an old one.
void fill(page_block& b, std::size_t step) {
    auto* p = static_cast<unsigned char*>(b.data());
    for (std::size_t j = 0; j < b.size(); ++j)
        p[j] = static_cast<unsigned char>((j * 31 + step) % 255 + 1);
}

// How many of the first `old` bytes lost what fill(b, step) put there, and
// how many bytes from `old` to the end are not 0.
std::pair<std::size_t, std::size_t> damage(const page_block& b, std::size_t step, std::size_t old) {
    const auto* p = static_cast<const unsigned char*>(b.data());
    std::size_t lost = 0, dirty = 0;
    for (std::size_t j = 0; j < old; ++j)
        if (p[j] != static_cast<unsigned char>((j * 31 + step) % 255 + 1)) ++lost;
    for (std::size_t j = old; j < b.size(); ++j)
        if (p[j] != 0) ++dirty;
    return {lost, dirty};
}

struct fit_case : row {
    std::vector<std::size_t> fails;                  // requests that fail, from 1
    std::vector<std::size_t> fits;                   // fit() with each, in turn
    std::vector<bool> answers;                       // what each fit() answered
    std::vector<std::pair<std::size_t, bool>> asked; // each request: size, granted
    std::size_t size;                                // the block's size at the end
};

class PageBlockFit : public testing::TestWithParam<fit_case> {};

// Every fit() keeps the bytes the block held and gives new ones as 0; one
// that fails leaves the block where and as it was.
TEST_P(PageBlockFit, AsksForWhatItShouldAndKeepsItsBytes) {
    const fit_case& c = GetParam();
    page_block b;
    watch w([&c](std::size_t k, const request&) {
        return std::find(c.fails.begin(), c.fails.end(), k) != c.fails.end();
    });
    for (std::size_t i = 0; i < c.fits.size(); ++i) {
        SCOPED_TRACE("fit(" + std::to_string(c.fits[i]) + ")");
        const void* const at = b.data();
        const std::size_t old = b.size();
        fill(b, i);
        const bool ok = b.fit(c.fits[i]);
        EXPECT_EQ(ok, c.answers[i]);
        if (ok) {
            EXPECT_GE(b.size(), c.fits[i]);
        } else {
            EXPECT_EQ(b.data(), at);
            EXPECT_EQ(b.size(), old);
        }
        EXPECT_EQ(b.data() == nullptr, b.size() == 0);
        EXPECT_EQ(damage(b, i, old), (std::pair<std::size_t, std::size_t>{0, 0}))
            << "bytes lost, new bytes not 0";
    }
    std::vector<std::pair<std::size_t, bool>> asked;
    for (const request& r : w.seen()) asked.emplace_back(r.bytes, r.granted);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(b.size(), c.size);
}

constexpr std::size_t most = SIZE_MAX;
// n large pages of 2 MiB.
constexpr std::size_t large(std::size_t n) { return n << 21; }

// clang-format off
const fit_case fit_cases[] = {
    {{"nothing_asked_for_no_bytes"}, {}, {0}, {true}, {}, 0},
    {{"first_request_is_64_kib"}, {}, {1}, {true}, {{65536, true}}, 65536},
    {{"a_fit_within_the_block_asks_nothing"}, {}, {1, 65536, 100}, {true, true, true},
     {{65536, true}}, 65536},
    {{"first_request_past_64_kib_in_whole_pages"}, {}, {100001}, {true},
     {{102400, true}}, 102400},
    {{"grows_by_half"}, {}, {1, 65537, 98305, 147457}, {true, true, true, true},
     {{65536, true}, {98304, true}, {147456, true}, {221184, true}}, 221184},
    // 69632 * 1.5 is 25.5 pages.
    {{"half_rounded_up_to_a_page"}, {}, {69632, 69633}, {true, true},
     {{69632, true}, {106496, true}}, 106496},
    {{"a_need_past_the_step_is_asked_for"}, {}, {1, 1000000}, {true, true},
     {{65536, true}, {1003520, true}}, 1003520},
    // The step refused, the need in whole pages is asked for instead.
    {{"step_refused_then_the_need"}, {2}, {1, 65537}, {true, true},
     {{65536, true}, {98304, false}, {69632, true}}, 69632},
    {{"step_and_need_refused"}, {2, 3}, {1, 65537}, {true, false},
     {{65536, true}, {98304, false}, {69632, false}}, 65536},
    {{"a_need_equal_to_the_step_is_asked_once"}, {2}, {1, 98304}, {true, false},
     {{65536, true}, {98304, false}}, 65536},
    {{"a_need_past_the_step_is_asked_once"}, {2}, {1, 1000000}, {true, false},
     {{65536, true}, {1003520, false}}, 65536},
    {{"first_request_refused_then_granted"}, {1}, {1, 1}, {false, true},
     {{65536, false}, {65536, true}}, 65536},
    // After a refusal the block grows by half from where it stood.
    {{"refused_then_grown_by_half"}, {2, 3}, {1, 65537, 65537}, {true, false, true},
     {{65536, true}, {98304, false}, {69632, false}, {98304, true}}, 98304},
    // From 2 MiB on, the step is asked for in whole large pages, and the
    // need, after a refusal, in 4 KiB pages still.
    {{"large_blocks_in_whole_large_pages"}, {}, {3000000}, {true}, {{large(2), true}}, large(2)},
    {{"large_step_refused_then_the_need_in_pages"}, {2}, {large(1), large(1) + 1}, {true, true},
     {{large(1), true}, {large(2), false}, {large(1) + 4096, true}}, large(1) + 4096},
    // The system itself refuses: 2^62 bytes lie past any address space.
    {{"more_than_the_system_has"}, {}, {1, std::size_t{1} << 62}, {true, false},
     {{65536, true}, {std::size_t{1} << 62, true}}, 65536},
    // Rounded up to a page, these sizes would wrap to a small one.
    {{"a_size_past_the_last_page_asks_nothing"}, {}, {1, most, most - 4000}, {true, false, false},
     {{65536, true}}, 65536},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Requests, PageBlockFit, testing::ValuesIn(fit_cases), row_name());

} // namespace
