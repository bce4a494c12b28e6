#include "engine/render/PrimitiveRenderer.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
std::vector<PrimitiveRenderer*>& Registry() {
    static std::vector<PrimitiveRenderer*> renderers;
    return renderers;
}
void Forget(PrimitiveRenderer* r) {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
}
} // namespace

void PrimitiveRenderer::Describe(FieldSet<PrimitiveRenderer>& f) {
    f.Field("shape", &PrimitiveRenderer::shape).Field("color", &PrimitiveRenderer::color).Field("size", &PrimitiveRenderer::size);
}

PrimitiveRenderer::~PrimitiveRenderer() { Forget(this); }
void PrimitiveRenderer::OnEnable() { Registry().push_back(this); }
void PrimitiveRenderer::OnDisable() { Forget(this); }
const std::vector<PrimitiveRenderer*>& PrimitiveRenderer::All() { return Registry(); }

} // namespace engine

// Here rather than beside the enum: this object is always linked in (the renderer uses it), so the
// names are there whenever the component is.
ENGINE_REGISTER_ENUM(engine::PrimitiveShape, "Box", "Cylinder", "Sphere", "Capsule", "Plane")
ENGINE_REGISTER_COMPONENT_AS(engine::PrimitiveRenderer, "PrimitiveRenderer")
