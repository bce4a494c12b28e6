/*
 * Switches all bodies off, switches one on by a random index and uses the same index to pick the
 * animator's figure.
 */
#include "game/Characters/RandomCustomerVisual.h"

#include <cstddef>

#include "engine/anim/Animator.h"
#include "engine/anim/FigureRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(RandomCustomerVisual)

void RandomCustomerVisual::Describe(engine::FieldSet<RandomCustomerVisual>& f) {
    f.Field("customerModels", &RandomCustomerVisual::customerModels).Field("avatars", &RandomCustomerVisual::avatars);
}

void RandomCustomerVisual::Awake() {
    // Must come before the draw, which ends by handing the figure to this animator.
    animator = GetComponent<engine::Animator>();
    ApplyRandomModel();
}

void RandomCustomerVisual::ApplyRandomModel() {
    if (customerModels.empty()) {
        engine::Log::Warning("Model listesi boş!");
        return;
    }
    for (const engine::Ref<engine::GameObject>& model : customerModels)
        if (model) model->SetActive(false);

    // Relies on the integer Range leaving out its upper bound: three models give 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(customerModels.size()));
    const size_t i = static_cast<size_t>(index);
    // An empty slot can be drawn too; then no body shows, though its figure is still applied.
    if (engine::GameObject* chosen = customerModels[i].Get()) chosen->SetActive(true);

    // The lists may differ in length: index 3 with three avatars gives null and ends in the
    // warning.
    engine::FigureRig* rig = i < avatars.size() ? avatars[i].Get() : nullptr;
    if (!rig) {
        // The body stays shown; the animator keeps posing whatever figure it had.
        engine::Log::Warning("Avatar eksik veya index uyuşmuyor!");
        return;
    }
    if (engine::Animator* a = animator.Get()) a->SetAvatar(rig);
}

} // namespace Marblequay::Velvetorchid
