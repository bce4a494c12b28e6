/*
 * Keeps the list of canvases, fits screen canvases to the screen and finds the canvases above an
 * element. PlaceOverScreen records the screen size, scale and mode it worked with, and NeedsLayout
 * compares them with the present ones to tell whether Layout is due.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::~Canvas() {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::Describe(FieldSet<Canvas>& f) {
    f.Field("renderMode", &Canvas::renderMode)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("referenceHeight", &Canvas::referenceHeight);
}

float Canvas::ScaleFactor() const {
    // The height check also keeps the division below from zero or a negative scale.
    if (!IsScreenSpace() || !scaleWithScreenSize || referenceHeight <= 0.0f) return 1.0f;
    return static_cast<float>(Screen::Height()) / referenceHeight;
}

Rect Canvas::LocalRect() const {
    if (!IsScreenSpace()) return RectTransform::RectOf(transform());
    float s = ScaleFactor();
    // On a 2560 x 1440 screen with referenceHeight 720 the scale is 2, so the rect is 1280 x 720
    // units.
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

void Canvas::PlaceOverScreen() {
    // Recorded before the world-canvas return, so that NeedsLayout turns false for world canvases
    // too.
    laidOutWidth_ = Screen::Width();
    laidOutHeight_ = Screen::Height();
    laidOutScale_ = ScaleFactor();
    laidOutScreenSpace_ = IsScreenSpace();
    if (!IsScreenSpace()) return;
    Transform& t = transform();
    float s = laidOutScale_;
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalRotation(Math::Identity());
    t.SetLocalScale({s, s, 1.0f});
}

void Canvas::Awake() { PlaceOverScreen(); }

void Canvas::Layout() {
    // The capture has to come before PlaceOverScreen changes the canvas's scale; the captured
    // layout is applied once the new one is in place.
    RectTransform::CaptureUnder(transform());
    PlaceOverScreen();
    RectTransform::ApplyCaptured(true);
}

bool Canvas::NeedsLayout() const {
    // Settings changed from code count as well as a new screen size.
    return laidOutWidth_ != Screen::Width() || laidOutHeight_ != Screen::Height() || laidOutScale_ != ScaleFactor() ||
           laidOutScreenSpace_ != IsScreenSpace();
}

Canvas* Canvas::Of(const Transform& element) {
    for (const Transform* t = &element; t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* Canvas::RootOf(const Transform& element) {
    Canvas* root = nullptr;
    // Walks on to the top without stopping, so the last canvas found is the outermost; null when
    // there is none.
    for (const Transform* t = &element; t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

} // namespace engine

ENGINE_REGISTER_ENUM(engine::Canvas::RenderMode, "ScreenSpaceOverlay", "WorldSpace")
ENGINE_REGISTER_COMPONENT_AS(engine::Canvas, "Canvas")
