// Test entry: makes the process-wide mutex holder first, as the program's own
// entry does, opens GTK when a display is there, then runs GoogleTest.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "foundation/cMutex.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gtk_init_check(&argc, &argv);
    orvex::cMutex::GetInstance();
    return RUN_ALL_TESTS();
}
