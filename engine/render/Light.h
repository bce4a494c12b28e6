#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class FieldSet;

// The scene's directional light: it shines along its object's forward. The renderer uses the first live one.
class Light : public Component {
public:
    Color color{1.0f, 0.957f, 0.839f, 1.0f};
    float intensity = 1.0f;
    // Light that reaches every surface, whatever its facing.
    Color ambientColor{0.4f, 0.4f, 0.4f, 1.0f};

    ~Light() override;
    static void Describe(FieldSet<Light>& f);

    static Light* Main();
    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
