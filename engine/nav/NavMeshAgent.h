#pragma once
#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

template <class T>
class FieldSet;

// Walks its object over the scene's NavMesh. A destination is projected onto the mesh (a point
// inside an obstacle goes to the nearest walkable point) and planned in the next navigation phase,
// which runs after the routines and before animation; until then the path is pending, so a
// destination set now never reads as reached now. The agent follows the path's corners at its
// speed, accelerating up to it, never leaving the mesh; it turns toward its motion while moving
// and leaves its rotation alone while stopped. An unreachable destination leads to the nearest
// reachable point. Agents do not avoid each other.
class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;
    static void Describe(FieldSet<NavMeshAgent>& f);

    // Adds the navigation-phase hook. Once per run (and again after Application::Reset).
    static int Install();
    // One navigation phase for every live agent, in the order they were enabled.
    static void UpdateAll(float deltaTime);

    bool SetDestination(const Vector3& target);
    const Vector3& Destination() const { return destination_; }
    // Stops where it stands and forgets the path.
    void ResetPath();
    // Puts the agent on the mesh at the point nearest `position` at once; the path is dropped.
    bool Warp(const Vector3& position);

    float Speed() const { return speed; }
    // The cruising speed; a lower one holds from the next step, a higher one is reached by accelerating.
    void SetSpeed(float value) { speed = value; }
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float value) { acceleration = value; }
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float value) { angularSpeed = value; }
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value) { stoppingDistance = value; }

    bool PathPending() const { return pathPending_; }
    bool HasPath() const { return hasPath_; }
    // Along the path to its end; infinite while a path is pending.
    float RemainingDistance() const { return remaining_; }
    // Zero exactly once stopped.
    const Vector3& Velocity() const { return velocity_; }
    // The path's end, where an unreachable destination leads.
    Vector3 PathEnd() const;
    bool IsOnNavMesh() const { return poly_ != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Snap();
    void Plan();
    void Step(float dt);
    void Stop();

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 360.0f;
    float stoppingDistance = 0.0f;

    Vector3 destination_{0, 0, 0};
    bool pathPending_ = false;
    bool hasPath_ = false;
    float remaining_ = 0.0f;
    Vector3 velocity_{0, 0, 0};
    float currentSpeed_ = 0.0f;
    NavMesh::PolyRef poly_ = 0;
    Ref<NavMesh> mesh_;
    int meshBuild_ = 0;
    Vector3 placed_{0, 0, 0}; // where the agent last put its object
    NavMesh::Route route_;
    int nextCorner_ = 0;
    LiveList<NavMeshAgent>::Slot slot_;
};

} // namespace engine
