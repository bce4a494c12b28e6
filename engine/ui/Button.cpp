/*
 * Handles a button's press: Click checks CanBePressed itself, then takes the same OnPress route as
 * a touch.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

// The scene's "onClick" list fills clickCalls, not the event member named onClick.
void Button::Describe(FieldSet<Button>& f) { f.Include<Selectable>().Field("onClick", &Button::clickCalls); }

void Button::Awake() {
    Selectable::Awake();
    for (const UiCall& call : clickCalls) call.Check(gameObject());
}

bool Button::Click() {
    if (!CanBePressed()) return false;
    OnPress();
    return true;
}

void Button::OnPress() {
    for (const UiCall& call : clickCalls) call.Invoke(gameObject());
    onClick.Invoke();
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Button, "Button")
