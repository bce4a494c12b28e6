/*
 * Moves agents along routes planned on the current NavMesh, one step per navigation phase.
 * SetDestination only records a request; the next Step first puts the agent back on the mesh if
 * the mesh or its position changed, then plans, then walks, because planning starts from the
 * polygon Snap found. poly_, placed_ and meshBuild_ tie the agent to one build of the mesh, while
 * route_ and nextCorner_ hold its progress.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldSet.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent)

namespace {

LiveList<NavMeshAgent>& R() {
    static LiveList<NavMeshAgent> r;
    return r;
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

} // namespace

NavMeshAgent::~NavMeshAgent() { R().Remove(slot_); }

void NavMeshAgent::Describe(FieldSet<NavMeshAgent>& f) {
    f.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
}

int NavMeshAgent::Install() {
    // Each install raises the generation, so a hook left from an earlier one does nothing and
    // agents are not stepped twice in a phase.
    int mine = ++R().generation;
    return Application::AddPhaseHook(Application::Phase::Navigation, [mine] {
        if (mine == R().generation) UpdateAll(Time::DeltaTime());
    });
}

void NavMeshAgent::UpdateAll(float deltaTime) {
    R().WalkLive([deltaTime](NavMeshAgent& a) { a.Step(deltaTime); });
}

void NavMeshAgent::OnEnable() {
    R().Add(*this, slot_);
    // A new agent stands on the mesh from the start; without a mesh yet, at its first step.
    Snap();
}

// The route and a pending request survive, so a re-enabled agent walks on.
void NavMeshAgent::OnDisable() {
    R().Remove(slot_);
    Stop();
}

void NavMeshAgent::Snap() {
    NavMesh* mesh = NavMesh::Current();
    mesh_ = mesh;
    // Cleared first: if no polygon is found, poly_ stays 0 and Step tries again each phase.
    poly_ = 0;
    if (!mesh || !mesh->IsBuilt()) return;
    meshBuild_ = mesh->BuildCount();
    Vector3 nearest;
    poly_ = mesh->FindNearest(transform().Position(), nearest);
    if (!poly_) return;
    transform().SetPosition(nearest);
    placed_ = nearest;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    pathPending_ = true;
    // Infinity keeps a check against a stopping distance from passing before the path is planned.
    remaining_ = kInfinity;
    NavMesh* mesh = NavMesh::Current();
    return mesh && mesh->IsBuilt();
}

void NavMeshAgent::ResetPath() {
    pathPending_ = false;
    hasPath_ = false;
    remaining_ = 0.0f;
    Stop();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    transform().SetPosition(position);
    ResetPath();
    Snap();
    return poly_ != 0;
}

Vector3 NavMeshAgent::PathEnd() const {
    return route_.cornerCount > 0 ? route_.corners[route_.cornerCount - 1] : transform().Position();
}

void NavMeshAgent::Stop() {
    velocity_ = Vector3(0, 0, 0);
    currentSpeed_ = 0.0f;
}

void NavMeshAgent::Plan() {
    pathPending_ = false;
    NavMesh* mesh = mesh_.Get();
    if (!mesh || !poly_ || !mesh->FindRoute(poly_, transform().Position(), destination_, route_)) {
        // Nowhere to go: it stays where it is, and counts as there.
        route_.cornerCount = 0;
        hasPath_ = false;
        remaining_ = 0.0f;
        return;
    }
    hasPath_ = true;
    // Corner 0 is where the route starts, so walking aims at corner 1.
    nextCorner_ = 1;
}

void NavMeshAgent::Step(float dt) {
    NavMesh* mesh = NavMesh::Current();
    if (!mesh || !mesh->IsBuilt()) {
        if (pathPending_) Plan();
        Stop();
        return;
    }
    // A new mesh, or the object moved by someone else: stand on the mesh where it is now.
    if (mesh != mesh_.Get() || meshBuild_ != mesh->BuildCount() || !poly_ || transform().Position() != placed_) Snap();
    if (pathPending_) Plan();
    if (!hasPath_) {
        Stop();
        return;
    }

    const Vector3 from = transform().Position();
    auto remainingFrom = [&](const Vector3& at, int next) {
        float total = 0.0f;
        Vector3 p = at;
        for (int i = next; i < route_.cornerCount; ++i) {
            total += glm::length(route_.corners[i] - p);
            p = route_.corners[i];
        }
        return total;
    };
    remaining_ = remainingFrom(from, nextCorner_);
    if (remaining_ <= stoppingDistance) {
        // Stopped short of the last corner, the path is kept, so lowering stoppingDistance makes
        // the agent walk on.
        if (nextCorner_ >= route_.cornerCount) hasPath_ = false;
        Stop();
        return;
    }

    currentSpeed_ = acceleration > 0 ? Math::MoveTowards(currentSpeed_, speed, acceleration * dt) : speed;
    // MoveTowards alone would slow down gradually; the cap applies a lowered speed at once.
    currentSpeed_ = std::min(currentSpeed_, speed);
    // Never goes past the stopping distance: with 1.05 remaining and a stopping distance of 1, a
    // step of 0.07 is cut to 0.05.
    float step = std::min(currentSpeed_ * dt, remaining_ - stoppingDistance);
    Vector3 target = from;
    // One step may round several corners: with 0.07 to go and a corner 0.03 away, the other 0.04
    // leads toward the next. A corner at zero distance takes the first branch, so d is never zero
    // in the division.
    while (step > 0.0f && nextCorner_ < route_.cornerCount) {
        Vector3 toCorner = route_.corners[nextCorner_] - target;
        float d = glm::length(toCorner);
        if (d <= step) {
            target = route_.corners[nextCorner_++];
            step -= d;
        } else {
            target += toCorner * (step / d);
            step = 0.0f;
        }
    }

    // poly_ is passed by reference and follows the agent, ready for the next slide or plan.
    Vector3 to = mesh->MoveAlongSurface(poly_, from, target);
    transform().SetPosition(to);
    placed_ = to;
    velocity_ = dt > 0.0f ? (to - from) / dt : Vector3(0, 0, 0);

    Vector3 flat(to.x - from.x, 0.0f, to.z - from.z);
    // Without horizontal motion there is no direction to normalize, so the rotation stays.
    if (glm::dot(flat, flat) > 1e-12f) {
        Quaternion goal = Math::LookRotation(glm::normalize(flat), Vector3(0, 1, 0));
        transform().SetRotation(Math::RotateTowards(transform().Rotation(), goal, angularSpeed * dt));
    }

    remaining_ = remainingFrom(to, nextCorner_);
    if (nextCorner_ >= route_.cornerCount) {
        remaining_ = 0.0f;
        if (route_.truncated) {
            // The rest of a long way.
            pathPending_ = true;
        } else {
            hasPath_ = false;
        }
    }
}

} // namespace engine
