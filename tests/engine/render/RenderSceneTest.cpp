/*
 * Checks headless how render components come out of a scene file and how the list of live
 * renderers keeps its order. The first test loads a scene, reads every setting back from the
 * components and then steps the application to see the particles run out. The second switches
 * renderers on and off and compares the names in PrimitiveRenderer::All() after each change. The
 * last one makes sure that a bad setting fails the load with a message that says where it stands.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveRenderer.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class RenderScene : public test::HeadlessFixture {};

// Colours appear in three forms: a hex string, four numbers, and three numbers, which are expected
// to give alpha 1.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 10, -10], "rotation": [45, 0, 0]},
   "components": [{"type": "Camera", "settings": {"fieldOfView": 40, "orthographic": true, "orthographicSize": 3,
                   "nearClipPlane": 0.5, "farClipPlane": 200, "backgroundColor": [0.1, 0.2, 0.3]}}]},
  {"name": "Sun", "components": [{"type": "Light", "settings": {"color": "#FF8000", "intensity": 0.8,
                                                                "ambientColor": [0.3, 0.3, 0.3, 1]}}]},
  {"name": "Ball",
   "components": [{"type": "PrimitiveRenderer", "settings": {"shape": "Capsule", "color": [1, 0, 0, 0.5]}}]},
  {"name": "Confetti", "components": [{"type": "ParticleSystem", "settings": {"count": 5, "speed": 2, "lifetime": 0.25,
      "size": 0.3, "color": [0, 1, 0], "gravityModifier": 0.5, "playOnAwake": true}}]}
]})";

TEST_F(RenderScene, ComponentsTakeTheirSettingsFromTheSceneFile) {
    ASSERT_TRUE(world.LoadSceneFromString(kScene));
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject().Name(), "Main Camera");
    EXPECT_EQ(cam->fieldOfView, 40.0f);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 3.0f);
    EXPECT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_EQ(cam->farClipPlane, 200.0f);
    EXPECT_EQ(cam->backgroundColor, (Color{0.1f, 0.2f, 0.3f, 1}));

    Light* sun = Light::Main();
    ASSERT_NE(sun, nullptr);
    // The hex digits 80 are 128, so green is 128/255 and not exactly one half.
    EXPECT_EQ(sun->color, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(sun->intensity, 0.8f);
    EXPECT_EQ(sun->ambientColor, (Color{0.3f, 0.3f, 0.3f, 1}));

    ASSERT_EQ(PrimitiveRenderer::All().size(), 1u);
    EXPECT_EQ(PrimitiveRenderer::All()[0]->shape, PrimitiveShape::Capsule);
    EXPECT_EQ(PrimitiveRenderer::All()[0]->color, (Color{1, 0, 0, 0.5f}));

    auto* fx = World::Get().Find("Confetti")->GetComponent<ParticleSystem>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->ParticleCount(), 5) << "played on awake, after its settings were set";
    EXPECT_EQ(fx->speed, 2.0f);
    EXPECT_EQ(fx->size, 0.3f);
    EXPECT_EQ(fx->gravityModifier, 0.5f);
    EXPECT_EQ(fx->color, (Color{0, 1, 0, 1}));
    // The lifetime is 0.25 s: at 0.2 s the burst is still alive, at 0.3 s it is over.
    world.StepSeconds(0.2f);
    EXPECT_TRUE(fx->IsPlaying());
    world.StepSeconds(0.1f);
    EXPECT_FALSE(fx->IsPlaying()) << "the application's frame simulates particles headless";
}

// See-through renderers blend in the order of All(): switching some off, or destroying them, leaves
// the others in the order they were switched on; one switched on again goes to the end.
TEST_F(RenderScene, RenderersKeepTheirOrderWhileOthersGo) {
    // The pointers are used up to the World::Reset near the end of the test and not after it.
    std::vector<GameObject*> objects;
    for (int i = 0; i < 10; ++i) {
        GameObject& go = GameObject::Create("R" + std::to_string(i));
        go.AddComponent<PrimitiveRenderer>();
        objects.push_back(&go);
    }
    // Reads the list anew on each call and joins the names with spaces, so a failure prints the
    // whole order. An empty list gives an empty string.
    auto order = [] {
        std::string out;
        for (PrimitiveRenderer* r : PrimitiveRenderer::All()) out += (out.empty() ? "" : " ") + r->gameObject().Name();
        return out;
    };
    auto hide = [&](std::initializer_list<int> which) {
        for (int i : which) objects[static_cast<size_t>(i)]->SetActive(false);
    };
    EXPECT_EQ(order(), "R0 R1 R2 R3 R4 R5 R6 R7 R8 R9");
    hide({1, 3});
    EXPECT_EQ(order(), "R0 R2 R4 R5 R6 R7 R8 R9");
    // R1 comes back behind R9 and not in its old place between R0 and R2.
    objects[1]->SetActive(true);
    EXPECT_EQ(order(), "R0 R2 R4 R5 R6 R7 R8 R9 R1");
    // Six of the nine listed renderers go, scattered over the list, which leaves R8 R9 R1 in their
    // old order before R3 is added.
    hide({0, 2, 4, 5, 6, 7}); // past half the list, which closes up without being read
    objects[3]->SetActive(true);
    EXPECT_EQ(order(), "R8 R9 R1 R3");
    // Two more ways out of the list: destroying the object, which is deferred and needs the step
    // below, and switching off only the component.
    Destroy(objects[9]);
    objects[8]->GetComponent<PrimitiveRenderer>()->SetEnabled(false);
    world.Step();
    EXPECT_EQ(order(), "R1 R3");
    World::Reset();
    EXPECT_EQ(order(), "");
}

TEST_F(RenderScene, UnknownShapeFailsTheLoadNamingThePlace) {
    EXPECT_FALSE(world.LoadSceneFromString(R"({"objects": [{"name": "Ball",
        "components": [{"type": "PrimitiveRenderer", "settings": {"shape": "Cube"}}]}]})"));
    // A failed load leaves no renderer behind in the global list.
    EXPECT_TRUE(PrimitiveRenderer::All().empty());
    // The message gives the JSON path down to the setting, the value found and the names that
    // would have been accepted.
    EXPECT_EQ(world.log().Errors(),
              std::vector<std::string>{"<string>: /objects/0/components/0/settings/shape: unknown value 'Cube' of "
                                       "PrimitiveShape (Box, Cylinder, Sphere, Capsule, Plane)"});
}

} // namespace
