// Whether the tests run under Wine, whose known deviations from Windows a test skips there.
#pragma once

#include <gtest/gtest.h>

namespace test_support {

// True in a Windows process that Wine runs; never on Windows itself or the emulated desktop.
bool runningUnderWine();

// True under Wine when Wine's own "VBScript.RegExp" answers the program's regular expressions;
// false where it cannot be created (vbscript.dll disabled) and the program's own engine answers.
bool wineScriptEngineAnswers();

}  // namespace test_support

// Skips the rest of the test under Wine, naming the deviation from Windows that it meets there.
#define LORNETTE_SKIP_UNDER_WINE(deviation)          \
    do {                                             \
        if (test_support::runningUnderWine()) {      \
            GTEST_SKIP() << "Wine: " << (deviation); \
        }                                            \
    } while (false)

// Skips the rest of the test where Wine's "VBScript.RegExp" answers, naming its deviation from the
// documented engine; with the program's own engine in its place the test runs under Wine too.
#define LORNETTE_SKIP_UNDER_WINE_SCRIPT_ENGINE(deviation)            \
    do {                                                             \
        if (test_support::wineScriptEngineAnswers()) {               \
            GTEST_SKIP() << "Wine's script engine: " << (deviation); \
        }                                                            \
    } while (false)
