/*
 * Binds each colour and the height scale of a look to the field name a FieldSet uses for it.
 */
#include "engine/anim/FigureLook.h"

#include "engine/scene/FieldSet.h"

namespace engine {

void FigureLook::Describe(FieldSet<FigureLook>& f) {
    f.Field("bodyColor", &FigureLook::bodyColor)
        .Field("skinColor", &FigureLook::skinColor)
        .Field("legColor", &FigureLook::legColor)
        .Field("shoeColor", &FigureLook::shoeColor)
        .Field("heightScale", &FigureLook::heightScale);
}

} // namespace engine
