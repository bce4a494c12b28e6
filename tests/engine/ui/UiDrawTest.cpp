/*
 * Builds canvases, images and labels, draws them without a window and reads back what was
 * recorded: the number of texts, images and vertices in the last frame, and the rectangle a single
 * element covered. Fields are set directly on the elements and show in those records only after
 * the next Draw, while ScreenRect computes its answer without one. Elements in the world reach the
 * screen through a projection, which a test either supplies or leaves to the main camera. Screen y
 * grows upwards, so a rectangle's y is its lower edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using DrawTest = UiTest;

// Makes a label in a box of 200 by 40 under the given parent. It returns the text component, so
// that a caller can change one more property in the same statement.
Text& MakeText(const char* name, Transform& parent, const char* text) {
    auto& go = GameObject::Create(name, &parent);
    go.AddComponent<RectTransform>().sizeDelta = {200, 40};
    Text& t = go.AddComponent<Text>();
    t.SetText(text);
    return t;
}

TEST_F(DrawTest, AHeadlessFrameDrawsWhatIsShown) {
    Canvas& canvas = MakeCanvas();
    MakeText("Money", canvas.transform(), "1.25k");
    MakeText("Tutorial", canvas.transform(), "Collect the food\nand serve it").bold = true;
    MakeText("Empty", canvas.transform(), "");
    MakeText("Hidden", canvas.transform(), "hidden").gameObject().SetActive(false);
    // The object stays active and only its colour is fully transparent, a different reason to skip
    // it than the inactive label above.
    MakeText("Clear", canvas.transform(), "clear").color.a = 0;
    Text& wrapped = MakeText("Wrapped", canvas.transform(), "a line long enough to break at the box");
    wrapped.wrap = true;
    Image& bar = MakeImage("Bar", canvas.transform(), {640, 40}, {600, 20});
    bar.type = Image::Type::Filled;
    bar.SetFillAmount(0.5f);
    Image& radial = MakeImage("Radial", canvas.transform(), {640, 200}, {80, 80});
    radial.sprite = "circle";
    radial.type = Image::Type::Filled;
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.SetFillAmount(0.7f);
    MakeImage("Icon", canvas.transform(), {100, 600}, {64, 64}).sprite = "icon_food";
    // A sprite name that is not found does not drop the image: this one is among the four expected
    // below.
    MakeImage("Unknown", canvas.transform(), {200, 600}, {64, 64}).sprite = "no such sprite";
    Image& empty = MakeImage("Nothing", canvas.transform(), {300, 600}, {64, 64});
    empty.type = Image::Type::Filled;
    empty.SetFillAmount(0.0f);

    UiSystem& ui = UiSystem::Get();
    ui.Draw();
    // Money, Tutorial and Wrapped remain. A label of several lines counts as one text.
    EXPECT_EQ(ui.LastFrame().texts, 3) << "the empty, hidden and clear labels draw nothing";
    // Bar, Radial, Icon and Unknown are counted.
    EXPECT_EQ(ui.LastFrame().images, 4) << "an image filled to zero draws nothing";
    int vertices = ui.LastFrame().vertices;
    EXPECT_GT(vertices, 0);
    // A steady frame draws the same again.
    ui.Draw();
    EXPECT_EQ(ui.LastFrame().vertices, vertices);
}

// One row of the fill table. The meaning of origin depends on the method: 0 and 1 are left and
// right for horizontal, bottom and top for vertical, while radial uses 0 for the bottom, 1 for the
// right and 2 for the top.
struct FillCase {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Rect expected; // on a 100x100 image over (100..200, 100..200)
};

// gtest prints the parameter into the test's name: readable, and the same in every build.
void PrintTo(const FillCase& c, std::ostream* os) {
    // Indexed by the enum's value, so the names must keep the order in which FillMethod declares
    // its methods.
    static const char* const kMethods[] = {"Horizontal", "Vertical", "Radial360"};
    *os << kMethods[static_cast<int>(c.method)] << " from " << c.origin << (c.clockwise ? " clockwise " : " anticlockwise ")
        << c.amount;
}

class FillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, AFilledImageDrawsOnlyItsShare) {
    const FillCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    // Centred on (150, 150) with a side of 100, which gives the 100..200 square that the expected
    // rectangles refer to.
    Image& image = MakeImage("Fill", canvas.transform(), {150, 150}, {100, 100});
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    UiSystem::Get().Draw();
    Rect r;
    // Fails if the image was not drawn, in which case the rectangle would mean nothing to the
    // checks below.
    ASSERT_TRUE(UiSystem::Get().LastDrawnBounds(image, r));
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
}

using M = Image::FillMethod;
// A horizontal fill of 0.3 from the right keeps x from 170 to 200. A radial quarter from the top,
// clockwise, covers the upper right quadrant. An eighth from the right is only a triangle down to
// the corner, but the rectangle around it is the whole lower right quadrant, so the bounds do not
// tell the two apart.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(FillCase{M::Horizontal, 0, true, 0.3f, {100, 100, 30, 100}},
                      FillCase{M::Horizontal, 1, true, 0.3f, {170, 100, 30, 100}},
                      FillCase{M::Vertical, 0, true, 0.25f, {100, 100, 100, 25}},
                      FillCase{M::Vertical, 1, true, 0.25f, {100, 175, 100, 25}},
                      FillCase{M::Radial360, 2, true, 0.25f, {150, 150, 50, 50}},   // from the top, clockwise
                      FillCase{M::Radial360, 2, false, 0.25f, {100, 150, 50, 50}},  // from the top, the other way
                      FillCase{M::Radial360, 0, true, 0.5f, {100, 100, 50, 100}},   // from the bottom round the left
                      FillCase{M::Radial360, 1, true, 0.125f, {150, 100, 50, 50}},  // from the right, down to the corner
                      FillCase{M::Horizontal, 0, true, 1.0f, {100, 100, 100, 100}}));

TEST_F(DrawTest, TextsSitInTheirBoxesAsAligned) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeElement("Label", canvas.transform(), {300, 300}, {200, 100}); // 200..400 x 250..350
    Text& label = rt.gameObject().AddComponent<Text>();
    label.SetText("1.25k");
    label.fontSize = 20;
    struct Case {
        TextAnchor anchor;
        float left, right, bottom, top; // NaN: not pinned to that edge
    };
    // NaN marks an edge the alignment leaves open. It has to be tested with isnan, since NaN
    // compares unequal even to itself and would fail any EXPECT_NEAR.
    const float n = std::nanf("");
    // The box spans 200..400 by 250..350. A single line at size 20 is 20 high, so centred on y =
    // 300 it fills 290 to 310.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 200, n, n, 350},
        {TextAnchor::LowerRight, n, 400, 250, n},
        {TextAnchor::MiddleCenter, n, n, 290, 310},
    };
    UiSystem& ui = UiSystem::Get();
    for (const Case& c : cases) {
        label.alignment = c.anchor;
        ui.Draw();
        Rect r;
        ASSERT_TRUE(ui.LastDrawnBounds(label, r));
        // The anchor's number goes into the failure messages to show which row was wrong.
        const int a = static_cast<int>(c.anchor);
        if (!std::isnan(c.left)) {
            EXPECT_NEAR(r.x, c.left, 1.0f) << a;
        }
        if (!std::isnan(c.right)) {
            EXPECT_NEAR(r.x + r.width, c.right, 1.0f) << a;
        }
        if (!std::isnan(c.bottom)) {
            EXPECT_NEAR(r.y, c.bottom, 1.0f) << a;
        }
        if (!std::isnan(c.top)) {
            EXPECT_NEAR(r.y + r.height, c.top, 1.0f) << a;
        }
        // The width of the text is not known here, so horizontal centring is checked by the middle
        // of the rectangle.
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR(r.x + r.width * 0.5f, 300.0f, 1.0f);
        }
        EXPECT_GT(r.width, 20.0f) << "five glyphs at 20 px";
    }
    // Two lines stack downwards from the top.
    label.alignment = TextAnchor::UpperLeft;
    label.SetText("1.25k\n500");
    // The bounds belong to the last draw, so each change of text needs a new Draw before they are
    // read.
    ui.Draw();
    Rect r;
    ASSERT_TRUE(ui.LastDrawnBounds(label, r));
    // Two lines of 20 each, hanging from the top edge at 350.
    EXPECT_NEAR(r.height, 40.0f, 1.0f);
    EXPECT_NEAR(r.y + r.height, 350.0f, 1.0f);
    // Wrapping breaks a long line at the box's width.
    label.SetText("a line long enough to need breaking twice at least");
    label.wrap = true;
    ui.Draw();
    ASSERT_TRUE(ui.LastDrawnBounds(label, r));
    EXPECT_LE(r.width, 200.0f);
    // At 20 a line, a height of 60 means at least three lines, so the text was broken at least
    // twice.
    EXPECT_GE(r.height, 60.0f);
}

TEST_F(DrawTest, WorldTextStandsAtTheProjectionOfItsObject) {
    UiSystem& ui = UiSystem::Get();
    ui.SetProjection([](const Vector3& p) { return Vector3(640 + 100 * p.x, 360 + 100 * p.y, p.z); });
    auto& go = GameObject::Create("NameTag");
    go.transform().SetPosition({1, 2.5f, 4});
    WorldText& tag = go.AddComponent<WorldText>();
    tag.SetText("Ayse");
    tag.fontSize = 18;

    Rect r;
    ASSERT_TRUE(ui.ScreenRect(tag, r));
    EXPECT_FLOAT_EQ(r.x, 740.0f);
    EXPECT_FLOAT_EQ(r.y, 610.0f);
    EXPECT_FLOAT_EQ(ui.FontPixels(tag), 18.0f) << "the same size at any distance";
    ui.Draw();
    EXPECT_EQ(ui.LastFrame().texts, 1);

    // The depth becomes -4. The element then has no screen rectangle and drops out of the drawn
    // count, although its object is still active.
    go.transform().SetPosition({1, 2.5f, -4}); // behind the camera
    EXPECT_FALSE(ui.ScreenRect(tag, r));
    ui.Draw();
    EXPECT_EQ(ui.LastFrame().texts, 0);
}

TEST_F(DrawTest, WorldTextFollowsTheMainCamera) {
    auto& camGo = GameObject::Create("Camera");
    camGo.SetTag("MainCamera");
    Camera& cam = camGo.AddComponent<Camera>();
    camGo.transform().SetPosition({0, 5, -10});
    camGo.transform().LookAt({0, 0, 0});
    auto& go = GameObject::Create("Label");
    go.transform().SetPosition({1, 0, 4});
    WorldText& label = go.AddComponent<WorldText>();
    label.SetText("x");

    Rect r;
    ASSERT_TRUE(UiSystem::Get().ScreenRect(label, r));
    // This test sets no projection of its own, so the label has to agree with what the tagged
    // camera computes for the same point.
    Vector3 expected = cam.WorldToScreenPoint({1, 0, 4});
    EXPECT_NEAR(r.x, expected.x, 1e-2f);
    EXPECT_NEAR(r.y, expected.y, 1e-2f);
}

TEST_F(DrawTest, WorldCanvasBarsAreProjectedCornerByCorner) {
    UiSystem& ui = UiSystem::Get();
    // A camera looking along +z from the origin, 100 pixels per unit at distance 1.
    ui.SetProjection([](const Vector3& p) { return Vector3(640 + 100 * p.x / p.z, 360 + 100 * p.y / p.z, p.z); });
    Canvas& canvas = MakeCanvas("Buyer");
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    canvas.transform().SetPosition({0, 0, 2});
    // On a world canvas the size is in world units: this one is 2 wide and 1 high.
    canvas.gameObject().AddComponent<RectTransform>().sizeDelta = {2, 1};
    auto& fillGo = GameObject::Create("Fill", &canvas.transform());
    // The fill takes the canvas's whole rectangle, so the expected sizes below are those of the
    // canvas.
    fillGo.AddComponent<RectTransform>().StretchToParent();
    Image& fill = fillGo.AddComponent<Image>();

    Rect r;
    ASSERT_TRUE(ui.ScreenRect(fill, r));
    // At distance 2 a unit is 100 / 2 = 50 pixels. The canvas reaches from x = -1 to 1, so it
    // starts 50 pixels left of 640 and is 100 wide and 50 high. At distance 4 these sizes halve.
    EXPECT_NEAR(r.x, 640 - 50, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
    EXPECT_NEAR(r.height, 50, 1e-3f);
    canvas.transform().SetPosition({0, 0, 4});
    ASSERT_TRUE(ui.ScreenRect(fill, r));
    EXPECT_NEAR(r.width, 50, 1e-3f) << "farther away, smaller";
    ui.Draw();
    EXPECT_EQ(ui.LastFrame().images, 1);

    // An empty function takes the projection away. With no camera in this test either, there is
    // nothing left to project with.
    ui.SetProjection({});
    EXPECT_FALSE(ui.ScreenRect(fill, r)) << "no main camera: world elements are not drawn";
}

} // namespace
} // namespace uitest
