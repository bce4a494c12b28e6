/*
 * Keeps a switch's value and its graphic in step. SetIsOnWithoutNotify stores and shows the value,
 * and SetIsOn adds the event on top, so a press and a call from code take the same path.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Toggle::Describe(FieldSet<Toggle>& f) {
    f.Include<Selectable>().Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get(); g && g->Enabled() != isOn) g->SetEnabled(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    // Stops a listener that sets the same value again from recursing.
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

bool Toggle::Click() {
    if (!CanBePressed()) return false;
    OnPress();
    return true;
}

void Toggle::OnPress() { SetIsOn(!isOn); }

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Toggle, "Toggle")
