// The test programs' path callback (cMain_OnInitPath): the data folder of a
// test process is a fixture folder of its own.
//
//   - With ORVEX_TEST_DATA_DIR set in the environment, that folder (made when
//     missing and left in place at exit).
//   - Otherwise a new temporary folder, /tmp/orvex-test-XXXXXX, made on the
//     first use of the file layer and removed with its content at exit.
//
// Under ctest every TEST runs in its own process, so every test starts from
// an empty data folder. No log file is set: tests of the log file set one.
#pragma once

#include <string>

namespace orvex_test {

// The fixture folder, absolute, without a trailing '/'. Asking for it starts
// the file layer.
std::string TestDataFolder();

// Named by the test entry, so the linker keeps this callback rather than the
// library's default.
void UseTestPathCallback();

}  // namespace orvex_test
