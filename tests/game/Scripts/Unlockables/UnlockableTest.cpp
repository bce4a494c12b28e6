#include "game/Scripts/Unlockables/Unlockable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Unlockables/UpgradeableMesh.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace progressiontest {

// Records what each stats pass saw: the level and whether the piece was showing.
class StatsProbe : public Unlockable {
public:
    struct Pass {
        int32_t level;
        bool shown;
        bool operator==(const Pass&) const = default;
    };
    std::vector<Pass> passes;

protected:
    void UpdateStats() override { passes.push_back({UnlockLevel(), gameObject().ActiveSelf()}); }
};

} // namespace progressiontest

ENGINE_REGISTER_COMPONENT_AS(progressiontest::StatsProbe, "ProgressionStatsProbe")

namespace {

using progressiontest::StatsProbe;

// Any object by name, hidden ones too.
GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    World::Get().ForEachObject(true, [&](const GameObject& go) {
        if (go.Name() == name) found = const_cast<GameObject*>(&go);
        return !found;
    });
    return found;
}

// A piece turned, moved and scaled, with a squashed body mesh that has one upgrade and a mesh on
// a hidden stand that has two.
std::string Piece(const std::string& id, const std::string& x, const std::string& extra = "") {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", )" + extra +
           R"("transform": {"position": [)" + x + R"(, 0, 2], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "ProgressionStatsProbe", "settings": {"buyingPoint": [0, 0, -1.5]}}],
       "children": [
         {"name": "Body", "transform": {"scale": [1, 0.5, 1]}, "components": [
           {"type": "PrimitiveRenderer", "settings": {"shape": "Box"}},
           {"type": "UpgradeableMesh", "settings": {"upgradeMeshes": ["Cylinder"]}}]},
         {"name": "Stand", "active": false, "children": [
           {"name": "Top", "components": [
             {"type": "PrimitiveRenderer", "settings": {"shape": "Sphere"}},
             {"type": "UpgradeableMesh", "settings": {"upgradeMeshes": ["Capsule", "Box"]}}]}]}]})";
}

class UnlockableTest : public ::testing::Test {
public:
    test::TestWorld world;

    void SetUp() override {
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [)" + Piece("A", "4") + "," + Piece("B", "-4") +
                                                  R"(, {"name": "Bare", "components": [{"type": "Unlockable"}]}]})",
                                              "Pieces"));
    }
    StatsProbe& Probe(const std::string& name) { return *Named(name)->GetComponent<StatsProbe>(); }
    std::vector<PrimitiveShape> Shapes(Unlockable& piece) {
        std::vector<PrimitiveShape> out;
        for (auto& mesh : piece.UpgradeableMeshes()) out.push_back(mesh->gameObject().GetComponent<PrimitiveRenderer>()->shape);
        return out;
    }
};

TEST_F(UnlockableTest, CreationHidesThePieceAndGathersEveryMeshHiddenOnesIncluded) {
    StatsProbe& a = Probe("A");
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    EXPECT_EQ(a.UnlockLevel(), 0);
    ASSERT_EQ(a.UpgradeableMeshes().size(), 2u);
    EXPECT_EQ(a.UpgradeableMeshes()[0]->gameObject().Name(), "Body");
    EXPECT_EQ(a.UpgradeableMeshes()[1]->gameObject().Name(), "Top");
    EXPECT_TRUE(a.passes.empty());
    world.Step(5);
    EXPECT_FALSE(a.gameObject().ActiveSelf()) << "a piece nobody bought stays hidden";
}

TEST_F(UnlockableTest, TheBuyingPointFollowsThePiecesTransformWhileHidden) {
    // (0, 0, -1.5) scaled by 2 and turned a quarter to the right lands 3 units to the piece's left.
    EXPECT_TRUE(Math::Approximately(Probe("A").GetBuyingPoint(), Vector3(1, 0, 2)));
    EXPECT_TRUE(Math::Approximately(Probe("B").BuyingPoint(), Vector3(-7, 0, 2)));
}

TEST_F(UnlockableTest, TheFirstPurchaseShowsThePieceBeforeItsStatsAndKeepsTheBuiltMeshes) {
    StatsProbe& a = Probe("A");
    a.Unlock(false);
    EXPECT_TRUE(a.gameObject().ActiveSelf());
    EXPECT_EQ(a.passes, (std::vector<StatsProbe::Pass>{{1, true}}));
    EXPECT_EQ(Shapes(a), (std::vector<PrimitiveShape>{PrimitiveShape::Box, PrimitiveShape::Sphere}));
    EXPECT_FALSE(Named("Stand")->ActiveSelf()) << "unlocking shows the piece, not its hidden parts";
}

TEST_F(UnlockableTest, EachLaterPurchaseSwapsEveryMeshAndAMissingUpgradeWarnsOncePerMesh) {
    struct Case {
        int32_t level;
        std::vector<PrimitiveShape> shapes;
        size_t warnings;
    };
    const Case cases[] = {
        {1, {PrimitiveShape::Box, PrimitiveShape::Sphere}, 0},
        {2, {PrimitiveShape::Cylinder, PrimitiveShape::Capsule}, 0},
        {3, {PrimitiveShape::Cylinder, PrimitiveShape::Box}, 1},
        {4, {PrimitiveShape::Cylinder, PrimitiveShape::Box}, 2},
    };
    StatsProbe& a = Probe("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        world.log().Clear();
        a.Unlock(false);
        EXPECT_EQ(a.UnlockLevel(), c.level);
        EXPECT_EQ(Shapes(a), c.shapes);
        EXPECT_EQ(world.log().Warnings(),
                  std::vector<std::string>(c.warnings, "The unlock level exceeds the available upgrade meshes. Please "
                                                       "ensure that the unlock level is within the valid range."));
        ASSERT_FALSE(a.passes.empty());
        EXPECT_EQ(a.passes.back(), (StatsProbe::Pass{c.level, true})) << "the stats of the new level still apply";
    }
    EXPECT_EQ(a.passes.size(), 4u);
}

TEST_F(UnlockableTest, SilentPurchasesReachTheStateOfAnimatedOnesWithoutTweens) {
    StatsProbe& silent = Probe("B");
    StatsProbe& animated = Probe("A");
    for (int i = 0; i < 2; ++i) silent.Unlock(false);
    EXPECT_EQ(Tweens::Count(), 0u);
    for (int i = 0; i < 2; ++i) animated.Unlock(true);
    EXPECT_GT(Tweens::Count(), 0u);
    world.StepSeconds(0.5f);
    EXPECT_EQ(Tweens::Count(), 0u);

    EXPECT_EQ(silent.UnlockLevel(), animated.UnlockLevel());
    EXPECT_EQ(silent.gameObject().ActiveSelf(), animated.gameObject().ActiveSelf());
    EXPECT_EQ(silent.passes, animated.passes);
    EXPECT_EQ(Shapes(silent), Shapes(animated));
    EXPECT_EQ(animated.transform().LocalScale(), Vector3(2, 2, 2)) << "the piece itself is not animated";
}

TEST_F(UnlockableTest, AnAnimatedPurchasePopsEveryMeshAndLeavesItAtUnitScale) {
    StatsProbe& a = Probe("A");
    Transform& body = Named("Body")->transform();
    Transform& top = Named("Top")->transform();
    a.Unlock(true);
    EXPECT_TRUE(Tweens::IsTweening(&body));
    EXPECT_TRUE(Tweens::IsTweening(&top)) << "meshes on hidden parts pop too";
    world.Step(3);
    EXPECT_NE(body.LocalScale(), Vector3(1, 0.5f, 1)) << "the punch shows";
    world.StepSeconds(0.3f);
    EXPECT_EQ(body.LocalScale(), Vector3(1, 1, 1)) << "a squashed mesh ends at unit scale";
    EXPECT_EQ(top.LocalScale(), Vector3(1, 1, 1));
}

TEST_F(UnlockableTest, APieceWithoutUpgradeableMeshesShowsWithoutAPop) {
    auto* bare = Named("Bare")->GetComponent<Unlockable>();
    EXPECT_TRUE(bare->UpgradeableMeshes().empty());
    bare->Unlock(true);
    bare->Unlock(true);
    EXPECT_EQ(bare->UnlockLevel(), 2);
    EXPECT_TRUE(bare->gameObject().ActiveSelf());
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_TRUE(world.log().Warnings().empty());
}

TEST(UnlockableScene, APieceHiddenInTheSceneFileStaysShownOnceBought) {
    test::TestWorld world;
    // Its creation step first runs inside the purchase that shows it.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [)" + Piece("C", "0", R"("active": false, )") + "]}", "Pieces"));
    auto* c = Named("C")->GetComponent<StatsProbe>();
    c->Unlock(false);
    world.Step();
    EXPECT_TRUE(c->gameObject().ActiveSelf());
    EXPECT_EQ(c->UpgradeableMeshes().size(), 2u);
    c->Unlock(false);
    EXPECT_EQ(World::Get().Find("Body")->GetComponent<PrimitiveRenderer>()->shape, PrimitiveShape::Cylinder);
}

} // namespace
