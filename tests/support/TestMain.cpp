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
    // A named display is asked for again until it opens: a server starved
    // by a loaded machine can refuse a connection for a moment. One that
    // does not open within a minute is worth a line: the tests that need it
    // then fail without saying why.
    const gint64 giveUp = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;
    int tries = 1;
    bool opened = gtk_init_check(&argc, &argv);
    while (!opened && getenv("DISPLAY") && g_get_monotonic_time() < giveUp) {
        g_usleep(100000);
        tries++;
        opened = gtk_init_check(&argc, &argv);
    }
    if (!opened && getenv("DISPLAY"))
        fprintf(stderr, "cannot open the display \"%s\" (XAUTHORITY \"%s\") in %d tries\n", getenv("DISPLAY"),
                getenv("XAUTHORITY") ? getenv("XAUTHORITY") : "", tries);
    else if (tries > 1)
        fprintf(stderr, "the display \"%s\" opened at try %d\n", getenv("DISPLAY"), tries);
    orvex::cMutex::GetInstance();
    orvex_test::UseTestPathCallback();
    testing::UnitTest::GetInstance()->listeners().Append(new orvex_test::TestIsolation);
    orvex_test::LogDialogAnswer unexpectedDialogs{orvex_test::FailOnDialog()};
    return RUN_ALL_TESTS();
}
