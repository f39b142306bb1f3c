#pragma once
// A fixture that runs a test under a German locale, whose decimal separator
// is a comma: numbers must still read and print with a point. The test
// locale is built into the build tree by ctest (LOCPATH); without it the
// test is skipped.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace curvessa {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            if (std::getenv("LOCPATH")) FAIL() << "the test locale de_DE.UTF-8 was not built";
            GTEST_SKIP() << "no comma locale on this machine";
        }
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

}  // namespace curvessa
