#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class Text;

// Routes touches to interface elements and draws them with Dear ImGui. One per process.
//
// Touches: a pointer going down at a screen point (pixels from the bottom-left) goes to the topmost
// element there that catches touches (screen canvases only); nothing beneath it gets it, so the
// joystick asks IsPointerOverUi or ConsumedPointer first. A selectable (Button, Toggle) on that
// element or above it in the hierarchy is pressed when the pointer comes up over it again.
//
// Drawing: Draw builds the frame's draw lists; it needs no window, so tests and benchmarks run it
// headless. With a window, InitGraphics (GL context current) once, then each frame Draw and,
// after the world is rendered, RenderDrawData.
class UiSystem {
public:
    // World point to screen pixels from the bottom-left; z is the distance in front of the camera
    // (nothing is drawn for points with z <= 0).
    using Projection = std::function<Vector3(const Vector3&)>;

    struct FrameStats {
        int images = 0;
        int texts = 0;
        int vertices = 0;
    };

    static UiSystem& Get();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Joins the application's frame: touches (ProcessInput) right after input is polled, and with
    // `draw` the draw lists (Draw) at the interface step. RenderDrawData stays with the render step,
    // between the world and the screenshot. Once per application run (Application::Reset drops hooks).
    void Install(bool draw);

    // True when an element caught the touch.
    bool PointerDown(float x, float y);
    void PointerUp(float x, float y);
    // Reads Input's left mouse button and pointer: once a frame, right after Input::BeginFrame.
    void ProcessInput();
    // An element that catches touches lies under the point.
    bool IsPointerOverUi(float x, float y);
    // The pointer went down on an element and has not come up yet.
    bool ConsumedPointer() const { return pointerOnUi_; }
    // The topmost element under the point that catches touches, or null.
    Graphic* Raycast(float x, float y);
    // Where a graphic is drawn now: the screen-pixel bounds of its corners (a point for a world
    // text). False when it is not drawn (hidden, not under a canvas, behind the camera).
    bool ScreenRect(const Graphic& graphic, Rect& out);
    // The pixel height a text is drawn at now (its font size through every scale); 0 when not drawn.
    float FontPixels(const Text& text);

    // Lays out the canvases again if the screen size changed; Draw and the touch calls do it first.
    void Layout();

    // Builds this frame's draw lists (ImGui NewFrame .. Render). Runs without a window.
    void Draw();
    // With the window's GL context current: the ImGui OpenGL3 backend. False if it fails.
    bool InitGraphics();
    bool GraphicsReady() const { return graphicsReady_; }
    // Draws the lists Draw built into the current framebuffer.
    void RenderDrawData();
    void ShutdownGraphics();

    // Replaces the main camera as the projection of world canvases and world texts (tests, tools).
    // An empty function goes back to the main camera.
    void SetProjection(Projection projection);
    const FrameStats& LastFrame() const { return stats_; }
    // Screen-pixel bounds of what the last Draw put on the screen for a graphic (the filled part of
    // an image, a text's lines). False if it drew nothing. Any other call of the system forgets them.
    bool LastDrawnBounds(const Graphic& graphic, Rect& out) const;
    // Drops the pointer state (between tests).
    void ResetPointer();

private:
    struct Item;
    struct CanvasEntry;
    struct Context;
    UiSystem();
    ~UiSystem();

    void Collect(bool includeWorld);
    void CollectCanvas(Canvas& canvas);
    void AddItem(Graphic& graphic, bool world);
    void AddWorldText(Graphic& text);
    bool PrepareProjection();
    bool ProjectPoint(const Vector3& world, Vector3& screen) const;
    bool MapPoint(const Item& item, float u, float v, Vector2& pixel) const;
    // Screen pixels per local unit upwards at the element's pivot; 0 when it cannot be projected.
    float PixelsPerUnit(const Item& item) const;
    const Item* Find(const Graphic& graphic);
    Selectable* SelectableOf(Graphic* hit) const;
    void EnsureContext();
    void DrawItem(Item& item);
    void DrawImage(Item& item, const Color& color);
    void DrawText(Item& item, const Color& color);

    std::unique_ptr<Context> context_;
    std::vector<Item> items_;
    std::vector<CanvasEntry> canvases_;
    Projection projection_;
    Matrix4 viewProjection_{1.0f};
    Matrix4 view_{1.0f};
    bool haveCamera_ = false;
    float screenWidth_ = 1, screenHeight_ = 1;
    Ref<Selectable> pressed_;
    bool pointerOnUi_ = false;
    bool graphicsReady_ = false;
    FrameStats stats_;
};

} // namespace engine
