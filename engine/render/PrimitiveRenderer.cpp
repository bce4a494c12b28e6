#include "engine/render/PrimitiveRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
// A renderer switched off leaves a hole instead of being searched for and erased, so tearing a
// scene down is linear in its renderers; closing up the holes keeps the others in order.
struct Registry {
    std::vector<PrimitiveRenderer*> items;
    size_t holes = 0;
};
Registry& R() {
    static Registry r;
    return r;
}
} // namespace

void PrimitiveRenderer::Describe(FieldSet<PrimitiveRenderer>& f) {
    f.Field("shape", &PrimitiveRenderer::shape).Field("color", &PrimitiveRenderer::color).Field("size", &PrimitiveRenderer::size);
}

PrimitiveRenderer::~PrimitiveRenderer() { Forget(); }

void PrimitiveRenderer::OnEnable() {
    if (slot_ != kUnlisted) return;
    Registry& r = R();
    slot_ = r.items.size();
    r.items.push_back(this);
}

void PrimitiveRenderer::OnDisable() { Forget(); }

void PrimitiveRenderer::Forget() {
    if (slot_ == kUnlisted) return;
    Registry& r = R();
    r.items[slot_] = nullptr;
    slot_ = kUnlisted;
    // Closing up once half the list is holes keeps a headless run, which never draws, from growing it.
    if (++r.holes * 2 > r.items.size()) All();
}

const std::vector<PrimitiveRenderer*>& PrimitiveRenderer::All() {
    Registry& r = R();
    if (r.holes == 0) return r.items;
    size_t kept = 0;
    for (PrimitiveRenderer* p : r.items) {
        if (!p) continue;
        p->slot_ = kept;
        r.items[kept++] = p;
    }
    r.items.resize(kept);
    r.holes = 0;
    return r.items;
}

} // namespace engine

// Here rather than beside the enum: this object is always linked in (the renderer uses it), so the
// names are there whenever the component is.
ENGINE_REGISTER_ENUM(engine::PrimitiveShape, "Box", "Cylinder", "Sphere", "Capsule", "Plane")
ENGINE_REGISTER_COMPONENT_AS(engine::PrimitiveRenderer, "PrimitiveRenderer")
