#include "game/Scripts/Core/NumberText.h"

#include <gtest/gtest.h>

using namespace Marblequay::Velvetorchid;

namespace {

TEST(NumberText, UpToTwoDecimalsMatchesTheTable) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {100.0f, "100"},
        {12.5f, "12.5"},
        {12.50001f, "12.5"},     // the trailing zero goes
        {0.004f, "0"},           // nothing left but the whole part, and no separator
        {3.125f, "3.13"},        // an exact half goes up, not to even
        {15.625f, "15.63"},
        {1.005f, "1.01"},        // 1.00499995 in binary, a half in seven digits
        {0.005f, "0.01"},
        {99.995f, "100"},        // the carry runs into the whole part
        {33.333336f, "33.33"},
        {66.66667f, "66.67"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777220"}, // seven significant digits, then zeros
        {-1.5f, "-1.5"},
        {-0.001f, "0"},          // no sign on what rounds to zero
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::UpToTwoDecimals(c.value), c.text) << c.value;
}

} // namespace
