#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class FieldSet;

// Base of the elements a touch can press: Button and Toggle. A press counts when the pointer goes
// down and comes up on the element (its target graphic or anything beneath it in the hierarchy
// that catches touches). A selectable that is disabled, hidden or not interactable swallows the
// touch and does nothing. Its target graphic is tinted while pressed and while not interactable.
class Selectable : public Component {
public:
    bool interactable = true;
    // The graphic that shows the state; the first Graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;

    Selectable() = default;
    ~Selectable() override;

    static void Describe(FieldSet<Selectable>& f);

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    void SetTargetGraphic(Graphic* graphic);
    // Active, enabled and interactable.
    bool CanBePressed() const;
    bool IsPressed() const { return pressed_; }

    // Multiplies the target graphic's colour when drawn.
    Color Tint() const;

    // A completed press (pointer down and up on it); does nothing unless it CanBePressed.
    void Press();

    void Awake() override;
    void OnDisable() override;

protected:
    virtual void OnPress() = 0;

private:
    friend class UiSystem;
    void Bind(Graphic* graphic);
    Ref<Graphic> bound_;
    bool pressed_ = false;
};

} // namespace engine
