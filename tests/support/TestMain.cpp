// Test entry: makes the process-wide mutex holder first, as the program's own
// entry does, opens GTK when a display is there, then runs GoogleTest. A log
// dialog that no test expects fails that test instead of waiting for a user.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/cMutex.h"
#include "tests/support/DisplayPresence.h"
#include "tests/support/LogDialog.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TestIsolation.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The display is asked for again while its server may be there: one
    // starved by a loaded machine can refuse a connection for a moment. One
    // that is certainly not there (DISPLAY unset, or nobody listening where
    // it points) ends the run at once, or each of the suite's processes would
    // wait out the ceiling. One that does not open within a minute is worth a
    // line: the tests that need it then fail without saying why. Listing the
    // tests needs no display, and a death test's child runs with the display
    // its test gave it, or none.
    const bool listing = GTEST_FLAG_GET(list_tests);
    const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    const gint64 giveUp = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;
    int tries = 1;
    bool opened = gtk_init_check(&argc, &argv);
    std::string notThere;
    while (!opened && !listing && (notThere = orvex_test::DisplayNotThere(getenv("DISPLAY"))).empty() &&
           g_get_monotonic_time() < giveUp) {
        g_usleep(100000);
        tries++;
        opened = gtk_init_check(&argc, &argv);
    }
    const char* display = getenv("DISPLAY");
    if (!notThere.empty() && !deathTestChild) {
        fprintf(stderr, "the display \"%s\" is not there at try %d: %s\n", display ? display : "", tries,
                notThere.c_str());
        return 1;
    }
    if (!opened && display && !listing)
        fprintf(stderr, "cannot open the display \"%s\" (XAUTHORITY \"%s\") in %d tries\n", display,
                getenv("XAUTHORITY") ? getenv("XAUTHORITY") : "", tries);
    else if (tries > 1)
        fprintf(stderr, "the display \"%s\" opened at try %d\n", display, tries);
    orvex::cMutex::GetInstance();
    orvex_test::UseTestPathCallback();
    testing::UnitTest::GetInstance()->listeners().Append(new orvex_test::TestIsolation);
    orvex_test::LogDialogAnswer unexpectedDialogs{orvex_test::FailOnDialog()};
    return RUN_ALL_TESTS();
}
