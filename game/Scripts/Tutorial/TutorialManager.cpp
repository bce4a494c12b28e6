#include "game/Scripts/Tutorial/TutorialManager.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Tutorial/TutorialStep.h"
#include "game/Scripts/UI/UIManager.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(TutorialManager)

void TutorialManager::Describe(engine::FieldSet<TutorialManager>& f) {
    f.Field("arrowTemplate", &TutorialManager::arrowTemplate);
}

void TutorialManager::Start() {
    _steps.clear();
    // Hierarchy order, hidden step objects and disabled steps included: the scene's order is the tutorial's.
    for (TutorialStep* step : gameObject().GetComponentsInChildren<TutorialStep>(true)) _steps.emplace_back(step);

    RestaurantManager* manager = RestaurantManager::Instance();
    if (!manager)
        engine::Log::Warning(
            "No restaurant manager in the scene; the tutorial starts at its first step and keeps no progress.");
    _currentIndex = manager ? manager->TutorialProgress() : 0;
    // Only a damaged or hand-made record holds a negative progress: start from the beginning
    // rather than index before the first step (the restaurant's own record already reads it as 0).
    if (_currentIndex < 0) _currentIndex = 0;

    if (_currentIndex < StepCount())
        StartStep(_currentIndex);
    else
        EndTutorial();
}

TutorialStep* TutorialManager::CurrentStep() const {
    if (_currentIndex < 0 || _currentIndex >= StepCount()) return nullptr;
    return _steps[static_cast<size_t>(_currentIndex)].Get();
}

void TutorialManager::Update() {
    if (_currentIndex >= StepCount()) return;
    // A step destroyed on its own reads as a step that is never done, as with a missing reference.
    TutorialStep* step = _steps[static_cast<size_t>(_currentIndex)].Get();

    // Asked afresh every frame, so the arrow follows a target that moves.
    std::optional<engine::Vector3> point = step ? step->TargetLocation() : std::nullopt;
    if (point)
        UpdateArrow(*point);
    else if (engine::GameObject* arrow = _currentArrow.Get())
        arrow->SetActive(false);

    if (step && step->CheckCompletion()) AdvanceStep();
}

void TutorialManager::StartStep(int32_t index) {
    TutorialStep* step = _steps[static_cast<size_t>(index)].Get();
    if (!step) return;
    ShowMessage(step->InstructionMessage());
    step->OnEnter();
}

void TutorialManager::AdvanceStep() {
    if (TutorialStep* step = _steps[static_cast<size_t>(_currentIndex)].Get()) step->OnExit();
    ++_currentIndex;
    // Into the record only; it reaches the disk with the restaurant's next save.
    if (RestaurantManager* manager = RestaurantManager::Instance()) manager->SetTutorialProgress(_currentIndex);
    if (_currentIndex < StepCount())
        StartStep(_currentIndex);
    else
        EndTutorial();
}

void TutorialManager::UpdateArrow(const engine::Vector3& targetPos) {
    engine::GameObject* arrow = _currentArrow.Get();
    if (!arrow || arrow->IsDestroying()) {
        arrow = &engine::Instantiate(arrowTemplate);
        _currentArrow = arrow;
    }
    arrow->SetActive(true);
    const float bob = std::sin(5.0f * engine::Time::GameTime()) * 0.5f;
    arrow->transform().SetPosition(engine::Vector3(targetPos.x, targetPos.y + bob, targetPos.z));
}

void TutorialManager::EndTutorial() {
    ShowMessage("");
    engine::Destroy(_currentArrow.Get());
    _currentArrow.Reset();
    engine::Destroy(&gameObject());
}

void TutorialManager::ShowMessage(const std::string& message) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateTutorialMessage(message);
    } else if (!message.empty() && !warnedNoInterface_) {
        warnedNoInterface_ = true;
        engine::Log::Warning("No interface manager in the scene; the tutorial's instructions are not shown.");
    }
}

} // namespace Marblequay::Velvetorchid
