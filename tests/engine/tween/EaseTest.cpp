/*
 * Runs one parameterised test over a table of easing curves, each row giving the expected values
 * at a quarter and at half of the way. The end points are compared exactly and the values between
 * them within a tolerance. A row added to the table is tested without further code.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float quarter; // value at t = 0.25
    float half;    // value at t = 0.5
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter;
// otherwise a failing row would be shown as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "ease " << static_cast<int>(c.ease); }

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndFollowsItsCurve) {
    const EaseCase c = GetParam();
    EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(ApplyEase(c.ease, 1.0f), 1.0f);
    // Input outside 0..1 gives the end values. Output is not limited in the same way: InBack is
    // about -0.064 at 0.25, and OutBack about 1.088 at 0.5.
    EXPECT_EQ(ApplyEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(ApplyEase(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.25f), c.quarter, 1e-4f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-4f);
    // Near the ends the curve meets them: no jump at 0 or 1.
    EXPECT_NEAR(ApplyEase(c.ease, 1e-4f), 0.0f, 2e-2f);
    // The tolerance has to be this wide for the circular curves, which are steepest at one end:
    // InCirc here is 1 - sqrt(1 - 0.9999^2), about 0.986.
    EXPECT_NEAR(ApplyEase(c.ease, 1.0f - 1e-4f), 1.0f, 2e-2f);
}

// Rows can be checked against each other. At 0.5 an Out curve is one minus its In curve: 0.875 = 1
// - 0.125 for the cubic pair. InOut at 0.25 is half of In at 0.5, 0.0625 for cubic, but the Back
// and Elastic rows do not follow this second rule.
INSTANTIATE_TEST_SUITE_P(
    Tween, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f},
                      EaseCase{Ease::InSine, 0.0761205f, 0.2928932f}, EaseCase{Ease::OutSine, 0.3826834f, 0.7071068f},
                      EaseCase{Ease::InOutSine, 0.1464466f, 0.5f},
                      EaseCase{Ease::InQuad, 0.0625f, 0.25f}, EaseCase{Ease::OutQuad, 0.4375f, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.125f, 0.5f},
                      EaseCase{Ease::InCubic, 0.015625f, 0.125f}, EaseCase{Ease::OutCubic, 0.578125f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.0625f, 0.5f},
                      EaseCase{Ease::InQuart, 0.00390625f, 0.0625f}, EaseCase{Ease::OutQuart, 0.6835938f, 0.9375f},
                      EaseCase{Ease::InOutQuart, 0.03125f, 0.5f},
                      EaseCase{Ease::InQuint, 0.0009766f, 0.03125f}, EaseCase{Ease::OutQuint, 0.7626953f, 0.96875f},
                      EaseCase{Ease::InOutQuint, 0.015625f, 0.5f},
                      EaseCase{Ease::InExpo, 0.0055243f, 0.03125f}, EaseCase{Ease::OutExpo, 0.8232233f, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.015625f, 0.5f},
                      EaseCase{Ease::InCirc, 0.0317542f, 0.1339746f}, EaseCase{Ease::OutCirc, 0.6614378f, 0.8660254f},
                      EaseCase{Ease::InOutCirc, 0.0669873f, 0.5f},
                      EaseCase{Ease::InBack, -0.0641366f, -0.0876975f}, EaseCase{Ease::OutBack, 0.8174097f, 1.0876975f},
                      EaseCase{Ease::InOutBack, -0.0996818f, 0.5f},
                      EaseCase{Ease::InElastic, -0.0055243f, -0.015625f},
                      EaseCase{Ease::OutElastic, 0.9116117f, 1.015625f},
                      EaseCase{Ease::InOutElastic, 0.0119694f, 0.5f},
                      EaseCase{Ease::InBounce, 0.0273438f, 0.234375f}, EaseCase{Ease::OutBounce, 0.4726563f, 0.765625f},
                      EaseCase{Ease::InOutBounce, 0.1171875f, 0.5f}));

} // namespace
} // namespace engine
