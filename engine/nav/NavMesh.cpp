/*
 * Builds a walkable mesh from a scene's colliders with Recast and answers position, route and
 * movement queries on it through Detour. Begin reads the scene into a Plan, Make turns that Plan
 * into an Impl without touching the scene, and Adopt stores the result. Awake runs Make on a
 * thread of its own, while Build runs it in place. Queries go through IsBuilt, which first waits
 * for a pending build, so the first one may block. Current gives the component that began a build
 * last, until it is destroyed.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldSet.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMesh)

namespace {

// Make puts this flag on walkable polygons and the query filter asks for it, so a polygon without
// it does not exist for the queries.
constexpr unsigned short kWalkFlag = 1;
// Also Detour's own limit per polygon; dtCreateNavMeshData refuses more.
constexpr int kMaxVertsPerPoly = 6;

Ref<NavMesh>& CurrentRef() {
    static Ref<NavMesh> current;
    return current;
}

struct XZ {
    float x, z;
};

// Above 0 when the way from o over a to b turns counter-clockwise, with x to the right and z up; 0
// when the three are in line. For (0, 0), (1, 0), (0, 1) it is 1.
float Cross(const XZ& o, const XZ& a, const XZ& b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// Convex hull of points on the floor plane (monotone chain), counter-clockwise.
std::vector<XZ> Hull(std::vector<XZ> points) {
    std::sort(points.begin(), points.end(), [](const XZ& a, const XZ& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (points.size() < 3) return points;
    std::vector<XZ> hull(2 * points.size());
    size_t k = 0;
    // Left to right along the lower side. A kept point goes again when the next one shows that it
    // makes no left turn; the test for 0 also drops points in line and duplicates, such as the
    // bottom corners of an upright box, which land on the top ones.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Right to left along the upper side; t stops this pass from removing points of the lower one.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The second pass ends on the starting point again, so that repeat is cut off. Corners all in
    // one line leave two points, which Begin skips.
    hull.resize(k - 1);
    return hull;
}

// The ground a shape covers: a box's projected corners, a capsule's bounds.
std::vector<XZ> Footprint(const WorldShape& s) {
    std::vector<XZ> points;
    if (s.kind == WorldShape::Kind::Box) {
        // Bit a of i picks the side along axis a: i = 5, binary 101, is the positive side of axes
        // 0 and 2 and the negative side of axis 1.
        for (int i = 0; i < 8; ++i) {
            Vector3 p = s.center;
            for (int a = 0; a < 3; ++a) p += s.axes[a] * (((i >> a) & 1) ? s.halfExtents[a] : -s.halfExtents[a]);
            points.push_back({p.x, p.z});
        }
        return Hull(points);
    }
    return {{s.boundsMin.x, s.boundsMin.z}, {s.boundsMax.x, s.boundsMin.z}, {s.boundsMax.x, s.boundsMax.z}, {s.boundsMin.x, s.boundsMax.z}};
}

// The walkable top of a floor collider as four corners: the box face that looks most upward.
void TopFace(const WorldShape& s, Vector3 corners[4]) {
    if (s.kind != WorldShape::Kind::Box) {
        float y = s.boundsMax.y;
        corners[0] = {s.boundsMin.x, y, s.boundsMin.z};
        corners[1] = {s.boundsMin.x, y, s.boundsMax.z};
        corners[2] = {s.boundsMax.x, y, s.boundsMax.z};
        corners[3] = {s.boundsMax.x, y, s.boundsMin.z};
        return;
    }
    // The axis closest to vertical, whichever way it points, carries the top face, so a box lying
    // on its side works too.
    int up = 0;
    for (int a = 1; a < 3; ++a)
        if (std::fabs(s.axes[a].y) > std::fabs(s.axes[up].y)) up = a;
    // The axis points down on a box turned over; the sign makes the normal point up again.
    Vector3 normal = s.axes[up] * (s.axes[up].y >= 0 ? 1.0f : -1.0f);
    Vector3 top = s.center + normal * s.halfExtents[up];
    int u = (up + 1) % 3, v = (up + 2) % 3;
    Vector3 du = s.axes[u] * s.halfExtents[u], dv = s.axes[v] * s.halfExtents[v];
    // The corners go round the rim, so Begin's triangles 0 1 2 and 0 2 3 cover the whole face. A
    // bow-tie order would not.
    corners[0] = top - du - dv;
    corners[1] = top + du - dv;
    corners[2] = top + du + dv;
    corners[3] = top - du + dv;
}

} // namespace

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;

    Impl() { filter.setIncludeFlags(kWalkFlag); }
    ~Impl() {
        // The query works on the mesh, so it goes first. Both calls accept null, which lets an
        // Impl that Make gives up halfway be destroyed like any other.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

// Everything the mesh is made from, read off the scene on the main thread, so that making it
// touches nothing else.
struct NavMesh::Plan {
    struct Cut {
        std::vector<float> polygon; // x, 0, z per corner
        // World heights; floor between them, inside the polygon, is cut out.
        float hmin, hmax;
    };
    std::string where;
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<Cut> cuts;
    Vector3 lo{0.0f}, hi{0.0f}; // of the floors' tops
    // Copies of the component's settings, so changing a field while a build runs affects only the
    // next one.
    float cellSize, cellHeight, agentRadius, agentHeight, agentMaxClimb;
    int regionMinSize;
};

// A mesh being made on its own thread; dropped (and stopped at its next stage) when the
// component no longer wants it.
struct NavMesh::PendingBuild {
    // Guards done, result and warning, which the worker sets together. cancelled is atomic
    // instead, as Make reads it without the lock.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::atomic<bool> cancelled{false};
    std::unique_ptr<Impl> result;
    std::string warning;
};

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() { Abandon(); }

void NavMesh::Describe(FieldSet<NavMesh>& f) {
    f.Field("walkable", &NavMesh::walkable)
        .Field("cellSize", &NavMesh::cellSize)
        .Field("cellHeight", &NavMesh::cellHeight)
        .Field("agentRadius", &NavMesh::agentRadius)
        .Field("agentHeight", &NavMesh::agentHeight)
        .Field("agentMaxClimb", &NavMesh::agentMaxClimb)
        .Field("regionMinSize", &NavMesh::regionMinSize);
}

NavMesh* NavMesh::Current() { return CurrentRef().Get(); }

// Recast's work is most of a scene's load: it runs beside the rest of the load and the first
// frames, and whatever needs the mesh first waits for what is left of it.
void NavMesh::Awake() {
    auto plan = std::make_shared<Plan>();
    if (!Begin(*plan)) return;
    auto job = std::make_shared<PendingBuild>();
    try {
        // The thread is detached and may outlive this component, so it shares ownership of job and
        // plan and does not capture this.
        std::thread([job, plan] {
            std::string warning;
            std::unique_ptr<Impl> made = Make(*plan, warning, job.get());
            // Taken only after the long work, so the lock is held just for handing over the
            // result.
            std::lock_guard lock(job->mutex);
            job->result = std::move(made);
            job->warning = std::move(warning);
            job->done = true;
            job->finished.notify_all();
        }).detach();
        // Set only once the thread has started; if that throws, pending_ stays empty and no query
        // waits for a job that never runs.
        pending_ = std::move(job);
    } catch (const std::system_error&) {
        // No thread could be started: the mesh is made right here, and the load waits for it.
        std::string warning;
        std::unique_ptr<Impl> made = Make(*plan, warning, nullptr);
        Adopt(std::move(made), warning);
    }
}

void NavMesh::OnDestroy() {
    Abandon();
    // Another NavMesh may have begun a build since and become current; it must stay so.
    if (CurrentRef().Get() == this) CurrentRef().Reset();
}

void NavMesh::Abandon() {
    if (!pending_) return;
    // The worker keeps its own share of the job. It stops at its next check or still stores a
    // result, which goes away with the job.
    pending_->cancelled = true;
    pending_.reset();
}

void NavMesh::Finish() const {
    if (!pending_) return;
    // Moving the job out empties pending_, so later calls return at once. It is declared before
    // the lock, so the mutex is unlocked before the last share of the job can go.
    std::shared_ptr<PendingBuild> job = std::move(pending_);
    std::unique_lock lock(job->mutex);
    job->finished.wait(lock, [&] { return job->done; });
    Adopt(std::move(job->result), job->warning);
}

void NavMesh::Adopt(std::unique_ptr<Impl> made, const std::string& warning) const {
    impl_ = std::move(made);
    // Make gives a warning with each null result except for a cancelled build, and Abandon has
    // dropped such a job before it could be adopted.
    if (!impl_) Log::Warning(warning);
}

// Make gives no mesh without polygons.
bool NavMesh::IsBuilt() const {
    Finish();
    return impl_ != nullptr;
}

int NavMesh::PolygonCount() const {
    Finish();
    return impl_ ? impl_->polygons : 0;
}

// Makes the mesh anew on the calling thread and returns when it is ready. After a failure there is
// no mesh at all, since Begin has already dropped the old one.
bool NavMesh::Build() {
    Plan plan;
    if (!Begin(plan)) return false;
    std::string warning;
    std::unique_ptr<Impl> made = Make(plan, warning, nullptr);
    Adopt(std::move(made), warning);
    return impl_ != nullptr;
}

bool NavMesh::Begin(Plan& plan) {
    // The running build and the old mesh go before anything below can fail, so a false return
    // leaves no outdated mesh for the queries to use.
    Abandon();
    impl_.reset();
    // Goes up even if the checks below fail. A PolyRef taken earlier belongs to the mesh just
    // dropped.
    ++buildCount_;
    CurrentRef() = this;
    const std::string where = "NavMesh '" + gameObject().Name() + "'";
    // Make divides by both cell sizes. Written as !(x > 0), the test turns away NaN as well as 0.
    if (!(cellSize > 0) || !(cellHeight > 0) || !(agentHeight > 0) || agentRadius < 0 || agentMaxClimb < 0) {
        Log::Warning(where + ": cell sizes and agent height must be above 0; nothing is walkable.");
        return false;
    }

    // Floors first: their tops are what gets rasterised.
    std::vector<const Collider*> floors;
    Vector3 lo(1e30f), hi(-1e30f);
    for (const Ref<Collider>& ref : walkable) {
        const Collider* floor = ref.Get();
        if (!floor) continue;
        floors.push_back(floor);
        Vector3 c[4];
        TopFace(floor->ComputeWorldShape(), c);
        // Index of this floor's first corner: 0 for the first floor, 4 for the second.
        int base = static_cast<int>(plan.verts.size() / 3);
        for (const Vector3& p : c) {
            plan.verts.insert(plan.verts.end(), {p.x, p.y, p.z});
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        plan.tris.insert(plan.tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (floors.empty()) {
        Log::Warning(where + " has no walkable floor; agents stay where they are.");
        return false;
    }

    // Every other solid collider of this scene cuts its footprint out of the floor, hidden pieces
    // too. Only what rises above a step blocks, and only where it reaches below head height.
    for (Collider* c : Physics::AllColliders()) {
        GameObject& go = c->gameObject();
        // Triggers, characters and objects on their way out are no lasting obstacles.
        if (c->isTrigger || dynamic_cast<CharacterController*>(c) || go.IsDestroying() || c->IsDestroying()) continue;
        if (go.GetScene() != gameObject().GetScene()) continue;
        if (std::find(floors.begin(), floors.end(), c) != floors.end()) continue;
        // An agent's own colliders, on it or below it, would otherwise cut a hole where it stands.
        if (go.GetComponentInParent<NavMeshAgent>()) continue;
        WorldShape shape = c->ComputeWorldShape();
        std::vector<XZ> foot = Footprint(shape);
        if (foot.size() < 3) continue;
        Plan::Cut cut;
        for (const XZ& p : foot) cut.polygon.insert(cut.polygon.end(), {p.x, 0.0f, p.z});
        // Floor from hmin to hmax is cut. With agentHeight 2 and agentMaxClimb 0.4, a crate from 0
        // to 1 gives -2 to 0.6, so floor at 0 is cut. A beam from 2.5 to 3 gives 0.5 to 2.6 and a
        // step from 0 to 0.3 gives -2 to -0.1; both leave that floor alone.
        cut.hmin = shape.boundsMin.y - agentHeight;
        cut.hmax = shape.boundsMax.y - agentMaxClimb;
        // Happens only when the climb is more than the shape's height and the agent's together.
        if (cut.hmax < cut.hmin) continue;
        plan.cuts.push_back(std::move(cut));
    }

    plan.where = where;
    plan.lo = lo;
    plan.hi = hi;
    plan.cellSize = cellSize;
    plan.cellHeight = cellHeight;
    plan.agentRadius = agentRadius;
    plan.agentHeight = agentHeight;
    plan.agentMaxClimb = agentMaxClimb;
    plan.regionMinSize = regionMinSize;
    return true;
}

std::unique_ptr<NavMesh::Impl> NavMesh::Make(const Plan& plan, std::string& warning, const PendingBuild* job) {
    const float cellSize = plan.cellSize, cellHeight = plan.cellHeight, agentHeight = plan.agentHeight;
    const float agentRadius = plan.agentRadius, agentMaxClimb = plan.agentMaxClimb;
    const std::string& where = plan.where;
    const Vector3 lo = plan.lo, hi = plan.hi;
    // A build nobody wants any more stops at its next stage.
    auto wanted = [job] { return !job || !job->cancelled.load(std::memory_order_relaxed); };

    // Rounded against the agent: height and radius up, climb down. A radius of 0.5 with cells of
    // 0.2 takes 3 cells; a climb of 0.5 with cells 0.2 high takes 2.
    const int walkHeight = static_cast<int>(std::ceil(agentHeight / cellHeight));
    const int walkClimb = static_cast<int>(std::floor(agentMaxClimb / cellHeight));
    const int walkRadius = static_cast<int>(std::ceil(agentRadius / cellSize));

    // The grid starts on whole cells so floors at y = 0 stay at 0.
    float bmin[3] = {std::floor(lo.x / cellSize) * cellSize - cellSize, std::floor((lo.y - 1.0f) / cellHeight) * cellHeight,
                     std::floor(lo.z / cellSize) * cellSize - cellSize};
    // One cell of margin at the sides, and room for an agent on the highest floor.
    float bmax[3] = {hi.x + cellSize, hi.y + agentHeight + 1.0f, hi.z + cellSize};
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cellSize, &width, &height);

    rcContext ctx(false);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    // Recast's objects are freed by hand, so a return before the common release further down has
    // to call this first.
    auto release = [&] {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    };

    // Once ok is false, the && skips the stages after it, and one check at the end deals with the
    // failure.
    bool ok = rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cellSize, cellHeight);
    // The triangles count as walkable outright; neither their slope nor their winding is tested.
    std::vector<unsigned char> areas(plan.tris.size() / 3, RC_WALKABLE_AREA);
    ok = ok && rcRasterizeTriangles(&ctx, plan.verts.data(), static_cast<int>(plan.verts.size() / 3), plan.tris.data(),
                                    areas.data(), static_cast<int>(areas.size()), *solid, walkClimb);
    if (ok) {
        rcFilterLowHangingWalkableObstacles(&ctx, walkClimb, *solid);
        // Takes out floor with less than walkHeight free above it, such as the part under a low
        // second floor.
        rcFilterWalkableLowHeightSpans(&ctx, walkHeight, *solid);
    }
    ok = ok && wanted() && rcBuildCompactHeightfield(&ctx, walkHeight, walkClimb, *solid, *chf);
    // Must come before the erosion, which then keeps the agent's radius clear of obstacles as well
    // as of the floor's edges.
    if (ok)
        for (const Plan::Cut& cut : plan.cuts)
            rcMarkConvexPolyArea(&ctx, cut.polygon.data(), static_cast<int>(cut.polygon.size() / 3), cut.hmin, cut.hmax,
                                 RC_NULL_AREA, *chf);

    ok = ok && wanted() && rcErodeWalkableArea(&ctx, walkRadius, *chf);
    // rcBuildRegions grows its regions from these distances, so this has to run first.
    ok = ok && wanted() && rcBuildDistanceField(&ctx, *chf);
    // Region sizes are areas in cells, hence the squares: a regionMinSize of 8 drops islands under
    // 64 cells, and regions under 400 are merged into neighbours where possible.
    ok = ok && wanted() && rcBuildRegions(&ctx, *chf, 0, plan.regionMinSize * plan.regionMinSize, 20 * 20);
    // Edges are split at 12 world units, given in cells: 48 for a cellSize of 0.25.
    const int maxEdge = static_cast<int>(12.0f / cellSize);
    ok = ok && wanted() && rcBuildContours(&ctx, *chf, 1.3f, maxEdge, *contours);
    ok = ok && wanted() && rcBuildPolyMesh(&ctx, *contours, kMaxVertsPerPoly, *poly);
    ok = ok && wanted() && rcBuildPolyMeshDetail(&ctx, *poly, *chf, cellSize * 6.0f, cellHeight, *detail);
    // Checked before ok, because cancelling also makes ok false and must not be taken for a floor
    // without room.
    if (!wanted()) {
        release();
        return nullptr;
    }
    if (!ok || poly->npolys == 0) {
        release();
        warning = where + ": nothing is left to walk on; agents stay where they are.";
        return nullptr;
    }
    // Recast leaves the flags at 0, and the query filter would then let no polygon through.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    // Rasterising rounds a floor's top up to the next cell: lower the mesh by what the lowest floor
    // gained, so agents stand on the floor rather than a little above it.
    const float cells = (lo.y - bmin[1]) * (1.0f / cellHeight);
    // A span is at least one cell thick, so a top exactly on a cell boundary still gains a whole
    // cell; hence the max. With cellHeight 0.2, a floor at 0 has bmin -1 and 5 cells, is raised to
    // 6, and lift is 0.2. A floor at 0.1 comes to 5.5 cells, also goes to 6, and lift is 0.1.
    const float lift = bmin[1] + std::max(std::ceil(cells), std::floor(cells) + 1.0f) * cellHeight - lo.y;
    for (int i = 0; i < detail->nverts; ++i) detail->verts[3 * i + 1] -= lift;

    dtNavMeshCreateParams params = {};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = agentHeight;
    params.walkableRadius = agentRadius;
    params.walkableClimb = agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    // Polygon corners are stored in cells from bmin, so lowering the bounds lowers them. The
    // detail vertices hold world heights and were lowered one by one above.
    params.bmin[1] -= lift;
    params.bmax[1] -= lift;
    params.cs = cellSize;
    params.ch = cellHeight;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    ok = dtCreateNavMeshData(&params, &data, &dataSize);
    // Read now, as release frees poly. data holds its own copy of everything the mesh needs.
    const int polygons = poly->npolys;
    release();
    if (!ok) {
        warning = where + ": the walkable area is too large for one mesh; agents stay where they are.";
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    if (dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // The mesh takes over data only when init succeeds; after a failure it is still ours to
        // free.
        dtFree(data);
        warning = where + ": the mesh could not be set up; agents stay where they are.";
        return nullptr;
    }
    // The search has 2048 nodes. When they run out, findPath gives a partial path, and FindRoute
    // reports it as not complete.
    if (dtStatusFailed(impl->query->init(impl->mesh, 2048))) {
        warning = where + ": the mesh could not be queried; agents stay where they are.";
        return nullptr;
    }
    impl->polygons = polygons;
    return impl;
}

NavMesh::PolyRef NavMesh::FindNearest(const Vector3& point, Vector3& nearest) const {
    if (!IsBuilt()) return 0;
    // Near first (a stack on a counter, a point inside the bin), then ever wider.
    static constexpr float kExtents[][3] = {{2, 4, 2}, {10, 20, 10}, {100, 200, 100}};
    for (const auto& extents : kExtents) {
        // Extents are half sizes: over level floor, a point 5 units beyond the edge misses the
        // first box and is found with the second. The call also succeeds when the box is empty, so
        // ref has to be tested too.
        dtPolyRef ref = 0;
        float found[3];
        if (dtStatusSucceed(impl_->query->findNearestPoly(&point.x, extents, &impl_->filter, &ref, found)) && ref) {
            nearest = Vector3(found[0], found[1], found[2]);
            return ref;
        }
    }
    return 0;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3& onMesh, PolyRef* poly) const {
    // Written this way, the test also turns away a NaN distance.
    if (!IsBuilt() || !(maxDistance >= 0)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float found[3];
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, extents, &impl_->filter, &ref, found)) || !ref) return false;
    Vector3 p(found[0], found[1], found[2]);
    // The search covers a box, whose corners lie farther off than maxDistance: with 1, a point 0.9
    // away in both x and z is found but is 1.27 away.
    if (glm::length(p - point) > maxDistance) return false;
    onMesh = p;
    if (poly) *poly = ref;
    return true;
}

bool NavMesh::FindRoute(PolyRef start, const Vector3& startPoint, const Vector3& goal, Route& route) const {
    // Reset before anything can fail, so a false return leaves no corners of an earlier route.
    route.cornerCount = 0;
    route.complete = false;
    route.truncated = false;
    if (!IsBuilt() || !start) return false;
    Vector3 end;
    dtPolyRef endRef = FindNearest(goal, end);
    if (!endRef) return false;

    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status = impl_->query->findPath(start, endRef, &startPoint.x, &end.x, &impl_->filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // complete says that the goal's polygon was reached; truncated says that a buffer was too
    // small. An unreachable goal still gives a route, with complete false.
    route.complete = polys[count - 1] == endRef && !(status & DT_PARTIAL_RESULT);
    route.truncated = (status & DT_BUFFER_TOO_SMALL) != 0;
    // Unreachable: the path ends at the point of its last polygon nearest the goal.
    if (polys[count - 1] != endRef) impl_->query->closestPointOnPoly(polys[count - 1], &goal.x, &end.x, nullptr);

    float straight[kMaxCorners * 3];
    int corners = 0;
    status = impl_->query->findStraightPath(&startPoint.x, &end.x, polys, count, straight, nullptr, nullptr, &corners, kMaxCorners);
    if (dtStatusFailed(status) || corners == 0) return false;
    // A path longer than the buffer is walked in pieces: the agent plans again at its end.
    if (status & DT_BUFFER_TOO_SMALL) route.truncated = true;
    for (int i = 0; i < corners; ++i) route.corners[i] = Vector3(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
    route.cornerCount = corners;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners, bool* complete) const {
    corners.clear();
    Vector3 start;
    PolyRef ref = FindNearest(from, start);
    Route route;
    // A start with no mesh near it arrives as ref 0 and fails here. The path begins at the nearest
    // point on the mesh, not at from itself, and complete is written only on success.
    if (!FindRoute(ref, start, to, route)) return false;
    corners.assign(route.corners, route.corners + route.cornerCount);
    if (complete) *complete = route.complete;
    return true;
}

Vector3 NavMesh::MoveAlongSurface(PolyRef& poly, const Vector3& from, const Vector3& to) const {
    // Without a mesh or a polygon the move is not held back at all. A query that fails below gives
    // from instead, so the mover stays put and poly is unchanged.
    if (!IsBuilt() || !poly) return to;
    float result[3];
    dtPolyRef visited[16];
    int count = 0;
    if (dtStatusFailed(impl_->query->moveAlongSurface(poly, &from.x, &to.x, &impl_->filter, result, visited, &count, 16)) ||
        count == 0)
        return from;
    // The last polygon visited is the one the result lies on; the caller passes it in again for
    // the next move.
    poly = visited[count - 1];
    float h = result[1];
    // moveAlongSurface does not fit the height to the surface, so it is looked up on the detail
    // mesh; if that fails, the height from the move stays.
    if (dtStatusSucceed(impl_->query->getPolyHeight(poly, result, &h))) result[1] = h;
    return Vector3(result[0], result[1], result[2]);
}

} // namespace engine
