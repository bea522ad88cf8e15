// Finding or compiling a locale with a decimal comma.
#include "tests/support/CommaLocale.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/ExternalTool.h"

// Present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace orvex_test {

static bool HasDecimalComma(locale_t locale) {
    locale_t previous = uselocale(locale);
    char text[16];
    snprintf(text, sizeof(text), "%.1f", 1.5);
    uselocale(previous);
    return strcmp(text, "1,5") == 0;
}

static locale_t OpenInstalled() {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "de_DE", "fr_FR"};
    for (const char* name : names) {
        locale_t locale = newlocale(LC_ALL_MASK, name, (locale_t)0);
        if (!locale) continue;
        if (HasDecimalComma(locale)) return locale;
        freelocale(locale);
    }
    return (locale_t)0;
}

static bool RunLocaledef(const std::string& target) {
    if (RunTool({"localedef", "-i", "de_DE", "-f", "UTF-8", target}).Status < 0) return false;
    // localedef exits with 1 on mere warnings; the compiled files decide.
    struct stat info;
    return stat((target + "/LC_NUMERIC").c_str(), &info) == 0;
}

// Compiles de_DE.UTF-8 into <test build>/locales once; a lock file keeps
// parallel tests from reading a half-written locale.
static locale_t OpenCompiled(std::string* whyNot) {
    std::string root = std::string(ORVEX_TEST_BINARY_DIR) + "/locales";
    std::string target = root + "/de_DE.UTF-8";
    mkdir(root.c_str(), 0775);
    int lock = open((root + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
    if (lock >= 0) flock(lock, LOCK_EX);
    struct stat info;
    bool ready = stat((target + "/LC_NUMERIC").c_str(), &info) == 0 || RunLocaledef(target);
    if (lock >= 0) close(lock);  // closing releases the lock
    if (!ready) {
        *whyNot = "no comma locale is installed and localedef could not compile de_DE.UTF-8 "
                  "(its sources come with the Debian package 'locales')";
        return (locale_t)0;
    }
    // glibc keeps the search path of a locale loaded through LOCPATH for good.
    if (__lsan_disable) __lsan_disable();
    setenv("LOCPATH", root.c_str(), 1);
    locale_t locale = newlocale(LC_ALL_MASK, "de_DE.UTF-8", (locale_t)0);
    unsetenv("LOCPATH");
    if (__lsan_enable) __lsan_enable();
    if (locale && !HasDecimalComma(locale)) {
        freelocale(locale);
        locale = (locale_t)0;
    }
    if (!locale) *whyNot = "the compiled de_DE.UTF-8 locale could not be opened";
    return locale;
}

ScopedCommaLocale::ScopedCommaLocale() : m_Locale((locale_t)0), m_Previous((locale_t)0) {
    m_Locale = OpenInstalled();
    if (!m_Locale) m_Locale = OpenCompiled(&m_WhyNot);
    if (m_Locale) m_Previous = uselocale(m_Locale);
}

ScopedCommaLocale::~ScopedCommaLocale() {
    if (!m_Locale) return;
    uselocale(m_Previous);
    freelocale(m_Locale);
}

}  // namespace orvex_test
