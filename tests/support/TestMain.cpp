// Test entry: makes the process-wide mutex holder first, as the program's own
// entry does, opens GTK when a display is there, then runs GoogleTest. A log
// dialog that no test expects fails that test instead of waiting for a user.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/cMutex.h"
#include "tests/support/LogDialog.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TestIsolation.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A named display that cannot be opened is worth a line: the tests that
    // need one then fail without saying why.
    if (!gtk_init_check(&argc, &argv) && getenv("DISPLAY"))
        fprintf(stderr, "cannot open the display \"%s\" (XAUTHORITY \"%s\")\n", getenv("DISPLAY"),
                getenv("XAUTHORITY") ? getenv("XAUTHORITY") : "");
    orvex::cMutex::GetInstance();
    orvex_test::UseTestPathCallback();
    testing::UnitTest::GetInstance()->listeners().Append(new orvex_test::TestIsolation);
    orvex_test::LogDialogAnswer unexpectedDialogs{orvex_test::FailOnDialog()};
    return RUN_ALL_TESTS();
}
