// For a test that needs a process where no other test ran before it (the
// file layer started on a folder of its own, registries it adds to for
// good): the rest of the test runs where the process runs this test alone,
// as under ctest, and otherwise in a new run of the test program filtered
// to this test, whose outcome stands for it.
//
//   TEST(cIOCodecs, NewImageCodecsAreAppendedAndLogged) {
//       ORVEX_IN_OWN_PROCESS();
//       ...
#pragma once

#include <gtest/gtest.h>

namespace orvex_test {

// True when this process runs no test but the current one.
bool RunsAlone();
// Runs the current test alone in a new process and reports its outcome.
void RunAlone();

}  // namespace orvex_test

#define ORVEX_IN_OWN_PROCESS()                \
    do {                                      \
        if (!orvex_test::RunsAlone()) {       \
            orvex_test::RunAlone();           \
            return;                           \
        }                                     \
    } while (0)
