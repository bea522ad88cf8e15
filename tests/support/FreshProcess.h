// Runs a check in a newly started copy of the test program, for behaviour that
// only shows on the first use of a process-wide object.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// The body runs in a fresh process; it passes when the body returns normally
// and fails with the body's own message (to stderr) otherwise.
#define ORVEX_IN_FRESH_PROCESS(...)                                          \
    do {                                                                     \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                      \
        auto orvexFreshBody = [&]() { __VA_ARGS__; };                        \
        EXPECT_EXIT(                                                         \
            {                                                                \
                orvexFreshBody();                                            \
                std::exit(0);                                                \
            },                                                               \
            ::testing::ExitedWithCode(0), "");                               \
    } while (0)

// Inside a fresh-process body: ends the child with a failure message.
#define ORVEX_CHILD_CHECK(condition)                                                      \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::exit(1);                                                                 \
        }                                                                                 \
    } while (0)
