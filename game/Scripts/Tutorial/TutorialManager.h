#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class TutorialStep;

// Runs the steps beneath its object one at a time, in hierarchy order: shows the current step's
// line, bobs an arrow over its point, and keeps the step reached in the restaurant's record.
// After the last step it removes the line, the arrow and its own object.
class TutorialManager : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // The step the player is on; none once the tutorial has ended.
    TutorialStep* CurrentStep() const;
    engine::GameObject* Arrow() const { return _currentArrow.Get(); }

    static void Describe(engine::FieldSet<TutorialManager>& f);

private:
    void StartStep(int32_t index);
    void AdvanceStep();
    void UpdateArrow(const engine::Vector3& targetPos);
    void EndTutorial();
    void ShowMessage(const std::string& message);
    int32_t StepCount() const { return static_cast<int32_t>(_steps.size()); }

    engine::Prefab arrowTemplate;

    std::vector<engine::Ref<TutorialStep>> _steps;
    int32_t _currentIndex = 0;
    engine::Ref<engine::GameObject> _currentArrow;

    bool warnedNoInterface_ = false;
};

} // namespace Marblequay::Velvetorchid
