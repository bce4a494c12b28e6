/*
 * Loads JSON scenes and prefabs into a headless world and checks what ends up in the component
 * fields, from plain numbers to references, templates and nested structs. The fixture supplies
 * `world`, while objects are looked up through the global `World::Get()`, so a scene has to be
 * loaded before anything can be found by name. Later tests turn to prefabs: how instances override
 * them, how copies keep references to their own parts, and how long a prefab asset lives. The last
 * one checks the exact errors logged for failed loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/PrefabAsset.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/SceneTestComponents.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using scenetest::FieldProbe;
using scenetest::Flavor;

class SceneFieldsTest : public engine::test::HeadlessFixture {
protected:
    // Prefab paths such as "prefabs/Probe.json" resolve against the test data folder after this
    // call, which the scene strings and the LoadPrefab calls below depend on.
    void SetUp() override { world.UseTestAssets(); }
    // Returns a reference, so gtest's ASSERT macros, which need a void function, cannot be used
    // here. A missing name records a failure and hands back a new object, letting the caller go
    // on.
    static GameObject& Named(const std::string& name) {
        GameObject* go = World::Get().Find(name);
        if (!go) {
            ADD_FAILURE() << "no object " << name;
            return GameObject::Create("missing");
        }
        return *go;
    }
};

// References use the "id" values while Named() uses the "name" values, hence "later" here and
// "Later" in the tests. The object "later" stands second so that references to it point forward,
// and its FieldProbe has no settings so that it can show the defaults.
constexpr const char* kEveryField = R"({"objects": [
 {"id": "all", "name": "All", "tag": "Player", "layer": "Probe Layer",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [{"type": "FieldProbe", "settings": {
    "startingMoney": 9007199254740993, "speed": 2.25, "flag": true, "count": -7, "ratio": 3, "label": "hello",
    "offset": [0.5, -1], "point": [1, 2, 3], "turn": [0, 90, 0], "tint": "#FF800040", "flavor": "Bitter",
    "other": {"ref": "later"}, "spot": {"ref": "later"}, "peer": {"ref": "all"},
    "anyProbe": {"ref": "later"}, "anything": {"ref": "later", "component": "ConcreteProbe"},
    "templ": {"prefab": "prefabs/Probe.json"}, "numbers": [1, 2, 3],
    "points": [{"ref": "later"}, null, {"ref": "all"}],
    "templates": [{"prefab": "prefabs/Probe.json"}, null], "flavors": ["Sour", 0, 2],
    "portions": [{"label": "a", "count": 2, "target": {"ref": "all"}}, {"label": "b"}],
    "single": {"count": 5}, "small": 255, "level": 100}}]},
 {"id": "later", "name": "Later", "layer": 3,
  "components": [{"type": "LifecycleProbe"}, {"type": "ConcreteProbe"}, {"type": "FieldProbe", "enabled": false}]}
]})";

TEST_F(SceneFieldsTest, EveryKindOfFieldIsRead) {
    ASSERT_TRUE(world.LoadSceneFromString(kEveryField));
    GameObject& all = Named("All");
    GameObject& later = Named("Later");
    auto* p = all.GetComponent<FieldProbe>();
    ASSERT_NE(p, nullptr);

    // The value is 2^53 + 1, the first whole number a double cannot hold; a trip through one would
    // give 9007199254740992.
    EXPECT_EQ(p->StartingMoney(), 9007199254740993LL) << "64-bit settings do not pass through a double";
    EXPECT_EQ(p->Speed(), 2.25f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    // The scene writes 3 without a decimal point, so a float field has to accept a JSON integer.
    EXPECT_EQ(p->ratio, 3.0f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->offset, engine::Vector2(0.5f, -1));
    EXPECT_EQ(p->point, Vector3(1, 2, 3));
    EXPECT_NEAR(engine::Math::Angle(p->turn, engine::Math::Euler(0, 90, 0)), 0.0f, 1e-2f);
    // The digits read as red, green, blue, alpha: FF is 255 and gives 1, 80 is 128, 00 is 0, and
    // 40 is 64, each divided by 255.
    EXPECT_EQ(p->tint, (engine::Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
    EXPECT_EQ(p->flavor, Flavor::Bitter);
    EXPECT_EQ(p->small, 255);
    EXPECT_EQ(p->level, 100) << "the top of a field's own range";
    EXPECT_EQ(p->countAtAwake, -7) << "fields are set before Awake";
    EXPECT_TRUE(p->otherAtAwake) << "references are set before any Awake, even to objects further down";

    EXPECT_EQ(p->other.Get(), &later) << "a reference may name an object defined further down";
    // The field's type decides what a reference yields. "later" names an object, yet `spot`
    // receives its transform, and `peer` receives the FieldProbe on "all", which is `p` itself.
    EXPECT_EQ(p->spot.Get(), &later.transform());
    EXPECT_EQ(p->peer.Get(), p);
    EXPECT_EQ(p->anyProbe.Get(), later.GetComponent<scenetest::ConcreteProbe>()) << "the first component that fits";
    EXPECT_EQ(p->anything.Get(), later.GetComponent<scenetest::ConcreteProbe>()) << "the component named";

    ASSERT_TRUE(p->templ);
    EXPECT_EQ(p->templ.Path(), "prefabs/Probe.json");
    EXPECT_EQ(p->templ.Name(), "Probe");
    // Sizes are asserted before indexing, since a short vector would make the next lines read past
    // its end.
    ASSERT_EQ(p->templates.size(), 2u);
    EXPECT_EQ(p->templates[0], p->templ) << "one file, one cached asset";
    // A null entry keeps its slot as an empty handle, so positions in the vector match those in
    // the JSON array.
    EXPECT_FALSE(p->templates[1]);

    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p->points.size(), 3u);
    EXPECT_EQ(p->points[0].Get(), &later.transform());
    EXPECT_EQ(p->points[1].Get(), nullptr);
    EXPECT_EQ(p->points[2].Get(), &all.transform());
    // Enum entries may be names or numbers: "Sour" is matched by name, 0 becomes Sweet and 2
    // becomes Bitter.
    EXPECT_EQ(p->flavors, (std::vector<Flavor>{Flavor::Sour, Flavor::Sweet, Flavor::Bitter}));
    ASSERT_EQ(p->portions.size(), 2u);
    EXPECT_EQ(p->portions[0].label, "a");
    EXPECT_EQ(p->portions[0].count, 2);
    EXPECT_EQ(p->portions[0].target.Get(), &all);
    EXPECT_EQ(p->portions[1].count, 1) << "struct fields not given keep their defaults";
    EXPECT_EQ(p->single.count, 5);
    EXPECT_EQ(p->single.label, "");

    EXPECT_EQ(all.Tag(), "Player");
    // "Probe Layer" is looked up by name and gives 9, whereas the other object gives its layer
    // directly as 3.
    EXPECT_EQ(all.Layer(), 9) << "named in build.json";
    EXPECT_EQ(later.Layer(), 3);
    EXPECT_EQ(all.transform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(all.transform().LocalScale(), Vector3(2, 2, 2));
    // Euler angles are compared with a tolerance because converting a rotation to angles and back
    // can round; position and scale above are compared exactly.
    EXPECT_NEAR(all.transform().LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SceneFieldsTest, FieldsNotGivenKeepTheirDefaultsAndDisabledComponentsStayDisabled) {
    ASSERT_TRUE(world.LoadSceneFromString(kEveryField));
    auto* untouched = Named("Later").GetComponent<FieldProbe>();
    ASSERT_NE(untouched, nullptr);
    EXPECT_FALSE(untouched->Enabled());
    // A probe built directly, outside any scene, supplies the expected values, so changing a
    // default in the component does not require changing this test.
    FieldProbe fresh;
    EXPECT_EQ(untouched->StartingMoney(), fresh.StartingMoney());
    EXPECT_EQ(untouched->Speed(), fresh.Speed());
    EXPECT_EQ(untouched->count, fresh.count);
    EXPECT_EQ(untouched->label, fresh.label);
    EXPECT_EQ(untouched->offset, fresh.offset);
    EXPECT_FALSE(untouched->templ);
}

TEST_F(SceneFieldsTest, DerivedTypesHaveTheirBasesFields) {
    ASSERT_TRUE(world.LoadSceneFromString(
        R"({"objects": [{"name": "D", "components": [{"type": "DerivedProbe", "settings": {"baseValue": 1, "own": 2}}]},
                        {"name": "I", "components": [{"type": "InheritingProbe", "settings": {"baseValue": 3}}]}]})"));
    auto* derived = Named("D").GetComponent<scenetest::DerivedProbe>();
    auto* inheriting = Named("I").GetComponent<scenetest::InheritingProbe>();
    ASSERT_TRUE(derived && inheriting);
    EXPECT_EQ(derived->baseValue, 1);
    EXPECT_EQ(derived->own, 2);
    EXPECT_EQ(inheriting->baseValue, 3) << "a type without its own Describe has its base's fields";
}

TEST_F(SceneFieldsTest, RegistryDescribesFieldsInOrderWithTheirNames) {
    const engine::ComponentType* derived = engine::ComponentRegistry::Find("DerivedProbe");
    ASSERT_NE(derived, nullptr);
    std::vector<std::string> names;
    for (const auto& f : derived->fields.Fields()) names.push_back(f.name);
    // Base fields come before the type's own.
    EXPECT_EQ(names, (std::vector<std::string>{"baseValue", "own"}));
    EXPECT_EQ(engine::ComponentRegistry::Find("scenetest::DerivedProbe"), nullptr) << "registered without namespaces";
    EXPECT_TRUE(derived->IsA(*engine::ComponentRegistry::Find("BaseProbe")));
    // IsA runs one way: the derived type is a BaseProbe, but BaseProbe is not a DerivedProbe.
    EXPECT_FALSE(engine::ComponentRegistry::Find("BaseProbe")->IsA(*derived));
}

TEST_F(SceneFieldsTest, PrefabInstancesTakeOverridesAndKeepTheirInnerReferences) {
    // "Ann" changes the prefab's root directly and its inner object through "overrides", keyed by
    // the inner id "tower". "Bob" changes just the name and serves as the control: anything of
    // Ann's showing up in him would mean that an override had altered the shared prefab.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
      {"prefab": "prefabs/Employee.json", "id": "emp", "name": "Ann", "active": false,
       "transform": {"position": [5, 0, 0]},
       "components": {"BaseProbe": {"settings": {"baseValue": 9}}},
       "overrides": {"tower": {"name": "Stack", "components": {"FieldProbe": {"enabled": false, "settings": {"count": 8}}}}},
       "children": [{"name": "Badge"}]},
      {"prefab": "prefabs/Employee.json", "name": "Bob"},
      {"name": "Boss", "components": [{"type": "FieldProbe", "settings": {"other": {"ref": "emp/hand"}, "peer": {"ref": "emp/tower"}}}]}
    ]})"));
    // Roots come back in file order, so index 0 is Ann, 1 is Bob and 2 is Boss.
    std::vector<GameObject*> roots = World::Get().ActiveScene().RootObjects();
    ASSERT_EQ(roots.size(), 3u);
    GameObject& a = *roots[0];
    GameObject& b = *roots[1];

    EXPECT_EQ(a.Name(), "Ann");
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_EQ(a.Tag(), "Worker") << "what the instance does not change comes from the prefab";
    EXPECT_EQ(a.transform().LocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(a.GetComponent<scenetest::BaseProbe>()->baseValue, 9);
    // Bob still has the prefab's 5 after Ann's override to 9.
    EXPECT_EQ(b.GetComponent<scenetest::BaseProbe>()->baseValue, 5);
    EXPECT_EQ(b.Name(), "Bob");
    EXPECT_TRUE(b.ActiveSelf());

    // Two children come from the prefab and one from the instance, which puts "Badge" at index 2.
    ASSERT_EQ(a.transform().ChildCount(), 3);
    EXPECT_EQ(a.transform().GetChild(1)->gameObject().Name(), "Stack");
    EXPECT_EQ(a.transform().GetChild(2)->gameObject().Name(), "Badge") << "added children come after the prefab's";
    // Ann's tower is fetched by index because the override renamed it to "Stack"; Bob's can still
    // be found as "Tower".
    auto* annTower = a.transform().GetChild(1)->gameObject().GetComponent<FieldProbe>();
    auto* bobTower = b.transform().Find("Tower")->gameObject().GetComponent<FieldProbe>();
    EXPECT_EQ(annTower->count, 8);
    EXPECT_FALSE(annTower->Enabled());
    EXPECT_EQ(annTower->label, "stack") << "settings not overridden stay";
    EXPECT_EQ(bobTower->count, 4);
    EXPECT_TRUE(bobTower->Enabled());

    // Each copy's inner reference points into that copy.
    EXPECT_EQ(annTower->other.Get(), &a.transform().Find("Hand")->gameObject());
    EXPECT_EQ(bobTower->other.Get(), &b.transform().Find("Hand")->gameObject());

    auto* boss = Named("Boss").GetComponent<FieldProbe>();
    // A path such as "emp/hand" goes from the instance's id to an id inside its prefab. Ids
    // survive renaming, so "emp/tower" still reaches the object now called "Stack".
    EXPECT_EQ(boss->other.Get(), &a.transform().Find("Hand")->gameObject());
    EXPECT_EQ(boss->peer.Get(), annTower);
}

TEST_F(SceneFieldsTest, InstantiatedCopiesPointIntoThemselves) {
    engine::Prefab prefab = engine::SceneLoader::LoadPrefab("prefabs/Employee.json");
    ASSERT_TRUE(prefab);
    GameObject& one = engine::Instantiate(prefab);
    GameObject& two = engine::Instantiate(prefab);
    EXPECT_EQ(one.Name(), "Employee(Clone)");
    auto tower = [](GameObject& go) { return go.transform().Find("Tower")->gameObject().GetComponent<FieldProbe>(); };
    EXPECT_EQ(tower(one)->other.Get(), &one.transform().Find("Hand")->gameObject());
    // Checking both copies matters: if inner references were resolved once for the prefab, at
    // least one copy would point outside itself.
    EXPECT_EQ(tower(two)->other.Get(), &two.transform().Find("Hand")->gameObject());
    EXPECT_EQ(engine::SceneLoader::LoadPrefab("prefabs/Employee.json"), prefab) << "prefabs are cached";
    // The copy does have a FieldProbe, but on its "Tower" child, so the typed form finds none on
    // the root and returns null.
    EXPECT_EQ((engine::Instantiate<FieldProbe>(prefab)), nullptr) << "the typed form looks at the root only";
}

TEST_F(SceneFieldsTest, APrefabVariantChangesItsBase) {
    GameObject& chef = world.Instantiate("prefabs/Variant.json");
    EXPECT_EQ(chef.Name(), "Chef(Clone)");
    // Plain Employee copies have the label "stack", so "pans" shows the variant's change, while
    // `baseValue` below has the same 5 as an unmodified Employee.
    EXPECT_EQ(chef.transform().Find("Tower")->gameObject().GetComponent<FieldProbe>()->label, "pans");
    EXPECT_EQ(chef.GetComponent<scenetest::BaseProbe>()->baseValue, 5);
}

TEST_F(SceneFieldsTest, APrefabMayNameItselfAsATemplate) {
    // Loading has to finish although the file refers to itself. A copy holds its template as a
    // handle and does not instantiate it, so each Instantiate call goes one level deeper.
    engine::Prefab prefab = engine::SceneLoader::LoadPrefab("prefabs/Recursive.json");
    ASSERT_TRUE(prefab);
    auto* copy = engine::Instantiate<FieldProbe>(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->templ, prefab);
    auto* again = engine::Instantiate<FieldProbe>(copy->templ);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->templ, prefab);
}

// A prefab naming itself, one naming it back, or a variant of one: each copy's template works while
// only the test's handle holds the prefab, and nothing is left once the copies and the handle go.
TEST_F(SceneFieldsTest, APrefabNamingItselfIsFreedWithItsLastHolder) {
    struct Case {
        const char* path;
        const char* templ;     // what a copy's template is
        const char* templTempl; // and what a copy of that one names
    };
    // Ping and Pong name each other, so two steps lead back to Ping. The variant's template is the
    // base "Recursive", not the variant itself.
    for (const Case& c : std::vector<Case>{{"prefabs/Recursive.json", "Recursive", "Recursive"},
                                           {"prefabs/Ping.json", "Pong", "Ping"},
                                           {"prefabs/RecursiveVariant.json", "Recursive", "Recursive"}}) {
        SCOPED_TRACE(c.path);
        // Weak pointers observe the assets without keeping them alive, and they are declared
        // outside the block so that they outlast the `prefab` handle.
        std::weak_ptr<const engine::PrefabAsset> asset, templ;
        {
            engine::Prefab prefab = engine::SceneLoader::LoadPrefab(c.path);
            ASSERT_TRUE(prefab);
            // With the cache emptied, it can neither keep the asset alive nor supply the template
            // that the copies need.
            engine::SceneLoader::ClearCache();
            auto* copy = engine::Instantiate<FieldProbe>(prefab);
            ASSERT_NE(copy, nullptr);
            ASSERT_TRUE(copy->templ);
            EXPECT_EQ(copy->templ.Name(), c.templ);
            auto* next = engine::Instantiate<FieldProbe>(copy->templ);
            ASSERT_NE(next, nullptr);
            ASSERT_TRUE(next->templ);
            EXPECT_EQ(next->templ.Name(), c.templTempl);
            asset = prefab.Asset();
            templ = copy->templ.Asset();
        }
        // The handle went at the closing brace; resetting the world now destroys the copies and
        // their `templ` handles. Checking before both are gone would find the assets still in use.
        World::Reset();
        // An asset that owned itself, or a pair owning each other, would never reach a use count
        // of zero, and `expired()` would stay false.
        EXPECT_TRUE(asset.expired());
        EXPECT_TRUE(templ.expired());
    }
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(SceneFieldsTest, AFailedPrefabLoadLogsOnceAndGivesNull) {
    EXPECT_FALSE(engine::SceneLoader::LoadPrefab("prefabs/Broken.json"));
    EXPECT_FALSE(engine::SceneLoader::LoadPrefab("prefabs/Nope.json"));
    // Comparing the whole list proves there is one error per failed load, in call order. For a bad
    // value, the message gives the path inside the JSON, here `ratio` on the first component of
    // the first child.
    EXPECT_EQ(world.log().Errors(),
              (std::vector<std::string>{
                  "tests/support/data/prefabs/Broken.json: /children/0/components/0/settings/ratio: expected a number, got a boolean",
                  "tests/support/data/prefabs/Nope.json: cannot read the file"}));
}

} // namespace
