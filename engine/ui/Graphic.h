#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class FieldSet;
class Selectable;

// Something an interface element shows: the base of Image and Text. Drawn by the UiSystem when its
// object is active under a canvas and the component is enabled.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Catches touches: the topmost such element under a pointer gets it, and nothing beneath it does
    // (the joystick included). A selectable's own graphic always catches.
    bool raycastTarget = true;

    ~Graphic() override;

    static void Describe(FieldSet<Graphic>& f);

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    void SetAlpha(float alpha) { color.a = alpha; }
    bool CatchesTouches() const { return raycastTarget || owner_ != nullptr; }

    // The area the graphic covers in its object's local space: its RectTransform's (or its screen
    // canvas's) rect, else a default area around the object's position.
    Rect LocalRect() const;

    // The selectable whose state tints this graphic (pressed, not interactable), if any.
    const Selectable* TintOwner() const { return owner_; }

protected:
    // Area used by an element without a RectTransform.
    virtual Rect DefaultRect() const { return {-50.0f, -50.0f, 100.0f, 100.0f}; }

private:
    friend class Selectable;
    const Selectable* owner_ = nullptr;
};

} // namespace engine
