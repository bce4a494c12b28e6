/*
 * Checks the state that UI elements keep for themselves: a label's text, a toggle's value and its
 * notifications, the limits of an image's fill, and the colours a gradient returns. Nothing is
 * drawn here; the toggle test alone sends pointer events through UiSystem, to compare them with
 * direct calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Gradient.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using ElementsTest = UiTest;

TEST_F(ElementsTest, TextSetAndGet) {
    Text& t = world.Spawn<Text>("Money");
    EXPECT_EQ(t.GetText(), "");
    t.SetText("1.25k");
    EXPECT_EQ(t.GetText(), "1.25k");
    t.SetText("");
    EXPECT_EQ(t.GetText(), "");
    EXPECT_FALSE(t.raycastTarget) << "labels let touches through unless told otherwise";
}

TEST_F(ElementsTest, ToggleNotifiesOnlyOnChangesMadeWithNotify) {
    Canvas& canvas = MakeCanvas();
    Image& back = MakeImage("Sfx", canvas.transform(), {100, 100}, {60, 30});
    Image& check = MakeImage("Check", back.transform(), {30, 15}, {20, 20});
    auto& toggle = back.gameObject().AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> seen;
    toggle.onValueChanged.Add(&seen, [&](bool on) { seen.push_back(on); });

    // The silent setter must still update the check mark, even though no listener hears of it.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled()) << "the check mark shows the state";
    toggle.SetIsOn(false); // no change
    toggle.SetIsOn(true);
    EXPECT_TRUE(check.Enabled());
    EXPECT_TRUE(toggle.Click());
    UiSystem::Get().PointerDown(100, 100);
    UiSystem::Get().PointerUp(100, 100);
    toggle.SetIsOnWithoutNotify(false);
    // Three notifications: SetIsOn(true), then Click turning it off, then the press turning it on
    // again. The call that changed nothing and the two silent ones are absent.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(toggle.IsOn());

    // Blocks both ways of clicking, the direct call and the pointer, so the list stays at three
    // entries.
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    UiSystem::Get().PointerDown(100, 100);
    UiSystem::Get().PointerUp(100, 100);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ElementsTest, FillAmountStaysWithinZeroAndOne) {
    Image& image = world.Spawn<Image>("Fill");
    struct Case {
        float set, expected;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(image.fillAmount, c.expected) << c.set;
    }
    image.fillAmount = 3.0f; // as a scene file may write it
    // Writing the field directly bypasses the clamp in SetFillAmount, so the getter has to limit
    // the value as well.
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

// The position is added to the messages because the callers run through tables, and a bare
// mismatch would not show which row failed.
void ExpectColor(const Color& c, Color e, float t) {
    EXPECT_NEAR(c.r, e.r, 1e-5f) << "t=" << t;
    EXPECT_NEAR(c.g, e.g, 1e-5f) << "t=" << t;
    EXPECT_NEAR(c.b, e.b, 1e-5f) << "t=" << t;
    EXPECT_NEAR(c.a, e.a, 1e-5f) << "t=" << t;
}

TEST(GradientTest, EvaluateBlendsBetweenKeysAndHoldsPastTheEnds) {
    Gradient g;
    g.colorKeys = {{{1, 0, 0, 1}, 0.2f}, {{0, 1, 0, 1}, 0.6f}, {{0, 0, 1, 0.5f}, 1.0f}};
    struct Case {
        float t;
        Color blend, fixed;
    } cases[] = {
        {-1.0f, {1, 0, 0, 1}, {1, 0, 0, 1}},
        {0.0f, {1, 0, 0, 1}, {1, 0, 0, 1}},
        {0.2f, {1, 0, 0, 1}, {1, 0, 0, 1}},
        {0.3f, {0.75f, 0.25f, 0, 1}, {0, 1, 0, 1}},
        {0.6f, {0, 1, 0, 1}, {0, 1, 0, 1}},
        {0.8f, {0, 0.5f, 0.5f, 0.75f}, {0, 0, 1, 0.5f}},
        {1.0f, {0, 0, 1, 0.5f}, {0, 0, 1, 0.5f}},
        {7.0f, {0, 0, 1, 0.5f}, {0, 0, 1, 0.5f}},
    };
    // t = 0.3 lies a quarter of the way from the key at 0.2 to the one at 0.6, hence 0.75 red and
    // 0.25 green. At 0.8, halfway to the last key, alpha blends too: (1 + 0.5) / 2 = 0.75.
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.blend, c.t);
    g.mode = Gradient::Mode::Fixed;
    // Fixed mode takes the first key at or after t: 0.3 already shows the green of 0.6, while
    // exactly 0.2 is still red. Past the last key its colour stays.
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.fixed, c.t);
}

TEST(GradientTest, AlphaKeysOverrideTheColourKeysAlpha) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.5f), (Color{1, 1, 1, 1})) << "no keys: white";
    g.colorKeys = {{{1, 0, 0, 1}, 0.0f}};
    // Each key is an alpha followed by its position, so alpha rises from 0 at 0 to 1 at 0.5. At
    // 0.25 that gives 0.5, and at 0.9 the last key holds.
    g.alphaKeys = {{0.0f, 0.0f}, {1.0f, 0.5f}};
    ExpectColor(g.Evaluate(0.25f), {1, 0, 0, 0.5f}, 0.25f);
    ExpectColor(g.Evaluate(0.9f), {1, 0, 0, 1}, 0.9f);
}

} // namespace
} // namespace uitest
