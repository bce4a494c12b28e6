/*
 * Lists a graphic's fields for the registry and picks the rectangle it covers: the object's screen
 * canvas first, then its RectTransform, then the virtual default that a subclass may override.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::Describe(FieldSet<Graphic>& f) {
    f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Rect Graphic::LocalRect() const {
    const GameObject& go = gameObject();
    // The canvas is asked first, so its rect wins when the object has a RectTransform too.
    if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->IsScreenSpace()) return canvas->LocalRect();
    if (auto* rt = go.GetComponent<RectTransform>()) return rt->LocalRect();
    return DefaultRect();
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Graphic, "Graphic")
