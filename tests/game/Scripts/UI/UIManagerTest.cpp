/*
 * Checks the manager through which the game reaches its interface: the money label, the tutorial
 * line, the camera panel, the two order bubbles and the screen fader. The first manager created
 * becomes the instance and clears the line and hides the panel at once; a further one removes
 * itself while the first lives. Some tests use a small scene with two managers, the rest a real
 * restaurant whose first frame LoadRestaurant has already run. Calls on the manager act at once,
 * while tweens, fades and the removal of objects need frames.
 */
#include "game/Scripts/UI/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/OrderInfo.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;
using Marblequay::Velvetorchid::OrderInfo;
using Marblequay::Velvetorchid::UIManager;

// Hidden ones included.
using engine::test::Named;

// Returns a reference, so there must be a text even on failure: the failure is recorded and a text
// added, and the test goes on without a null pointer.
Text& LabelOf(const std::string& name) {
    Text* text = Named(name).GetComponent<Text>();
    if (!text) {
        ADD_FAILURE() << name << " has no text";
        return Named(name).AddComponent<Text>();
    }
    return *text;
}

// Used before and after a punch, which has to bring the scale back to 1 on every axis.
void ExpectUnitScale(const Transform& t) {
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().z, 1.0f);
}

// Two managers in one scene, each with its own line and panel set up so that any step of the
// second's creation would show: a text to clear and a shown panel to hide. The second's line and
// panel are not its children, so they outlive it.
constexpr const char* kTwoManagers = R"({"objects": [
  {"name": "Canvas", "layer": "UI", "components": [
    {"type": "Canvas"},
    {"type": "UIManager", "settings": {
      "tutorialMessage": {"ref": "line", "component": "Text"}, "cameraControls": {"ref": "panel"}}}],
   "children": [
    {"id": "line", "name": "Line", "components": [{"type": "Text", "settings": {"text": "Welcome"}}]},
    {"id": "panel", "name": "Panel", "components": [{"type": "Image"}]},
    {"id": "line2", "name": "Line 2", "components": [{"type": "Text", "settings": {"text": "Keep me"}}]},
    {"id": "panel2", "name": "Panel 2", "components": [{"type": "Image"}]}]},
  {"name": "Second Manager", "components": [
    {"type": "UIManager", "settings": {
      "tutorialMessage": {"ref": "line2", "component": "Text"}, "cameraControls": {"ref": "panel2"}}}],
   "children": [{"name": "Second Child"}]}
]})";

class UIManagerTest : public engine::test::HeadlessFixture {
protected:
    // A restaurant as it is played, its first frame run (bubbles hidden, fade-in begun); the second
    // one, which has no tutorial to write the line.
    UIManager& LoadRestaurant() {
        // The ASSERT macros need a function that returns void, so failures here are recorded with
        // EXPECT and the test goes on.
        EXPECT_TRUE(world.LoadScene("scenes/Restaurant02.json"));
        world.Step();
        UIManager* ui = UIManager::Instance();
        EXPECT_NE(ui, nullptr);
        // Keeps the returned reference valid after a recorded failure.
        if (!ui) return world.Spawn<UIManager>();
        return *ui;
    }
};

TEST_F(UIManagerTest, CreationClearsTheTutorialLineAndHidesTheCameraPanel) {
    ASSERT_TRUE(world.LoadSceneFromString(kTwoManagers));
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // The canvas comes first in the scene, so its manager is the one that stays. No frame has run
    // yet: all of this happens during the load.
    EXPECT_EQ(&ui->gameObject(), &Named("Canvas"));
    EXPECT_EQ(LabelOf("Line").GetText(), "");
    EXPECT_FALSE(Named("Panel").ActiveSelf());
}

TEST_F(UIManagerTest, ASecondManagerInTheSceneRemovesItselfAndTouchesNothing) {
    ASSERT_TRUE(world.LoadSceneFromString(kTwoManagers));
    UIManager* first = UIManager::Instance();
    ASSERT_NE(first, nullptr);
    // Puts the first manager's line and panel into a state that creation would undo, so a second
    // clearing or hiding would show.
    first->UpdateTutorialMessage("Pick up the burgers");
    first->ToggleCameraControls();
    // The argument includes inactive objects. The second manager is left out as soon as it is
    // marked for removal, although its object still exists.
    EXPECT_EQ(engine::FindObjectsOfType<UIManager>(true), std::vector<UIManager*>{first}) << "the second is going";
    EXPECT_EQ(LabelOf("Line 2").GetText(), "Keep me");
    EXPECT_TRUE(Named("Panel 2").ActiveSelf());
    // Counted before the frame that carries out the removal.
    size_t objects = engine::World::Get().ObjectCount();

    world.Step();
    EXPECT_EQ(engine::World::Get().ObjectCount(), objects - 2) << "its object and child are gone";
    EXPECT_EQ(UIManager::Instance(), first);
    EXPECT_EQ(LabelOf("Line 2").GetText(), "Keep me");
    EXPECT_TRUE(Named("Panel 2").ActiveSelf());
    EXPECT_EQ(LabelOf("Line").GetText(), "Pick up the burgers");
    EXPECT_TRUE(Named("Panel").ActiveSelf());

    // One made later, while the first lives, goes the same way.
    UIManager& late = world.Spawn<UIManager>("Late");
    EXPECT_EQ(UIManager::Instance(), first);
    // Marked at creation but still there, so the reference may be read here; after the next step
    // it must not be used.
    EXPECT_TRUE(late.gameObject().IsDestroying());
    world.Step();
    EXPECT_EQ(engine::FindObjectsOfType<UIManager>(true), std::vector<UIManager*>{first});
    EXPECT_EQ(LabelOf("Line").GetText(), "Pick up the burgers");
    EXPECT_TRUE(Named("Panel").ActiveSelf());
}

TEST_F(UIManagerTest, TheNextSceneManagerTakesOverFromTheUnloadedOne) {
    // The Ref gives null once its object is destroyed, which a plain pointer could not tell.
    engine::Ref<UIManager> first(&LoadRestaurant());
    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    EXPECT_EQ(first.Get(), nullptr) << "gone with its scene";
    UIManager* next = UIManager::Instance();
    ASSERT_NE(next, nullptr);
    // The instance has to belong to the newly loaded scene; one left from the old scene would fail
    // here.
    EXPECT_EQ(next->gameObject().GetScene(), &engine::World::Get().ActiveScene());
    EXPECT_FALSE(Named("Camera Controls").ActiveSelf());
}

TEST_F(UIManagerTest, TheMoneyLabelShowsTheTextGiven) {
    UIManager& ui = LoadRestaurant();
    // The label takes the text as it is, the empty one included; no formatting is done on the way.
    for (const char* text : {"12.5k", "0", "", "1.99b"}) {
        ui.UpdateMoneyDisplay(text);
        EXPECT_EQ(LabelOf("Money Text").GetText(), text);
    }
}

TEST_F(UIManagerTest, TwoMessagesWithinHalfASecondPunchTheLineOnce) {
    UIManager& ui = LoadRestaurant();
    Text& line = LabelOf("Tutorial Message");
    Transform& label = line.transform();
    ExpectUnitScale(label);
    ui.UpdateTutorialMessage("Pick up the burgers");
    EXPECT_EQ(line.GetText(), "Pick up the burgers");
    // The tween exists as soon as the message is set, before any frame.
    EXPECT_TRUE(Tweens::IsTweening(label));
    world.Step(3);
    EXPECT_NE(label.LocalScale().x, 1.0f) << "the punch runs";

    world.Step(12); // a quarter of a second in
    // Counts all tweens, not only those on the label, so it is taken right before the second
    // message.
    size_t tweens = Tweens::Count();
    ui.UpdateTutorialMessage("Take them to the counter");
    EXPECT_EQ(line.GetText(), "Take them to the counter");
    EXPECT_EQ(Tweens::Count(), tweens) << "no second punch";

    // 3 + 12 + 14 = 29 frames, one short of the half second. A punch started by the second message
    // would last until frame 45 and fail the check after the next step.
    world.Step(14);
    EXPECT_TRUE(Tweens::IsTweening(label));
    world.Step(); // half a second after the first message: the one punch is over
    EXPECT_FALSE(Tweens::IsTweening(label));
    ExpectUnitScale(label);

    ui.UpdateTutorialMessage("Serve the customer");
    EXPECT_TRUE(Tweens::IsTweening(label)) << "a message after the punch punches again";
    world.Step(30);
    ExpectUnitScale(label);
}

TEST_F(UIManagerTest, APausedTweenOnTheLineAlsoHoldsThePunchBack) {
    UIManager& ui = LoadRestaurant();
    Text& line = LabelOf("Tutorial Message");
    // A scale tween to the size the line already has, paused at once: it changes nothing to see
    // but still counts as a tween on the line.
    engine::Tween held = Tweens::Scale(line.transform(), 1.0f, 1.0f).Pause();
    // Taken with the held tween included, so an equal count means that no punch was added.
    size_t tweens = Tweens::Count();
    ui.UpdateTutorialMessage("Pick up the burgers");
    EXPECT_EQ(line.GetText(), "Pick up the burgers");
    EXPECT_EQ(Tweens::Count(), tweens);
    // A paused tween would not end by itself, so the test removes it.
    held.Kill();
}

TEST_F(UIManagerTest, AnEmptyMessageLeavesTheLineEmpty) {
    UIManager& ui = LoadRestaurant();
    Text& line = LabelOf("Tutorial Message");
    EXPECT_EQ(line.GetText(), "");
    ui.UpdateTutorialMessage("Unlock the counter");
    // Forty frames outlast the thirty of the punch, so the empty message arrives when no tween
    // holds the line.
    world.Step(40);
    ui.UpdateTutorialMessage("");
    EXPECT_EQ(line.GetText(), "");
    world.Step(40);
    EXPECT_EQ(line.GetText(), "");
    ExpectUnitScale(line.transform());
}

TEST_F(UIManagerTest, TheCameraPanelToggledTwiceIsHiddenAgain) {
    UIManager& ui = LoadRestaurant();
    // The lookup also finds hidden objects, so the reference can be taken while the panel is off.
    GameObject& panel = Named("Camera Controls");
    EXPECT_FALSE(panel.ActiveSelf()) << "the scene has it shown; the manager hides it";
    ui.ToggleCameraControls();
    EXPECT_TRUE(panel.ActiveSelf());
    ui.ToggleCameraControls();
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(UIManagerTest, EachOrderGoesToItsOwnBubble) {
    UIManager& ui = LoadRestaurant();
    auto* food = Named("Food Order Info").GetComponent<OrderInfo>();
    auto* package = Named("Package Order Info").GetComponent<OrderInfo>();
    ASSERT_TRUE(food && package);
    EXPECT_FALSE(food->gameObject().ActiveSelf());
    EXPECT_FALSE(package->gameObject().ActiveSelf());
    // Bare objects are enough, since the manager is handed nothing but a transform to follow and a
    // count.
    Transform& customer = GameObject::Create("Customer").transform();
    Transform& car = GameObject::Create("Car").transform();

    ui.ShowFoodOrderInfo(&customer, 2);
    EXPECT_TRUE(food->gameObject().ActiveSelf());
    EXPECT_EQ(food->Displayer(), &customer);
    // Showing one bubble must leave the other alone; the checks after the package order test the
    // same the other way round.
    EXPECT_FALSE(package->gameObject().ActiveSelf());
    ui.ShowPackageOrderInfo(&car, 4);
    EXPECT_EQ(package->Displayer(), &car);
    EXPECT_EQ(food->Displayer(), &customer);

    // The customer has everything and waits for a seat.
    ui.ShowFoodOrderInfo(&customer, 0);
    // A count of zero reaches the food bubble as it is. The argument lets the search include
    // inactive children.
    EXPECT_EQ(food->gameObject().GetComponentInChildren<Text>(true)->GetText(), "NO SEAT!");
    world.Step();
    ui.HideFoodOrderInfo();
    EXPECT_FALSE(food->gameObject().ActiveSelf());
    EXPECT_EQ(food->Displayer(), nullptr);
    // Hiding the food order does not touch the package order still waiting.
    EXPECT_TRUE(package->gameObject().ActiveSelf());
    ui.HidePackageOrderInfo();
    EXPECT_FALSE(package->gameObject().ActiveSelf());
    EXPECT_EQ(package->Displayer(), nullptr);
}

TEST_F(UIManagerTest, FadingOutTheScreenRunsTheActionOnceTheFaderIsBlack) {
    UIManager& ui = LoadRestaurant();
    world.Step(60); // the opening fade is over
    int runs = 0;
    ui.FadeOutScreen([&] { ++runs; });
    // LoadRestaurant ran one frame of the opening fade and 60 more followed, so these 59 belong to
    // the fade-out alone. The action comes on the 60th.
    world.Step(59);
    EXPECT_EQ(runs, 0);
    world.Step();
    EXPECT_EQ(runs, 1);
    world.Step(60);
    EXPECT_EQ(runs, 1);
}

} // namespace
