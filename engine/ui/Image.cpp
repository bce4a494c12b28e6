/*
 * Lists an image's fields, those of Graphic included, registers its enum names and holds the fill
 * amount within 0..1.
 */
#include "engine/ui/Image.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Image::Describe(FieldSet<Image>& f) {
    f.Include<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount);
}

// Clamped on reading as well, because the public field can be written without SetFillAmount: a
// stored 1.5 reads as 1.
float Image::FillAmount() const { return Math::Clamp01(fillAmount); }

void Image::SetFillAmount(float amount) { fillAmount = Math::Clamp01(amount); }

} // namespace engine

ENGINE_REGISTER_ENUM(engine::Image::Type, "Simple", "Filled")
ENGINE_REGISTER_ENUM(engine::Image::FillMethod, "Horizontal", "Vertical", "Radial360")
ENGINE_REGISTER_COMPONENT_AS(engine::Image, "Image")
