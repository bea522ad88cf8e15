// A locale whose decimal mark is ',' for the calling thread, to show that the
// engine's number texts do not follow the C library's locale.
#pragma once

#include <locale.h>

#include <string>

namespace orvex_test {

/*
================================================================================
ScopedCommaLocale

Switches the calling thread to an installed comma locale (German, French,
Russian), or else to one compiled once with localedef into the test build
folder. When neither works, Active() is false and WhyNot() says why, so that
the test fails with that message. The destructor restores the old locale.
================================================================================
*/
class ScopedCommaLocale {
public:
    ScopedCommaLocale();
    ~ScopedCommaLocale();
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    bool Active() const { return m_Locale != (locale_t)0; }
    const std::string& WhyNot() const { return m_WhyNot; }

private:
    locale_t m_Locale;
    locale_t m_Previous;
    std::string m_WhyNot;
};

}  // namespace orvex_test
