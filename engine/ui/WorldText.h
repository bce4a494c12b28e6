#pragma once
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

// A label standing in the 3D scene: drawn at the projection of its object's world position through
// the main camera, beneath the screen canvases, nearer labels over farther ones. It needs no canvas.
// Its size on screen does not change with distance: fontSize is in reference pixels (720 high),
// times the object's scale. Nothing is drawn while the point lies behind the camera.
class WorldText : public Text {
public:
    WorldText();
    ~WorldText() override;

    // Every world text that exists, live or not, in creation order.
    static const std::vector<WorldText*>& All();
};

} // namespace engine
