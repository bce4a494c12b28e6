#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Gradient.h"

namespace engine {
class Image;
class Text;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class RestaurantManager;

// The restaurant's unlock progress as a coloured bar and a percentage, updated by the manager's
// unlock event while shown.
class ProgressDisplay : public engine::Component {
public:
    // progress in 0..1: the share of the unlock list bought.
    void UpdateProgress(float progress);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::FieldSet<ProgressDisplay>& f);

private:
    engine::Gradient progressGradient;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Text> progressText;

    engine::Ref<RestaurantManager> progressSource_;
};

} // namespace Marblequay::Velvetorchid
