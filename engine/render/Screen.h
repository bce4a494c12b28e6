#pragma once

namespace engine {

// Size of the drawing surface in pixels: the window's drawable size, or the headless size (--size).
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    // Set by the window when it opens or resizes, and by the application for headless runs.
    static void SetSize(int width, int height);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

} // namespace engine
