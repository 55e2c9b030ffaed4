// SPDX-License-Identifier: MIT
// Output that could not be written, where only POSIX has the means: a full
// device, and SIGPIPE for a reader that went away.
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "cli_test.h"
#include "run.h"

using namespace mst::test;

namespace mst::test {

TEST_P(WriteError, FullDeviceIsReported) {
    const write_case& c = GetParam();
    const result r = run_in_folder(c.program, c.args, sink::full);
    EXPECT_EQ(r.err, c.title + ": write error: No space left on device\n");
    EXPECT_EQ(r.status, 2);
}

// A reader that went away ends the program by SIGPIPE, silently, as it
// ends any filter in a pipeline.
TEST_P(WriteError, ClosedPipeEndsBySigpipe) {
    const write_case& c = GetParam();
    const result r = run_in_folder(c.program, c.args, sink::broken);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 128 + SIGPIPE);
}

} // namespace mst::test
