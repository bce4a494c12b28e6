/*
 * Drives SceneManager through a headless world: build list lookups, the moment a requested load
 * takes effect, failed loads and objects that outlive a scene. LoadScene only records a request,
 * which the next world.Step() carries out, while LoadSceneNow has swapped the scenes by the time
 * it returns. Probe components append their lifecycle calls to the shared Journal, so a test
 * clears it just before the part it measures. A separate table checks the error texts for faulty
 * build settings.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneCompiler.h"
#include "tests/engine/scene/SceneTestComponents.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::SceneManager;
using engine::World;
using scenetest::Journal;
using Lines = std::vector<std::string>;

class SceneManagerTest : public engine::test::HeadlessFixture {
protected:
    // The journal is one static list for the whole process, so entries of an earlier test would
    // otherwise show up in this one's comparisons.
    void SetUp() override { Journal().clear(); }
};

// UseTestAssets is not called here, so the list is the game's own and not the First, Second,
// Broken of the tests below.
TEST_F(SceneManagerTest, TheGamesBuildListHasTheMenuFirstThenTheRestaurants) {
    ASSERT_EQ(SceneManager::SceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(0), "scenes/MainMenu.json");
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "scenes/Restaurant01.json");
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(2), "scenes/Restaurant02.json");
    // Lookups outside the list answer quietly: an empty path for an index past either end, and -1
    // for an unknown name.
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(3), "");
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(-1), "");
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Restaurant01"), 1);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Restaurant02"), 2);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Restaurant03"), -1);
    EXPECT_EQ(engine::Layers::NameToLayer("Entrance"), 8);
    EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(engine::Layers::LayerToName(8), "Entrance");
    // An unknown name adds no bit, so layers 0 and 8 give 1 + 256 = 257.
    EXPECT_EQ(engine::Layers::GetMask({"Default", "Entrance", "Nope"}), (1 << 0) | (1 << 8));
}

TEST_F(SceneManagerTest, ARequestedLoadHappensAtTheEndOfTheFrame) {
    world.UseTestAssets();
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    EXPECT_EQ(World::Get().Find("FirstThing")->Layer(), 9);
    // Uses up the frame in which FirstThing gets its Start, so that the measured frame below holds
    // only Update and LateUpdate before the swap.
    world.Step();
    Journal().clear();

    SceneManager::LoadScene("Second");
    EXPECT_TRUE(SceneManager::HasPendingLoad());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 1);
    // The old scene gets its full frame before it is torn down. The new object wakes and is
    // enabled within the same Step, but its Start and first Update wait for the next one.
    EXPECT_EQ(Journal(), (Lines{"FirstThing.Update", "FirstThing.LateUpdate", "FirstThing.OnDisable",
                                "FirstThing.OnDestroy", "SecondThing.Awake", "SecondThing.OnEnable"}));
    Journal().clear();
    world.Step();
    EXPECT_EQ(Journal(), (Lines{"SecondThing.Start", "SecondThing.Update", "SecondThing.LateUpdate"}));
}

TEST_F(SceneManagerTest, UnknownScenesLogAnErrorAndChangeNothing) {
    world.UseTestAssets();
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    // Requests with a bad name or index are refused on the spot, so nothing is pending and the
    // Step below is an ordinary frame. With 3 scenes in the list, 3 is the first index past the
    // end.
    SceneManager::LoadScene("Nope");
    SceneManager::LoadScene(3);
    SceneManager::LoadScene(-1);
    EXPECT_FALSE(SceneManager::LoadSceneNow("Nope"));
    EXPECT_FALSE(SceneManager::HasPendingLoad());
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");
    EXPECT_EQ(world.log().Errors(), (Lines{"Scene 'Nope' is not in the build list (First, Second, Broken)",
                                           "Scene build index 3 is out of range (3 scenes in the build list)",
                                           "Scene build index -1 is out of range (3 scenes in the build list)",
                                           "Scene 'Nope' is not in the build list (First, Second, Broken)"}));
}

TEST_F(SceneManagerTest, ABrokenSceneKeepsTheOldOneAndMarksTheRunFailed) {
    world.UseTestAssets();
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    // Broken is in the build list, so the request is accepted and the failure only appears during
    // the Step.
    SceneManager::LoadScene("Broken");
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");
    EXPECT_NE(World::Get().Find("FirstThing"), nullptr);
    EXPECT_EQ(World::Get().Find("Half"), nullptr);
    EXPECT_EQ(world.log().Errors(),
              (Lines{"tests/support/data/scenes/Broken.json: /objects/1/components/0/settings/speed: unknown field of LifecycleProbe"}));
    // A deferred load has no caller waiting for a false, so its failure shows in the log and in
    // the exit code of the process.
    EXPECT_EQ(engine::Application::ExitCode(), 1);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveALoadAndSeeSceneLoaded) {
    world.UseTestAssets();
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    engine::GameObject& kept = engine::GameObject::Create("Kept");
    kept.AddComponent<scenetest::LifecycleProbe>();
    // Has to be called before the load, or the object would go away with the scene First.
    engine::DontDestroyOnLoad(&kept);
    Lines loaded;
    SceneManager::SceneLoaded().Add(&loaded, [&](engine::Scene& s) {
        loaded.push_back(s.Name() + " with " + std::to_string(s.RootObjects().size()) + " root");
    });
    Journal().clear();

    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    // Comparing addresses shows that it is the same object and not a new one with the same name.
    EXPECT_EQ(World::Get().Find("Kept"), &kept);
    // The kept object is alive at this point but isn't counted among the roots of the new scene.
    EXPECT_EQ(loaded, (Lines{"Second with 1 root"}));
    // No line starts with "Kept.": the surviving probe is neither disabled, destroyed nor woken a
    // second time.
    EXPECT_EQ(Journal(), (Lines{"FirstThing.OnDisable", "FirstThing.OnDestroy", "SecondThing.Awake", "SecondThing.OnEnable"}));
}

// Only the last extension goes, so c.d.json gives c.d, and a dot in a folder name doesn't matter.
// A leading dot starts a name, not an extension.
TEST(SceneNameFromPath, IsTheFileNameWithoutItsExtension) {
    EXPECT_EQ(SceneManager::SceneNameFromPath("scenes/Restaurant01.json"), "Restaurant01");
    EXPECT_EQ(SceneManager::SceneNameFromPath("a.b/c.d.json"), "c.d");
    EXPECT_EQ(SceneManager::SceneNameFromPath("MainMenu"), "MainMenu");
    EXPECT_EQ(SceneManager::SceneNameFromPath(".hidden"), ".hidden");
}

struct BadBuild {
    const char* json;
    const char* error;
};

void PrintTo(const BadBuild& b, std::ostream* os) { *os << b.json; }

class BuildSettingsErrorTest : public ::testing::TestWithParam<BadBuild> {
protected:
    engine::test::TestWorld world;
};

TEST_P(BuildSettingsErrorTest, NamesThePlace) {
    std::vector<std::string> scenes;
    std::vector<std::pair<int, std::string>> layers;
    EXPECT_FALSE(engine::SceneCompiler::ReadBuildSettings(GetParam().json, "b.json", scenes, layers));
    EXPECT_EQ(world.log().Errors(), (Lines{GetParam().error}));
}

// Rows about layers and tags name a real scene file, because a missing one is an error of its own.
// Duplicates are judged by scene name: scenes/../scenes/MainMenu.json is a different text but
// yields MainMenu again.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildSettingsErrorTest,
    ::testing::Values(
        BadBuild{R"({"scenes": []})", "b.json: /scenes: expected a non-empty list of scene paths"},
        BadBuild{R"({"scenes": ["scenes/Nope.json"]})", "b.json: /scenes/0: no such file 'scenes/Nope.json'"},
        BadBuild{R"({"scenes": ["scenes/MainMenu.json", "scenes/../scenes/MainMenu.json"]})",
                 "b.json: /scenes/1: a second scene named 'MainMenu'"},
        BadBuild{R"({"scenes": ["scenes/MainMenu.json"], "layers": {"32": "Far"}})", "b.json: /layers/32: layer out of range 0..31"},
        BadBuild{R"({"scenes": ["scenes/MainMenu.json"], "layers": {"8": 8}})", "b.json: /layers/8: expected a layer name, got an integer"},
        BadBuild{R"({"scenes": ["scenes/MainMenu.json"], "tags": []})", "b.json: /tags: unknown key"}));

} // namespace
