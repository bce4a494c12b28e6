/*
 * Checks particle bursts without a window, purely through the numbers a ParticleSystem reports.
 * Each test makes its system on a fresh world, mostly through MakeSystem, sets its fields, calls
 * Play and then moves time on with Step. World and Time are global state, so SetUp resets both and
 * no burst or clock reading carries over into the next test. Ages are counted in frames of 1/60 s
 * against a lifetime of 0.5 s unless a test changes it.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
    }
    void TearDown() override { World::Reset(); }
    // The world's part of one frame at the headless frame time.
    void Step(int frames = 1) {
        // The frame time has to be set before the world's passes run, and destroys are flushed
        // last so that objects stay valid during the updates.
        for (int i = 0; i < frames; ++i) {
            Time::BeginFrame(1.0f / 60.0f);
            World& w = World::Get();
            w.RunPendingStarts();
            w.RunUpdate();
            w.RunLateUpdate();
            w.FlushDestroys();
        }
    }
    ParticleSystem& MakeSystem(const Vector3& at) {
        auto& go = GameObject::Create("Sparkles");
        go.transform().SetPosition(at);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.count = 12;
        ps.speed = 4.0f;
        ps.lifetime = 0.5f;
        ps.size = 0.2f;
        return ps;
    }
};

TEST_F(Particles, BurstLivesForItsLifetimeThenEnds) {
    ParticleSystem& ps = MakeSystem({1, 2, 3});
    EXPECT_FALSE(ps.IsPlaying());
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 12);
    for (const auto& p : ps.Particles()) EXPECT_EQ(p.position, Vector3(1, 2, 3));

    Step(27); // 0.45 s
    EXPECT_EQ(ps.ParticleCount(), 12);
    Step(6); // 0.55 s
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

// Speeds lie between 0.6 and 1 times the set speed, here 2.4 to 4. The lifetime is raised to 3 s
// so that the particles are still there to look at after 2 s.
TEST_F(Particles, BurstFountainsUpAndOutThenFalls) {
    ParticleSystem& ps = MakeSystem({0, 0, 0});
    ps.lifetime = 3.0f;
    ps.Play();
    for (const auto& p : ps.Particles()) {
        float s = glm::length(p.velocity);
        EXPECT_GE(p.velocity.y, 0.0f);
        EXPECT_GE(s, 0.6f * ps.speed - 1e-4f);
        EXPECT_LE(s, ps.speed + 1e-4f);
    }
    Step(120); // 2 s: 4 m/s up at most cannot outrun 9.81 m/s^2 for that long
    for (const auto& p : ps.Particles()) {
        EXPECT_LT(p.velocity.y, 0.0f);
        EXPECT_LT(p.position.y, 0.0f);
    }
}

TEST_F(Particles, WithoutGravityTheyFlyStraight) {
    ParticleSystem& ps = MakeSystem({0, 0, 0});
    ps.gravityModifier = 0.0f;
    ps.Play();
    // Start velocities are kept by index, so the burst must hold its order while no particle dies;
    // 0.2 s is well inside the lifetime.
    std::vector<Vector3> v0;
    for (const auto& p : ps.Particles()) v0.push_back(p.velocity);
    Step(12); // 0.2 s
    ASSERT_EQ(ps.ParticleCount(), 12);
    for (size_t i = 0; i < v0.size(); ++i) {
        EXPECT_EQ(ps.Particles()[i].velocity, v0[i]);
        EXPECT_NEAR(glm::length(ps.Particles()[i].position - v0[i] * 0.2f), 0.0f, 1e-4f);
    }
}

TEST_F(Particles, ShrinkToNothingOverTheirLife) {
    ParticleSystem& ps = MakeSystem({0, 0, 0});
    ps.Play();
    EXPECT_FLOAT_EQ(ps.SizeOf(ps.Particles()[0]), 0.2f);
    Step(15); // half of 0.5 s
    EXPECT_NEAR(ps.SizeOf(ps.Particles()[0]), 0.1f, 1e-4f);
}

TEST_F(Particles, BurstsLeaveTheGameRandomStreamAlone) {
    // The same seed is set twice: first to learn the next value, then to see that two bursts in
    // between have not drawn from that stream.
    Random::InitState(42);
    float expected = Random::Value();
    Random::InitState(42);
    ParticleSystem& ps = MakeSystem({0, 0, 0});
    ps.Play();
    Step(3);
    ps.Play();
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(Particles, SecondPlayAddsABurstAndStopClears) {
    ParticleSystem& ps = MakeSystem({0, 0, 0});
    ps.Play();
    Step(6);
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 24);
    Step(27); // the first burst is 0.55 s old, the second 0.45 s
    EXPECT_EQ(ps.ParticleCount(), 12);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(Particles, HiddenSystemFreezesAndLeavesTheDrawList) {
    ParticleSystem& ps = MakeSystem({0, 0, 0});
    ps.Play();
    Step(1);
    ASSERT_EQ(ParticleSystem::All().size(), 1u);
    ps.gameObject().SetActive(false);
    EXPECT_TRUE(ParticleSystem::All().empty());
    // A whole second passes, twice the lifetime, yet no particle ages while the object is hidden.
    // Shown again, the burst runs out as usual.
    Step(60);
    EXPECT_EQ(ps.ParticleCount(), 12);
    ps.gameObject().SetActive(true);
    Step(60);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeBurstsWhenTheObjectComesToLife) {
    // The scene loader builds objects pending, sets fields, then brings them to life.
    GameObject& go = World::Get().CreateGameObject("Confetti", nullptr, true);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.playOnAwake = true;
    ps.count = 7;
    EXPECT_FALSE(ps.IsPlaying());
    // Awake comes only here, after count is set, so the burst has 7 particles.
    World::Get().FinishConstruction(go);
    EXPECT_EQ(ps.ParticleCount(), 7);
}

} // namespace
