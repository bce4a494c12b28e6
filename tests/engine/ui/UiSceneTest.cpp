/*
 * Loads whole interfaces from scene text and checks that settings, references and click bindings
 * arrive in working components. kHud is the scene most tests share; Named finds its objects again
 * after loading, hidden ones too. Control runs from a button's onClick list, through actions
 * registered by component and method name, to calls on the target object. Buttons are clicked
 * directly through Click or by simulated mouse input over several frames.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/WorldText.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {

// A component whose operation a scene binds to a button by name.
class PanelSwitch : public engine::Component {
public:
    // Counts the calls of Flip, so that a test can tell one click from none or two. It is not
    // listed in Describe, so it is no scene setting here.
    int toggles = 0;
    engine::Gradient colors; // a progress bar's colours, as game components hold them
    void Flip() { ++toggles; }
    // The name given here is the key that kHud uses under the component's settings; renaming one
    // means renaming the other.
    static void Describe(engine::FieldSet<PanelSwitch>& f) { f.Field("colors", &PanelSwitch::colors); }
};

} // namespace uitest

// Scenes refer to the component and its method by these names: "PanelSwitch" as type and
// component, Flip as method. A method with no registration, like Fly in a test below, is reported
// as an unknown click action. Both macros stand at global scope with the qualified type name,
// hence the namespace closed above and opened again below.
ENGINE_REGISTER_COMPONENT_AS(uitest::PanelSwitch, "PanelSwitch")
ENGINE_REGISTER_UI_ACTION(uitest::PanelSwitch, Flip)

namespace uitest {
namespace {

using UiSceneTest = UiTest;

// Hidden ones included.
GameObject& Named(const char* name) {
    GameObject* go = nullptr;
    // The callback gets a const object, so the match is cast back for tests that click or change
    // it. It returns true until something matches; names therefore have to be distinct in a scene
    // for the result to be clear.
    World::Get().ForEachObject(true, [&](const GameObject& g) {
        if (g.Name() == name) go = const_cast<GameObject*>(&g);
        return go == nullptr;
    });
    if (!go) {
        // A reference must be returned even when nothing matches, so the failure is recorded and a
        // new empty object stands in.
        ADD_FAILURE() << "no object " << name;
        return GameObject::Create("missing");
    }
    return *go;
}

// Settings come in several forms on purpose: colours as hex strings and as number arrays, with and
// without alpha. References also point forward, as from the OpenPanel button to the panel declared
// after it, so they can be resolved only once the later objects are known. The panel starts
// inactive, which lets the tests see a button open it.
constexpr const char* kHud = R"({"objects": [
 {"id": "canvas", "name": "HUD", "components": [{"type": "Canvas", "settings": {"sortOrder": 2}}],
  "children": [
   {"id": "money", "name": "Money", "components": [
     {"type": "RectTransform", "settings": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                           "anchoredPosition": [-10, -10], "sizeDelta": [200, 50]}},
     {"type": "Text", "settings": {"text": "0", "fontSize": 30, "color": "#FFD000FF", "alignment": "MiddleRight",
                                  "bold": true, "raycastTarget": false}}]},
   {"id": "open", "name": "OpenPanel", "components": [
     {"type": "RectTransform", "settings": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100],
                                           "sizeDelta": [120, 60]}},
     {"type": "Image", "settings": {"sprite": "button", "color": [0.2, 0.6, 1, 1]}},
     {"type": "Button", "settings": {"interactable": true, "onClick": [
        {"target": {"ref": "panel"}, "method": "SetActive", "argument": true},
        {"target": {"ref": "panel"}, "component": "PanelSwitch", "method": "Flip"}]}}]},
   {"id": "panel", "name": "Panel", "active": false, "components": [
     {"type": "RectTransform", "settings": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
     {"type": "Image", "settings": {"sprite": "panel", "color": "#000000E6"}},
     {"type": "PanelSwitch", "settings": {"colors": {"mode": "Blend",
        "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": [0, 1, 0], "time": 1}], "alphaKeys": [{"alpha": 0.5, "time": 0}]}}}],
    "children": [
     {"id": "sfx", "name": "Sfx", "components": [
       {"type": "Image", "settings": {}},
       {"type": "Toggle", "settings": {"isOn": false, "graphic": {"ref": "check", "component": "Image"}}}],
      "children": [{"id": "check", "name": "Check", "components": [{"type": "Image", "settings": {"sprite": "checkmark"}}]}]},
     {"id": "bar", "name": "Bar", "components": [
       {"type": "Image", "settings": {"type": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": false,
                                     "fillAmount": 0.4}}]},
     {"id": "close", "name": "Close", "components": [
       {"type": "Image", "settings": {}},
       {"type": "Button", "settings": {"onClick": [{"target": {"ref": "panel"}, "method": "ToggleActive"}]}}]}]}
  ]},
 {"id": "world", "name": "Buyer", "components": [{"type": "Canvas", "settings": {"renderMode": "WorldSpace"}}]},
 {"id": "tag", "name": "Tag", "components": [{"type": "WorldText", "settings": {"text": "ERR", "fontSize": 16}}]}
]})";

TEST_F(UiSceneTest, ScenesSetEveryInterfaceSetting) {
    // ASSERT stops the test here on failure, since the lines below dereference components of the
    // loaded objects.
    ASSERT_TRUE(world.LoadSceneFromString(kHud));
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{});
    auto* canvas = Named("HUD").GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder, 2);
    auto* money = Named("Money").GetComponent<Text>();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetText(), "0");
    EXPECT_EQ(money->fontSize, 30.0f);
    EXPECT_EQ(money->alignment, TextAnchor::MiddleRight);
    EXPECT_TRUE(money->bold);
    // Hex D0 is 208, so the green channel is 208/255.
    EXPECT_NEAR(money->color.g, 208.0f / 255.0f, 1e-6f);
    Rect r;
    ASSERT_TRUE(UiSystem::Get().ScreenRect(*money, r));
    // Anchored to the top-right corner with an offset of -10, -10, the label ends at 1280 - 10 =
    // 1270 and 720 - 10 = 710.
    EXPECT_FLOAT_EQ(r.x + r.width, 1270.0f) << "laid out from its anchors at load";
    EXPECT_FLOAT_EQ(r.y + r.height, 710.0f);

    auto* bar = Named("Bar").GetComponent<Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsFilled());
    EXPECT_EQ(bar->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(bar->fillOrigin, 2);
    EXPECT_FALSE(bar->fillClockwise);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.4f);
    auto* toggle = Named("Sfx").GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(toggle->graphic.Get(), Named("Check").GetComponent<Image>());
    EXPECT_EQ(Named("Buyer").GetComponent<Canvas>()->renderMode, Canvas::RenderMode::WorldSpace);
    // Halfway between the red key at 0 and the green key at 1 gives 0.5, 0.5, 0. The single alpha
    // key holds for the whole gradient, so alpha is 0.5.
    Color mid = Named("Panel").GetComponent<PanelSwitch>()->colors.Evaluate(0.5f);
    EXPECT_EQ(mid, (Color{0.5f, 0.5f, 0, 0.5f})) << "a gradient read from the scene";
    EXPECT_EQ(Named("Tag").GetComponent<WorldText>()->GetText(), "ERR");
}

TEST_F(UiSceneTest, ButtonsRunTheCallsTheSceneBinds) {
    ASSERT_TRUE(world.LoadSceneFromString(kHud));
    GameObject& panel = Named("Panel");
    EXPECT_FALSE(panel.ActiveSelf());
    // The scene binds two calls to this button, SetActive with true and Flip, and the next two
    // checks look for the effect of each.
    EXPECT_TRUE(Named("OpenPanel").GetComponent<Button>()->Click());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(panel.GetComponent<PanelSwitch>()->toggles, 1);
    // Close is bound to ToggleActive, which hides the panel only because the first click has shown
    // it.
    EXPECT_TRUE(Named("Close").GetComponent<Button>()->Click());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{});
}

TEST_F(UiSceneTest, AnUnknownClickActionIsReportedWhenTheButtonWakes) {
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
 {"id": "c", "name": "C", "components": [{"type": "Canvas"}], "children": [
  {"id": "b", "name": "Buy", "components": [{"type": "Image"},
   {"type": "Button", "settings": {"onClick": [{"target": {"ref": "c"}, "component": "PanelSwitch", "method": "Fly"}]}}]}]}]})"));
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{"Button 'Buy': no click action PanelSwitch.Fly"});
    world.log().Clear();
    EXPECT_TRUE(Named("Buy").GetComponent<Button>()->Click());
    // The click itself still counts and returns true; the binding that cannot be resolved is
    // logged again. The log was cleared in between, so this line can only come from the click.
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{"Button 'Buy': no click action PanelSwitch.Fly"});
}

TEST_F(UiSceneTest, TheInputPhaseDeliversMouseClicks) {
    ASSERT_TRUE(world.LoadSceneFromString(kHud));
    UiSystem::Get().Install(false);
    auto* open = Named("OpenPanel").GetComponent<Button>();
    int clicks = 0;
    // This listener joins the calls the scene has bound. It captures the local counter by
    // reference, so it must not be called once the test has returned.
    open->onClick.Add(&clicks, [&] { ++clicks; });
    // The button is 120 x 60 around 100, 100, so the pointer lies at its centre.
    world.input().SetMousePosition({100, 100});
    world.input().PressAt(KeyCode::Mouse0, 3);
    // The press is set for frame 3. These two frames pass without it, the next step brings the
    // button down, and the step after that releases it and makes the click.
    world.Step(2);
    EXPECT_FALSE(UiSystem::Get().ConsumedPointer());
    world.Step();
    EXPECT_TRUE(UiSystem::Get().ConsumedPointer()) << "down on the button in frame 3";
    EXPECT_EQ(clicks, 0) << "a press clicks when it is released";
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UiSystem::Get().ConsumedPointer());
}

} // namespace
} // namespace uitest
