#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class FieldSet;

// One thing a click does, as a scene file gives it: on the target object, "SetActive" (with
// `argument`), "ToggleActive", or an operation `component`.`method` registered with UiActions.
struct UiCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    bool argument = false;

    static void Describe(FieldSet<UiCall>& f);

    // Whether the call names something that exists; logs an error naming `owner` when not.
    bool Check(const GameObject& owner) const;
    // Does it; a missing target or an unknown operation logs an error naming `owner`.
    void Invoke(const GameObject& owner) const;
};

} // namespace engine
