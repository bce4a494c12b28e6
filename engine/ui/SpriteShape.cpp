/*
 * Builds a fixed table of named shapes on first use, looks them up by name and turns their parts
 * into outline points. The small helpers make the parts, which are kept in unit coordinates. The
 * element's size enters only in Outline, and there it affects rounded rectangles alone, whose
 * corners would otherwise stretch with the element.
 */
#include "engine/ui/SpriteShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
using Part = SpriteShape::Part;

constexpr float kPi = 3.14159265f;
// The longest outline in the table: 32 points for an ellipse, against 28 for a rounded rectangle
// and 17 for the dome. A caller's buffer needs room for that many.
constexpr int kEllipseSegments = 32;
constexpr int kCornerSegments = 6;

Part Box(float x0, float y0, float x1, float y1, Color tint = {1, 1, 1, 1}) {
    Part p;
    p.kind = Part::Kind::Polygon;
    p.tint = tint;
    // Counter-clockwise from the lower left; Outline copies polygon points as they are, so the
    // order must be right here.
    p.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return p;
}
Part Poly(std::vector<Vector2> points, Color tint = {1, 1, 1, 1}) {
    Part p;
    p.kind = Part::Kind::Polygon;
    p.tint = tint;
    p.points = std::move(points);
    return p;
}
Part Rounded(float x0, float y0, float x1, float y1, float radius, Color tint = {1, 1, 1, 1}) {
    Part p;
    p.kind = Part::Kind::RoundedRect;
    p.area = {x0, y0, x1 - x0, y1 - y0};
    p.radius = radius;
    p.tint = tint;
    return p;
}
Part Oval(float cx, float cy, float rx, float ry, Color tint = {1, 1, 1, 1}) {
    Part p;
    p.kind = Part::Kind::Ellipse;
    p.area = {cx - rx, cy - ry, 2 * rx, 2 * ry};
    p.tint = tint;
    return p;
}
// The upper half of an ellipse: a bun top, a dome.
Part Dome(float cx, float cy, float rx, float ry, Color tint) {
    std::vector<Vector2> pts;
    // Seventeen points from the right end (angle 0) over the top to the left end (pi). Closing the
    // polygon draws the flat base.
    for (int i = 0; i <= 16; ++i) {
        float a = kPi * static_cast<float>(i) / 16.0f;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return Poly(std::move(pts), tint);
}
// A thick stroke from a to b as a quad.
Part Stroke(Vector2 a, Vector2 b, float width, Color tint = {1, 1, 1, 1}) {
    Vector2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Half the width, at a right angle to the stroke. From (0, 0) to (1, 0) with width 0.1, n is
    // (0, 0.05) and the quad spans y from -0.05 to 0.05. A zero length would divide by zero, so it
    // gives a quad without area.
    Vector2 n = len > 0 ? Vector2(-d.y, d.x) * (width * 0.5f / len) : Vector2(0, 0);
    return Poly({a - n, b - n, b + n, a + n}, tint);
}

std::vector<SpriteShape> Build() {
    std::vector<SpriteShape> all;
    auto add = [&](const char* name, std::vector<Part> parts) { all.push_back({name, std::move(parts)}); };
    const Color shade{0.72f, 0.72f, 0.72f, 1};

    // Must stay first: Find falls back to the front of the list for unknown names.
    add("", {Box(0, 0, 1, 1)});
    add("panel", {Rounded(0, 0, 1, 1, 0.12f)});
    // The second part starts 0.08 higher, leaving a strip of the shaded one uncovered along the
    // bottom.
    add("button", {Rounded(0, 0, 1, 1, 0.22f, shade), Rounded(0, 0.08f, 1, 1, 0.22f)});
    add("bar", {Rounded(0, 0, 1, 1, 0.5f)});
    add("circle", {Oval(0.5f, 0.5f, 0.5f, 0.5f)});
    // The tail reaches up to 0.23 and the body starts at 0.22, an overlap that leaves no gap
    // between them.
    add("bubble", {Rounded(0, 0.22f, 1, 1, 0.25f), Poly({{0.38f, 0.23f}, {0.5f, 0.0f}, {0.62f, 0.23f}})});
    add("checkmark", {Stroke({0.15f, 0.5f}, {0.4f, 0.22f}, 0.16f), Stroke({0.34f, 0.2f}, {0.86f, 0.8f}, 0.16f)});
    add("icon_food", {
        Rounded(0.12f, 0.12f, 0.88f, 0.3f, 0.4f, {0.85f, 0.55f, 0.25f, 1}),  // bottom bun
        Rounded(0.08f, 0.3f, 0.92f, 0.43f, 0.45f, {0.45f, 0.25f, 0.12f, 1}), // patty
        Rounded(0.06f, 0.43f, 0.94f, 0.5f, 0.4f, {0.35f, 0.75f, 0.25f, 1}),  // lettuce
        Dome(0.5f, 0.5f, 0.42f, 0.38f, {0.95f, 0.65f, 0.3f, 1}),            // top bun
    });
    add("icon_package", {
        Box(0.12f, 0.1f, 0.88f, 0.74f, {0.8f, 0.6f, 0.36f, 1}),
        Box(0.08f, 0.7f, 0.92f, 0.86f, {0.7f, 0.5f, 0.28f, 1}),
        Box(0.44f, 0.1f, 0.56f, 0.86f, {0.95f, 0.9f, 0.75f, 1}),
    });
    add("icon_money", {
        Rounded(0.04f, 0.22f, 0.96f, 0.78f, 0.1f, {0.3f, 0.7f, 0.35f, 1}),
        Oval(0.5f, 0.5f, 0.16f, 0.2f, {0.75f, 0.95f, 0.7f, 1}),
    });
    {
        // Padlock: a body and an arch of strokes above it.
        std::vector<Part> lock{Rounded(0.18f, 0.08f, 0.82f, 0.56f, 0.15f)};
        const int n = 8;
        // Eight strokes follow a half ellipse from (0.72, 0.56) to (0.28, 0.56), so both ends meet
        // the top edge of the body.
        for (int i = 0; i < n; ++i) {
            float a0 = kPi * static_cast<float>(i) / n, a1 = kPi * static_cast<float>(i + 1) / n;
            lock.push_back(Stroke({0.5f + 0.22f * std::cos(a0), 0.56f + 0.3f * std::sin(a0)},
                                  {0.5f + 0.22f * std::cos(a1), 0.56f + 0.3f * std::sin(a1)}, 0.1f, shade));
        }
        add("icon_lock", std::move(lock));
    }
    return all;
}
} // namespace

const std::vector<SpriteShape>& SpriteShape::All() {
    // Built once and never changed, so references returned by Find stay good while the program
    // runs.
    static const std::vector<SpriteShape> shapes = Build();
    return shapes;
}

const SpriteShape& SpriteShape::Find(std::string_view name) {
    const auto& all = All();
    for (const SpriteShape& s : all)
        if (s.name == name) return s;
    return all.front();
}

int SpriteShape::Outline(const Part& part, const Vector2& size, Vector2* out, int max) {
    int n = 0;
    auto put = [&](float x, float y) {
        // Points beyond max are dropped without notice, so a short buffer gives a cut-off outline
        // but is never overrun.
        if (n < max) out[n++] = {x, y};
    };
    switch (part.kind) {
    case Part::Kind::Polygon:
        for (const Vector2& p : part.points) put(p.x, p.y);
        break;
    case Part::Kind::Ellipse: {
        Vector2 c = part.area.Center();
        float rx = part.area.width * 0.5f, ry = part.area.height * 0.5f;
        // Stops before the full turn, as the last point would repeat the first.
        for (int i = 0; i < kEllipseSegments; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i) / kEllipseSegments;
            put(c.x + rx * std::cos(a), c.y + ry * std::sin(a));
        }
        break;
    }
    case Part::Kind::RoundedRect: {
        const Rect& r = part.area;
        // Keeps the divisions by w and h below from dividing by zero for an element without size.
        float w = std::max(size.x, 1e-6f), h = std::max(size.y, 1e-6f);
        // Radius in local units, then back to unit coordinates per axis.
        float rad = part.radius * std::min(r.width * w, r.height * h);
        // At most half of each side, or opposite corners would overlap. For the bar (radius 0.5)
        // at 200 by 20 units, rad is 10, so rx is 0.05 and ry 0.5: ten units on both axes.
        rad = std::min({rad, r.width * w * 0.5f, r.height * h * 0.5f});
        float rx = rad / w, ry = rad / h;
        // Without a radius each corner would yield seven equal points, so the plain four are
        // written instead.
        if (rad <= 0.0f) {
            put(r.x, r.y);
            put(r.x + r.width, r.y);
            put(r.x + r.width, r.y + r.height);
            put(r.x, r.y + r.height);
            break;
        }
        // Lower right, upper right, upper left, lower left. The start angles below follow the same
        // order, which keeps the whole outline counter-clockwise.
        const Vector2 centres[4] = {{r.x + r.width - rx, r.y + ry},
                                    {r.x + r.width - rx, r.y + r.height - ry},
                                    {r.x + rx, r.y + r.height - ry},
                                    {r.x + rx, r.y + ry}};
        const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= kCornerSegments; ++i) {
                // Seven points per corner, 15 degrees apart, both ends included; the straight
                // sides come from joining one corner's last point to the next one's first.
                float a = starts[c] + 0.5f * kPi * static_cast<float>(i) / kCornerSegments;
                put(centres[c].x + rx * std::cos(a), centres[c].y + ry * std::sin(a));
            }
        break;
    }
    }
    return n;
}

} // namespace engine
