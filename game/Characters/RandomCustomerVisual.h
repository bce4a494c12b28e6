#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FigureRig;
class GameObject;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// Gives a walk-in customer one of its alternative bodies at random. The bodies are child objects
// of the customer; avatars[i] is the figure the animator poses when customerModels[i] shows.
class RandomCustomerVisual : public engine::Component {
public:
    // Shows one body drawn at random, hides the others and hands its figure to the animator.
    void ApplyRandomModel();

    void Awake() override;

    static void Describe(engine::FieldSet<RandomCustomerVisual>& f);

private:
    std::vector<engine::Ref<engine::GameObject>> customerModels;
    std::vector<engine::Ref<engine::FigureRig>> avatars;
    engine::Ref<engine::Animator> animator;
};

} // namespace Marblequay::Velvetorchid
