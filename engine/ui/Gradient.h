#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

template <class T>
class FieldSet;

// Colour over 0..1 for bars: colour keys give the colour, alpha keys (when there are any) the
// alpha, otherwise the colour keys' alpha. Keys are in ascending time.
class Gradient {
public:
    struct ColorKey {
        Color color;
        float time = 0;
        static void Describe(FieldSet<ColorKey>& f);
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
        static void Describe(FieldSet<AlphaKey>& f);
    };
    // Blend interpolates between neighbouring keys; Fixed takes the first key at or after t.
    enum class Mode { Blend, Fixed };

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    Mode mode = Mode::Blend;

    static void Describe(FieldSet<Gradient>& f);

    // t is clamped to 0..1; white without keys.
    Color Evaluate(float t) const;
};

} // namespace engine
