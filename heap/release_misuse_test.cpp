// SPDX-License-Identifier: MIT
// The misuses of misuse.h that the heap's own arrays can show, in a build
// optimized as a release is, without asserts and without MST_HEAP_CHECKS:
// each call returns, and the guard words around every array are as they
// were. A call that never returns is a hang, not a slow call (each takes
// microseconds): a watchdog ends the program after 10 s, naming the row.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "misuse.h"

#if defined(MST_HEAP_CHECKS) || !defined(NDEBUG)
#error "built as a release is: NDEBUG, and no MST_HEAP_CHECKS"
#endif

namespace mst::test::misuse {

void PrintTo(const rule& r, std::ostream* os) { *os << r.name; }

namespace {

// Ends the program, naming what it watches, unless destroyed within 10 s.
class watchdog {
public:
    explicit watchdog(std::string what)
        : name(std::move(what)), thread([this] {
              std::unique_lock<std::mutex> lock(m);
              if (!cv.wait_for(lock, std::chrono::seconds(10), [this] { return done; })) {
                  std::fprintf(stderr, "%s: no return within 10 s: the call hangs\n", name.c_str());
                  std::fflush(stderr);
                  std::_Exit(3);
              }
          }) {}
    watchdog(const watchdog&) = delete;
    watchdog& operator=(const watchdog&) = delete;
    ~watchdog() {
        {
            const std::lock_guard<std::mutex> lock(m);
            done = true;
        }
        cv.notify_one();
        thread.join();
    }

private:
    std::string name;
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread thread; // last: started once the rest is there
};

std::vector<rule> release_rules() {
    std::vector<rule> out;
    for (const rule& r : rules)
        if (r.release) out.push_back(r);
    return out;
}

class IndexedHeapReleaseMisuse : public testing::TestWithParam<rule> {};

TEST_P(IndexedHeapReleaseMisuse, ReturnsAndWritesNothingOutsideTheArrays) {
    const rule& r = GetParam();
    small s;
    bool ok = false;
    {
        const watchdog w(r.name);
        ok = r.act(s);
    }
    EXPECT_TRUE(s.items.intact()) << "a guard word around the item array changed";
    EXPECT_TRUE(s.pos.intact()) << "a guard word around the position array changed";
    EXPECT_TRUE(s.keys.intact()) << "a guard word around the key array changed";
    if (r.line == nullptr) {
        EXPECT_TRUE(ok) << "no misuse, yet it came out wrong";
    }
}

INSTANTIATE_TEST_SUITE_P(Heap, IndexedHeapReleaseMisuse, testing::ValuesIn(release_rules()),
                         [](const testing::TestParamInfo<rule>& i) {
                             return std::string(i.param.name);
                         });

TEST(IndexedHeapReleaseMisuse, CallsWithinThePreconditionsPass) { EXPECT_TRUE(proper_use()); }

} // namespace
} // namespace mst::test::misuse
