/*
 * Builds figures in a headless world, steps it by hand and measures where the body parts end up,
 * covering looks, scene loading, animated poses and limb goals. The pose tests share a pattern:
 * set animator parameters or goals, step the world so the animation phase runs, then compare part
 * positions. Most measurements are taken in the character's own frame, so they hold wherever it
 * stands and whichever way it faces. Look changes are checked without a step, because they must
 * show at once. Step counts stand for times at 60 frames a second, so they depend on the default
 * frame time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/FigureRig.h"
#include "engine/core/World.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/anim/AnimTestComponents.h"
#include "tests/support/HeadlessFixture.h"

namespace animtest {

// What a game component that dresses its character keeps: looks to choose from, and bodies.
class Wardrobe : public engine::Component {
public:
    // The strings are the keys a scene file uses under "settings", so renaming one here means
    // changing the scene text in LooksAndBodiesCanBeListedInSceneFiles as well.
    static void Describe(engine::FieldSet<Wardrobe>& f) { f.Field("looks", &Wardrobe::looks).Field("bodies", &Wardrobe::bodies); }
    std::vector<engine::FigureLook> looks;
    std::vector<engine::Ref<engine::FigureRig>> bodies;
};

} // namespace animtest

// Scene text has to give the type as "AnimWardrobe", not as the class name.
ENGINE_REGISTER_COMPONENT_AS(animtest::Wardrobe, "AnimWardrobe")

namespace {

using animtest::AnimationProbe;
using engine::Animator;
using engine::AnimatorState;
using engine::AvatarIKGoal;
using engine::Color;
using engine::FigureLook;
using engine::FigureRig;
using engine::GameObject;
using engine::PrimitiveRenderer;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace Math = engine::Math;

// The spellings must match the rig's own, since they are used for lookup. The build test finds
// each one as a direct child and separately compares the child count with kPartCount, so a part
// added to the rig also needs its name here to be covered by the loops.
const char* const kPartNames[] = {"Body",     "Head",      "LeftArm",   "LeftForearm",  "LeftHand",
                                  "RightArm", "RightForearm", "RightHand", "LeftLeg",   "LeftShin",
                                  "LeftFoot", "RightLeg",  "RightShin", "RightFoot"};

// A bundle of borrowed pointers: copying it copies no objects, and letting it go out of scope
// destroys none.
struct Character {
    GameObject* go = nullptr;
    FigureRig* rig = nullptr;
    Animator* animator = nullptr;
    AnimationProbe* probe = nullptr;

    // A missing part records a failure and yields the character's own transform, so the test goes
    // on to report its other results instead of dereferencing null. To check that a name is
    // absent, call rig->Part directly, as any miss here counts as a failure.
    Transform& Part(const char* name) const {
        Transform* t = rig->Part(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? *t : go->transform();
    }
    // A part's place in the character's own frame (x right, y up, z forward).
    Vector3 Local(const char* name) const { return go->transform().InverseTransformPoint(Part(name).Position()); }
};

class FigureRigTest : public engine::test::HeadlessFixture {
protected:
    // Runs before every test body, so the animator is installed before any character is made or
    // any frame is stepped.
    void SetUp() override { Animator::Install(); }

    // The yaw is in degrees about the vertical axis. No frame is stepped here, so a test that
    // needs the standing pose as the animator leaves it must step once itself.
    static Character Make(const char* name, const Vector3& at = {0, 0, 0}, float yaw = 0) {
        Character c;
        c.go = &GameObject::Create(name);
        c.go->transform().SetPositionAndRotation(at, Math::Euler(0, yaw, 0));
        c.rig = &c.go->AddComponent<FigureRig>();
        c.animator = &c.go->AddComponent<Animator>();
        c.probe = &c.go->AddComponent<AnimationProbe>();
        return c;
    }
    static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
};

TEST_F(FigureRigTest, BuildsItsNamedPartsFromPrimitivesInTheLooksColours) {
    Character c = Make("Customer");
    ASSERT_TRUE(c.rig->IsBuilt());
    // An exact count: a helper object parented straight to the character would fail this, even if
    // every named part were present.
    EXPECT_EQ(c.go->transform().ChildCount(), FigureRig::kPartCount);
    for (const char* name : kPartNames) {
        Transform* t = c.go->transform().Find(name);
        ASSERT_NE(t, nullptr) << name << " is a direct child";
        EXPECT_EQ(t, c.rig->Part(name));
        EXPECT_NE(t->gameObject().GetComponent<PrimitiveRenderer>(), nullptr) << name;
    }
    // A default-made look is the reference, so the test follows the defaults if they change and
    // checks only which part takes which colour.
    const FigureLook look;
    auto colour = [&](const char* part) { return c.Part(part).gameObject().GetComponent<PrimitiveRenderer>()->color; };
    EXPECT_EQ(colour("Body"), look.bodyColor);
    EXPECT_EQ(colour("LeftArm"), look.bodyColor);
    EXPECT_EQ(colour("Head"), look.skinColor);
    EXPECT_EQ(colour("RightHand"), look.skinColor);
    EXPECT_EQ(colour("LeftShin"), look.legColor);
    EXPECT_EQ(colour("RightFoot"), look.shoeColor);
    EXPECT_EQ(c.rig->Bone(AvatarIKGoal::LeftHand), c.rig->Part("LeftHand"));
    EXPECT_EQ(c.rig->Bone(AvatarIKGoal::RightFoot), c.rig->Part("RightFoot"));
    // An unknown name gives null rather than an error.
    EXPECT_EQ(c.rig->Part("Tail"), nullptr);

    // Standing on its origin, about 1.86 m tall, the left side at -x.
    EXPECT_NEAR(c.Local("LeftFoot").y, 0.035f, 0.01f);
    // The part's position is its centre, and 0.16 is added to get from there to the crown. The
    // head centre is therefore expected at about 1.70, within 0.02.
    EXPECT_NEAR(c.Local("Head").y + 0.16f, 1.86f, 0.02f);
    EXPECT_LT(c.Local("LeftHand").x, -0.2f);
    EXPECT_GT(c.Local("RightHand").x, 0.2f);
}

TEST_F(FigureRigTest, ANewLookRecoloursAndResizesTheFigure) {
    Character c = Make("Customer");
    // Must be read before SetLook, which moves the parts immediately; no frame is stepped anywhere
    // in this test.
    const float headBefore = c.Local("Head").y;
    FigureLook look;
    look.bodyColor = {1, 0, 0, 1};
    look.skinColor = {0.4f, 0.3f, 0.2f, 1};
    look.legColor = {0, 0, 1, 1};
    look.shoeColor = {0, 0, 0, 1};
    look.heightScale = 1.2f;
    c.rig->SetLook(look);
    EXPECT_EQ(c.rig->Look(), look);
    EXPECT_EQ(c.Part("Body").gameObject().GetComponent<PrimitiveRenderer>()->color, look.bodyColor);
    EXPECT_EQ(c.Part("Head").gameObject().GetComponent<PrimitiveRenderer>()->color, look.skinColor);
    EXPECT_EQ(c.Part("LeftLeg").gameObject().GetComponent<PrimitiveRenderer>()->color, look.legColor);
    EXPECT_EQ(c.Part("LeftFoot").gameObject().GetComponent<PrimitiveRenderer>()->color, look.shoeColor);
    EXPECT_NEAR(c.Local("Head").y, headBefore * 1.2f, 1e-4f);
    // The foot's centre should rise from 0.035 to about 0.042. Scaling has to work upwards from
    // the origin, because scaling about the middle of the body would push the feet below the
    // ground.
    EXPECT_NEAR(c.Local("LeftFoot").y, 0.035f * 1.2f, 0.01f) << "still standing on the ground";
}

TEST_F(FigureRigTest, AHiddenFigureTakesItsLookWhenItIsFirstShown) {
    GameObject& go = GameObject::Create("Body");
    // Deactivated before the rig is added, so that the rig starts out unbuilt. Adding it to an
    // active object builds it at once, as Make relies on.
    go.SetActive(false);
    FigureRig& rig = go.AddComponent<FigureRig>();
    EXPECT_FALSE(rig.IsBuilt());
    FigureLook look;
    look.bodyColor = {0, 1, 0, 1};
    // With no parts to colour yet, the rig has to keep the look and apply it when activation
    // builds them. The checks follow SetActive directly, so building may not wait for a frame.
    rig.SetLook(look);
    go.SetActive(true);
    ASSERT_TRUE(rig.IsBuilt());
    EXPECT_EQ(rig.Part("Body")->gameObject().GetComponent<PrimitiveRenderer>()->color, look.bodyColor);
}

TEST_F(FigureRigTest, RemovingTheRigTakesItsPartsAlong) {
    Character c = Make("Customer");
    engine::Destroy(c.rig);
    // Destruction is carried out at the end of a frame, so the parts are counted only after this
    // step. The character object itself must survive, since only its component was destroyed.
    world.Step();
    EXPECT_EQ(c.go->transform().ChildCount(), 0);
    EXPECT_EQ(engine::World::Get().Find("Customer"), c.go);
}

TEST_F(FigureRigTest, SceneFilesSetTheLookAndTheAnimator) {
    // The avatar is named by the id "tall", which appears later in the text than the animator, so
    // references have to be resolved after the objects are read. "Short" comes first among the
    // children on purpose: an animator that ignored the setting and took the first figure below it
    // would pick that one and fail.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
      {"name": "Customer", "components": [
        {"type": "Animator", "settings": {"crossfade": 0.5, "walkCycle": 1.0, "stepsPerCycle": 4,
                                          "avatar": {"ref": "tall", "component": "FigureRig"}}}],
       "children": [
        {"name": "Short", "components": [{"type": "FigureRig"}]},
        {"id": "tall", "name": "Tall", "components": [{"type": "FigureRig", "settings": {
           "bodyColor": "#FF0000FF", "skinColor": "#00FF00FF", "legColor": "#0000FFFF", "shoeColor": "#000000FF",
           "heightScale": 1.25}}]}]}]})"));
    GameObject* go = engine::World::Get().Find("Customer");
    ASSERT_NE(go, nullptr);
    auto* animator = go->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->Crossfade(), 0.5f);
    EXPECT_EQ(animator->WalkCycle(), 1.0f);
    EXPECT_EQ(animator->StepsPerCycle(), 4);
    FigureRig* tall = engine::World::Get().Find("Tall")->GetComponent<FigureRig>();
    EXPECT_EQ(animator->Avatar(), tall);
    FigureLook look = tall->Look();
    // Colours are written as two hex digits each for red, green, blue and alpha, so "#FF0000FF"
    // reads as 1, 0, 0, 1.
    EXPECT_EQ(look.bodyColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(look.skinColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(look.legColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(look.shoeColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(look.heightScale, 1.25f);
    EXPECT_TRUE(tall->IsBuilt());
}

TEST_F(FigureRigTest, LooksAndBodiesCanBeListedInSceneFiles) {
    // Body "B" starts inactive, and the reference to it must still resolve. Each look names only
    // some of its settings, which shows that list entries are filled in over the defaults.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
      {"name": "Customer", "components": [{"type": "Animator"},
        {"type": "AnimWardrobe", "settings": {
           "looks": [{"bodyColor": "#FF0000FF", "heightScale": 0.9}, {"skinColor": "#402010FF"}],
           "bodies": [{"ref": "a", "component": "FigureRig"}, {"ref": "b", "component": "FigureRig"}]}}],
       "children": [{"id": "a", "name": "A", "components": [{"type": "FigureRig"}]},
                    {"id": "b", "name": "B", "active": false, "components": [{"type": "FigureRig"}]}]}]})"));
    GameObject* go = engine::World::Get().Find("Customer");
    ASSERT_NE(go, nullptr);
    auto* wardrobe = go->GetComponent<animtest::Wardrobe>();
    ASSERT_EQ(wardrobe->looks.size(), 2u);
    ASSERT_EQ(wardrobe->bodies.size(), 2u);
    EXPECT_EQ(wardrobe->looks[0].bodyColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(wardrobe->looks[0].heightScale, 0.9f);
    // Each channel is its byte divided by 255, so 0x40 is 64 / 255, about 0.251. The comparison is
    // exact, so the expected value is computed the same way instead of being written as a rounded
    // decimal.
    EXPECT_EQ(wardrobe->looks[1].skinColor, (Color{0x40 / 255.0f, 0x20 / 255.0f, 0x10 / 255.0f, 1}));
    EXPECT_EQ(wardrobe->looks[1].bodyColor, FigureLook{}.bodyColor) << "unnamed settings keep their defaults";

    // The exchange: show the second body, dress it, and have the animator pose it.
    FigureRig* b = wardrobe->bodies[1];
    // Showing the second body builds its parts, so the look that follows recolours existing ones.
    // No frame is stepped before the colour is checked.
    wardrobe->bodies[0]->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    b->SetLook(wardrobe->looks[0]);
    auto* animator = go->GetComponent<Animator>();
    animator->SetAvatar(b);
    EXPECT_EQ(animator->Avatar(), b);
    EXPECT_EQ(b->Part("Body")->gameObject().GetComponent<PrimitiveRenderer>()->color, (Color{1, 0, 0, 1}));
}

TEST_F(FigureRigTest, WalkingSwingsLegsAndArmsInTurn) {
    // Placed off the origin and turned by 90 degrees, so that forward in the world differs from
    // forward for the character; the z comparisons work only because Local undoes both.
    Character c = Make("Player", {3, 0, 1}, 90);
    // With no crossfade the walk has its full weight in the very first frame; otherwise the stride
    // measured after one step would still be mostly the standing pose.
    c.animator->SetCrossfade(0);
    c.animator->SetBool("IsMoving", true);
    world.Step();
    // The left foot has just gone down in front, the left arm swings back against it.
    EXPECT_GT(c.Local("LeftFoot").z - c.Local("RightFoot").z, 0.25f);
    EXPECT_LT(c.Local("LeftHand").z - c.Local("RightHand").z, -0.15f);
    // 18 frames of 1/60 s are 0.3 s, so this relies on a default walk cycle of 0.6 s. Changing
    // that default means changing this count.
    world.Step(18); // half a cycle later
    EXPECT_LT(c.Local("LeftFoot").z - c.Local("RightFoot").z, -0.25f);
    EXPECT_GT(c.Local("LeftHand").z - c.Local("RightHand").z, 0.15f);
}

TEST_F(FigureRigTest, SittingLowersTheHipsAndBendsTheLegs) {
    Character c = Make("Customer");
    // The standing height is taken after a frame, so it comes from the animator's idle pose and
    // can be compared with the later ones.
    world.Step();
    const float standingBody = c.Local("Body").y;
    c.animator->SetTrigger("Sit");
    // Six frames are 0.1 s, which is the middle of a default crossfade of 0.2 s.
    world.Step(6); // halfway through the crossfade
    const float halfway = c.Local("Body").y;
    // Makes 26 frames since the trigger, well past the 12 the crossfade takes, so the seated pose
    // is fully in.
    world.Step(20);
    const float seated = c.Local("Body").y;
    EXPECT_NEAR(standingBody - seated, 0.40f, 0.02f);
    EXPECT_NEAR(halfway, (standingBody + seated) / 2, 0.02f) << "the pose blends with the weights";
    // A limb part runs along its own y axis, so turning (0, 1, 0) by its rotation gives the
    // thigh's direction. A vertical share below 0.05 means it is within about 3 degrees of level,
    // and fabs makes it irrelevant which end points forward.
    Vector3 thigh = c.Part("LeftLeg").Rotation() * Vector3(0, 1, 0);
    EXPECT_LT(std::fabs(thigh.y), 0.05f) << "thighs lie level";
    EXPECT_GT(c.Local("LeftShin").z, c.Local("Body").z + 0.2f) << "the shins are in front of the body";
    EXPECT_LT(c.Local("LeftFoot").y, 0.1f) << "the feet stay on the ground";
}

TEST_F(FigureRigTest, EatingMovesTheHandsWhileSittingKeepsThemStill) {
    Character c = Make("Customer");
    c.animator->SetTrigger("Sit");
    // Long enough for the crossfade to finish; the hips sinking would otherwise count as hand
    // movement.
    world.Step(40);
    // Steps through one whole eating cycle and returns the height the right hand covers. Because
    // the cycle is complete, the highest and lowest points are both seen whatever phase it starts
    // in. The extreme starting values let the first sample replace both.
    auto handRange = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 84; ++i) { // one eating cycle of 1.4 s
            world.Step();
            float y = c.Local("RightHand").y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        return hi - lo;
    };
    EXPECT_LT(handRange(), 0.02f);
    c.animator->SetTrigger("Eat");
    // 13 frames are just over the 0.2 s crossfade, so the range measured next belongs to eating
    // and not to the change of pose.
    world.Step(13);
    EXPECT_GT(handRange(), 0.15f);
}

// One row of the reach table. The name becomes part of the test's name, so it has to be unique and
// made of characters googletest accepts there: letters, digits and underscores.
struct Reach {
    const char* name;
    AvatarIKGoal goal;
    // Counted from whatever LimbRoot returns for the goal, so for a foot it starts at the top of
    // the leg. It is given before the character's scale is applied.
    Vector3 fromShoulder; // in the character's frame
};

// Else gtest prints the bytes, pointers included, into the test's name.
void PrintTo(const Reach& r, std::ostream* os) {
    *os << AvatarIKGoalName(r.goal) << " at " << r.fromShoulder.x << ", " << r.fromShoulder.y << ", " << r.fromShoulder.z;
}

// Takes the parameter through WithParamInterface because the fixture is already a test class,
// which keeps Make, Distance and the animator set-up available.
class FigureReachTest : public FigureRigTest, public ::testing::WithParamInterface<Reach> {};

// As the game does it: the goal is set in the character's own OnAnimatorIK, and the hand is
// there when the frame's animation is done.
TEST_P(FigureReachTest, FullWeightPutsTheHandOnAReachableGoal) {
    const Reach& r = GetParam();
    Character c = Make("Player", {2, 0, -3}, 90);
    // Scale, turn and offset are all different from the identity, so a solver that mixes up world
    // and local space, or ignores scale in the limb lengths, misses the goal.
    c.go->transform().SetLocalScale(Vector3(1.1f));
    world.Step();
    // The limb's root is taken into the character's frame, the offset added there, and the sum
    // taken back to the world. An offset of 0.4 to the right thus becomes 0.44 in the world, along
    // the turned axis.
    const Vector3 goal = c.go->transform().TransformPoint(c.go->transform().InverseTransformPoint(c.rig->LimbRoot(r.goal)) +
                                                          r.fromShoulder);
    // Guards the table: for a goal beyond the limb's length, the exact hit expected below could
    // not be met. The 2% margin keeps the limb from being quite straight.
    ASSERT_LT(Distance(goal, c.rig->LimbRoot(r.goal)), c.rig->LimbLength(r.goal) * 0.98f) << "within reach";
    // The callback captures locals by reference, so frames that run it must be stepped inside this
    // test body.
    c.probe->onIK = [&](AnimationProbe&) {
        c.animator->SetIKPositionWeight(r.goal, 1);
        c.animator->SetIKPosition(r.goal, goal);
    };
    world.Step();
    EXPECT_LT(Distance(c.rig->Bone(r.goal)->Position(), goal), 1e-3f);
    // The getters return what was set, not where the hand ended up, hence the exact comparison.
    EXPECT_EQ(c.animator->GetIKPosition(r.goal), goal);
    EXPECT_EQ(c.animator->GetIKPositionWeight(r.goal), 1.0f);
    // The elbow or knee stays joined: the lower part begins where the upper one ends.
    const bool arm = r.goal == AvatarIKGoal::LeftHand || r.goal == AvatarIKGoal::RightHand;
    const bool left = r.goal == AvatarIKGoal::LeftHand || r.goal == AvatarIKGoal::LeftFoot;
    const char* upper = arm ? (left ? "LeftArm" : "RightArm") : (left ? "LeftLeg" : "RightLeg");
    const char* lower = arm ? (left ? "LeftForearm" : "RightForearm") : (left ? "LeftShin" : "RightShin");
    const float scale = 1.1f;
    // These repeat the rig's proportions and must change with them. At a scale of 1.1 the arm's
    // parts are 0.308 and 0.264 long, and both leg parts 0.418.
    const float upperLength = (arm ? 0.28f : 0.38f) * scale, lowerLength = (arm ? 0.24f : 0.38f) * scale;
    Transform& u = c.Part(upper);
    Transform& l = c.Part(lower);
    // A part's position is its middle, and its y axis points up towards the root of the limb. The
    // upper part therefore ends half its length down that axis, 0.154 for an arm, and the lower
    // one begins half its length up, 0.132. Both must give the same point, or the joint has come
    // apart.
    Vector3 joint = u.Position() - u.Rotation() * Vector3(0, upperLength / 2, 0);
    Vector3 lowerTop = l.Position() + l.Rotation() * Vector3(0, lowerLength / 2, 0);
    EXPECT_LT(Distance(joint, lowerTop), 1e-3f);
}

// Covers arms and legs, bending forwards and backwards, above and below the root. An added row has
// to stay within 98% of the limb's length.
INSTANTIATE_TEST_SUITE_P(
    Goals, FigureReachTest,
    ::testing::Values(Reach{"LeftHandTrayInFront", AvatarIKGoal::LeftHand, {0.12f, -0.3f, 0.35f}},
                      Reach{"RightHandTrayInFront", AvatarIKGoal::RightHand, {-0.12f, -0.3f, 0.35f}},
                      Reach{"RightHandOutToTheSide", AvatarIKGoal::RightHand, {0.4f, 0, 0.1f}},
                      Reach{"LeftHandOverhead", AvatarIKGoal::LeftHand, {0, 0.45f, 0.1f}},
                      Reach{"LeftHandBehind", AvatarIKGoal::LeftHand, {0, -0.35f, -0.25f}},
                      Reach{"LeftFootOnAStep", AvatarIKGoal::LeftFoot, {0, -0.55f, 0.3f}},
                      Reach{"RightFootBack", AvatarIKGoal::RightFoot, {0, -0.6f, -0.3f}}),
    [](const ::testing::TestParamInfo<Reach>& info) { return info.param.name; });

TEST_F(FigureRigTest, ZeroWeightLeavesTheAnimatedPoseAndHalfWeightGoesPartWay) {
    // Four characters walk in step, so at any frame they differ only in their goal weight.
    // Measuring each in its own frame cancels the spacing of 5 between them.
    Character plain = Make("Plain", {0, 0, 0});
    Character zero = Make("Zero", {5, 0, 0});
    Character half = Make("Half", {10, 0, 0});
    Character full = Make("Full", {15, 0, 0});
    // Unlike the offsets in the reach table, this one counts from the character's origin at its
    // feet, not from the shoulder.
    const Vector3 offset{0.2f, 1.1f, 0.45f};
    auto aim = [&](Character& c, float w) {
        c.animator->SetIKPositionWeight(AvatarIKGoal::RightHand, w);
        c.animator->SetIKPosition(AvatarIKGoal::RightHand, c.go->transform().Position() + offset);
        c.animator->SetIKRotationWeight(AvatarIKGoal::RightHand, w);
        c.animator->SetIKRotation(AvatarIKGoal::RightHand, Math::Euler(0, 0, 90));
    };
    // Set once, outside any OnAnimatorIK callback, so the goals and weights have to last through
    // all seven frames.
    aim(zero, 0);
    aim(half, 0.5f);
    aim(full, 1);
    for (Character* c : {&plain, &zero, &half, &full}) c->animator->SetBool("IsMoving", true);
    world.Step(7);
    for (const char* part : kPartNames) {
        EXPECT_LT(Distance(zero.Local(part), plain.Local(part)), 1e-5f) << part;
        EXPECT_LT(Math::Angle(zero.Part(part).Rotation(), plain.Part(part).Rotation()), 0.01f) << part;
    }
    // The characters are neither turned nor scaled, so the world offset used for aiming is also
    // the goal in each one's own frame.
    const Vector3 goal = offset;
    const float dPlain = Distance(plain.Local("RightHand"), goal);
    const float dHalf = Distance(half.Local("RightHand"), goal);
    EXPECT_LT(Distance(full.Local("RightHand"), goal), 1e-3f);
    // The two bounds keep the half weight truly between: the hand must close at least a fifth of
    // the distance, yet stop more than 0.05 short.
    EXPECT_LT(dHalf, dPlain * 0.8f);
    EXPECT_GT(dHalf, 0.05f);
    EXPECT_LT(Math::Angle(full.Part("RightHand").Rotation(), Math::Euler(0, 0, 90)), 0.05f);
    EXPECT_EQ(full.animator->GetIKRotation(AvatarIKGoal::RightHand), Math::Euler(0, 0, 90));
    EXPECT_EQ(full.animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 1.0f);
    // Only the aimed limb moved.
    for (const char* part : {"LeftHand", "LeftFoot", "Head"})
        EXPECT_LT(Distance(full.Local(part), plain.Local(part)), 1e-5f) << part;
}

TEST_F(FigureRigTest, AnOutOfReachGoalStretchesTheArmTowardIt) {
    Character c = Make("Player");
    world.Step();
    const Vector3 shoulder = c.rig->LimbRoot(AvatarIKGoal::LeftHand);
    // The offset is about 2.29 long, far more than an arm.
    const Vector3 far = shoulder + Vector3(-1, 0.5f, 2);
    c.animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    c.animator->SetIKPosition(AvatarIKGoal::LeftHand, far);
    world.Step();
    // The best an arm can do is lie straight along the line to the goal, so the hand is expected
    // one limb length from the shoulder in that direction.
    const Vector3 expected = shoulder + glm::normalize(far - shoulder) * c.rig->LimbLength(AvatarIKGoal::LeftHand);
    EXPECT_LT(Distance(c.rig->Bone(AvatarIKGoal::LeftHand)->Position(), expected), 0.01f);
}

TEST_F(FigureRigTest, WeightsAreHeldTo0To1) {
    Character c = Make("Player");
    // Clamping happens in the setters: the getters show 1 for 3 and 0 for -1 without a frame in
    // between.
    c.animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 3);
    c.animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, -1);
    EXPECT_EQ(c.animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(c.animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.0f);
}

TEST_F(FigureRigTest, TheAnimatorPosesTheAvatarItIsGiven) {
    GameObject& go = GameObject::Create("Customer");
    auto& animator = go.AddComponent<Animator>();
    GameObject& first = GameObject::Create("First", &go.transform());
    GameObject& second = GameObject::Create("Second", &go.transform());
    auto& rigA = first.AddComponent<FigureRig>();
    auto& rigB = second.AddComponent<FigureRig>();
    EXPECT_EQ(animator.Avatar(), &rigA) << "the first figure below it by default";

    animator.SetAvatar(&rigB);
    animator.SetCrossfade(0);
    animator.SetBool("IsMoving", true);
    world.Step();
    // Positive when the left foot leads. Parts are direct children of the rig's object, so their
    // local positions are already in the figure's frame.
    auto stride = [](FigureRig& rig) { return rig.Part("LeftFoot")->LocalPosition().z - rig.Part("RightFoot")->LocalPosition().z; };
    EXPECT_GT(stride(rigB), 0.25f);
    EXPECT_NEAR(stride(rigA), 0.0f, 1e-4f) << "the other body stays as it was";

    // Without a given avatar, hiding the first body hands the animation to the one shown.
    animator.SetAvatar(nullptr);
    first.SetActive(false);
    // Half a walk cycle, so the stride must change sign. Had the animation stopped when the avatar
    // was cleared, the second body would have kept its positive stride.
    world.Step(18);
    EXPECT_LT(stride(rigB), -0.25f);
}

} // namespace
