/*
 * Checks where layout puts interface elements, in screen pixels, from their anchors, pivots and
 * size deltas. Each test builds a canvas and its elements on the fixture's screen, reads
 * rectangles back through Drawn and compares them in ExpectRect, before or after a change of
 * screen size, element size or scale. At the sizes used here, one canvas unit is the screen height
 * over 720 pixels: 1 at 720, 1.5 at 1080, 2 at 1440. The screen size is shared global state, which
 * the fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using LayoutTest = UiTest;

// Uses EXPECT because googletest's ASSERT macros cannot return from a function that returns a
// value. If the graphic has no rectangle, the test fails with the object's name and the caller
// goes on with r as declared.
Rect Drawn(const Graphic& g) {
    Rect r;
    EXPECT_TRUE(UiSystem::Get().ScreenRect(g, r)) << g.gameObject().Name();
    return r;
}

void ExpectRect(const Rect& r, Rect expected, const char* what) {
    EXPECT_NEAR(r.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(r.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(r.width, expected.width, 1e-2f) << what;
    EXPECT_NEAR(r.height, expected.height, 1e-2f) << what;
}

TEST_F(LayoutTest, AnchoredElementsFollowTheScreenAndMovedOnesStayPut) {
    Canvas& canvas = MakeCanvas();
    // Money label in the top-right corner, 10 units in from both edges.
    auto& moneyGo = GameObject::Create("Money", &canvas.transform());
    auto& money = moneyGo.AddComponent<RectTransform>();
    money.pivot = {1, 1};
    money.sizeDelta = {200, 50};
    money.anchoredPosition = {-10, -10};
    money.SetAnchors({1, 1}, {1, 1});
    Image& moneyImage = moneyGo.AddComponent<Image>();
    // A bar across the bottom: stretched horizontally, 40 units high.
    auto& barGo = GameObject::Create("Bar", &canvas.transform());
    auto& bar = barGo.AddComponent<RectTransform>();
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {-20, 40};
    bar.SetAnchors({0, 0}, {1, 0});
    Image& barImage = barGo.AddComponent<Image>();
    // An icon inside the money panel, hanging off its left edge.
    Image& icon = MakeImage("Icon", money.transform(), {0, 25}, {30, 30});
    // An order bubble that game code puts on a screen point.
    Image& bubble = MakeImage("Bubble", canvas.transform(), {640, 360}, {60, 40});
    bubble.transform().SetPosition({300, 200, 0});

    // The money's right edge is 1280 - 10 = 1270 and its top 720 - 10 = 710, so its lower-left
    // corner is 1270 - 200 = 1070, 710 - 50 = 660. The bar is 1280 - 20 = 1260 wide. The icon is
    // centred 25 up the panel's left edge: 1070 - 15 = 1055 and 660 + 25 - 15 = 670.
    ExpectRect(Drawn(moneyImage), {1070, 660, 200, 50}, "money at 1280x720");
    ExpectRect(Drawn(barImage), {10, 0, 1260, 40}, "bar at 1280x720");
    ExpectRect(Drawn(icon), {1055, 670, 30, 30}, "icon at 1280x720");
    ExpectRect(Drawn(bubble), {270, 180, 60, 40}, "bubble at 1280x720");

    // Twice as high, and wider still: everything doubles in size, anchored things stay anchored.
    Screen::SetSize(3000, 1440);
    UiSystem::Get().Layout();
    ExpectRect(Drawn(moneyImage), {3000 - 20 - 400, 1440 - 20 - 100, 400, 100}, "money stays top-right");
    ExpectRect(Drawn(barImage), {20, 0, 3000 - 40, 80}, "bar still spans the bottom");
    ExpectRect(Drawn(icon), {2550, 1340, 60, 60}, "icon goes with its panel");
    // Only the size doubles: the centre stays at pixel 300, 200, so the corner moves to 300 - 60 =
    // 240, 200 - 40 = 160.
    ExpectRect(Drawn(bubble), {240, 160, 120, 80}, "the bubble keeps the point it was given");

    // Anchoring it again brings it under layout.
    bubble.GetComponent<RectTransform>()->SetAnchoredPosition({100, 100});
    ExpectRect(Drawn(bubble), {140, 160, 120, 80}, "bubble anchored again");
    Screen::SetSize(1280, 720);
    UiSystem::Get().Layout();
    ExpectRect(Drawn(bubble), {70, 80, 60, 40}, "bubble follows its anchors again");
    ExpectRect(Drawn(moneyImage), {1070, 660, 200, 50}, "money back at 1280x720");
}

TEST_F(LayoutTest, ElementsMadeAfterAResizeAreLaidOutForTheNewScreen) {
    Screen::SetSize(1920, 1080);
    Canvas& canvas = MakeCanvas();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f);
    auto& go = GameObject::Create("Corner", &canvas.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.pivot = {1, 1};
    rt.sizeDelta = {100, 100};
    rt.SetAnchors({1, 1}, {1, 1});
    // 100 units at a scale of 1.5 are 150 pixels, measured back from the corner at 1920, 1080.
    ExpectRect(Drawn(go.AddComponent<Image>()), {1920 - 150, 1080 - 150, 150, 150}, "corner");
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().x, 0.0f);
}

TEST_F(LayoutTest, SizeChangesReachStretchedChildren) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeElement("Panel", canvas.transform(), {640, 360}, {400, 300});
    auto& fillGo = GameObject::Create("Fill", &panel.transform());
    fillGo.AddComponent<RectTransform>().StretchToParent();
    Image& fill = fillGo.AddComponent<Image>();
    ExpectRect(Drawn(fill), {440, 210, 400, 300}, "fill covers the panel");
    panel.SetSizeDelta({200, 100});
    // The panel shrinks about its centre at 640, 360, which puts the corner at 640 - 100 = 540,
    // 360 - 50 = 310.
    ExpectRect(Drawn(fill), {540, 310, 200, 100}, "fill follows the panel's new size");
}

TEST_F(LayoutTest, TextGrowsWithTheWindowAndTheLabelsScale) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeElement("Label", canvas.transform(), {100, 100}, {80, 20});
    Text& label = rt.gameObject().AddComponent<Text>();
    label.SetText("PROGRESS 50%");
    label.fontSize = 20;
    UiSystem& ui = UiSystem::Get();
    EXPECT_FLOAT_EQ(ui.FontPixels(label), 20.0f);
    ExpectRect(Drawn(label), {60, 90, 80, 20}, "label");
    // A punch-scale tween at its widest.
    rt.transform().SetLocalScale({1.2f, 1.2f, 1});
    EXPECT_NEAR(ui.FontPixels(label), 24.0f, 1e-4f);
    // The label grows about its centre at 100, 100: 80 x 20 becomes 96 x 24, so the corner is 100
    // - 48 = 52, 100 - 12 = 88.
    ExpectRect(Drawn(label), {52, 88, 96, 24}, "punched label");
    rt.transform().SetLocalScale({1, 1, 1});
    Screen::SetSize(1920, 1080);
    // No Layout() call stands between the resize and this check, so the font size has to follow
    // the screen by itself.
    EXPECT_NEAR(ui.FontPixels(label), 30.0f, 1e-4f) << "1080 high is 1.5 times the reference";
    label.gameObject().SetActive(false);
    EXPECT_EQ(ui.FontPixels(label), 0.0f);
}

} // namespace
} // namespace uitest
