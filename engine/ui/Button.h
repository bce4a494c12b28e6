#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine {

template <class T>
class FieldSet;

// On a completed press while interactable: first the calls the scene binds (its "onClick" list),
// then the handlers code added to onClick.
class Button : public Selectable {
public:
    Event<> onClick;
    std::vector<UiCall> clickCalls;

    static void Describe(FieldSet<Button>& f);

    // A click from code, as a press by a touch: nothing happens unless the button can be pressed.
    // True when the click went through.
    bool Click();

    // Reports scene-bound calls that name nothing.
    void Awake() override;

protected:
    void OnPress() override;
};

} // namespace engine
