/*
 * Borrows and returns pooled copies in a throwaway world and checks the result through the pool
 * counts, the manager's child list and the captured log. Pools are built from templates parsed out
 * of small JSON strings, or from the component settings of a whole scene in the later tests. A
 * copy stays a child of the manager while it is lent, so ChildCount tells how many copies exist
 * and Available how many are waiting. Log lines are compared as whole lists, so a test clears the
 * log before a step whose messages it wants to see alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneLoader.h"
#include "game/Scripts/Core/PoolManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The whole text is compared, so the wording of this warning is fixed by the tests along with the
// pool name inside it.
const std::string kEmptyWarning = "Instantiating Food because pool is empty! Consider increasing initial pool size.";

// The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
Prefab Template(const std::string& name, bool active = true) {
    return SceneLoader::PrefabFromString(R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
                                         R"(, "components": [{"type": "PrimitiveRenderer"}]})");
}

// GoogleTest builds a new fixture object for each test, so pools, log and objects start from a new
// TestWorld.
class PoolManagerTest : public ::testing::Test {
public:
    test::TestWorld world;

    // The copies are there as soon as AddComponent returns: tests count them without stepping the
    // world first.
    PoolManager& Make(std::vector<Pool> pools, const std::string& name = "Pools") {
        return GameObject::Create(name).AddComponent<PoolManager>(std::move(pools));
    }
    PoolManager& MakeFood(int32_t size, bool activeTemplate = true) {
        return Make({Pool(Template("Food", activeTemplate), size)});
    }
};

// Copies carry the bare template name, without the "(Clone)" suffix that hired employees get in
// the restaurant tests.
TEST_F(PoolManagerTest, BuildsHiddenCopiesUnderItselfNamedExactlyLikeTheTemplate) {
    PoolManager& pm = Make({Pool(Template("Food"), 3), Pool(Template("Trash"), 2)});
    EXPECT_EQ(PoolManager::Instance(), &pm);
    EXPECT_EQ(pm.Available("Food"), 3);
    EXPECT_EQ(pm.Available("Trash"), 2);
    // Three and two copies, in the order of the pool list. This is an ASSERT because the loop
    // below reads children 0 to 4 and must not run past a shorter list.
    ASSERT_EQ(pm.transform().ChildCount(), 5);
    const char* names[] = {"Food", "Food", "Food", "Trash", "Trash"};
    for (int i = 0; i < 5; ++i) {
        GameObject& copy = pm.transform().GetChild(i)->gameObject();
        EXPECT_EQ(copy.Name(), names[i]);
        EXPECT_FALSE(copy.ActiveSelf());
    }
    EXPECT_TRUE(world.log().Lines().empty());
}

// Covers a full round: three loans from the queue, a fourth that forces a new copy, then four
// returns and four loans with no further growth.
TEST_F(PoolManagerTest, AFullPoolLendsWithoutWarningThenGrowsByOneCopyPerOverflow) {
    PoolManager& pm = MakeFood(3);
    std::vector<GameObject*> lent;
    for (int i = 0; i < 3; ++i) lent.push_back(pm.SpawnObject("Food"));
    EXPECT_TRUE(world.log().Warnings().empty());
    for (GameObject* go : lent) {
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->ActiveInHierarchy());
    }

    GameObject* fourth = pm.SpawnObject("Food");
    ASSERT_NE(fourth, nullptr);
    // The list holds one entry, so the three loans before the overflow added nothing to it.
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{kEmptyWarning});
    EXPECT_EQ(fourth->Name(), "Food");
    EXPECT_EQ(fourth->transform().Parent(), &pm.transform());
    EXPECT_TRUE(fourth->ActiveInHierarchy());
    EXPECT_EQ(pm.Available("Food"), 0) << "an overflow copy is lent, not queued";
    lent.push_back(fourth);

    // Returned in lending order, so the queue becomes first, second, third, fourth. The overflow
    // copy is now an ordinary member, and the pool holds 3 + 1 = 4.
    for (GameObject* go : lent) pm.ReturnObject(go);
    EXPECT_EQ(pm.Available("Food"), 4);
    world.log().Clear();
    std::vector<GameObject*> again;
    for (int i = 0; i < 4; ++i) again.push_back(pm.SpawnObject("Food"));
    EXPECT_TRUE(world.log().Warnings().empty());
    EXPECT_EQ(again, lent) << "the same four copies, in the order they came back";
    EXPECT_EQ(pm.transform().ChildCount(), 4);
}

TEST_F(PoolManagerTest, LendsInTheOrderCopiesCameBack) {
    PoolManager& pm = MakeFood(2);
    GameObject* a = pm.SpawnObject("Food");
    GameObject* b = pm.SpawnObject("Food");
    // Back in the opposite order to lending: the queue, not the making order, decides.
    pm.ReturnObject(b);
    pm.ReturnObject(a);
    // The queue now reads b, a. A last-in, first-out store would hand out a here.
    EXPECT_EQ(pm.SpawnObject("Food"), b);
    EXPECT_EQ(pm.SpawnObject("Food"), a);
}

// The pool resets neither position nor scale, so whoever borrows a copy has to place it.
TEST_F(PoolManagerTest, ALentCopyComesBackWhereItWasGivenBack) {
    PoolManager& pm = MakeFood(1);
    GameObject* go = pm.SpawnObject("Food");
    go->transform().SetPosition(Vector3(4, 1, -2));
    go->transform().SetLocalScale(Vector3(2, 2, 2));
    pm.ReturnObject(go);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->transform().Position(), Vector3(4, 1, -2));

    // The pool has a single copy, so this loan must give the same object, with the transform set
    // above.
    GameObject* again = pm.SpawnObject("Food");
    EXPECT_EQ(again, go);
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_EQ(again->transform().Position(), Vector3(4, 1, -2));
    EXPECT_EQ(again->transform().LocalScale(), Vector3(2, 2, 2));
}

TEST_F(PoolManagerTest, AnUnknownNameWarnsAndGivesNothing) {
    PoolManager& pm = MakeFood(2);
    // Four ways to miss: a name with no pool, a different case, the clone suffix, and no name. The
    // match is exact, and a miss gives null instead of making an object.
    for (const std::string name : {"Trash", "food", "Food(Clone)", ""}) {
        world.log().Clear();
        EXPECT_EQ(pm.SpawnObject(name), nullptr) << name;
        EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{"Pool with name " + name + " doesn't exist!"});
    }
    EXPECT_EQ(pm.Available("Food"), 2) << "a miss takes nothing from other pools";
}

// An object that belongs to no pool is switched off with a warning, but keeps its parent and
// position and joins no queue.
TEST_F(PoolManagerTest, GivingBackAStrangerOnlyHidesIt) {
    PoolManager& pm = MakeFood(1);
    GameObject& elsewhere = GameObject::Create("Shelf");
    GameObject& stray = GameObject::Create("Stray", &elsewhere.transform());
    stray.transform().SetPosition(Vector3(1, 2, 3));

    pm.ReturnObject(&stray);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{"No pool found for object: Stray"});
    EXPECT_FALSE(stray.ActiveSelf());
    EXPECT_EQ(stray.transform().Parent(), &elsewhere.transform());
    EXPECT_EQ(stray.transform().Position(), Vector3(1, 2, 3));
    // Destruction can wait for the step, as with the second service below, so a frame has to pass
    // before the object counts as kept.
    world.Step();
    EXPECT_TRUE(stray.IsAlive()) << "the service never destroys";
    // Still one waiting copy, and the next loan is a Food, so the stray did not slip into the
    // queue.
    EXPECT_EQ(pm.Available("Food"), 1);
    EXPECT_EQ(pm.SpawnObject("Food")->Name(), "Food");
}

// A negative size given in code acts like 0: no copies at the start, but the name is known, so a
// request makes a copy instead of reporting a missing pool.
TEST_F(PoolManagerTest, APoolOfNoCopiesMakesOneOnItsFirstRequest) {
    PoolManager& pm = Make({Pool(Template("Food"), 0), Pool(Template("Trash"), -3)});
    EXPECT_EQ(pm.transform().ChildCount(), 0);
    for (const std::string name : {"Food", "Trash"}) {
        world.log().Clear();
        GameObject* go = pm.SpawnObject(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_EQ(go->Name(), name);
        EXPECT_EQ(world.log().Warnings(),
                  std::vector<std::string>{"Instantiating " + name +
                                           " because pool is empty! Consider increasing initial pool size."});
    }
}

// Food templates are often kept hidden in the scene; what a dry pool makes must still show,
// just like a copy that comes out of the queue.
TEST_F(PoolManagerTest, ADryPoolShowsItsNewCopyEvenWhenTheTemplateIsHidden) {
    // The only queued copy is borrowed first, so that the second request finds the pool dry and
    // has to build from the hidden template.
    PoolManager& pm = MakeFood(1, /*activeTemplate=*/false);
    GameObject* queued = pm.SpawnObject("Food");
    ASSERT_NE(queued, nullptr);
    EXPECT_TRUE(queued->ActiveInHierarchy());

    GameObject* made = pm.SpawnObject("Food");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{kEmptyWarning});
    EXPECT_TRUE(made->ActiveSelf());
    EXPECT_TRUE(made->ActiveInHierarchy());
    EXPECT_EQ(made->Name(), "Food");
}

TEST_F(PoolManagerTest, ASecondServiceRemovesItselfSilently) {
    PoolManager& first = MakeFood(1);
    PoolManager& second = Make({Pool(Template("Trash"), 2)}, "Second Pools");
    // A Ref turns false once its object is destroyed, so it can be asked after the step, when a
    // plain pointer would dangle.
    Ref<GameObject> secondObject(&second.gameObject());
    world.Step();
    EXPECT_TRUE(world.log().Lines().empty());
    EXPECT_FALSE(secondObject) << "the second service's object is destroyed with everything under it";
    EXPECT_EQ(PoolManager::Instance(), &first);
    // The second service's pools are not merged into the first, so Trash stays unknown there.
    EXPECT_EQ(first.SpawnObject("Trash"), nullptr);
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{"Pool with name Trash doesn't exist!"});
}

TEST_F(PoolManagerTest, ReadsItsPoolsFromTheSceneAndTheNextSceneBringsItsOwn) {
    const std::string scene = R"({"objects": [{"name": "Pools", "components": [{"type": "PoolManager", "settings": {
        "pools": [{"templateObject": {"prefab": "prefabs/Employee.json"}, "size": 2}]}}]}]})";
    ASSERT_TRUE(world.LoadSceneFromString(scene, "Restaurant01"));
    PoolManager* firstScene = PoolManager::Instance();
    ASSERT_NE(firstScene, nullptr);
    ASSERT_EQ(firstScene->Pools().size(), 1u);
    EXPECT_EQ(firstScene->Pools()[0].Size(), 2);
    EXPECT_EQ(firstScene->Available("Employee"), 2);
    EXPECT_EQ(firstScene->transform().GetChild(1)->gameObject().Name(), "Employee");

    // Taken before the next load, because firstScene is left dangling once the old scene is gone.
    Ref<PoolManager> old(firstScene);
    ASSERT_TRUE(world.LoadSceneFromString(scene, "Restaurant02"));
    EXPECT_FALSE(old) << "the service belongs to its scene";
    PoolManager* secondScene = PoolManager::Instance();
    ASSERT_NE(secondScene, nullptr);
    EXPECT_EQ(secondScene->Available("Employee"), 2);
    // Two children, not four: the new service built its own pool and took over nothing from the
    // old one.
    EXPECT_EQ(secondScene->transform().ChildCount(), 2);
}

// Every copy is built as the scene wakes, so the scene file is refused at the field rather than
// building billions of copies.
TEST_F(PoolManagerTest, AScenePoolHoldsAtMostAHundredThousandCopies) {
    // The first pool is valid, so the error has to point at index 1 and not merely at the list.
    auto scene = [](const std::string& size) {
        return R"({"objects": [{"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
            {"templateObject": {"prefab": "prefabs/Trash.json"}, "size": 1},
            {"templateObject": {"prefab": "prefabs/Food.json"}, "size": )" + size + "}]}}]}]}";
    };
    const std::string refused = "pools.json: /objects/0/components/0/settings/pools/1/size: out of range 0..100000";
    struct Case {
        const char* size;
        bool ok;
    };
    // Both ends of the range are tried with their neighbours: 0 and 100000 pass, -1 and 100001 do
    // not. A scene file is held to this range, although a Pool made in code accepts -3 above.
    for (const Case& c : {Case{"0", true}, Case{"100000", true}, Case{"100001", false}, Case{"2147483647", false},
                          Case{"-1", false}}) {
        world.log().Clear();
        EXPECT_EQ(SceneLoader::Validate(scene(c.size), "pools.json"), c.ok) << c.size;
        EXPECT_EQ(world.log().Errors(), c.ok ? std::vector<std::string>{} : std::vector<std::string>{refused}) << c.size;
    }
    EXPECT_EQ(Pool::kMaxSize, 100000);

    // Loading is refused with the same single message and leaves neither objects nor a service
    // behind.
    world.log().Clear();
    EXPECT_FALSE(SceneLoader::LoadSceneFromString(scene("2147483647"), "Restaurant01", "pools.json"));
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{refused});
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
    EXPECT_EQ(PoolManager::Instance(), nullptr);
}

// Pools are keyed by template name. The second Food pool adds nothing, so the count is 2 rather
// than 5 or 7, and the first pool still lends normally.
TEST_F(PoolManagerTest, TwoTemplatesOfOneNameKeepTheFirstUsable) {
    PoolManager& pm = Make({Pool(Template("Food"), 2), Pool(Template("Food"), 5)});
    EXPECT_EQ(pm.Available("Food"), 2);
    EXPECT_EQ(pm.transform().ChildCount(), 2) << "no copies are made for a pool that cannot be keyed";
    for (int i = 0; i < 2; ++i) EXPECT_NE(pm.SpawnObject("Food"), nullptr);
    EXPECT_TRUE(world.log().Warnings().empty());
}

} // namespace
