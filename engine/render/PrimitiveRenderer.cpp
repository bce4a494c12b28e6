#include "engine/render/PrimitiveRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
LiveList<PrimitiveRenderer>& R() {
    static LiveList<PrimitiveRenderer> r;
    return r;
}
} // namespace

void PrimitiveRenderer::Describe(FieldSet<PrimitiveRenderer>& f) {
    f.Field("shape", &PrimitiveRenderer::shape).Field("color", &PrimitiveRenderer::color).Field("size", &PrimitiveRenderer::size);
}

PrimitiveRenderer::~PrimitiveRenderer() { R().Remove(slot_); }

void PrimitiveRenderer::OnEnable() { R().Add(*this, slot_); }
void PrimitiveRenderer::OnDisable() { R().Remove(slot_); }

const std::vector<PrimitiveRenderer*>& PrimitiveRenderer::All() { return R().Items(); }

} // namespace engine

// Here rather than beside the enum: this object is always linked in (the renderer uses it), so the
// names are there whenever the component is.
ENGINE_REGISTER_ENUM(engine::PrimitiveShape, "Box", "Cylinder", "Sphere", "Capsule", "Plane")
ENGINE_REGISTER_COMPONENT_AS(engine::PrimitiveRenderer, "PrimitiveRenderer")
