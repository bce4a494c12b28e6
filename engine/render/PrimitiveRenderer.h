#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/core/Math.h"
#include "engine/render/PrimitiveShape.h"

namespace engine {

template <class T>
class FieldSet;

// Draws a built-in shape in one colour with its object's world matrix.
class PrimitiveRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Color color{1, 1, 1, 1}; // alpha below 1 draws it see-through, after the solid ones
    // The mesh's own dimensions, applied before the object's transform: a sized mesh keeps its
    // shape when its object is scaled back to (1, 1, 1).
    Vector3 size{1, 1, 1};

    PrimitiveRenderer() = default;
    explicit PrimitiveRenderer(PrimitiveShape s, Color c = {}) : shape(s), color(c) {}
    ~PrimitiveRenderer() override;
    static void Describe(FieldSet<PrimitiveRenderer>& f);

    // Every live renderer, in the order they were enabled (see-through ones blend in this order).
    static const std::vector<PrimitiveRenderer*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    LiveList<PrimitiveRenderer>::Slot slot_;
};

} // namespace engine
