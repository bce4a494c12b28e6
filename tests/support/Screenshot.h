#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::test {

// A PNG that a windowed run wrote, read back as RGB for checks of what reached the screen.
class Screenshot {
public:
    // False, with a test failure, when the file cannot be read.
    bool Load(const std::string& path);

    int Width() const { return w_; }
    int Height() const { return h_; }
    // Every pixel's R, G and B, row by row from the top.
    const std::vector<unsigned char>& Pixels() const { return pixels_; }
    // Row 0 is the top of the picture.
    const unsigned char* At(int x, int y) const { return &pixels_[3 * (static_cast<size_t>(y) * w_ + x)]; }
    // Row 0 is the bottom, as GL and interface positions count.
    const unsigned char* AtFromBottom(int x, int y) const { return At(x, h_ - 1 - y); }
    // A point from Camera::WorldToScreenPoint (y up from the bottom) lies in the picture.
    bool Contains(const Vector3& screenPoint) const {
        return screenPoint.x >= 0 && screenPoint.x < w_ && screenPoint.y >= 0 && screenPoint.y < h_;
    }

    // Pixels passing `is` in a box given in fractions of the picture, from the top left.
    template <class F>
    int Count(float x0, float y0, float x1, float y1, F is) const {
        return CountPixels(static_cast<int>(x0 * w_), static_cast<int>(y0 * h_), static_cast<int>(x1 * w_),
                           static_cast<int>(y1 * h_), is);
    }
    // Pixels passing `is` within `radius` pixels (a square) of a point from Camera::WorldToScreenPoint.
    template <class F>
    int CountAround(const Vector3& screenPoint, int radius, F is) const {
        int cx = static_cast<int>(screenPoint.x), cy = h_ - 1 - static_cast<int>(screenPoint.y);
        return CountPixels(cx - radius, cy - radius, cx + radius, cy + radius, is);
    }
    // Pixels passing `is` in a box of whole pixels from the top left, x1 and y1 left out.
    template <class F>
    int CountPixels(int x0, int y0, int x1, int y1, F is) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) n += is(At(x, y)) ? 1 : 0;
        return n;
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> pixels_;
};

} // namespace engine::test
