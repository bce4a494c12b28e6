/*
 * Lists a label's fields after those of Graphic and registers the component together with the
 * names of its alignments.
 */
#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Text::Describe(FieldSet<Text>& f) {
    f.Include<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("wrap", &Text::wrap);
}

} // namespace engine

// The names stand in the order of the enumerators in TextAnchor; change both together.
ENGINE_REGISTER_ENUM(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                     "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
ENGINE_REGISTER_COMPONENT_AS(engine::Text, "Text")
