// What a test leaves in its process that the next test must not find when
// the tests share a process (a test program run whole, not one test per
// process as under ctest): the files of the data folder, the environment
// (PATH, HOME and the like), the clock's pauses, and the renderer's pointer
// to a viewer that died with the test. The test entry installs it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvex_test {

class TestIsolation : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;

private:
    std::map<std::string, std::string> m_Environment;  // as the test found it
};

}  // namespace orvex_test
