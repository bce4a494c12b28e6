#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

// Overlaps shallower than this are contact, not penetration.
constexpr float kMinDepth = 1e-5f;
// Left between the capsule and what it was pushed out of, so resting contact stays clear of
// rounding and the next small press still registers.
constexpr float kSeparation = 1e-4f;
// A contact normal this far from horizontal belongs to the rounded bottom or top.
constexpr float kCapNormalY = 0.05f;
constexpr int kIterations = 4;
constexpr int kMaxSubsteps = 64;

enum class Pass { Up, Side, Down };

// Obstacles of the current move, reused between moves.
std::vector<WorldShape>& Obstacles() {
    static std::vector<WorldShape> v;
    return v;
}

struct Mover {
    WorldShape shape;
    const std::vector<WorldShape>& obstacles;
    float cosSlope;
    // The highest ground the capsule may stand on in this move: its feet at the start plus the
    // step height. Higher edges are walls to it, even where their tops are flat.
    float stepTop;

    CollisionFlags Run(Pass pass, const Vector3& delta, bool report) {
        CollisionFlags flags = CollisionFlags::None;
        float dist = glm::length(delta);
        if (!(dist > 0)) return flags;
        // Steps shorter than half the radius cannot carry the core through a surface.
        float maxStep = std::max(shape.radius * 0.5f, 0.01f);
        int n = std::clamp(static_cast<int>(std::ceil(dist / maxStep)), 1, kMaxSubsteps);
        Vector3 step = delta / static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            shape.Translate(step);
            flags |= Resolve(pass);
        }
        return report ? flags : CollisionFlags::None;
    }

    CollisionFlags Resolve(Pass pass) {
        CollisionFlags flags = CollisionFlags::None;
        for (int iter = 0; iter < kIterations; ++iter) {
            bool pushed = false;
            for (const WorldShape& o : obstacles) {
                WorldShape::Contact c;
                if (!shape.Penetration(o, c) || c.depth <= kMinDepth) continue;
                flags |= c.normal.y > kCapNormalY
                             ? CollisionFlags::Below
                             : (c.normal.y < -kCapNormalY ? CollisionFlags::Above : CollisionFlags::Sides);
                shape.Translate(Push(pass, c));
                pushed = true;
            }
            if (!pushed) break;
        }
        return flags;
    }

    Vector3 Push(Pass pass, const WorldShape::Contact& c) const {
        // Walkable is about the surface touched, not the contact's tilt: the rounded bottom on the
        // edge of a step touches slantwise, yet stands on the step's flat top.
        bool walkable = c.surface.y >= cosSlope;
        if (pass == Pass::Down && walkable && c.normal.y > kCapNormalY && c.point.y <= stepTop) {
            // Ground under the feet holds the capsule up without sliding it sideways: the lift that
            // takes the touched point back to the rounded surface.
            float d = shape.radius - c.depth;
            float vy = c.normal.y * d;
            return {0, -vy + std::sqrt(std::max(0.0f, vy * vy + shape.radius * shape.radius - d * d)) + kSeparation,
                    0};
        }
        if (pass == Pass::Side && !(walkable && c.point.y <= stepTop)) {
            // Too steep or too high to walk onto: a wall, whatever its tilt.
            Vector3 h(c.normal.x, 0, c.normal.z);
            float len = glm::length(h);
            if (len > 1e-3f) return h / len * (c.depth / len + kSeparation);
        }
        return c.normal * (c.depth + kSeparation);
    }
};

} // namespace

CharacterController::CharacterController() {
    center = {0, 1, 0};
    isController_ = true;
}

void CharacterController::Describe(FieldSet<CharacterController>& f) {
    f.Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth);
}

WorldShape CharacterController::ComputeWorldShape() const {
    const Transform& t = transform();
    Vector3 s = glm::abs(t.LossyScale());
    float r = radius * std::max(s.x, s.z);
    float half = std::max(0.0f, height * s.y * 0.5f - r);
    Vector3 c = t.TransformPoint(center);
    return WorldShape::Capsule(c - Vector3(0, half, 0), c + Vector3(0, half, 0), r);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!Participates() || !std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        return CollisionFlags::None;
    Transform& t = transform();
    Vector3 start = t.Position();
    WorldShape shape = ComputeWorldShape();
    Vector3 startCenter = shape.center;
    float bottom = std::min(shape.p0.y, shape.p1.y) - shape.radius;

    Vector3 horizontal(motion.x, 0, motion.z);
    float vertical = motion.y;
    bool stepping = grounded_ && glm::length(horizontal) > 1e-6f && stepOffset > 0;
    float probe = stepping ? std::max(skinWidth, 0.0f) : 0.0f;

    // Everything solid the capsule could reach during this move.
    float reach = glm::length(motion) + std::max(stepOffset, 0.0f) + probe + shape.radius + 0.1f;
    WorldShape region = shape;
    region.boundsMin -= Vector3(reach);
    region.boundsMax += Vector3(reach);
    std::vector<WorldShape>& obstacles = Obstacles();
    obstacles.clear();
    for (Collider* c : Physics::AllColliders()) {
        if (c == this || c->IsTrigger() || !c->Participates()) continue;
        WorldShape o = c->ComputeWorldShape();
        if (region.BoundsOverlap(o)) obstacles.push_back(o);
    }

    Mover mover{shape, obstacles, std::cos(slopeLimit * Math::Deg2Rad), bottom + std::max(stepOffset, 0.0f)};
    CollisionFlags flags = CollisionFlags::None;
    if (vertical > 0) flags |= mover.Run(Pass::Up, {0, vertical, 0}, true);
    // On the ground a walk goes up by the step height, across, and back down: what is low enough
    // is stepped over.
    float lifted = 0;
    if (stepping) {
        float before = mover.shape.center.y;
        mover.Run(Pass::Up, {0, stepOffset, 0}, false);
        lifted = std::max(0.0f, mover.shape.center.y - before);
    }
    flags |= mover.Run(Pass::Side, horizontal, true);
    float down = lifted + std::max(0.0f, -vertical) + probe;
    if (down > 0) {
        CollisionFlags landing = mover.Run(Pass::Down, {0, -down, 0}, true);
        // No ground within reach: the look below the feet was not a move.
        if (probe > 0 && !HasFlag(landing, CollisionFlags::Below)) mover.shape.Translate({0, probe, 0});
        flags |= landing;
    }

    Vector3 displacement = mover.shape.center - startCenter;
    t.SetPosition(start + displacement);
    float dt = Time::DeltaTime();
    velocity_ = dt > 0 ? displacement / dt : Vector3(0);
    grounded_ = HasFlag(flags, CollisionFlags::Below);
    flags_ = flags;
    return flags;
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::CharacterController, "CharacterController")
