// The test programs' path callback (cMain_OnInitPath): the data folder of a
// test process is a fixture folder of its own.
//
//   - With ORVEX_TEST_DATA_DIR set in the environment, that folder (made when
//     missing and left in place at exit).
//   - Otherwise a new temporary folder, <$TMPDIR or /tmp>/orvex-test-XXXXXX,
//     made on the first use of the file layer and removed with its content
//     at exit (ScratchFolder.h).
//
// A folder that cannot be made stops the process with a line naming it and
// the reason.
//
// Every test starts from an empty data folder: under ctest each TEST runs in
// a process of its own, and when the tests share a process the test entry
// empties the temporary folder before each one (TestIsolation.h). No log file is set: tests of
// the log file set one.
#pragma once

#include <string>

namespace orvex_test {

// The fixture folder, absolute, without a trailing '/'. Asking for it starts
// the file layer.
std::string TestDataFolder();

// Removes what the temporary folder holds (a named folder is left alone);
// nothing before the file layer has started.
void EmptyTestDataFolder();

// Named by the test entry, so the linker keeps this callback rather than the
// library's default.
void UseTestPathCallback();

}  // namespace orvex_test
