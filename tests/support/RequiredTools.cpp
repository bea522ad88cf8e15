// The programs the tests start, their packages, and the checks that name
// what is missing.
#include "tests/support/RequiredTools.h"

#include <gdk/gdk.h>
#include <sys/stat.h>

#include <cstring>

#include "tests/support/ExternalTool.h"

namespace orvex_test {

const std::vector<ToolPackage>& ToolPackages() {
    // Built once on the first call and kept for the life of the process, so the returned reference
    // stays valid; a program listed twice would resolve to its first entry.
    static const std::vector<ToolPackage> table = {
        {"Xvfb", "xvfb"},
        {"xvfb-run", "xvfb"},
        {"openbox", "openbox"},
        {"xdotool", "xdotool"},
        {"xwininfo", "x11-utils"},
        {"convert", "imagemagick"},
        {"identify", "imagemagick"},
        {"import", "imagemagick"},
        {"glslangValidator", "glslang-tools"},
        {"assimp", "assimp-utils"},
        {"djpeg", "libjpeg-turbo-progs"},
        {"tiffinfo", "libtiff-tools"},
        {"pngcheck", "pngcheck"},
        {"zip", "zip"},
        {"unzip", "unzip"},
        {"python3", "python3"},
        {"spacenavd", "spacenavd"},
        {"clang++", "clang"},
    };
    return table;
}

// Matches the exact, case-sensitive name by linear scan; an unlisted program gives null, and its
// failure text then names the program without a package.
static const char* PackageOf(const char* program) {
    for (const ToolPackage& t : ToolPackages())
        if (strcmp(t.Program, program) == 0) return t.Package;
    return nullptr;
}

testing::AssertionResult ToolsInstalled(std::initializer_list<const char*> programs) {
    std::string missing;
    // Every program is checked rather than stopping at the first miss, so one failure lists all
    // that are missing: {"xdotool", "foo"} with both absent gives "xdotool (Debian package
    // xdotool), foo".
    for (const char* program : programs) {
        if (ToolExists(program)) continue;
        const char* package = PackageOf(program);
        // The separator goes only between names, never before the first.
        missing += missing.empty() ? "" : ", ";
        missing += std::string(program) + (package ? " (Debian package " + std::string(package) + ")" : "");
    }
    if (missing.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not installed: " << missing
                                       << "; sh scripts/setup.sh test installs what scripts/packages.txt lists";
}

testing::AssertionResult PackageFileInstalled(const std::string& path, const char* package) {
    struct stat info;
    // Any stat failure, including a broken link or an unreadable parent folder, counts as not
    // installed; package only feeds the message.
    if (stat(path.c_str(), &info) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not installed: " << path << " (Debian package " << package
                                       << "); sh scripts/setup.sh test installs what scripts/packages.txt lists";
}

testing::AssertionResult DisplayOpen() {
    // Null when GDK has no default display open, as in a session without X.
    if (gdk_display_get_default()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no X display: run the tests under xvfb-run (Debian package xvfb), "
                                          "as sh scripts/setup.sh test does";
}

}  // namespace orvex_test
