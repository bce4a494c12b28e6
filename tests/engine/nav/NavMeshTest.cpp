/*
 * Checks the navigation mesh and its agents on a small scene whose sizes let the expected numbers
 * be worked out by hand. The fixture loads that scene, and a test then queries the mesh directly
 * or places an agent, gives it a destination and steps the world until it arrives. A path is
 * worked out during a step, not when the destination is set, so checks on paths and velocities
 * follow at least one step. Further tests build worlds of their own to compare whole runs by seed
 * and to cover loads that are cut short or leave no mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A 20 x 20 floor with a wall across its middle (x -5..5 at z = 0), a crate, a hidden crate, a
// trigger zone and, apart from it, a floor island nobody can reach.
constexpr const char* kScene = R"({"objects": [
  {"id": "floor", "name": "Floor", "transform": {"position": [0, -0.05, 0]},
   "components": [{"type": "BoxCollider", "settings": {"size": [20, 0.1, 20]}}]},
  {"id": "island", "name": "Island", "transform": {"position": [30, -0.05, 0]},
   "components": [{"type": "BoxCollider", "settings": {"size": [4, 0.1, 4]}}]},
  {"name": "Wall", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "BoxCollider", "settings": {"size": [10, 2, 0.4]}}]},
  {"name": "Crate", "transform": {"position": [-7, 0.5, -7]},
   "components": [{"type": "BoxCollider", "settings": {"size": [2, 1, 2]}}]},
  {"name": "Hidden Crate", "active": false, "transform": {"position": [7, 0.5, -7]},
   "components": [{"type": "BoxCollider", "settings": {"size": [2, 1, 2]}}]},
  {"name": "Zone", "transform": {"position": [7, 0.5, 7]},
   "components": [{"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2]}}]},
  {"name": "Navigation", "components": [{"type": "NavMesh", "settings": {
     "walkable": [{"ref": "floor", "component": "BoxCollider"}, {"ref": "island", "component": "BoxCollider"}],
     "cellSize": 0.1, "cellHeight": 0.05, "agentRadius": 0.3, "agentHeight": 1.8, "agentMaxClimb": 0.3}}]}
]})";

class NavMeshTest : public ::testing::Test {
protected:
    test::TestWorld world;
    // Borrowed from the scene that SetUp loaded; tests that load another scene do not go through
    // it afterwards.
    NavMesh* mesh = nullptr;

    // The asserts are fatal, so a scene that fails to load or build skips the test body instead of
    // letting it use a null mesh.
    void SetUp() override {
        ASSERT_TRUE(world.LoadSceneFromString(kScene));
        mesh = NavMesh::Current();
        ASSERT_NE(mesh, nullptr);
        ASSERT_TRUE(mesh->IsBuilt());
    }

    // The position is set before the component is added, because an agent snaps onto the mesh when
    // it is created. At 60 frames a second an acceleration of 1000 allows a change of about 16.7
    // m/s per frame, so the speeds used here are reached in a single step.
    NavMeshAgent& Agent(const Vector3& at, float speed = 3.5f) {
        GameObject& go = GameObject::Create("Agent");
        go.transform().SetPosition(at);
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.SetSpeed(speed);
        agent.SetAcceleration(1000.0f);
        return agent;
    }
    // The pending check comes first because a new destination has no path yet, and the remaining
    // distance says nothing about it. While a path is still held the velocity must also be exactly
    // zero, so an agent braking inside its stopping distance has not arrived.
    static bool Arrived(const NavMeshAgent& a) {
        return !a.PathPending() && a.RemainingDistance() <= a.StoppingDistance() &&
               (!a.HasPath() || a.Velocity() == Vector3(0, 0, 0));
    }
    // Frames until the agent arrives (at most `limit`); -1 if it never does.
    int WalkUntilArrived(NavMeshAgent& a, int limit = 2000) {
        return world.FramesUntil([&] { return Arrived(a); }, limit);
    }
    // Starting at the second corner keeps an empty or one-corner path at length 0.
    static float Length(const std::vector<Vector3>& corners) {
        float total = 0;
        for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
        return total;
    }
};

TEST_F(NavMeshTest, FloorsAreWalkableObstacleTopsAndFootprintsAreNot) {
    Vector3 p;
    EXPECT_TRUE(mesh->SamplePosition({3, 0, -3}, 0.1f, p));
    EXPECT_NEAR(p.y, 0.0f, 0.005f) << "the floor's top";
    struct Case {
        const char* what;
        Vector3 point;
    };
    // The crate spans x -8 to -6, and the agent radius of 0.3 pushes the free floor back to -5.7.
    // The point at -5.85 stays off the mesh even with the 0.1 search range, which reaches only
    // -5.75, while -5.5 below is free. The inactive crate is expected to block the floor just as
    // an active one does.
    for (const Case& c : {Case{"on the wall's top", {0, 2, 0}}, Case{"in the wall's footprint", {2, 0, 0}},
                          Case{"on the crate's top", {-7, 1, -7}}, Case{"beside the crate, within the agent radius", {-5.85f, 0, -7}},
                          Case{"under the hidden crate", {7, 0, -7}}})
        EXPECT_FALSE(mesh->SamplePosition(c.point, 0.1f, p)) << c.what << " is not walkable";
    EXPECT_TRUE(mesh->SamplePosition({7, 0, 7}, 0.1f, p)) << "a trigger is no obstacle";
    EXPECT_TRUE(mesh->SamplePosition({-5.5f, 0, -7}, 0.1f, p)) << "past the agent radius the floor is free";
}

TEST_F(NavMeshTest, APathGoesRoundTheWallAndTheAgentNeverEntersItsFootprint) {
    std::vector<Vector3> corners;
    bool complete = false;
    ASSERT_TRUE(mesh->CalculatePath({0, 0, -4}, {0, 0, 4}, corners, &complete));
    EXPECT_TRUE(complete);
    // Even touching the wall's very end at (5, 0) would take 2 x sqrt(25 + 16) = 12.8 m, so 9 is a
    // loose bound that only a path through the wall could miss.
    EXPECT_GT(Length(corners), 8.0f + 1.0f) << "round an end of the wall, longer than the straight line";

    NavMeshAgent& agent = Agent({0, 0, -4});
    agent.SetDestination({0, 0, 4});
    // At least one frame is stepped before arrival can end the loop, and the limit of 1200 keeps
    // an agent that never arrives from hanging the test.
    for (int i = 0; i < 1200 && !(i > 0 && Arrived(agent)); ++i) {
        world.Step();
        Vector3 p = agent.transform().Position();
        // Clear of the wall by its radius, give or take a cell where the path cuts a corner.
        float dx = std::max(std::fabs(p.x) - 5.0f, 0.0f), dz = std::max(std::fabs(p.z) - 0.2f, 0.0f);
        // Both gaps are clamped to zero inside the footprint, so a point within the wall has
        // distance 0 and fails. At (5.3, 0) the gaps are 0.3 and 0, which passes the limit of 0.2.
        ASSERT_GT(std::sqrt(dx * dx + dz * dz), 0.3f - 0.1f) << "at " << p.x << ", " << p.z << " in frame " << i;
    }
    EXPECT_TRUE(Arrived(agent));
    EXPECT_LT(glm::length(agent.transform().Position() - Vector3(0, 0, 4)), 0.06f);
}

TEST_F(NavMeshTest, ADestinationInsideAnObstacleGoesToTheNearestPointOfTheMesh) {
    NavMeshAgent& agent = Agent({-3, 0, -3});
    agent.SetDestination({-7, 0.8f, -6.4f}); // in the crate, nearer its +z side
    world.Step();
    Vector3 end = agent.PathEnd();
    // The target lies 0.4 from the crate's +z face but 1.0 from its nearer x sides, so the
    // projection leaves through z, at -5.7. The tolerance allows for the 0.1 cell size.
    EXPECT_NEAR(end.z, -7.0f + 1.0f + 0.3f, 0.15f) << "the edge of the crate, grown by the agent radius";
    EXPECT_NEAR(end.x, -7.0f, 0.15f);
    std::vector<Vector3> corners;
    // The step has already moved the agent, so the comparison path starts from where it stands
    // now, not from its starting point.
    ASSERT_TRUE(mesh->CalculatePath(agent.transform().Position(), {-7, 0.8f, -6.4f}, corners));
    EXPECT_NEAR(agent.RemainingDistance(), Length(corners), 1e-3f) << "measured to the projected point";
    // A result of -1, the limit running out, fails here as well as 0, so the agent must really
    // have walked.
    ASSERT_GT(WalkUntilArrived(agent), 0);
    EXPECT_LT(glm::length(agent.transform().Position() - end), 1e-3f);
}

TEST_F(NavMeshTest, ArrivalOnlyAfterAPathExists) {
    NavMeshAgent& agent = Agent({2, 0, -3});
    world.Step();
    ASSERT_TRUE(Arrived(agent)) << "an agent without a destination stands where it is";
    agent.SetDestination(agent.transform().Position());
    // No step may come between setting the destination and these checks, since the next step
    // resolves the path.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(Arrived(agent)) << "a destination set now never reads as reached now, even where it stands";
    world.Step();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(Arrived(agent));
}

TEST_F(NavMeshTest, VelocityIsExactlyZeroOnceStoppedAndTheAgentFacesItsWay) {
    NavMeshAgent& agent = Agent({2, 0, -3});
    agent.SetDestination({8, 0, -3});
    // Half a second at 3.5 m/s covers at most 1.75 m of the 6 m, so the agent is still in full
    // stride.
    world.Step(30);
    EXPECT_GT(glm::length(agent.Velocity()), 3.0f);
    EXPECT_GT(agent.transform().Forward().x, 0.99f) << "turned toward +x while walking";
    ASSERT_GT(WalkUntilArrived(agent), 0);
    // Arrived also accepts an agent that has dropped its path, whatever its velocity, so one more
    // step is run before asking for exactly zero.
    world.Step();
    EXPECT_EQ(agent.Velocity(), Vector3(0, 0, 0));
    Quaternion facing = agent.transform().Rotation();
    world.Step(5);
    EXPECT_EQ(agent.transform().Rotation(), facing) << "rotation is left alone while stopped";
}

TEST_F(NavMeshTest, AStoppingDistanceEndsTheWalkShortOfTheEnd) {
    NavMeshAgent& agent = Agent({2, 0, -3});
    agent.SetStoppingDistance(1.0f);
    agent.SetDestination({6, 0, -3});
    ASSERT_GT(WalkUntilArrived(agent), 0);
    // The end at 6 less the stopping distance of 1 gives 5. One frame at 3.5 m/s is 0.058 m, which
    // the tolerance just covers.
    EXPECT_NEAR(agent.transform().Position().x, 5.0f, 0.07f);
    EXPECT_EQ(agent.Velocity(), Vector3(0, 0, 0));
}

TEST_F(NavMeshTest, ASpeedChangeHoldsFromTheNextStep) {
    NavMeshAgent& agent = Agent({-8, 0, -3}, 2.0f);
    agent.SetDestination({8, 0, -3});
    world.Step(10);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 1e-3f);
    agent.SetSpeed(5.0f);
    world.Step();
    EXPECT_NEAR(glm::length(agent.Velocity()), 5.0f, 1e-3f);
    // Slowing down is checked as well as speeding up, since both have to take hold within one
    // step.
    agent.SetSpeed(1.0f);
    world.Step();
    EXPECT_NEAR(glm::length(agent.Velocity()), 1.0f, 1e-3f);
}

TEST_F(NavMeshTest, AccelerationBuildsUpTheSpeed) {
    NavMeshAgent& agent = Agent({-8, 0, -3}, 4.0f);
    agent.SetAcceleration(6.0f);
    agent.SetDestination({8, 0, -3});
    world.Step();
    EXPECT_NEAR(glm::length(agent.Velocity()), 6.0f / 60.0f, 1e-3f);
    // Sixty frames at 6 m/s per second would give 6 m/s; the speed limit of 4 is reached after 40
    // frames and must hold from then on.
    world.Step(59);
    EXPECT_NEAR(glm::length(agent.Velocity()), 4.0f, 1e-3f);
}

TEST_F(NavMeshTest, AnUnreachableDestinationLeadsToTheNearestReachablePoint) {
    NavMeshAgent& agent = Agent({5, 0, 5});
    agent.SetDestination({30, 0, 0}); // on the island
    ASSERT_GT(WalkUntilArrived(agent), 0) << "it stops rather than wandering for ever";
    Vector3 p = agent.transform().Position();
    // The floor ends at x = 10 and the mesh stops one agent radius before it, at 9.7.
    EXPECT_NEAR(p.x, 10.0f - 0.3f, 0.15f) << "at the floor's edge nearest the island";
    EXPECT_NEAR(p.z, 0.0f, 0.4f);
    world.Step(30);
    EXPECT_EQ(agent.Velocity(), Vector3(0, 0, 0));
    std::vector<Vector3> corners;
    // Starts out true so that the check below proves the call wrote false. The call itself still
    // succeeds, because a partial path counts as a path.
    bool complete = true;
    ASSERT_TRUE(mesh->CalculatePath({5, 0, 5}, {30, 0, 0}, corners, &complete));
    EXPECT_FALSE(complete);
}

TEST_F(NavMeshTest, ANewAgentStandsOnTheMeshAndAWarpPutsItThere) {
    NavMeshAgent& agent = Agent({3, 0.7f, 3});
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.transform().Position().y, 0.0f, 0.005f) << "snapped down onto the floor when created";
    EXPECT_TRUE(agent.Warp({-7, 0, -7})); // inside the crate
    Vector3 p = agent.transform().Position();
    // The larger of the two axis distances measures a square footprint: half the crate plus the
    // radius is 1.3, less one cell of 0.1.
    EXPECT_GE(std::max(std::fabs(p.x + 7.0f), std::fabs(p.z + 7.0f)), 1.2f) << "outside the crate's grown footprint";
}

TEST_F(NavMeshTest, ASceneWithoutWalkableFloorWarnsAndAgentsStayPut) {
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [{"name": "Navigation", "components": [{"type": "NavMesh"}]}]})"));
    // The whole list is compared, so a repeated or additional warning fails the test too.
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{"NavMesh 'Navigation' has no walkable floor; agents stay where they are."});
    NavMeshAgent& agent = Agent({1, 2, 3});
    agent.SetDestination({5, 0, 5});
    world.Step(10);
    EXPECT_EQ(agent.transform().Position(), Vector3(1, 2, 3));
    // A destination that cannot be served must not stay pending, or code waiting for arrival would
    // wait for ever.
    EXPECT_TRUE(Arrived(agent));
}

// Positions of a crowd walking to random points, reduced to one number.
uint64_t CrowdHash(uint32_t seed) {
    test::TestWorld world(seed);
    // An EXPECT, because gtest's fatal asserts can only be used in functions returning void.
    EXPECT_TRUE(world.LoadSceneFromString(kScene));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        GameObject& go = GameObject::Create("Walker");
        // Values in a braced list are evaluated from left to right, so x is drawn before z and the
        // random sequence maps to positions in a fixed way.
        go.transform().SetPosition({Random::Range(-9.0f, 9.0f), 0, Random::Range(-9.0f, -1.0f)});
        agents.push_back(&go.AddComponent<NavMeshAgent>());
    }
    uint64_t hash = 1469598103934665603ull;
    for (int frame = 0; frame < 600; ++frame) {
        // New destinations are handed out at frames 0, 90 and so on up to 540, seven rounds in
        // all, so agents are often redirected in mid-walk.
        if (frame % 90 == 0)
            for (NavMeshAgent* a : agents) a->SetDestination({Random::Range(-9.0f, 9.0f), 0, Random::Range(-9.0f, 9.0f)});
        world.Step();
        for (NavMeshAgent* a : agents) {
            Vector3 p = a->transform().Position();
            uint32_t bits[3];
            // The raw float bits are hashed, so even a difference in the last bit between two runs
            // shows. Copying from x on relies on the three coordinates lying next to each other.
            std::memcpy(bits, &p.x, sizeof bits);
            for (uint32_t b : bits) hash = (hash ^ b) * 1099511628211ull;
        }
    }
    return hash;
}

TEST(NavMeshDeterminism, TheSameSeedWalksTheSameWay) {
    uint64_t first = CrowdHash(7);
    EXPECT_EQ(first, CrowdHash(7));
    EXPECT_NE(first, CrowdHash(8)) << "the hash does see the positions";
}

} // namespace

namespace {

// The mesh a scene's load starts on its own thread is the one a Build on the spot makes.
TEST_F(NavMeshTest, TheMeshMadeBesideTheLoadIsTheOneBuildMakes) {
    // The first trip meets z = 0 at about x = -2.7 and the second at x = 0, both inside the wall,
    // so they must go round. The third ends on the island and yields a partial path.
    const std::vector<std::pair<Vector3, Vector3>> trips{{{-8, 0, -3}, {8, 0, 6}}, {{0, 0, -5}, {0, 0, 5}}, {{5, 0, 5}, {30, 0, 0}}};
    auto record = [&] {
        std::vector<std::vector<Vector3>> paths;
        for (const auto& [from, to] : trips) {
            std::vector<Vector3> corners;
            mesh->CalculatePath(from, to, corners);
            paths.push_back(corners);
        }
        return paths;
    };
    // The count and the paths are taken before Build, so that they describe the mesh the load
    // made. The corners are then compared exactly, without a tolerance.
    const int polygons = mesh->PolygonCount();
    const auto loaded = record();
    ASSERT_TRUE(mesh->Build());
    EXPECT_EQ(mesh->PolygonCount(), polygons);
    EXPECT_EQ(record(), loaded);
}

TEST(NavMeshLoad, AMeshStillBeingMadeWhenItsSceneGoesIsDroppedQuietly) {
    test::TestWorld world;
    // Loading again without a step in between can replace a scene while its mesh is still being
    // made.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(world.LoadSceneFromString(kScene));
    world.Step();
    ASSERT_NE(NavMesh::Current(), nullptr);
    EXPECT_TRUE(NavMesh::Current()->IsBuilt());
    ASSERT_TRUE(world.LoadSceneFromString(kScene));
    // The reset follows the load directly, so the mesh may be unfinished when its scene goes;
    // neither a current mesh nor a warning may remain.
    World::Reset();
    EXPECT_EQ(NavMesh::Current(), nullptr);
    EXPECT_TRUE(world.log().Warnings().empty());
}

TEST(NavMeshLoad, AMeshThatCannotBeMadeSaysSoOnceWhenFirstUsed) {
    test::TestWorld world;
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
      {"id": "floor", "name": "Floor", "transform": {"position": [0, -0.05, 0]},
       "components": [{"type": "BoxCollider", "settings": {"size": [4, 0.1, 4]}}]},
      {"name": "Lid", "transform": {"position": [0, 1, 0]},
       "components": [{"type": "BoxCollider", "settings": {"size": [6, 2, 6]}}]},
      {"name": "Navigation", "components": [{"type": "NavMesh", "settings": {
         "walkable": [{"ref": "floor", "component": "BoxCollider"}]}}]}
    ]})"));
    // The lid fills y 0 to 2 over the whole 4 x 4 floor and beyond, so the load succeeds but no
    // floor is left with room above it.
    NavMesh* mesh = NavMesh::Current();
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->IsBuilt());
    EXPECT_EQ(mesh->PolygonCount(), 0);
    const std::vector<std::string> said{"NavMesh 'Navigation': nothing is left to walk on; agents stay where they are."};
    EXPECT_EQ(world.log().Warnings(), said);
    Vector3 p;
    // Another query on the failed mesh must report nothing found and add no second warning.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 1.0f, p));
    EXPECT_EQ(world.log().Warnings(), said);
}

} // namespace
