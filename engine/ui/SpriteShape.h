#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// The look of a named sprite: convex parts in the unit square (y up), each with a colour that the
// image's colour multiplies. Our sprites are drawn from these, so no picture files are needed.
class SpriteShape {
public:
    struct Part {
        enum class Kind { Polygon, RoundedRect, Ellipse };
        Kind kind = Kind::Polygon;
        Rect area{0, 0, 1, 1};          // RoundedRect, Ellipse
        float radius = 0;              // RoundedRect: corner radius as a share of the part's shorter side (0.5: a pill)
        Color tint{1, 1, 1, 1};
        std::vector<Vector2> points;   // Polygon, counter-clockwise
    };

    std::string name;
    std::vector<Part> parts;

    // The shape for a sprite name; a plain rectangle for an empty or unknown name.
    static const SpriteShape& Find(std::string_view name);
    static const std::vector<SpriteShape>& All();

    // A part's outline in unit coordinates, counter-clockwise, for an element `size` local units big
    // (rounded corners stay round on long bars). Returns the number of points written, at most `max`.
    static int Outline(const Part& part, const Vector2& size, Vector2* out, int max);
};

} // namespace engine
