#pragma once
#include "engine/core/Math.h"

namespace engine {

template <class T>
class FieldSet;

// How a figure is dressed and sized; one of these per body a character may wear.
struct FigureLook {
    Color bodyColor{0.24f, 0.55f, 0.87f, 1};
    Color skinColor{0.95f, 0.79f, 0.63f, 1};
    Color legColor{0.20f, 0.22f, 0.30f, 1};
    Color shoeColor{0.15f, 0.12f, 0.10f, 1};
    float heightScale = 1;

    static void Describe(FieldSet<FigureLook>& f);
    bool operator==(const FigureLook&) const = default;
};

} // namespace engine
