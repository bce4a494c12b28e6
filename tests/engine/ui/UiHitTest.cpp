/*
 * Places images, buttons and labels at known pixels and checks which of them a pointer finds and
 * which presses become clicks. Raycast answers for a single point, while PointerDown and PointerUp
 * carry a press that counts only if both ends meet the same button. Whether an element catches
 * depends on its being active, enabled and a raycast target, on its canvas's sort order and on its
 * place in the hierarchy.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using HitTest = UiTest;

TEST_F(HitTest, TopmostElementUnderThePointerWins) {
    // Back canvas with two overlapping images and a child; a later-created canvas of lower sort
    // order, which must still lie beneath.
    Canvas& front = MakeCanvas("Front", 5);
    // Created after Front but with the lower sort order, so the order of creation must not decide
    // between canvases.
    Canvas& back = MakeCanvas("Back", 1);
    MakeImage("Wide", back.transform(), {300, 300}, {400, 200});  // 100..500 x 200..400
    Image& later = MakeImage("Later", back.transform(), {450, 300}, {100, 100}); // 400..500 x 250..350
    MakeImage("Child", later.transform(), {0, 0}, {20, 20}); // around (400, 250) relative to Later's lower left
    MakeImage("Over", front.transform(), {150, 250}, {40, 40});
    Image& hidden = MakeImage("Hidden", front.transform(), {300, 300}, {50, 50});
    hidden.gameObject().SetActive(false);
    Image& off = MakeImage("Off", front.transform(), {300, 350}, {50, 50});
    off.SetEnabled(false);

    // (405, 255) lies in Wide, Later and Child, and the child wins over its parent. At (300, 300)
    // and (300, 350) the front images are inactive and disabled, so Wide is found beneath them.
    // The corner (100, 200) still counts as inside, while half a pixel further left misses.
    struct Case {
        Vector2 at;
        const char* expected;
    } cases[] = {
        {{110, 210}, "Wide"},     {{450, 300}, "Later"},     {{405, 255}, "Child"},
        {{150, 250}, "Over"},     {{300, 300}, "Wide"},      {{300, 350}, "Wide"},
        {{600, 300}, "(nothing)"}, {{100, 200}, "Wide"},     {{99.5f, 300}, "(nothing)"},
    };
    for (const Case& c : cases) {
        Graphic* hit = UiSystem::Get().Raycast(c.at.x, c.at.y);
        EXPECT_STREQ(NameOf(hit), c.expected) << "at (" << c.at.x << ", " << c.at.y << ")";
        // The yes-or-no query must agree with Raycast at each point.
        EXPECT_EQ(UiSystem::Get().IsPointerOverUi(c.at.x, c.at.y), hit != nullptr);
    }
}

TEST_F(HitTest, ElementPositionsAreScreenPixelsFromTheBottomLeft) {
    Canvas& canvas = MakeCanvas();
    Image& bubble = canvas.gameObject().AddComponent<Image>(); // the canvas's own image covers the screen
    // Otherwise this image would catch wherever the bubble does not, and the checks for nullptr
    // below would fail.
    bubble.raycastTarget = false;
    auto& go = GameObject::Create("Bubble", &canvas.transform());
    go.AddComponent<RectTransform>().sizeDelta = {40, 20};
    go.AddComponent<Image>();
    // The bubble of 40 by 20 now covers 880..920 by 90..110, so (915, 105) is just inside.
    go.transform().SetPosition({900, 100, 0});
    EXPECT_STREQ(NameOf(UiSystem::Get().Raycast(915, 105)), "Bubble");
    EXPECT_EQ(UiSystem::Get().Raycast(900, 620), nullptr) << "y counts up from the bottom";

    // Scale shows: a punch on the bubble enlarges what it covers.
    EXPECT_EQ(UiSystem::Get().Raycast(930, 100), nullptr);
    // Doubling the scale widens the bubble to 860..940 around the same centre, which brings x =
    // 930 inside.
    go.transform().SetLocalScale({2, 2, 1});
    EXPECT_STREQ(NameOf(UiSystem::Get().Raycast(930, 100)), "Bubble");
}

// One row: whether the overlay is a raycast target, and whether the button beneath should then get
// its click.
struct Blocking {
    bool overlayCatches;
    bool expectClick;
};

// gtest prints the parameter into the test's name.
void PrintTo(const Blocking& b, std::ostream* os) {
    *os << (b.overlayCatches ? "overlay catches touches" : "overlay lets touches through");
}

class BlockingTest : public UiTest, public ::testing::WithParamInterface<Blocking> {};

TEST_P(BlockingTest, AnImageThatCatchesTouchesBlocksTheButtonBeneath) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage("Buy", canvas.transform(), {640, 360}, {200, 80});
    auto& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(&clicks, [&] { ++clicks; });
    // A full-screen fader on top, as at a scene change.
    auto& fader = GameObject::Create("Fader", &canvas.transform());
    fader.AddComponent<RectTransform>().StretchToParent();
    Image& faderImage = fader.AddComponent<Image>();
    // Fully transparent, yet it can still catch: what counts for touches is raycastTarget and not
    // the colour.
    faderImage.color = {0, 0, 0, 0};
    faderImage.raycastTarget = GetParam().overlayCatches;

    UiSystem& ui = UiSystem::Get();
    bool caught = ui.PointerDown(640, 360);
    EXPECT_TRUE(caught) << "either the fader or the button takes the touch";
    EXPECT_TRUE(ui.ConsumedPointer());
    ui.PointerUp(640, 360);
    // The pointer counts as consumed only while it is held, so the release clears the flag in both
    // cases.
    EXPECT_FALSE(ui.ConsumedPointer());
    EXPECT_EQ(clicks, GetParam().expectClick ? 1 : 0);
    // Anywhere else only the fader can catch.
    EXPECT_EQ(ui.IsPointerOverUi(20, 20), GetParam().overlayCatches);
}

INSTANTIATE_TEST_SUITE_P(Fader, BlockingTest, ::testing::Values(Blocking{true, false}, Blocking{false, true}));

TEST_F(HitTest, AClickNeedsDownAndUpOnTheSameInteractableButton) {
    Canvas& canvas = MakeCanvas();
    Image& a = MakeImage("A", canvas.transform(), {100, 100}, {100, 100});
    Image& b = MakeImage("B", canvas.transform(), {300, 100}, {100, 100});
    auto& buttonA = a.gameObject().AddComponent<Button>();
    auto& buttonB = b.gameObject().AddComponent<Button>();
    int clicksA = 0, clicksB = 0;
    buttonA.onClick.Add(&clicksA, [&] { ++clicksA; });
    buttonB.onClick.Add(&clicksB, [&] { ++clicksB; });
    // A label on the button, as buttons have: it lets the touch reach the button.
    auto& label = GameObject::Create("Label", &a.transform());
    label.AddComponent<RectTransform>().sizeDelta = {80, 30};
    label.AddComponent<Text>().SetText("BUY");
    // An icon that catches touches, under the button in the hierarchy: the button still gets them.
    MakeImage("Icon", b.transform(), {50, 50}, {30, 30});

    UiSystem& ui = UiSystem::Get();
    // The two ends are given separately, so that a press can begin on one element and end on
    // another.
    auto press = [&](Vector2 down, Vector2 up) {
        ui.PointerDown(down.x, down.y);
        ui.PointerUp(up.x, up.y);
    };
    press({100, 100}, {100, 100});
    // B's lower left corner is (250, 50), so the icon at (50, 50) within it is centred on (300,
    // 100). This press therefore lands on the icon and not on B's own image.
    press({300, 100}, {300, 100});
    EXPECT_EQ(clicksA, 1) << "a label over the button lets the press through";
    EXPECT_EQ(clicksB, 1) << "a child that catches passes the press up to its button";
    // Three presses that must not click: from A to B, from B to empty space, and from empty space
    // to A.
    press({100, 100}, {300, 100});
    press({300, 100}, {600, 600});
    press({600, 600}, {100, 100});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);

    buttonA.interactable = false;
    press({100, 100}, {100, 100});
    EXPECT_FALSE(buttonA.Click());
    EXPECT_EQ(clicksA, 1) << "not interactable";
    EXPECT_TRUE(ui.IsPointerOverUi(100, 100)) << "a button that cannot be pressed still swallows the touch";

    buttonB.SetEnabled(false);
    press({300, 100}, {300, 100});
    EXPECT_FALSE(buttonB.Click());
    EXPECT_EQ(clicksB, 1) << "disabled";

    // Made non-interactable while held: the release does nothing.
    buttonA.interactable = true;
    ui.PointerDown(100, 100);
    // Changed between down and up, so the state has to be checked again at the release and not
    // only when the press begins.
    buttonA.interactable = false;
    ui.PointerUp(100, 100);
    EXPECT_EQ(clicksA, 1);
    buttonA.interactable = true;
    EXPECT_TRUE(buttonA.Click());
    EXPECT_EQ(clicksA, 2);

    b.gameObject().SetActive(false);
    EXPECT_FALSE(ui.IsPointerOverUi(300, 100)) << "a hidden element catches nothing";
}

TEST_F(HitTest, APressedButtonShowsItAndANonInteractableOneIsDimmed) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage("Buy", canvas.transform(), {100, 100}, {100, 100});
    image.raycastTarget = false; // a button's own graphic catches anyway
    auto& button = image.gameObject().AddComponent<Button>();
    // The button took the image on its own object as its graphic without being told to.
    EXPECT_EQ(button.targetGraphic.Get(), &image);
    EXPECT_EQ(button.Tint(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(UiSystem::Get().PointerDown(100, 100));
    EXPECT_TRUE(button.IsPressed());
    // Being held shows in the colour, being non-interactable in the alpha.
    EXPECT_LT(button.Tint().r, 1.0f);
    UiSystem::Get().PointerUp(100, 100);
    EXPECT_FALSE(button.IsPressed());
    button.interactable = false;
    EXPECT_LT(button.Tint().a, 1.0f);
}

TEST_F(HitTest, WorldCanvasesNeverCatchTouches) {
    Canvas& world = MakeCanvas("Bar");
    world.renderMode = Canvas::RenderMode::WorldSpace;
    world.gameObject().AddComponent<RectTransform>().sizeDelta = {2000, 2000};
    world.gameObject().AddComponent<Image>();
    // Puts the canvas's origin at (640, 360) with a positive depth. The queried point lies in the
    // middle of the 2000 by 2000 image, so only the render mode can keep it from catching.
    UiSystem::Get().SetProjection([](const Vector3& p) { return Vector3(p.x + 640, p.y + 360, 5); });
    EXPECT_FALSE(UiSystem::Get().IsPointerOverUi(640, 360));
}

} // namespace
} // namespace uitest
