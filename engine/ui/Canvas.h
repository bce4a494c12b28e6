#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class FieldSet;

// Root of a tree of interface elements. Elements draw in hierarchy order, later ones on top;
// canvases draw by sort order (equal orders in creation order), world canvases below screen ones.
//
// A screen canvas covers the screen: it keeps its own transform at the origin with the scale
// Screen::Height() / referenceHeight, so its children's world positions are screen pixels from
// the bottom-left while their local positions are in reference units (720 high by default).
// Keep screen canvases at the root of the hierarchy.
//
// A world canvas stands in the scene with its own transform; its rect is its RectTransform's.
// Its elements are projected through the main camera when drawn and never catch touches.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    bool scaleWithScreenSize = true;
    float referenceHeight = 720.0f;

    Canvas();
    ~Canvas() override;

    static void Describe(FieldSet<Canvas>& f);

    bool IsScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    // Screen pixels per reference unit (1 for world canvases).
    float ScaleFactor() const;
    // The canvas's area in its own local units: for a screen canvas (0, 0) to the screen's size
    // divided by the scale factor.
    Rect LocalRect() const;

    // Puts the canvas over the screen again and lays out its elements (a resize).
    void Layout();

    // The screen changed size, or the canvas's settings changed, since the last layout.
    bool NeedsLayout() const;

    void Awake() override;

    // Every canvas that exists, live or not, in creation order.
    static const std::vector<Canvas*>& All();
    // The canvas an element belongs to: the nearest one above it (or on it), or null.
    static Canvas* Of(const Transform& element);
    // The outermost canvas above an element: the one whose settings decide how it is drawn.
    static Canvas* RootOf(const Transform& element);

private:
    void PlaceOverScreen();
    int laidOutWidth_ = 0;
    int laidOutHeight_ = 0;
    float laidOutScale_ = 0;
    bool laidOutScreenSpace_ = true;
};

} // namespace engine
