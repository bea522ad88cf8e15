/*
 * RunsAlone asks googletest whether this run holds only one test; RunAlone starts this same
 * executable, found through /proc/self/exe, filtered to the current test, and turns the child's
 * exit status and output into this test's result.
 */
#include "tests/support/OwnProcess.h"

#include <limits.h>
#include <unistd.h>

#include <string>

#include "tests/support/ExternalTool.h"

namespace orvex_test {

bool RunsAlone() { return testing::UnitTest::GetInstance()->test_to_run_count() == 1; }

void RunAlone() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    char program[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", program, sizeof program - 1), 0);
    ToolResult run = RunTool({program, "--gtest_filter=" + name});
    // A child that passed but printed SKIPPED makes this test skipped too.
    if (run.Status == 0 && run.Out.find("[  SKIPPED ]") != std::string::npos)
        GTEST_SKIP() << "alone in a process of its own:\n" << run.Out;
    EXPECT_EQ(run.Status, 0) << name << " alone in a process of its own:\n" << run.Out << run.Err;
}

}  // namespace orvex_test
