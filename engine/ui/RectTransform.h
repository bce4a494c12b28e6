#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class FieldSet;

// Size, pivot and anchors of an interface element. The object's Transform stays the one truth for
// where the element is: its local position is the pivot's place in the parent.
//
// Anchors are fractions of the parent's rect. Where anchorMin == anchorMax on an axis the element
// has the size sizeDelta there; where they differ it stretches between them, sizeDelta adding to
// that. anchoredPosition is the pivot's offset from the anchor point (the point between the anchors
// at the pivot's fractions).
//
// Layout places an element from its anchors when it is created and when the screen size changes.
// An element that game code or a tween has moved since is left alone: directly under a screen
// canvas it keeps the screen point it was given (an order bubble stays on it), deeper down it moves
// with its parent, until something places it by anchors again, such as SetAnchoredPosition.
// Elements without a RectTransform are treated the same way.
// The fields are read at those moments; from code, use the setters, which apply at once.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    static void Describe(FieldSet<RectTransform>& f);

    // The pivot's offset from the anchor point, as the element stands now.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetSizeDelta(const Vector2& size);
    void SetPivot(const Vector2& pivot);
    // Stretches over the whole parent rect (anchors 0..1, no extra size, centred).
    void StretchToParent();

    // Size in local units.
    Vector2 Size() const;
    // The element's area in its own local space; the pivot is at (0, 0).
    Rect LocalRect() const;

    // Places this element from its anchors and lays out what lies under it.
    void Layout();
    // Where the anchors put it: true until something else moves it.
    bool PlacedByLayout() const;
    bool LaidOut() const { return laidOut_; }

    void Awake() override;

    // The rect an element's anchors refer to: its parent's area in the parent's local space
    // (a screen canvas, a RectTransform, or an empty rect at the parent's origin).
    static Rect ParentRectOf(const Transform& element);
    // An object's own area in its local space, as above.
    static Rect RectOf(const Transform& object);
    // Lays out everything under `root`: anchored elements are placed again, elements that were moved
    // by other means stay where they are relative to their parents. Call after changing `root`'s size.
    static void LayoutChildren(Transform& root);

private:
    friend class Canvas;
    // A layout in two steps around a change of `root` itself: note how everything under it stands,
    // then place the anchored elements again. The others keep their local place, except that with
    // keepWorld (the canvas changed scale) the root's own children keep their world place.
    static void CaptureUnder(const Transform& root);
    static void ApplyCaptured(bool keepWorld);
    // Places only this element; its children are left alone.
    void PlaceSelf();
    void RefreshParentRect();
    Vector2 AnchorPoint() const;

    Rect parentRect_;
    bool laidOut_ = false;
    Vector2 placedAt_{0.0f, 0.0f};
};

} // namespace engine
