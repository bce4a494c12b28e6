/*
 * Keeps the enabled lights in one list, in the order they were enabled, and offers the first
 * usable one as the scene's main light.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
void Forget(Light* l) {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
} // namespace

void Light::Describe(FieldSet<Light>& f) {
    f.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambientColor", &Light::ambientColor);
}

Light::~Light() { Forget(this); }
void Light::OnEnable() { Registry().push_back(this); }
void Light::OnDisable() { Forget(this); }

Light* Light::Main() {
    // Being listed is not enough: a light or object already being destroyed is passed over, and
    // null means no light is left.
    for (Light* l : Registry())
        if (!l->IsDestroying() && !l->gameObject().IsDestroying()) return l;
    return nullptr;
}

Vector3 Light::Direction() const { return transform().Forward(); }

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Light, "Light")
