#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider;
} // namespace engine

class CustomerNameTag;

// A trigger volume that hides the name of every customer walking in, a few seconds later.
class NameHideZone : public engine::Component {
public:
    static constexpr float kHideDelay = 3.0f;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine HideAfterDelay(engine::Ref<CustomerNameTag> tag);
};
