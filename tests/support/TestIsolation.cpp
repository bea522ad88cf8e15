#include "tests/support/TestIsolation.h"

#include <cstdlib>
#include <vector>

#include "foundation/cPause.h"
#include "render/cRender.h"
#include "tests/support/TestDataFolder.h"

extern char** environ;

namespace orvex_test {

static std::map<std::string, std::string> ReadEnvironment() {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; entry++) {
        std::string text = *entry;
        size_t equals = text.find('=');
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return variables;
}

static void RestoreEnvironment(const std::map<std::string, std::string>& wanted) {
    std::vector<std::string> added;
    for (const auto& variable : ReadEnvironment())
        if (!wanted.count(variable.first)) added.push_back(variable.first);
    for (const std::string& name : added) unsetenv(name.c_str());
    for (const auto& variable : wanted) {
        const char* now = getenv(variable.first.c_str());
        if (!now || variable.second != now) setenv(variable.first.c_str(), variable.second.c_str(), 1);
    }
}

// A dialog sets the system pause and only the main window's next activation
// lifts it: a new process starts with the clock running.
void TestIsolation::OnTestStart(const testing::TestInfo&) {
    m_Environment = ReadEnvironment();
    EmptyTestDataFolder();
    if (orvex::cPause::GetSystemPause()) orvex::cPause::SetSystemPause(false);
    if (orvex::cPause::GetUserPause()) orvex::cPause::SetUserPause(false);
}

// The renderer keeps its viewer across Free; tests point it at their own.
void TestIsolation::OnTestEnd(const testing::TestInfo&) {
    orvex::cRender::SetViewer(nullptr);
    RestoreEnvironment(m_Environment);
}

}  // namespace orvex_test
