/*
 * Carries out the click actions a scene file describes. Invoke handles the two built-in calls
 * itself and looks up the rest in UiActions, while Check tests only that the operation exists.
 */
#include "engine/ui/UiCall.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/ui/UiActions.h"

namespace engine {

void UiCall::Describe(FieldSet<UiCall>& f) {
    f.Field("target", &UiCall::target)
        .Field("component", &UiCall::component)
        .Field("method", &UiCall::method)
        .Field("argument", &UiCall::argument);
}

namespace {
// Built-ins need an empty component, so a component may register its own "SetActive" without being
// shadowed.
bool BuiltIn(const UiCall& call) { return call.component.empty() && (call.method == "SetActive" || call.method == "ToggleActive"); }
} // namespace

bool UiCall::Check(const GameObject& owner) const {
    // The target is not looked at here; Invoke reports a missing one.
    if (BuiltIn(*this) || UiActions::Find(component, method)) return true;
    Log::Error("Button '" + owner.Name() + "': no click action " + (component.empty() ? method : component + "." + method));
    return false;
}

void UiCall::Invoke(const GameObject& owner) const {
    GameObject* go = target.Get();
    if (!go) {
        Log::Error("Button '" + owner.Name() + "': the target of " + (component.empty() ? method : component + "." + method) +
                   " is missing");
        return;
    }
    if (component.empty() && method == "SetActive") {
        go->SetActive(argument);
        return;
    }
    if (component.empty() && method == "ToggleActive") {
        go->SetActive(!go->ActiveSelf());
        return;
    }
    UiActions::Action action = UiActions::Find(component, method);
    if (!action) {
        // Called for its error message alone: the built-ins have already returned, so Check fails
        // and logs.
        Check(owner);
        return;
    }
    if (!action(*go)) Log::Error("Button '" + owner.Name() + "': '" + go->Name() + "' has no " + component);
}

} // namespace engine
