/*
 * Filters trigger entries down to customers that carry a name tag and starts a delayed coroutine
 * for each.
 */
#include "game/Characters/NameHideZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Characters/CustomerNameTag.h"

ENGINE_REGISTER_COMPONENT(NameHideZone)

void NameHideZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Customer")) return;
    CustomerNameTag* tag = other.gameObject().GetComponentInChildren<CustomerNameTag>();
    if (!tag) return;
    // Every entry counts down on its own; walking out again does not stop it.
    StartCoroutine(HideAfterDelay(engine::Ref<CustomerNameTag>(tag)));
}

// Holds a Ref, not a raw pointer, because the customer may be destroyed during the wait; Get then
// returns null and nothing is hidden.
engine::Routine NameHideZone::HideAfterDelay(engine::Ref<CustomerNameTag> tag) {
    co_await engine::WaitForSeconds(kHideDelay);
    if (CustomerNameTag* alive = tag.Get()) alive->HideName();
}
