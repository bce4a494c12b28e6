#include "engine/render/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    // A minimised window may report 0x0; keep the projection finite.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

} // namespace engine
