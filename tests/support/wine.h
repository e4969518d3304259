// Whether the tests run under Wine, whose known deviations from Windows a test skips there.
#pragma once

#include <gtest/gtest.h>

namespace test_support {

// True in a Windows process that Wine runs; never on Windows itself or the emulated desktop.
bool runningUnderWine();

}  // namespace test_support

// Skips the rest of the test under Wine, naming the deviation from Windows that it meets there.
#define LORNETTE_SKIP_UNDER_WINE(deviation)          \
    do {                                             \
        if (test_support::runningUnderWine()) {      \
            GTEST_SKIP() << "Wine: " << (deviation); \
        }                                            \
    } while (false)
