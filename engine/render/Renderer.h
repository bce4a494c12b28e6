#pragma once
#include <memory>
#include <string>

namespace engine {

class Camera;

// Draws the world with OpenGL. Needs the window's context to be current from Init on.
// A frame: BeginFrame(), Render(camera) (or RenderMain()), the interface on top,
// Screenshot(path) if wanted, then Window::Swap().
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shader and uploads the meshes; logs an error and returns false without a context.
    bool Init();
    bool Initialized() const;
    // Frees the GPU objects; runs from the destructor too, so destroy the renderer before the window.
    void Shutdown();

    // Viewport from Screen's size.
    void BeginFrame();
    // Clears to the camera's background, then draws every live PrimitiveRenderer and particle.
    void Render(const Camera& camera);
    // Renders Camera::Main(); without one it clears to black and returns false.
    bool RenderMain();
    // Writes the back buffer as a PNG file (call before Swap). Logs an error and returns false on failure.
    bool Screenshot(const std::string& path) const;

    // Draw calls of the last Render.
    int DrawCalls() const;

private:
    struct Gpu;
    std::unique_ptr<Gpu> gpu_;
};

} // namespace engine
