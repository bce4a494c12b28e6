#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Triggers and queries over every collider that takes part (enabled, on an active object).
//
// Each frame, in the Physics phase (before the Starts and Updates, so it sees the moves of the
// frame before), every trigger is checked against every other collider, trigger or solid, not on
// its own object. A pair that overlaps now and did not in the last pass enters; one that did and
// no longer does (moved apart, hidden, disabled) leaves. Both objects hear of it:
// OnTriggerEnter/Exit(other) on the live components of the trigger's object, then
// OnTriggerEnter/Exit(trigger) on those of the other's. All exits of a pass come before its enters;
// within each, pairs go by the trigger's creation order, then the other's. Two triggers that meet
// make one pair, led by the older. Only live components are called, so a hidden side hears nothing
// of its own exit while the side still active does. A destroyed collider reports its exits when the
// destroy is carried out (the end of the frame), to the sides that stay; a destroyed object's
// components get nothing, and neither do objects of a scene being unloaded.
class Physics {
public:
    // Adds the Physics-phase hook that runs the trigger pass and forgets earlier contacts. Call it
    // once the application is reset; calling it again replaces the earlier hook.
    static void Install();
    // Forgets every contact without reporting anything.
    static void Reset();
    // One trigger pass; the installed hook runs it once a frame.
    static void ProcessTriggers();

    // The closest collider the ray enters within maxDistance, among those on a layer of layerMask,
    // triggers too unless hitTriggers is false. A ray that starts inside a collider does not hit it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = ~0,
                        bool hitTriggers = true);
    // Colliders overlapping the ball, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = ~0,
                                                bool hitTriggers = true);

    // Every collider in existence, taking part or not, in creation order.
    static const std::vector<Collider*>& AllColliders();
    // Number of trigger contacts as of the last pass.
    static int ContactCount();

private:
    friend class Collider;
    static void Register(Collider& c);
    static void Unregister(Collider& c);
    static void ReportDestroyed(Collider& c);
};

} // namespace engine
