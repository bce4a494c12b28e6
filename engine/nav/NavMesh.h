#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class FieldSet;
class Collider;

// The scene's walkable layout, built once when the scene loads: the tops of the colliders listed
// in `walkable` are floor, and every other solid collider of the scene (hidden ones included;
// triggers, character controllers and navigation agents not) stands on it as an obstacle, grown by
// the agent radius. Obstacles are cut out of the floor, so their own tops never become walkable.
// Because hidden pieces count, buying a piece later never changes the mesh. Awake reads the scene
// and leaves the making to a thread of its own; the first use of the mesh waits for it (and a mesh
// that could not be made says so then).
class NavMesh : public Component {
public:
    // A polygon of the mesh; 0 is none.
    using PolyRef = uint32_t;
    static constexpr int kMaxPathPolys = 256;
    static constexpr int kMaxCorners = 64;

    NavMesh();
    ~NavMesh() override;
    static void Describe(FieldSet<NavMesh>& f);

    // The mesh of the loaded scene: the one built last that still exists.
    static NavMesh* Current();

    // Builds the mesh from the scene as it stands, before returning. Awake does it (on a thread);
    // call again after changing the walkable list or the settings. False (with a warning) when
    // nothing walkable is left.
    bool Build();
    bool IsBuilt() const;
    int PolygonCount() const;
    // Grows with every build: polygons of an earlier build mean nothing.
    int BuildCount() const { return buildCount_; }

    // The nearest point of the mesh within `maxDistance` (horizontally and vertically) of `point`.
    bool SamplePosition(const Vector3& point, float maxDistance, Vector3& onMesh, PolyRef* poly = nullptr) const;
    // The corner points of the shortest path from `from` to `to`, both projected onto the mesh
    // first. An unreachable `to` gives the path to the nearest reachable point; `complete` tells.
    bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners,
                       bool* complete = nullptr) const;

    // For agents: fixed buffers, no allocation.
    struct Route {
        Vector3 corners[kMaxCorners];
        int cornerCount = 0;
        bool complete = false;  // ends at the goal's own point of the mesh
        bool truncated = false; // more corners than fit: plan again at the last one
    };
    // Nearest polygon to `point`, searching wider when nothing is near.
    PolyRef FindNearest(const Vector3& point, Vector3& nearest) const;
    bool FindRoute(PolyRef start, const Vector3& startPoint, const Vector3& goal, Route& route) const;
    // Slides from `from` toward `to` over the surface; returns the end point on the mesh with its
    // polygon (the height of the surface there).
    Vector3 MoveAlongSurface(PolyRef& poly, const Vector3& from, const Vector3& to) const;

    float CellSize() const { return cellSize; }
    float AgentRadius() const { return agentRadius; }
    float AgentHeight() const { return agentHeight; }
    float AgentMaxClimb() const { return agentMaxClimb; }
    const std::vector<Ref<Collider>>& Walkable() const { return walkable; }
    void SetWalkable(std::vector<Ref<Collider>> colliders) { walkable = std::move(colliders); }
    void SetAgentRadius(float radius) { agentRadius = radius; }
    void SetCellSize(float size) { cellSize = size; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Impl;
    struct Plan;
    struct PendingBuild;

    // Reads the scene into `plan`; false (with a warning) when there is nothing to build.
    bool Begin(Plan& plan);
    // Recast and Detour on the plan alone, so any thread may run it; null with `warning` when no
    // mesh comes of it (or `job` was abandoned).
    static std::unique_ptr<Impl> Make(const Plan& plan, std::string& warning, const PendingBuild* job);
    // Takes the mesh from its thread, waiting for it if need be.
    void Finish() const;
    // Keeps what Make gave, saying `warning` when that is no mesh.
    void Adopt(std::unique_ptr<Impl> made, const std::string& warning) const;
    void Abandon();

    std::vector<Ref<Collider>> walkable;
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.3f;
    int regionMinSize = 4;

    // Filled in by Finish, from const queries too.
    mutable std::unique_ptr<Impl> impl_;
    mutable std::shared_ptr<PendingBuild> pending_;
    int buildCount_ = 0;
};

} // namespace engine
