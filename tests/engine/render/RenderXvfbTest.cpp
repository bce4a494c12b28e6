/*
 * Draws real frames in a small window and checks single pixels of the screenshot. Each test builds
 * a scene in the global World, calls Shoot, which renders the main camera, writes a PNG and loads
 * it back into shot_, and then reads colours through At. The world is not stepped in between, so
 * objects are drawn just as the test set them up. Without a DISPLAY the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "tests/support/Screenshot.h"

using namespace engine;

namespace {

// Channels run from 0 to 255 and are held as int, so gtest prints them as numbers and not as
// characters.
struct Pixel {
    int r, g, b;
};

class RenderXvfb : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running. The window has to be
    // open before Init, which needs it.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest render_xvfb)";
        World::Reset();
        ASSERT_TRUE(window_.Open("render test", 320, 240, false));
        ASSERT_TRUE(renderer_.Init());
    }
    // gtest runs this after a skipped SetUp too, when neither window nor renderer was ever opened.
    // The order is the reverse of SetUp: the renderer goes while its window is still there.
    void TearDown() override {
        renderer_.Shutdown();
        window_.Close();
        World::Reset();
        Screen::SetSize(1280, 720);
    }
    // Renders one frame of the main camera and reads the screenshot back.
    void Shoot() {
        // The process ID in the name keeps test processes running side by side from overwriting
        // each other's picture.
        auto name = "render_xvfb_" + std::to_string(::getpid()) + ".png";
        path_ = (std::filesystem::temp_directory_path() / name).string();
        renderer_.BeginFrame();
        ASSERT_TRUE(renderer_.RenderMain());
        // The picture is taken before the swap, because the contents of the back buffer are
        // undefined in GL once it has been swapped.
        ASSERT_TRUE(renderer_.Screenshot(path_));
        window_.Swap();
        ASSERT_TRUE(shot_.Load(path_));
        std::filesystem::remove(path_);
    }
    // Rows from the top, as in the PNG.
    Pixel At(int x, int y) const {
        const unsigned char* p = shot_.At(x, y);
        return {p[0], p[1], p[2]};
    }

    // Declared before the renderer, so it is destroyed after it.
    Window window_;
    Renderer renderer_;
    std::string path_;
    test::Screenshot shot_;
};

TEST_F(RenderXvfb, RedBoxOnGreenPlaneUnderTheBackground) {
    auto& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    // Camera and box are both at height 1, so the middle of the picture falls on the box.
    camGo.transform().SetPosition({0, 1, -5});
    auto& cam = camGo.AddComponent<Camera>();
    cam.backgroundColor = {0.2f, 0.4f, 0.8f, 1};

    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();

    auto& box = GameObject::Create("Box");
    box.transform().SetPosition({0, 1, 0});
    box.AddComponent<PrimitiveRenderer>(PrimitiveShape::Box, Color{1, 0, 0, 1});
    GameObject::Create("Floor").AddComponent<PrimitiveRenderer>(PrimitiveShape::Plane, Color{0, 1, 0, 1});

    Shoot();
    ASSERT_EQ(shot_.Width(), 320);
    ASSERT_EQ(shot_.Height(), 240);
    // Lighting shades the surfaces, so box and floor are held only to rough limits: the channel of
    // their own colour high, the others low.
    Pixel centre = At(160, 120);
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    // The top corners are sky; the exact clear colour shows the rows are not flipped the wrong way.
    for (int x : {0, 319}) {
        Pixel sky = At(x, 0);
        // The background is not lit: 0.2, 0.4 and 0.8 times 255 are 51, 102 and 204.
        EXPECT_NEAR(sky.r, 51, 1);
        EXPECT_NEAR(sky.g, 102, 1);
        EXPECT_NEAR(sky.b, 204, 1);
    }
    // The floor fills the bottom: it only shows if its upper side is the front face.
    Pixel floor = At(160, 235);
    EXPECT_LT(floor.r, 40);
    EXPECT_GT(floor.g, 100);
    EXPECT_LT(floor.b, 40);
}

TEST_F(RenderXvfb, OrthographicTopDownShowsTheLitTopFace) {
    // Looking down at a box lit from straight above: only its top face, the one facing the camera, is bright.
    auto& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 10, 0});
    camGo.transform().SetEulerAngles({90, 0, 0});
    auto& cam = camGo.AddComponent<Camera>();
    cam.orthographic = true;
    // Half the height of the view is 2 m over 120 px, which makes 60 px to the metre.
    cam.orthographicSize = 2.0f;
    cam.backgroundColor = {0, 0, 0, 1};

    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0}); // straight down
    auto& light = sun.AddComponent<Light>();
    light.color = {1, 1, 1, 1};
    light.ambientColor = {0.2f, 0.2f, 0.2f, 1};

    auto& box = GameObject::Create("Box");
    box.transform().SetPosition({1, 0, 0}); // right of centre on screen
    box.AddComponent<PrimitiveRenderer>(PrimitiveShape::Box, Color{1, 1, 1, 1});

    Shoot();
    // At 60 px to the metre, 80 px right of centre is 1.33 m. The box reaches from 0.5 to 1.5 m,
    // so the pixel lies on its top face.
    Pixel lit = At(160 + 80, 120); // 1 m right at 2 m half-height over 120 px
    EXPECT_GT(lit.r, 240) << "top face, full light plus ambient";
    // The mirrored spot must be empty, which shows that x is not flipped on screen.
    Pixel left = At(160 - 80, 120);
    EXPECT_EQ(left.r + left.g + left.b, 0) << "nothing left of centre";
}

TEST_F(RenderXvfb, DrawsOnlyWhatIsLiveAndVisible) {
    auto& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 0, -5});
    camGo.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    // No light: colours come out flat, so a pixel shows the colour itself.

    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, which is what lets them convert to a plain
        // function pointer.
        void (*setup)(GameObject& box);
        Pixel centre; // expected, within 3
    };
    // The half see-through case blends red with the black background: 0.5 times 255 is about 128.
    // In the last case the box is at z = -8, while the camera looks along +z from -5.
    const Case cases[] = {
        {"shown", [](GameObject&) {}, {255, 0, 0}},
        {"hidden object", [](GameObject& b) { b.SetActive(false); }, {0, 0, 0}},
        {"disabled renderer", [](GameObject& b) { b.GetComponent<PrimitiveRenderer>()->SetEnabled(false); }, {0, 0, 0}},
        {"scaled to nothing", [](GameObject& b) { b.transform().SetLocalScale({0, 0, 0}); }, {0, 0, 0}},
        {"destroyed this frame", [](GameObject& b) { Destroy(&b); }, {0, 0, 0}},
        {"half see-through", [](GameObject& b) { b.GetComponent<PrimitiveRenderer>()->color.a = 0.5f; }, {128, 0, 0}},
        {"behind the camera", [](GameObject& b) { b.transform().SetPosition({0, 0, -8}); }, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto& box = GameObject::Create("Box");
        box.AddComponent<PrimitiveRenderer>(PrimitiveShape::Box, Color{1, 0, 0, 1});
        // Destroy is deferred and Shoot does not step the world, so in that case the box still
        // exists when the frame is drawn and must be left out all the same.
        c.setup(box);
        Shoot();
        Pixel p = At(160, 120);
        EXPECT_NEAR(p.r, c.centre.r, 3) << c.name;
        EXPECT_NEAR(p.g, c.centre.g, 3) << c.name;
        EXPECT_NEAR(p.b, c.centre.b, 3) << c.name;
        // Removes the box at once, so the next case has only its own box in the picture.
        World::Get().DestroyNow(box);
    }
}

TEST_F(RenderXvfb, AScreenshotThatCannotBeWrittenSaysWhy) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    struct Case {
        std::string path;
        const char* why;
    };
    // The first two cases give a path that cannot be opened as a file. The reason in the message
    // is the system's own error text.
    const Case cases[] = {
        {folder + "/render_xvfb_no_such_folder_" + std::to_string(::getpid()) + "/shot.png", "No such file or directory"},
        {folder, "Is a directory"},
        {"/dev/full", "No space left on device"}, // opens, then cannot be written
    };
    renderer_.BeginFrame();
    for (const Case& c : cases) {
        // A new capture for each case, so that Errors() holds only the message of this one.
        LogCapture log;
        EXPECT_FALSE(renderer_.Screenshot(c.path)) << c.path;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not write the screenshot " + c.path + ": " + c.why});
    }
}

TEST_F(RenderXvfb, ParticlesShowAsCubes) {
    auto& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 0, -5});
    camGo.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    auto& fx = GameObject::Create("Fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    // A single particle without speed or gravity stays at the origin, straight in front of the
    // camera. No time passes before the shot, so it still has its full size.
    ps.count = 1;
    ps.speed = 0.0f;
    ps.gravityModifier = 0.0f;
    ps.size = 1.0f;
    ps.color = {1, 1, 0, 1};
    ps.Play();
    Shoot();
    Pixel p = At(160, 120);
    // The scene has no light, so the yellow comes out flat, close to 255, 255, 0.
    EXPECT_GT(p.r, 250);
    EXPECT_GT(p.g, 250);
    EXPECT_LT(p.b, 5);
}

} // namespace

namespace {

// A mesh sized in its renderer covers exactly what the same mesh under a scaled object covers.
TEST_F(RenderXvfb, AMeshsOwnSizeDrawsLikeTheSameScale) {
    auto& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 0, -5});
    camGo.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    auto& box = GameObject::Create("Box");
    auto& r = box.AddComponent<PrimitiveRenderer>(PrimitiveShape::Box, Color{1, 0, 0, 1});
    box.transform().SetLocalScale({2.5f, 0.5f, 1});
    Shoot();
    // Kept as a copy, since the next Shoot loads a new picture into shot_.
    std::vector<unsigned char> scaled = shot_.Pixels();
    // Back to scale 1, so that the second picture owes its shape to size alone.
    box.transform().SetLocalScale({1, 1, 1});
    r.size = {2.5f, 0.5f, 1};
    Shoot();
    EXPECT_EQ(shot_.Pixels(), scaled);
    // Two blank pictures would be equal as well, so this makes sure the box is there: 40 px
    // sideways is still on it, with its half width of 1.25, while 40 px up is past its half height
    // of 0.25.
    EXPECT_GT(At(shot_.Width() / 2 + 40, shot_.Height() / 2).r, 200) << "wide";
    EXPECT_LT(At(shot_.Width() / 2, shot_.Height() / 2 - 40).r, 50) << "and flat";
}

} // namespace
