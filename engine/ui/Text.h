#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

template <class T>
class FieldSet;

// A text label in DejaVu Sans. fontSize is in local units: a screen canvas's scale and the element's
// own scale enlarge it, so text grows with the window and a punch-scale tween on the label shows.
// Lines break only at '\n' unless wrap is on, which breaks them at the rect's width.
// Labels let touches through unless raycastTarget is set.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = false;

    Text() { raycastTarget = false; }

    static void Describe(FieldSet<Text>& f);

    const std::string& GetText() const { return text; }
    // Reuses the string's storage, so a label updated every frame does not allocate.
    void SetText(std::string_view value) { text.assign(value); }

protected:
    // Without a RectTransform a text has no box: it is aligned around its position.
    Rect DefaultRect() const override { return {}; }
};

} // namespace engine
