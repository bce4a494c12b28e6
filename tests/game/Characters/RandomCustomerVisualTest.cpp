/*
 * Checks that a customer shows one randomly drawn body and that its animator is given the figure
 * belonging to that body. Load builds a customer with three coloured bodies and fills `visual`,
 * `animator`, `bodies` and `rigs`; its arguments leave out models, figures or the animator. A body
 * is already drawn while the scene loads, and the tests draw again with ApplyRandomModel. Shown
 * then turns the active flags into one index, which is compared with the avatar and the log.
 */
#include "game/Characters/RandomCustomerVisual.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/FigureRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// A customer with three bodies, each with its figure, and a stand-in figure on the customer itself
// that the animator would fall back to if it were never given one.
class RandomCustomerVisualTest : public ::testing::Test {
public:
    test::TestWorld world;
    RandomCustomerVisual* visual = nullptr;
    Animator* animator = nullptr;
    std::vector<GameObject*> bodies;
    // Parallel to `bodies`: rigs[i] is the figure on bodies[i], so the index from Shown serves
    // both.
    std::vector<FigureRig*> rigs;

    // `avatars` is the list of body ids whose figures the visual is given, in order.
    void Load(const std::string& models = R"([{"ref": "b0"}, {"ref": "b1"}, {"ref": "b2"}])",
              const std::string& avatars =
                  R"([{"ref": "b0", "component": "FigureRig"}, {"ref": "b1", "component": "FigureRig"}, {"ref": "b2", "component": "FigureRig"}])",
              bool withAnimator = true) {
        // The entry carries its own trailing comma, so the component list stays valid JSON with or
        // without it.
        std::string animatorEntry = withAnimator ? R"({"type": "Animator"},)" : "";
        std::string scene = R"({"objects": [
          {"name": "Customer", "components": [
            {"type": "FigureRig"}, )" + animatorEntry + R"(
            {"type": "RandomCustomerVisual", "settings": {"customerModels": )" + models +
                            R"(, "avatars": )" + avatars + R"(}}],
           "children": [
             {"id": "b0", "name": "Body0", "components": [{"type": "FigureRig", "settings": {"bodyColor": "#FF0000"}}]},
             {"id": "b1", "name": "Body1", "components": [{"type": "FigureRig", "settings": {"bodyColor": "#00FF00"}}]},
             {"id": "b2", "name": "Body2", "components": [{"type": "FigureRig", "settings": {"bodyColor": "#0000FF"}}]}]}]})";
        ASSERT_TRUE(world.LoadSceneFromString(scene));
        GameObject* customer = World::Get().Find("Customer");
        ASSERT_NE(customer, nullptr);
        visual = customer->GetComponent<RandomCustomerVisual>();
        animator = customer->GetComponent<Animator>();
        ASSERT_NE(visual, nullptr);
        bodies.clear();
        rigs.clear();
        for (const char* name : {"Body0", "Body1", "Body2"}) {
            Transform* body = customer->transform().Find(name);
            ASSERT_NE(body, nullptr) << name;
            bodies.push_back(&body->gameObject());
            rigs.push_back(body->gameObject().GetComponent<FigureRig>());
        }
    }

    // Index of the one body shown; -1 if none or several are.
    int Shown() const {
        // The second active body found returns -1 at once, so a result of 0 or more proves that
        // exactly one shows.
        int shown = -1;
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (!bodies[i]->ActiveSelf()) continue;
            if (shown >= 0) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }
};

TEST_F(RandomCustomerVisualTest, ShowsTheDrawnBodyAloneAndPosesItsFigure) {
    Load();
    ASSERT_NE(animator, nullptr);
    EXPECT_GE(Shown(), 0) << "a body was chosen when the customer was created";
    EXPECT_EQ(animator->Avatar(), rigs[static_cast<size_t>(Shown())]);

    for (uint32_t seed : {1u, 2u, 3u, 11u, 12345u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        // Predicts the draw: the same seed is set again before ApplyRandomModel, so its first draw
        // must give this number. The check therefore depends on the visual making one Range(0, 3)
        // draw for the body; an extra draw before it would shift the result.
        const int expected = Random::Range(0, 3);
        Random::InitState(seed);
        visual->ApplyRandomModel();
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(animator->Avatar(), rigs[static_cast<size_t>(expected)]);
    }

    std::set<int> chosen;
    for (int draw = 0; draw < 60; ++draw) {
        visual->ApplyRandomModel();
        const int shown = Shown();
        // Stops the test here, because the next line uses `shown` as an index.
        ASSERT_GE(shown, 0) << "exactly one body shows after every draw";
        EXPECT_EQ(animator->Avatar(), rigs[static_cast<size_t>(shown)]);
        chosen.insert(shown);
    }
    // If the draws are even, 60 of them miss one of three bodies with a chance of about 3 *
    // (2/3)^60, below one in a billion.
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(world.log().Warnings().empty());
}

TEST_F(RandomCustomerVisualTest, AnEmptyListWarnsAndChangesNothing) {
    Load("[]");
    ASSERT_NE(animator, nullptr);
    // This warning comes from the draw made while the scene loads.
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{"Model listesi boş!"});
    for (GameObject* body : bodies) EXPECT_TRUE(body->ActiveSelf());

    // Gives the animator a known avatar, so that a change by the next draw would be noticed.
    animator->SetAvatar(rigs[1]);
    // Drops the warning from loading, so that the one expected below belongs to this call alone.
    world.log().Clear();
    visual->ApplyRandomModel();
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{"Model listesi boş!"});
    for (GameObject* body : bodies) EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(animator->Avatar(), rigs[1]);
}

TEST_F(RandomCustomerVisualTest, ABodyWithoutAFigureShowsAndKeepsThePreviousAvatar) {
    // Three bodies but two figures, so index 2 has a body to show and no avatar to go with it.
    Load(R"([{"ref": "b0"}, {"ref": "b1"}, {"ref": "b2"}])",
         R"([{"ref": "b0", "component": "FigureRig"}, {"ref": "b1", "component": "FigureRig"}])");
    ASSERT_NE(animator, nullptr);
    bool drewThird = false;
    for (int draw = 0; draw < 60; ++draw) {
        FigureRig* before = rigs[0];
        // Reset before each draw; otherwise the avatar left by the last draw would decide what
        // "previous" means when body 2 comes up.
        animator->SetAvatar(before);
        world.log().Clear();
        visual->ApplyRandomModel();
        const int shown = Shown();
        ASSERT_GE(shown, 0);
        if (shown == 2) {
            drewThird = true;
            EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{"Avatar eksik veya index uyuşmuyor!"});
            EXPECT_EQ(animator->Avatar(), before);
        } else {
            EXPECT_TRUE(world.log().Warnings().empty());
            EXPECT_EQ(animator->Avatar(), rigs[static_cast<size_t>(shown)]);
        }
    }
    // Guards against a run in which body 2 never came up and the missing figure went untested.
    EXPECT_TRUE(drewThird);
}

TEST_F(RandomCustomerVisualTest, ACustomerWithoutAnAnimatorStillGetsABody) {
    Load(R"([{"ref": "b0"}, {"ref": "b1"}, {"ref": "b2"}])",
         R"([{"ref": "b0", "component": "FigureRig"}, {"ref": "b1", "component": "FigureRig"}, {"ref": "b2", "component": "FigureRig"}])",
         false);
    EXPECT_EQ(animator, nullptr);
    EXPECT_GE(Shown(), 0);
    for (int draw = 0; draw < 10; ++draw) visual->ApplyRandomModel();
    EXPECT_GE(Shown(), 0);
    // A missing animator is accepted silently, unlike a missing figure, which warns.
    EXPECT_TRUE(world.log().Warnings().empty());
}

} // namespace
