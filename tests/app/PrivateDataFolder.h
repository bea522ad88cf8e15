// A data folder inside a parent folder of the test's own, for commands that
// write beside the data folder or read its parent: nothing they do reaches
// the shared temporary folder. The file layer takes its folder from
// ORVEX_TEST_DATA_DIR when it starts, so make this before any use of the file
// layer in the process, and begin the test with
// ORVEX_NEED_PRIVATE_DATA_FOLDER: a test program run whole hands the test to a
// process of its own. A parent that cannot be made stops the process with a
// line naming it and the reason (ScratchFolder.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/OwnProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDataFolder.h"

namespace orvex_test {

class PrivateDataFolder {
    ScratchFolder m_Parent;  // made first, removed with everything below it

public:
    // name: the data folder's name below the parent, which may end in '/'.
    explicit PrivateDataFolder(const std::string& name = "Data")
        : m_Parent("orvex-parent-"), Parent(m_Parent.Path()), Given(Parent + "/" + name), Data(Given) {
        while (Data.size() > 1 && Data.back() == '/') Data.pop_back();
        setenv("ORVEX_TEST_DATA_DIR", Given.c_str(), 1);
    }

    // True when the file layer serves this folder (it started after this was made).
    bool IsServed() const {
        std::string served = TestDataFolder();
        while (served.size() > 1 && served.back() == '/') served.pop_back();
        return served == Data;
    }

    std::string Parent;  // the private parent
    std::string Given;   // the data folder as handed to the file layer
    std::string Data;    // the same without trailing '/'
};

}  // namespace orvex_test

// The first line of such a test: runs the rest where no other test started
// the file layer, and fails when the layer serves another folder there.
#define ORVEX_NEED_PRIVATE_DATA_FOLDER(folder) \
    ORVEX_IN_OWN_PROCESS();                    \
    ASSERT_TRUE((folder).IsServed()) << "the file layer serves another folder"
