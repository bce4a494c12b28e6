/*
 * Checks the order in which component callbacks run when scenes load, objects are shown, frames
 * step and prefabs are instantiated. Probe components write lines such as "A.Awake" to a shared
 * journal, and a test acts, then drains the journal with Take() and compares it with the expected
 * sequence. Each Take() therefore covers what happened since the previous one, and a skipped call
 * would mix two phases.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/SceneTestComponents.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::GameObject;
using engine::World;
using scenetest::Journal;
using Lines = std::vector<std::string>;

class SceneLifecycleTest : public engine::test::HeadlessFixture {
protected:
    // The journal is shared between tests, so lines left by an earlier one would otherwise appear
    // in the first Take().
    void SetUp() override { Journal().clear(); }
    static Lines Take() {
        Lines out = std::move(Journal());
        // A moved-from vector is valid but its contents are unspecified; clearing it guarantees an
        // empty journal for the next phase.
        Journal().clear();
        return out;
    }
    static GameObject& Named(const std::string& name) {
        GameObject* found = nullptr;
        // Tests look up "Piece" and "Off" while they are inactive, so the walk passes true to take
        // in hidden objects. The callback returns false once a match is found, which keeps the
        // first one.
        World::Get().ForEachObject(true, [&](const GameObject& go) {
            if (go.Name() == name) found = const_cast<GameObject*>(&go);
            return !found;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

// "Piece" has a probe on either side of the component that hides it, plus a child, so one object
// shows what wakes before the hiding and what has to wait.
constexpr const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "LifecycleProbe"}],
   "children": [{"name": "A1", "components": [{"type": "LifecycleProbe"}]}]},
  {"name": "Piece", "components": [{"type": "LifecycleProbe"}, {"type": "HideSelfInAwake"}, {"type": "LifecycleProbe"}],
   "children": [{"name": "PieceChild", "components": [{"type": "LifecycleProbe"}]}]},
  {"name": "Off", "active": false, "components": [{"type": "LifecycleProbe"}]},
  {"name": "B", "components": [{"type": "LifecycleProbe"}]}
]})";

TEST_F(SceneLifecycleTest, LoadWakesActiveObjectsInFileOrderAndStartsBeforeTheFirstUpdate) {
    ASSERT_TRUE(world.LoadSceneFromString(kScene));
    // The piece's first probe woke before the piece hid itself; what comes after it and its child wait.
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "Piece.Awake", "Piece.OnEnable",
                             "Piece.OnDisable", "B.Awake", "B.OnEnable"}));
    EXPECT_FALSE(Named("Piece").ActiveSelf());

    world.Step();
    // Phases run across the whole scene: every Start precedes the first Update, and every Update
    // precedes the first LateUpdate. "Piece" and "Off" are inactive and add nothing.
    EXPECT_EQ(Take(), (Lines{"A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update", "A.LateUpdate",
                             "A1.LateUpdate", "B.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, HiddenObjectsWakeWhenFirstShown) {
    ASSERT_TRUE(world.LoadSceneFromString(kScene));
    world.Step();
    // Drops the lines from loading and the first frame, leaving just the effects of SetActive to
    // compare.
    Take();

    Named("Piece").SetActive(true);
    // The first probe is already awake and is merely enabled again; the second probe and the child
    // wake for the first time.
    EXPECT_EQ(Take(), (Lines{"Piece.OnEnable", "Piece.Awake", "Piece.OnEnable", "PieceChild.Awake", "PieceChild.OnEnable"}));
    EXPECT_TRUE(Named("Piece").ActiveInHierarchy()) << "the hiding component wakes only once";

    Named("Off").SetActive(true);
    EXPECT_EQ(Take(), (Lines{"Off.Awake", "Off.OnEnable"}));
    world.Step();
    Lines frame = Take();
    Lines starts(frame.begin(), frame.begin() + 4);
    // "Piece.Start" appears twice, once per probe: the first probe had woken during the load but
    // was hidden before it could start.
    EXPECT_EQ(starts, (Lines{"Piece.Start", "Piece.Start", "PieceChild.Start", "Off.Start"}));
}

TEST_F(SceneLifecycleTest, ALoadReplacesTheSceneWithCallbacksForTheOldObjects) {
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [{"name": "Old", "components": [{"type": "LifecycleProbe"}]}]})", "One"));
    world.Step();
    Take();
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [{"name": "New", "components": [{"type": "LifecycleProbe"}]}]})", "Two"));
    // Everything here happens inside the second load, with no Step between: the old object is
    // disabled and destroyed before the new one wakes.
    EXPECT_EQ(Take(), (Lines{"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"}));
    EXPECT_EQ(World::Get().ActiveScene().Name(), "Two");
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
}

TEST_F(SceneLifecycleTest, InstantiateWakesInsideTheCallAndStartsNextFrame) {
    world.UseTestAssets();
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [{"name": "Spawner", "components": [
        {"type": "Spawner", "settings": {"prefab": {"prefab": "prefabs/Probe.json"}}}]}]})"));
    auto* spawner = World::Get().FindObjectOfType<scenetest::Spawner>();
    ASSERT_NE(spawner, nullptr);

    world.Step();
    // The copy's Awake and OnEnable lines fall between the spawner's two markers, so they ran
    // before Instantiate returned. No Start or Update of the copy appears in this frame.
    EXPECT_EQ(Take(), (Lines{"spawn begins", "Probe(Clone).Awake", "Probe(Clone).OnEnable", "Inner.Awake",
                             "Inner.OnEnable", "spawn ends"}));
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->Name(), "Probe(Clone)");

    world.Step();
    EXPECT_EQ(Take(), (Lines{"Probe(Clone).Start", "Inner.Start", "Probe(Clone).Update", "Inner.Update",
                             "Probe(Clone).LateUpdate", "Inner.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, InstantiatePlacesTheCopyInTheWorldThenParentsIt) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    engine::Prefab prefab = engine::SceneLoader::PrefabFromString(
        R"({"name": "Crate", "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]}})");

    GameObject& placed = engine::Instantiate(prefab, engine::Vector3(4, 5, 6), engine::Math::Euler(0, 45, 0),
                                             &parent.transform());
    EXPECT_EQ(placed.transform().Parent(), &parent.transform());
    // Had the given position been taken relative to the parent, the copy would be at (16, 5, -4)
    // instead.
    EXPECT_NEAR(glm::distance(placed.transform().Position(), engine::Vector3(4, 5, 6)), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::Math::Angle(placed.transform().Rotation(), engine::Math::Euler(0, 45, 0)), 0.0f, 1e-2f);
    EXPECT_EQ(placed.transform().LocalScale(), engine::Vector3(2, 2, 2));

    // Without a pose, the prefab's own pose is taken relative to the parent.
    GameObject& local = engine::Instantiate(prefab, &parent.transform());
    EXPECT_EQ(local.transform().LocalPosition(), engine::Vector3(1, 2, 3));
    // Turning (1, 2, 3) by 90 degrees about Y gives (3, 2, -1), and the parent's offset of 10
    // along X makes it (13, 2, -1).
    EXPECT_NEAR(glm::distance(local.transform().Position(), engine::Vector3(13, 2, -1)), 0.0f, 1e-4f);
}

TEST_F(SceneLifecycleTest, InstantiatingANullPrefabSaysSoAndGivesAnEmptyObject) {
    // Instantiate returns a reference and so cannot answer with null; the caller gets an object
    // without components, and the error goes to the log.
    GameObject& go = engine::Instantiate(engine::Prefab());
    EXPECT_EQ(world.log().Errors(), (Lines{"Instantiate: the prefab is null"}));
    EXPECT_TRUE(go.Components().empty());
}

} // namespace
