/*
 * Samples a gradient by looking up colour and alpha separately, since the two key lists may differ
 * in length and times. Both lookups go through Locate and share the clamped t.
 */
#include "engine/ui/Gradient.h"

#include "engine/scene/FieldSet.h"

namespace engine {

void Gradient::ColorKey::Describe(FieldSet<ColorKey>& f) { f.Field("color", &ColorKey::color).Field("time", &ColorKey::time); }

void Gradient::AlphaKey::Describe(FieldSet<AlphaKey>& f) { f.Field("alpha", &AlphaKey::alpha).Field("time", &AlphaKey::time); }

void Gradient::Describe(FieldSet<Gradient>& f) {
    f.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys).Field("mode", &Gradient::mode);
}

namespace {
// Index of the first key at or after t (the last key when t is past them all), and the blend
// factor from the key before it.
template <class Keys>
void Locate(const Keys& keys, float t, size_t& index, float& blend) {
    // The keys must not be empty: keys[0] is read below, so Evaluate checks first. Index 0 means
    // there is no earlier key to blend from.
    index = 0;
    while (index + 1 < keys.size() && keys[index].time < t) ++index;
    blend = 1.0f;
    if (index == 0 || keys[index].time <= t) return;
    float span = keys[index].time - keys[index - 1].time;
    // With keys at 0.2 and 0.6, t = 0.3 gives index 1 and blend 0.1 / 0.4 = 0.25.
    blend = span > 0.0f ? (t - keys[index - 1].time) / span : 1.0f;
}
} // namespace

Color Gradient::Evaluate(float t) const {
    t = Math::Clamp01(t);
    Color out{1, 1, 1, 1};
    if (!colorKeys.empty()) {
        size_t i;
        float k;
        Locate(colorKeys, t, i, k);
        out = (mode == Mode::Fixed || i == 0) ? colorKeys[i].color : Math::LerpColor(colorKeys[i - 1].color, colorKeys[i].color, k);
    }
    if (!alphaKeys.empty()) {
        size_t i;
        float k;
        Locate(alphaKeys, t, i, k);
        // Replaces the alpha that came from the colour keys.
        out.a = (mode == Mode::Fixed || i == 0) ? alphaKeys[i].alpha : Math::Lerp(alphaKeys[i - 1].alpha, alphaKeys[i].alpha, k);
    }
    return out;
}

} // namespace engine

ENGINE_REGISTER_ENUM(engine::Gradient::Mode, "Blend", "Fixed")
