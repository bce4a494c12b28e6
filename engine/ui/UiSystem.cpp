/*
 * Flattens canvases and world texts into items_, a list in drawing order. Draw walks it forwards
 * to emit ImGui shapes and text, and Raycast walks it backwards to find the topmost element under
 * a point. Each Collect rebuilds the list, so item pointers and drawn bounds last only until the
 * next one, and Layout runs before it so that corners come from current rects. Positions are
 * pixels from the bottom-left and are flipped to ImGui's y-down screen only for output. The OpenGL
 * backend joins in once InitGraphics has succeeded; without it the draw lists are still built.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include <imgui.h>

#include "imgui_impl_opengl3.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteShape.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace engine {

namespace {
constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Glyphs are rasterised once at this size and scaled for every label.
constexpr float kBaseFontSize = 32.0f;
// World texts are sized for a window this high.
constexpr float kReferenceHeight = 720.0f;
// Size of the stack buffers for outlines and clipping. ClipConvex and FillPolygon drop points
// beyond it instead of writing past the end.
constexpr int kMaxPoints = 96;
constexpr float kPi = 3.14159265f;

ImU32 ToImColor(const Color& c) {
    // Clamps, then rounds to nearest: 0.5 becomes 128, and an over-bright 1.2 becomes 255.
    auto byte = [](float v) { return static_cast<int>(std::lround(Math::Clamp01(v) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a. For (0,0), (1,0), (0,1) it is 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside a convex quad of either winding (edges included); false for a flat one.
bool InsideQuad(const Vector2 (&q)[4], const Vector2& p) {
    float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
    // Neither half of the edge test below can fire for a zero area, so without this an element
    // scaled to nothing would contain every point.
    if (std::fabs(area) < 1e-6f) return false;
    for (int i = 0; i < 4; ++i) {
        float c = Cross(q[i], q[(i + 1) % 4], p);
        if ((area > 0 && c < 0) || (area < 0 && c > 0)) return false;
    }
    return true;
}

// Sutherland-Hodgman: `subject` cut to the inside of the convex polygon `clip` (both counter-clockwise).
int ClipConvex(const Vector2* subject, int n, const Vector2* clip, int m, Vector2* out, int max) {
    // Each clip edge reads the polygon from cur and writes the cut one to next, then the two swap,
    // so cur holds the result after any number of passes.
    Vector2 a[kMaxPoints], b[kMaxPoints];
    int count = std::min(n, kMaxPoints);
    std::copy(subject, subject + count, a);
    Vector2* cur = a;
    Vector2* next = b;
    for (int e = 0; e < m && count > 0; ++e) {
        const Vector2& p0 = clip[e];
        const Vector2& p1 = clip[(e + 1) % m];
        int k = 0;
        for (int i = 0; i < count; ++i) {
            const Vector2& s = cur[i];
            const Vector2& t = cur[(i + 1) % count];
            float ds = Cross(p0, p1, s), dt = Cross(p0, p1, t);
            if (ds >= 0 && k < kMaxPoints) next[k++] = s;
            // A side that changes half-plane adds its crossing point: ds = 1 and dt = -3 give 1 /
            // 4, a quarter of the way from s to t. The signs differ here, so ds - dt cannot be
            // zero.
            if ((ds >= 0) != (dt >= 0) && k < kMaxPoints) next[k++] = s + (t - s) * (ds / (ds - dt));
        }
        std::swap(cur, next);
        count = k;
    }
    count = std::min(count, max);
    std::copy(cur, cur + count, out);
    return count;
}

// The part of the unit square a filled image shows, as up to four convex pieces.
int FillPieces(const Image& image, Vector2 (&pieces)[4][4], int (&sizes)[4]) {
    float f = image.FillAmount();
    // Corners go counter-clockwise, as ClipConvex expects.
    auto box = [&](int i, float x0, float y0, float x1, float y1) {
        pieces[i][0] = {x0, y0};
        pieces[i][1] = {x1, y0};
        pieces[i][2] = {x1, y1};
        pieces[i][3] = {x0, y1};
        sizes[i] = 4;
    };
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
        // With f = 0.25, origin 1 keeps x from 0.75 to 1, and other origins keep 0 to 0.25. The
        // vertical case does the same with y.
        if (image.fillOrigin == 1)
            box(0, 1 - f, 0, 1, 1);
        else
            box(0, 0, 0, f, 1);
        return 1;
    case Image::FillMethod::Vertical:
        if (image.fillOrigin == 1)
            box(0, 0, 1 - f, 1, 1);
        else
            box(0, 0, 0, 1, f);
        return 1;
    case Image::FillMethod::Radial360: {
        // Sectors of at most a quarter turn from the centre; their far edge lies outside the square.
        static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
        float start = kStart[std::clamp(image.fillOrigin, 0, 3)] * Math::Deg2Rad;
        // Angles grow counter-clockwise with y up, so a clockwise fill sweeps by a negative angle.
        // Half an image clockwise is -180 degrees, cut into four sectors of 45.
        float sweep = f * 2.0f * kPi * (image.fillClockwise ? -1.0f : 1.0f);
        int count = 0;
        const Vector2 c{0.5f, 0.5f};
        // The straight far edge of a quarter-turn sector passes 1.5 * cos(45°), about 1.06, from
        // the centre. The square's corners are only about 0.71 away, so that edge never cuts into
        // it.
        const float r = 1.5f;
        for (int i = 0; i < 4; ++i) {
            float a0 = start + sweep * static_cast<float>(i) / 4.0f;
            float a1 = start + sweep * static_cast<float>(i + 1) / 4.0f;
            // A sweep too small to change the angle would give a sector with no area.
            if (a0 == a1) break;
            Vector2 p0 = c + Vector2(std::cos(a0), std::sin(a0)) * r;
            Vector2 p1 = c + Vector2(std::cos(a1), std::sin(a1)) * r;
            // Counter-clockwise for the clipper.
            pieces[count][0] = c;
            pieces[count][1] = sweep > 0 ? p0 : p1;
            pieces[count][2] = sweep > 0 ? p1 : p0;
            sizes[count] = 3;
            ++count;
        }
        return count;
    }
    }
    // No pieces means no clipping to DrawImage, so a fill method outside the cases shows the whole
    // image.
    return 0;
}

// Draws a polygon given in screen pixels from the bottom-left.
void FillPolygon(ImDrawList* dl, const Vector2* pixels, int n, float screenHeight, ImU32 color, Vector2& lo, Vector2& hi) {
    if (n < 3) return;
    // The bounds grow in bottom-left pixels, before the flip below, and carry over from one
    // polygon of an item to the next.
    for (int i = 0; i < n; ++i) {
        lo = glm::min(lo, pixels[i]);
        hi = glm::max(hi, pixels[i]);
    }
    ImVec2 pts[kMaxPoints];
    n = std::min(n, kMaxPoints);
    float area = 0;
    // A mirrored element reverses its outline on the screen, so the winding is measured from the
    // pixels rather than assumed.
    for (int i = 0; i < n; ++i) area += Cross(pixels[0], pixels[i], pixels[(i + 1) % n]);
    // ImGui's anti-aliased fill wants clockwise points on its y-down screen, which is
    // counter-clockwise on ours.
    for (int i = 0; i < n; ++i) {
        const Vector2& p = area >= 0 ? pixels[i] : pixels[n - 1 - i];
        pts[i] = ImVec2(p.x, screenHeight - p.y);
    }
    dl->AddConvexPolyFilled(pts, n, color);
}
} // namespace

// One element of the current collection. The graphic is not owned, and the pointer is meant to be
// used only until the list is rebuilt.
struct UiSystem::Item {
    Graphic* graphic = nullptr;
    Matrix4 toWorld{1.0f};
    Rect rect;
    bool world = false;     // projected through the camera
    bool fixedSize = false; // a world text: a point with a size in screen pixels
    bool catches = false;
    bool visible = true;
    // Set for world texts only, to sort them among themselves; a world canvas keeps its depth in
    // CanvasEntry.
    float depth = 0;
    Vector2 corners[4];     // screen pixels: (min, min), (max, min), (max, max), (min, max)
    Color tint{1, 1, 1, 1};
    // Starts inverted, so a minimum above the maximum means nothing was drawn, which
    // LastDrawnBounds tests.
    Vector2 drawnMin{FLT_MAX, FLT_MAX}; // bounds of what Draw put on the screen
    Vector2 drawnMax{-FLT_MAX, -FLT_MAX};
};

// A root canvas waiting to be sorted. The depth counts only between world canvases and stays 0 for
// screen ones.
struct UiSystem::CanvasEntry {
    Canvas* canvas = nullptr;
    float depth = 0;
};

// The fonts belong to the ImGui context's atlas. Both pointers may name the same font when a file
// is missing.
struct UiSystem::Context {
    ImGuiContext* imgui = nullptr;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

UiSystem& UiSystem::Get() {
    // Never destroyed: ImGui's context outlives every static that might still draw at exit.
    static UiSystem* system = new UiSystem();
    return *system;
}

UiSystem::UiSystem() {
    // Clearing a vector keeps its capacity, so Collect normally refills both lists without
    // allocating.
    items_.reserve(256);
    canvases_.reserve(16);
}

UiSystem::~UiSystem() = default;

void UiSystem::SetProjection(Projection projection) { projection_ = std::move(projection); }

void UiSystem::Install(bool draw) {
    // The hooks hold a bare this, which stays valid because Get never destroys the system.
    Application::AddPhaseHook(Application::Phase::Input, [this] { ProcessInput(); });
    if (draw) Application::AddPhaseHook(Application::Phase::UI, [this] { Draw(); });
}

void UiSystem::ResetPointer() {
    // The selectable's own flag has to go first; once pressed_ is reset there is no way left to
    // reach it.
    if (Selectable* s = pressed_.Get()) s->pressed_ = false;
    pressed_.Reset();
    pointerOnUi_ = false;
}

void UiSystem::Layout() {
    for (Canvas* c : Canvas::All())
        if (!c->IsDestroying() && c->NeedsLayout()) c->Layout();
}

// ---------------------------------------------------------------------------------------------
// Collection: every drawn element in drawing order, with its corners on the screen.

bool UiSystem::PrepareProjection() {
    screenWidth_ = static_cast<float>(Screen::Width());
    screenHeight_ = static_cast<float>(Screen::Height());
    // A custom projection wins over the camera, so world elements can be placed on the screen even
    // in a scene without one.
    if (projection_) return true;
    Camera* cam = Camera::Main();
    haveCamera_ = cam != nullptr;
    if (cam) {
        view_ = cam->WorldToCameraMatrix();
        viewProjection_ = cam->ProjectionMatrix() * view_;
    }
    return haveCamera_;
}

bool UiSystem::ProjectPoint(const Vector3& world, Vector3& screen) const {
    if (projection_) {
        screen = projection_(world);
        return screen.z > 0.0f;
    }
    if (!haveCamera_) return false;
    // As Camera::WorldToScreenPoint, with the matrices made once a frame.
    Vector4 clip = viewProjection_ * Vector4(world, 1.0f);
    float depth = (view_ * Vector4(world, 1.0f)).z;
    // Points at or behind the camera are refused before the division, where a negative w would
    // mirror them onto the screen.
    if (depth <= 0.0f || std::fabs(clip.w) < 1e-7f) return false;
    // Maps -1..1 to pixels: x / w = 0.5 on a screen 800 wide gives (0.25 + 0.5) * 800 = 600.
    screen = {(clip.x / clip.w * 0.5f + 0.5f) * screenWidth_, (clip.y / clip.w * 0.5f + 0.5f) * screenHeight_, depth};
    return true;
}

bool UiSystem::MapPoint(const Item& item, float u, float v, Vector2& pixel) const {
    if (item.fixedSize) {
        pixel = item.corners[0];
        return item.visible;
    }
    // u and v run from 0 to 1 across the rect: x = -50, width = 100 and u = 0.25 give a local x of
    // -25.
    Vector4 local(item.rect.x + u * item.rect.width, item.rect.y + v * item.rect.height, 0.0f, 1.0f);
    Vector4 w = item.toWorld * local;
    // World units of a screen canvas are already pixels, so no projection is applied.
    if (!item.world) {
        pixel = {w.x, w.y};
        return true;
    }
    Vector3 s;
    if (!ProjectPoint(Vector3(w), s)) return false;
    pixel = {s.x, s.y};
    return true;
}

float UiSystem::PixelsPerUnit(const Item& item) const {
    // Keeps a world text the same share of the window's height at any distance: a window 1080 high
    // and a scale of 2 give 1.5 * 2 = 3 pixels per font unit.
    if (item.fixedSize) return screenHeight_ / kReferenceHeight * std::fabs(item.graphic->transform().LossyScale().y);
    // With a unit rect, v from 0 to 1 spans one local unit, so the distance in pixels takes in
    // scale, rotation and perspective together.
    Item probe = item;
    probe.rect = {0, 0, 1, 1};
    Vector2 p0, p1;
    if (!MapPoint(probe, 0, 0, p0) || !MapPoint(probe, 0, 1, p1)) return 0.0f;
    return glm::length(p1 - p0);
}

void UiSystem::AddItem(Graphic& graphic, bool world) {
    Item item;
    item.graphic = &graphic;
    item.toWorld = graphic.transform().LocalToWorldMatrix();
    item.rect = graphic.LocalRect();
    item.world = world;
    // World elements are drawn but never take touches, which is why Raycast can leave them out of
    // its collection.
    item.catches = !world && graphic.CatchesTouches();
    if (const Selectable* owner = graphic.TintOwner()) item.tint = owner->Tint();
    static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
    // One corner that cannot be projected hides the whole element. MapPoint stands before the &&
    // so that the remaining corners are still filled in.
    for (int i = 0; i < 4; ++i) item.visible = MapPoint(item, kU[i], kV[i], item.corners[i]) && item.visible;
    items_.push_back(item);
}

void UiSystem::AddWorldText(Graphic& text) {
    Item item;
    item.graphic = &text;
    item.world = true;
    item.fixedSize = true;
    Vector3 s;
    item.visible = ProjectPoint(text.transform().Position(), s);
    item.depth = s.z;
    // Four equal corners make a box of no size, so DrawText aligns the label around the point and
    // does not wrap it.
    for (Vector2& c : item.corners) c = {s.x, s.y};
    items_.push_back(item);
}

void UiSystem::CollectCanvas(Canvas& canvas) {
    bool world = !canvas.IsScreenSpace();
    // The order of the visit becomes the drawing order within the canvas: a graphic met later
    // covers those met before it.
    canvas.gameObject().VisitSubtree(false, [&](const GameObject& go) {
        for (const auto& c : go.Components()) {
            if (c->IsDestroying() || !c->Enabled()) continue;
            auto* g = dynamic_cast<Graphic*>(c.get());
            // World texts stand in the scene wherever they hang.
            if (!g || dynamic_cast<WorldText*>(g)) continue;
            AddItem(*g, world);
        }
        return true;
    });
}

void UiSystem::Collect(bool includeWorld) {
    items_.clear();
    canvases_.clear();
    bool projecting = includeWorld && PrepareProjection();
    // PrepareProjection reads the screen size as well, so it is set here only when the world is
    // left out.
    if (!includeWorld) {
        screenWidth_ = static_cast<float>(Screen::Width());
        screenHeight_ = static_cast<float>(Screen::Height());
    }
    for (Canvas* c : Canvas::All()) {
        // A nested canvas is reached through its root's subtree; entering it here too would add
        // its graphics twice.
        if (!c->IsActiveAndEnabled() || Canvas::RootOf(c->transform()) != c) continue;
        if (!c->IsScreenSpace() && !projecting) continue;
        CanvasEntry e{c, 0.0f};
        if (!c->IsScreenSpace()) {
            Vector3 s;
            e.depth = ProjectPoint(c->transform().Position(), s) ? s.z : 0.0f;
        }
        canvases_.push_back(e);
    }
    // World canvases first, then by sort order; farther world canvases first. Insertion sort keeps
    // equal ones in creation order and needs no buffer.
    auto before = [](const CanvasEntry& a, const CanvasEntry& b) {
        bool aw = !a.canvas->IsScreenSpace(), bw = !b.canvas->IsScreenSpace();
        if (aw != bw) return aw;
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        // Two world canvases of equal order at depths 3 and 8: the one at 8 goes first, and the
        // nearer one covers it.
        return aw && a.depth > b.depth;
    };
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && before(canvases_[j], canvases_[j - 1]); --j) std::swap(canvases_[j], canvases_[j - 1]);

    // Both loops share c. World canvases fill the front of the sorted list, so the first loop
    // stops at the first screen canvas and the last one carries on from there, with the world
    // texts in between.
    size_t c = 0;
    for (; c < canvases_.size() && !canvases_[c].canvas->IsScreenSpace(); ++c) CollectCanvas(*canvases_[c].canvas);
    if (projecting) {
        // Sorting starts at the first label, so the canvas items before it keep their order.
        size_t first = items_.size();
        for (WorldText* t : WorldText::All())
            if (t->IsActiveAndEnabled()) AddWorldText(*t);
        // Nearer labels over farther ones.
        for (size_t i = first + 1; i < items_.size(); ++i)
            for (size_t j = i; j > first && items_[j].depth > items_[j - 1].depth; --j) std::swap(items_[j], items_[j - 1]);
    }
    for (; c < canvases_.size(); ++c) CollectCanvas(*canvases_[c].canvas);
}

// ---------------------------------------------------------------------------------------------
// Touches

Graphic* UiSystem::Raycast(float x, float y) {
    Layout();
    Collect(false);
    Vector2 p{x, y};
    // The last item drawn lies on top, so the search runs from the back and the first match wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->catches && it->visible && InsideQuad(it->corners, p)) return it->graphic;
    return nullptr;
}

bool UiSystem::IsPointerOverUi(float x, float y) { return Raycast(x, y) != nullptr; }

// Points into items_, so the result holds only until the next Collect. An element that is
// collected but cannot be projected also gives null.
const UiSystem::Item* UiSystem::Find(const Graphic& graphic) {
    Layout();
    Collect(true);
    for (const Item& item : items_)
        if (item.graphic == &graphic) return item.visible ? &item : nullptr;
    return nullptr;
}

bool UiSystem::ScreenRect(const Graphic& graphic, Rect& out) {
    const Item* item = Find(graphic);
    if (!item) return false;
    // A rotated element gives the upright box around its corners, which is larger than the element
    // itself.
    Vector2 lo = item->corners[0], hi = item->corners[0];
    for (const Vector2& c : item->corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

bool UiSystem::LastDrawnBounds(const Graphic& graphic, Rect& out) const {
    for (const Item& item : items_) {
        if (item.graphic != &graphic) continue;
        // The item was collected but skipped while drawing, for example because it was fully
        // transparent or its text was empty.
        if (item.drawnMin.x > item.drawnMax.x) return false;
        out = {item.drawnMin.x, item.drawnMin.y, item.drawnMax.x - item.drawnMin.x, item.drawnMax.y - item.drawnMin.y};
        return true;
    }
    return false;
}

float UiSystem::FontPixels(const Text& text) {
    const Item* item = Find(text);
    // A font size of 24 under a total scale of 1.5 gives 36.
    return item ? text.fontSize * PixelsPerUnit(*item) : 0.0f;
}

Selectable* UiSystem::SelectableOf(Graphic* hit) const {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->Parent()) {
        GameObject& go = t->gameObject();
        for (const auto& c : go.Components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->IsActiveAndEnabled()) return s;
        // Checked after the object's own components, so a selectable on the canvas object still
        // counts, while one above the nearest canvas does not. A disabled selectable is passed
        // over and the climb goes on.
        if (go.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool UiSystem::PointerDown(float x, float y) {
    // Drops a press whose release never arrived, so two selectables are not left pressed at once.
    ResetPointer();
    Graphic* hit = Raycast(x, y);
    if (Selectable* s = SelectableOf(hit)) {
        s->pressed_ = true;
        pressed_ = s;
    }
    // Hitting a plain panel counts as well: it takes the touch although there is nothing to press.
    pointerOnUi_ = hit != nullptr;
    return pointerOnUi_;
}

void UiSystem::PointerUp(float x, float y) {
    // Read before the reset, which clears it. The state is cleared before Press runs, so whatever
    // Press sets off sees the pointer as released.
    Selectable* was = pressed_.Get();
    ResetPointer();
    if (!was) return;
    Graphic* hit = Raycast(x, y);
    // Selectables are compared, not graphics, so going down on a button's label and up on its
    // background is still a press.
    if (hit && SelectableOf(hit) == was) was->Press();
}

void UiSystem::ProcessInput() {
    Vector2 p = Input::MousePosition();
    // Down is handled before up, so a click that begins and ends within one frame still works.
    if (Input::GetMouseButtonDown(0)) PointerDown(p.x, p.y);
    if (Input::GetMouseButtonUp(0)) PointerUp(p.x, p.y);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void UiSystem::EnsureContext() {
    if (context_) return;
    context_ = std::make_unique<Context>();
    IMGUI_CHECKVERSION();
    context_->imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_->imgui);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    // Latin with the Turkish letters, the ellipsis and the lira sign.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2026, 0x2026, 0x20BA, 0x20BA, 0};
    auto load = [&](const char* path) -> ImFont* {
        // Tried first because ImGui may assert on a font file it cannot open, while a null result
        // here leads to the fallback.
        if (std::FILE* f = std::fopen(path, "rb")) {
            std::fclose(f);
            ImFontConfig config;
            config.OversampleH = 2;
            config.OversampleV = 1;
            return io.Fonts->AddFontFromFileTTF(path, kBaseFontSize, &config, kRanges);
        }
        return nullptr;
    };
    context_->regular = load(kRegularFontPath);
    context_->bold = load(kBoldFontPath);
    if (!context_->regular || !context_->bold) {
        Log::Warning("Interface font not found under /usr/share/fonts/truetype/dejavu; using the built-in font");
        ImFont* fallback = nullptr;
        if (!context_->regular || !context_->bold) {
            ImFontConfig config;
            config.SizePixels = 13.0f;
            fallback = io.Fonts->AddFontDefault(&config);
        }
        if (!context_->regular) context_->regular = fallback;
        // With only the bold file missing, bold labels use the regular face.
        if (!context_->bold) context_->bold = context_->regular;
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The pixels are not used here. The call builds the font atlas, which NewFrame requires even
    // when no renderer has been started.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

void UiSystem::Draw() {
    EnsureContext();
    ImGui::SetCurrentContext(context_->imgui);
    Layout();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui wants a positive time step, so a delta of 0 is raised to 0.0001 seconds.
    io.DeltaTime = std::max(Time::DeltaTime(), 1e-4f);
    if (graphicsReady_) ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    Collect(true);
    stats_ = {};
    for (Item& item : items_) DrawItem(item);

    ImGui::Render();
    // The vertex total is known only after Render has gathered the draw lists.
    if (ImDrawData* data = ImGui::GetDrawData()) stats_.vertices = data->TotalVtxCount;
}

void UiSystem::DrawItem(Item& item) {
    if (!item.visible) return;
    Color color = Multiply(item.graphic->color, item.tint);
    // Tested after tinting, so either colour can hide the element; its drawn bounds then stay
    // empty.
    if (color.a <= 0.0f) return;
    if (dynamic_cast<Text*>(item.graphic)) {
        DrawText(item, color);
    } else if (dynamic_cast<Image*>(item.graphic)) {
        DrawImage(item, color);
    }
}

void UiSystem::DrawImage(Item& item, const Color& color) {
    const auto& image = static_cast<const Image&>(*item.graphic);
    Vector2 pieces[4][4];
    int pieceSizes[4] = {0, 0, 0, 0};
    int pieceCount = 0;
    // pieceCount stays 0 for an image that is not filled or is completely full, and the outline is
    // then drawn unclipped.
    if (image.IsFilled()) {
        if (image.FillAmount() <= 0.0f) return;
        if (image.FillAmount() < 1.0f) pieceCount = FillPieces(image, pieces, pieceSizes);
    }
    // The background list takes shapes without an open ImGui window and keeps them in call order,
    // so later items cover earlier ones.
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // Adjacent sweep pieces would show their anti-aliased seams.
    ImDrawListFlags flags = dl->Flags;
    if (pieceCount > 1) dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;

    const SpriteShape& shape = SpriteShape::Find(image.sprite);
    Vector2 size = item.rect.Size();
    Vector2 outline[kMaxPoints], clipped[kMaxPoints], pixels[kMaxPoints];
    for (const SpriteShape::Part& part : shape.parts) {
        // Outline points are fractions of the rect, the same unit square FillPieces cuts, and
        // MapPoint takes them as u and v.
        int n = SpriteShape::Outline(part, size, outline, kMaxPoints);
        ImU32 col = ToImColor(Multiply(color, part.tint));
        // Runs once even with no pieces, to draw the whole outline.
        for (int p = 0; p < std::max(pieceCount, 1); ++p) {
            const Vector2* poly = outline;
            int m = n;
            if (pieceCount > 0) {
                m = ClipConvex(outline, n, pieces[p], pieceSizes[p], clipped, kMaxPoints);
                poly = clipped;
            }
            bool ok = m >= 3;
            // A single point that cannot be projected drops the polygon, rather than drawing it
            // with a corner missing.
            for (int i = 0; i < m && ok; ++i) ok = MapPoint(item, poly[i].x, poly[i].y, pixels[i]);
            if (ok) FillPolygon(dl, pixels, m, screenHeight_, col, item.drawnMin, item.drawnMax);
        }
    }
    // The list is shared with the items that follow, which need their smooth edges back.
    dl->Flags = flags;
    ++stats_.images;
}

void UiSystem::DrawText(Item& item, const Color& color) {
    const auto& label = static_cast<const Text&>(*item.graphic);
    if (label.text.empty()) return;
    ImFont* font = label.bold ? context_->bold : context_->regular;
    if (!font) return;

    float fontPx = label.fontSize * PixelsPerUnit(item);
    // Also covers the 0 that PixelsPerUnit returns when the element cannot be projected.
    if (fontPx < 0.5f) return;

    // The box on ImGui's y-down screen.
    float left = FLT_MAX, right = -FLT_MAX, top = FLT_MAX, bottom = -FLT_MAX;
    for (const Vector2& c : item.corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, screenHeight_ - c.y);
        bottom = std::max(bottom, screenHeight_ - c.y);
    }
    float wrapWidth = (label.wrap && right - left > 0.0f) ? right - left : 0.0f;
    // Relative to the size the font was rasterised at: 48 pixels from a 32-pixel font is 1.5.
    float scale = fontPx / font->FontSize;

    // Visual lines: split at '\n' and, when wrapping, where ImGui would break the words.
    const char* end = label.text.data() + label.text.size();
    // Run twice, first to count the lines and then to draw them, so the vertical alignment and the
    // output agree on every break.
    auto forEachLine = [&](auto&& fn) {
        const char* s = label.text.data();
        // The test includes end so that a trailing newline yields an empty last line: "a\n" counts
        // as two.
        while (s <= end) {
            const char* nl = std::find(s, end, '\n');
            const char* lineStart = s;
            while (true) {
                const char* lineEnd = nl;
                if (wrapWidth > 0.0f && lineStart < nl) {
                    lineEnd = font->CalcWordWrapPositionA(scale, lineStart, nl, wrapWidth);
                    // In a box narrower than one character the break does not advance. Taking one
                    // whole UTF-8 character, lead byte and continuation bytes, keeps the loop
                    // moving without splitting it.
                    if (lineEnd <= lineStart) {
                        lineEnd = lineStart + 1;
                        while (lineEnd < nl && (static_cast<unsigned char>(*lineEnd) & 0xC0) == 0x80) ++lineEnd;
                    }
                }
                fn(lineStart, lineEnd);
                if (lineEnd >= nl) break;
                lineStart = lineEnd;
                while (lineStart < nl && *lineStart == ' ') ++lineStart;
                // Spaces at a wrap are swallowed, and if nothing but spaces was left, no extra
                // blank line follows.
                if (lineStart >= nl) break;
            }
            if (nl == end) break;
            s = nl + 1;
        }
    };
    int lines = 0;
    forEachLine([&](const char*, const char*) { ++lines; });
    float total = static_cast<float>(lines) * fontPx;

    // Alignment values run row by row: 5 gives column 2 (right) and row 1 (middle).
    int column = static_cast<int>(label.alignment) % 3; // left, centre, right
    int row = static_cast<int>(label.alignment) / 3;    // upper, middle, lower
    // y is the top of the first line and grows downwards. Two 20-pixel lines centred between 100
    // and 200 start at (300 - 40) / 2 = 130.
    float y = row == 0 ? top : row == 1 ? (top + bottom - total) * 0.5f : bottom - total;
    ImU32 col = ToImColor(color);
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    forEachLine([&](const char* b, const char* e) {
        float width = font->CalcTextSizeA(fontPx, FLT_MAX, 0.0f, b, e).x;
        float x = column == 0 ? left : column == 1 ? (left + right - width) * 0.5f : right - width;
        if (b < e) {
            // Whole pixels keep the glyphs sharp.
            ImVec2 at(std::floor(x), std::floor(y));
            dl->AddText(font, fontPx, at, col, b, e);
            item.drawnMin = glm::min(item.drawnMin, Vector2(at.x, screenHeight_ - at.y - fontPx));
            item.drawnMax = glm::max(item.drawnMax, Vector2(at.x + width, screenHeight_ - at.y));
        }
        // Empty lines draw nothing but still take up their height.
        y += fontPx;
    });
    ++stats_.texts;
}

// ---------------------------------------------------------------------------------------------
// The window's renderer

bool UiSystem::InitGraphics() {
    EnsureContext();
    ImGui::SetCurrentContext(context_->imgui);
    if (graphicsReady_) return true;
    graphicsReady_ = ImGui_ImplOpenGL3_Init("#version 330");
    if (!graphicsReady_) Log::Error("The interface could not start its OpenGL renderer");
    return graphicsReady_;
}

void UiSystem::RenderDrawData() {
    if (!graphicsReady_) return;
    ImGui::SetCurrentContext(context_->imgui);
    // The draw data is null until a frame has been rendered, so calling this before the first Draw
    // does nothing.
    if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(data);
}

void UiSystem::ShutdownGraphics() {
    if (!graphicsReady_) return;
    ImGui::SetCurrentContext(context_->imgui);
    // Only the OpenGL backend goes. The context and its fonts stay, so Draw still builds its
    // lists, and clearing the flag keeps it from calling the backend.
    ImGui_ImplOpenGL3_Shutdown();
    graphicsReady_ = false;
}

} // namespace engine
