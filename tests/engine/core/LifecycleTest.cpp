/*
 * Pins down the exact order of component callbacks as objects are created, shown, hidden, moved
 * and destroyed. Recording components append "id.Callback" to one global list, and a test drives
 * the world by frames, then takes the list and compares it whole, so an extra call fails as surely
 * as a missing one. The world is a single shared instance that the fixture resets around each
 * test. Later tests also cover scene replacement, lookups and which components each frame pass
 * reaches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by all recording components, because the order between different objects is what the
// tests compare.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string id, bool hideInAwake = false) : id_(std::move(id)), hideInAwake_(hideInAwake) {}
    void Awake() override {
        g_calls.push_back(id_ + ".Awake");
        // Hides the object from inside its own wake-up, the moment when the world is still part
        // way through bringing it alive.
        if (hideInAwake_) gameObject().SetActive(false);
    }
    void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(id_ + ".Start"); }
    void Update() override { g_calls.push_back(id_ + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

private:
    std::string id_;
    bool hideInAwake_;
};

class CoreWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the clear, so callbacks from objects being torn down cannot leak
        // into the new test's list.
        World::Reset();
        g_calls.clear();
    }
    void TearDown() override { World::Reset(); }
    // The world's part of one frame.
    void Step() {
        World& w = World::Get();
        w.RunPendingStarts();
        w.RunUpdate();
        w.RunLateUpdate();
        w.FlushDestroys();
    }
    // Empties the list as it returns it, so each comparison covers only the calls since the
    // previous one. Some tests call it just to drop the setup calls.
    std::vector<std::string> Take() {
        auto c = g_calls;
        g_calls.clear();
        return c;
    }
};

using Calls = std::vector<std::string>;

TEST_F(CoreWorld, AddComponentToActiveObjectAwakesAndEnablesAtOnceAndStartsNextFrame) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));
}

TEST_F(CoreWorld, PendingTreeComesAlivePreOrderPerObject) {
    World& w = World::Get();
    // The last argument holds back the callbacks of the whole tree until FinishConstruction. The
    // children are made without it, yet they wait too because they hang under this root.
    auto& root = w.CreateGameObject("root", nullptr, true);
    root.AddComponent<Recorder>("root1");
    root.AddComponent<Recorder>("root2");
    auto& child = w.CreateGameObject("child", &root.transform());
    child.AddComponent<Recorder>("child");
    auto& hidden = w.CreateGameObject("hidden", &root.transform());
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>("hidden");
    EXPECT_TRUE(Take().empty());
    w.FinishConstruction(root);
    // Each object finishes all its components, Awake then OnEnable one by one, before its children
    // begin. The hidden child is left out and gets its Awake only when it is first shown.
    EXPECT_EQ(Take(), (Calls{"root1.Awake", "root1.OnEnable", "root2.Awake", "root2.OnEnable", "child.Awake",
                             "child.OnEnable"}));
    Step();
    // Each pass goes through all objects before the next pass begins, so every Start comes before
    // the first Update.
    EXPECT_EQ(Take(), (Calls{"root1.Start", "root2.Start", "child.Start", "root1.Update", "root2.Update",
                             "child.Update", "root1.LateUpdate", "root2.LateUpdate", "child.LateUpdate"}));
    hidden.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(CoreWorld, ComponentHidingItsObjectInAwakeStillAwakesButTheRestWaitForShow) {
    World& w = World::Get();
    auto& piece = w.CreateGameObject("piece", nullptr, true);
    piece.AddComponent<Recorder>("self", true);
    piece.AddComponent<Recorder>("sibling");
    auto& child = w.CreateGameObject("child", &piece.transform());
    child.AddComponent<Recorder>("child");
    w.FinishConstruction(piece);
    // Hiding the object in the first Awake stops the rest at once: its own OnEnable, its sibling
    // component and the child are all held back.
    EXPECT_EQ(Take(), (Calls{"self.Awake"}));
    EXPECT_FALSE(piece.ActiveSelf());
    Step();
    EXPECT_TRUE(Take().empty());
    piece.SetActive(true);
    // Showing it resumes where it stopped. The first component has already had its Awake and gets
    // only OnEnable, while the others get both.
    EXPECT_EQ(Take(), (Calls{"self.OnEnable", "sibling.Awake", "sibling.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(CoreWorld, HideAndShowRunDisableAndEnableButAwakeAndStartOnce) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>("a");
    Step();
    Take();
    go.SetActive(false);
    Step();
    go.SetActive(true);
    Step();
    // The hidden frame adds nothing between OnDisable and OnEnable, and no second Start appears
    // because Start ran in the first frame.
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(CoreWorld, HiddenBeforeFirstFrameStartsOnlyWhenShown) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>("a");
    // The object is awake and enabled by now but has not started. The hidden frame must not use up
    // its Start, which is still owed when it is shown.
    go.SetActive(false);
    Step();
    Take();
    go.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(CoreWorld, DisabledComponentAwakesButNeitherEnablesNorUpdates) {
    auto& go = GameObject::Create("a", nullptr);
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>("a");
    // Awake depends only on the object being shown, whereas OnEnable, Start and the updates also
    // need the component itself to be enabled. So it is switched off before the object is shown.
    r.SetEnabled(false);
    go.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Calls{"a.Awake"}));
    r.SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(CoreWorld, DestroyIsDeferredAndRefGoesNullAtTheFlush) {
    auto& parent = GameObject::Create("p");
    auto& r = parent.AddComponent<Recorder>("p");
    auto& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    Step();
    Take();
    Ref<GameObject> refParent(&parent);
    Ref<GameObject> refChild(&child);
    Ref<Recorder> refComp(&r);
    Ref<Transform> refTransform(&child.transform());
    // Destroy only marks the object. References to it and its component stay valid until
    // FlushDestroys, which is why the passes are called one by one below instead of through Step.
    Destroy(&parent);
    EXPECT_TRUE(refParent);
    EXPECT_TRUE(refComp);
    World& w = World::Get();
    w.RunPendingStarts();
    w.RunUpdate();
    w.RunLateUpdate();
    EXPECT_TRUE(Take().empty()) << "a destroyed object gets no further updates";
    w.FlushDestroys();
    // Children go before their parent, and each component gets OnDisable right before OnDestroy.
    // Destroying the parent takes the child with it, although only the parent was named.
    EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refComp);
    EXPECT_FALSE(refTransform);
    EXPECT_TRUE(refComp == nullptr);
    EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST_F(CoreWorld, DestroyingOneComponentLeavesTheObject) {
    auto& go = GameObject::Create("a");
    auto& a = go.AddComponent<Recorder>("a");
    go.AddComponent<Recorder>("b");
    Step();
    Take();
    Ref<Recorder> ra(&a);
    Destroy(&a);
    EXPECT_EQ(go.GetComponent<Recorder>(), go.GetComponents<Recorder>().front());
    Step();
    // The marked component gets no updates in this frame, and its last two calls follow those of b
    // because the flush ends the frame.
    EXPECT_EQ(Take(), (Calls{"b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ra);
    EXPECT_EQ(go.GetComponents<Recorder>().size(), 1u);
}

TEST_F(CoreWorld, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // Awake and OnEnable run inside AddComponent, but the pending starts of this frame
            // have already been handled. The new component therefore skips this frame's Update and
            // LateUpdate as well, and begins with Start in the next one.
            if (!spawned) GameObject::Create("spawned").AddComponent<Recorder>("s");
            spawned = true;
        }
        bool spawned = false;
    };
    GameObject::Create("spawner").AddComponent<Spawner>();
    Step();
    EXPECT_EQ(Take(), (Calls{"s.Awake", "s.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Calls{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(CoreWorld, ReplacingTheSceneDestroysItsObjectsButKeepsPersistentOnes) {
    auto& kept = GameObject::Create("kept");
    kept.AddComponent<Recorder>("kept");
    DontDestroyOnLoad(&kept);
    auto& gone = GameObject::Create("gone");
    gone.AddComponent<Recorder>("gone");
    Step();
    Take();
    Ref<GameObject> refKept(&kept), refGone(&gone);
    // The old scene is torn down within this call, with no Step or flush needed before the
    // callbacks are seen.
    World::Get().ReplaceActiveScene("Next", 1, "scenes/Next.json");
    EXPECT_EQ(Take(), (Calls{"gone.OnDisable", "gone.OnDestroy"}));
    EXPECT_TRUE(refKept);
    EXPECT_FALSE(refGone);
    EXPECT_EQ(World::Get().ActiveScene().Name(), "Next");
    // DontDestroyOnLoad moves an object into the persistent scene, which is what lets it outlive
    // the replacement.
    EXPECT_EQ(kept.GetScene(), &World::Get().PersistentScene());
}

TEST_F(CoreWorld, LookupsSkipHiddenUnlessAskedAndKeepHierarchyOrder) {
    auto& a = GameObject::Create("a");
    auto& ra = a.AddComponent<Recorder>("a");
    auto& b = GameObject::Create("b", &a.transform());
    auto& rb = b.AddComponent<Recorder>("b");
    b.SetActive(false);
    auto& c = GameObject::Create("c");
    c.SetTag("Player");
    auto& rc = c.AddComponent<Recorder>("c");
    auto& rd = c.AddComponent<Recorder>("d");
    rd.SetEnabled(false);

    // rb is missing because its object is hidden, and rd because the component is disabled.
    // Passing true brings both back, with b right after its parent a although all four are found
    // in one search.
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&ra, &rc}));
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{&ra, &rb, &rc, &rd}));
    EXPECT_EQ(FindObjectOfType<Recorder>(), &ra);
    EXPECT_EQ(a.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&ra}));
    EXPECT_EQ(a.GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{&ra, &rb}));
    // The search upwards begins at the object itself and finds its component even though b is
    // hidden.
    EXPECT_EQ(b.GetComponentInParent<Recorder>(), &rb);
    EXPECT_EQ(World::Get().Find("b"), nullptr);
    EXPECT_EQ(World::Get().Find("c"), &c);
    EXPECT_EQ(World::Get().FindWithTag("Player"), &c);
    // Looking up a child through its parent's transform finds hidden objects, unlike the
    // world-wide search by name above.
    EXPECT_EQ(a.transform().Find("b"), &b.transform());
}

TEST_F(CoreWorld, ReparentingUnderHiddenObjectDisables) {
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& go = GameObject::Create("go");
    go.AddComponent<Recorder>("go");
    Take();
    // go itself is not switched off; it only inherits the hidden state of its new parent. Moving
    // it back to the top level enables it again without a second Awake.
    go.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(go.ActiveInHierarchy());
    EXPECT_EQ(Take(), (Calls{"go.OnDisable"}));
    go.transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Calls{"go.OnEnable"}));
}

} // namespace

namespace {

TEST_F(CoreWorld, DestroyedObjectShownBeforeTheFlushGetsNoCallbacks) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<Recorder>("a");
    // The object was hidden from the start and so has not had its Awake. Once it is marked,
    // showing it must not wake it, and the flush then has no OnDisable or OnDestroy to send.
    Destroy(&go);
    go.SetActive(true);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(CoreWorld, ObjectsMadeWhileTheOldSceneGoesLandInTheNewOne) {
    struct Leaver : Component {
        // Creates an object in the middle of the teardown, when it could end up in the scene that
        // is going away.
        void OnDestroy() override { GameObject::Create("left behind"); }
    };
    GameObject::Create("old").AddComponent<Leaver>();
    World::Get().ReplaceActiveScene("Next", 1, "");
    GameObject* left = World::Get().Find("left behind");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetScene(), &World::Get().ActiveScene());
}

} // namespace

namespace {

// A base that only looks late, and one that only updates, with subclasses that add nothing: the
// frame passes reach each of them through what its base overrides, and only that.
class LateOnly : public Component {
public:
    void LateUpdate() override { g_calls.push_back(gameObject().Name() + ".LateUpdate"); }
};
class LateOnlyChild : public LateOnly {};
class UpdateOnly : public Component {
public:
    void Update() override { g_calls.push_back(gameObject().Name() + ".Update"); }
};

// Checked at compile time. The passes are worked out from which methods a class or its bases
// override, so LateOnlyChild counts through LateOnly, and a plain Component takes part in none.
static_assert(FramePassesOf<Component>() == 0);
static_assert(FramePassesOf<LateOnlyChild>() == Component::kLateUpdatePass);
static_assert(FramePassesOf<UpdateOnly>() == Component::kUpdatePass);
static_assert(FramePassesOf<Recorder>() == Component::kAllPasses);

TEST_F(CoreWorld, FramePassesReachTheComponentsThatTakePartInThem) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<LateOnlyChild>();
    GameObject& b = GameObject::Create("b");
    b.AddComponent<UpdateOnly>();
    b.AddComponent<LateOnly>();
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<UpdateOnly>();
    hidden.SetActive(false);
    Step();
    // a comes first in LateUpdate because it was created first, and it has no Update entry since
    // its class does not override it. The hidden object is in neither pass.
    EXPECT_EQ(Take(), (Calls{"b.Update", "a.LateUpdate", "b.LateUpdate"}));
    // Shown again it takes its place in creation order, after b.
    hidden.SetActive(true);
    // Hiding and showing a must not send it to the back: its LateUpdate still runs before that of
    // b. The two frames after it show that the order holds.
    a.SetActive(false);
    a.SetActive(true);
    Step();
    Step();
    EXPECT_EQ(Take(), (Calls{"b.Update", "hidden.Update", "a.LateUpdate", "b.LateUpdate", "b.Update", "hidden.Update",
                             "a.LateUpdate", "b.LateUpdate"}));
}

} // namespace
