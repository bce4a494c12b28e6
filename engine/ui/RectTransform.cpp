/*
 * Turns anchors, pivot and size into a local position, and remembers the spot so that a later move
 * by other code can be told apart. A layout has two steps that share one list: CaptureUnder notes
 * how everything below a root stands, and ApplyCaptured walks the notes once the root has changed.
 * Elements still where layout put them are placed again, while moved ones only get a fresh parent
 * rect. PlaceSelf does the placing and records the state that both steps read.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Below this a layout-written coordinate counts as untouched (tweens and code write exact values).
constexpr float kMovedEpsilon = 1e-3f;

// One object as it stood at capture. The pointers are not owned, so the objects must outlive the
// pass; rect is null for an object without a RectTransform.
struct Captured {
    Transform* transform;
    RectTransform* rect;
    bool anchored;
    bool topLevel; // a child of the root itself
    Vector3 world;
};
// Reused between layouts; layouts never nest.
std::vector<Captured>& CaptureList() {
    static std::vector<Captured> list;
    return list;
}

void CaptureRecursive(const Transform& t, bool topLevel, std::vector<Captured>& out) {
    for (Transform* child : t.Children()) {
        // Skips everything below the dying object too.
        if (child->gameObject().IsDestroying()) continue;
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        bool anchored = rt && rt->LaidOut() && rt->PlacedByLayout();
        // Added before the recursion, which gives the parent-first order that ApplyCaptured
        // depends on.
        out.push_back({child, rt, anchored, topLevel, child->Position()});
        CaptureRecursive(*child, false, out);
    }
}
} // namespace

void RectTransform::Describe(FieldSet<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
}

Rect RectTransform::RectOf(const Transform& object) {
    GameObject& go = object.gameObject();
    if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->IsScreenSpace()) return canvas->LocalRect();
    if (auto* rt = go.GetComponent<RectTransform>()) return rt->LocalRect();
    return {};
}

Rect RectTransform::ParentRectOf(const Transform& element) {
    const Transform* parent = element.Parent();
    return parent ? RectOf(*parent) : Rect{};
}

void RectTransform::RefreshParentRect() { parentRect_ = ParentRectOf(transform()); }

Vector2 RectTransform::AnchorPoint() const {
    // The pivot's fraction between the anchors. With anchors 0 and 1, pivot 0.25 and a parent from
    // x = -100 of width 200, the point is -100 + 200 * 0.25 = -50.
    Vector2 frac = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentRect_.Min() + parentRect_.Size() * frac;
}

Vector2 RectTransform::Size() const {
    // Before the first placing the cached parent rect is still empty, so the parent is asked
    // directly. A parent width of 200, anchors 0 and 1 and a sizeDelta of -20 give 180.
    Rect parent = laidOut_ ? parentRect_ : ParentRectOf(transform());
    return parent.Size() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector3 local = transform().LocalPosition();
    // Without a placing there is no parent rect to measure from, so the stored field answers.
    if (!laidOut_) return anchoredPosition;
    return Vector2(local.x, local.y) - AnchorPoint();
}

bool RectTransform::PlacedByLayout() const {
    if (!laidOut_) return false;
    Vector3 local = transform().LocalPosition();
    return std::abs(local.x - placedAt_.x) <= kMovedEpsilon && std::abs(local.y - placedAt_.y) <= kMovedEpsilon;
}

void RectTransform::PlaceSelf() {
    RefreshParentRect();
    Transform& t = transform();
    Vector3 local = t.LocalPosition();
    // A canvas places itself, and an element outside every canvas belongs to the 3D scene.
    bool placeable = !gameObject().GetComponent<Canvas>() && t.Parent() && Canvas::Of(*t.Parent());
    if (placeable) {
        Vector2 p = AnchorPoint() + anchoredPosition;
        local.x = p.x;
        local.y = p.y;
        t.SetLocalPosition(local);
    }
    // Recorded even when nothing was placed, so an element outside a canvas also counts as
    // untouched until it moves.
    placedAt_ = {local.x, local.y};
    laidOut_ = true;
}

void RectTransform::Awake() { PlaceSelf(); }

void RectTransform::Layout() {
    // The capture has to come first: it compares positions with placedAt_ and notes world
    // positions before anything moves.
    CaptureUnder(transform());
    PlaceSelf();
    ApplyCaptured(false);
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    anchoredPosition = position;
    // Neither size nor pivot changes, and the children follow through the hierarchy, so they need
    // no layout of their own.
    PlaceSelf();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin = min;
    anchorMax = max;
    Layout();
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    sizeDelta = size;
    // The pivot stays put; only what hangs off this rect moves.
    LayoutChildren(transform());
}

void RectTransform::SetPivot(const Vector2& p) {
    pivot = p;
    // Moving the pivot shifts the local rect and with it the children's anchor points: at width
    // 100, going from 0.5 to 0 turns -50..50 into 0..100.
    Layout();
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
    Layout();
}

void RectTransform::LayoutChildren(Transform& root) {
    CaptureUnder(root);
    ApplyCaptured(false);
}

void RectTransform::CaptureUnder(const Transform& root) {
    auto& list = CaptureList();
    list.clear();
    CaptureRecursive(root, true, list);
}

void RectTransform::ApplyCaptured(bool keepWorld) {
    // Parents come before their children, so each world position is restored under its parent's new pose.
    for (const Captured& c : CaptureList()) {
        if (c.rect && !c.rect->laidOut_) continue; // not awake yet: it lays itself out when it wakes
        if (c.anchored) {
            c.rect->PlaceSelf();
            continue;
        }
        // A moved element keeps its local position, but a stretched one takes its size from this
        // rect, and its children come later in the list and read that size.
        if (c.rect) c.rect->RefreshParentRect();
        // Deeper ones follow their parents.
        if (keepWorld && c.topLevel) c.transform->SetPosition(c.world);
    }
    CaptureList().clear();
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::RectTransform, "RectTransform")
