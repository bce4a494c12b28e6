#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class FieldSet;

// An on/off switch: a press flips it. `graphic` (the check mark) is enabled exactly while it is on.
class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    static void Describe(FieldSet<Toggle>& f);

    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // A press from code: flips the value (and notifies) unless the toggle cannot be pressed.
    bool Click();

    void Awake() override;

protected:
    void OnPress() override;

private:
    void ShowGraphic();
};

} // namespace engine
