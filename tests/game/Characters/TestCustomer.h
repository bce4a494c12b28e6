#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/Characters/CustomerNameTag.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

// A walk-in customer as the template builds it: a capsule, and the name anchor above the head
// holding the tag, with its label on a child. The label reads "?" until the tag writes it.
inline GameObject& SpawnCustomer(TestWorld& world, const Vector3& at = {0, 0, -20}, const std::string& tag = "Customer",
                                 bool triggerCollider = false) {
    GameObject& customer = world.InstantiateFromString(R"({"name": "Customer", "tag": ")" + tag + R"(", "components": [
        {"type": "CapsuleCollider", "settings": {"isTrigger": )" + (triggerCollider ? "true" : "false") + R"(,
                                                 "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}}],
      "children": [{"name": "Name Anchor", "transform": {"position": [0, 2.2, 0]},
        "components": [{"type": "CustomerNameTag", "settings": {"nameText": {"ref": "label", "component": "WorldText"}}}],
        "children": [{"id": "label", "name": "Label", "components": [{"type": "WorldText", "settings": {"text": "?"}}]}]}]})");
    customer.transform().SetPosition(at);
    return customer;
}

inline CustomerNameTag& TagOf(const GameObject& customer) { return *customer.GetComponentInChildren<CustomerNameTag>(true); }
inline Text& LabelOf(const GameObject& customer) { return *TagOf(customer).NameText(); }

} // namespace engine::test
