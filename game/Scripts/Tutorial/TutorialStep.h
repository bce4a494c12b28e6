#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// One step of the tutorial: a line to show, a place for the arrow and a test of when it is done.
// The tutorial asks only its current step, once a frame.
class TutorialStep : public engine::Component {
public:
    const std::string& InstructionMessage() const { return instructionMessage; }
    // Where the arrow goes: the step's point raised by locationOffset, or none to hide the arrow.
    std::optional<engine::Vector3> TargetLocation() const;

    virtual void OnEnter() {}
    virtual bool CheckCompletion() = 0;
    virtual void OnExit() {}

    static void Describe(engine::FieldSet<TutorialStep>& f);

protected:
    // The world point the step marks, before the offset; none by default.
    virtual std::optional<engine::Vector3> targetLocation() const { return std::nullopt; }

    // The referenced component, or null after one warning naming this step: a reference the
    // scene left empty is a set-up error, and the step then never completes.
    template <class T>
    T* Required(const engine::Ref<T>& reference, const char* field) const {
        if (T* target = reference.Get()) return target;
        WarnMissing(field);
        return nullptr;
    }

private:
    void WarnMissing(const char* field) const;

    std::string instructionMessage;
    engine::Vector3 locationOffset{0.0f, 3.0f, 0.0f};

    mutable bool warnedMissing_ = false;
};

} // namespace Marblequay::Velvetorchid
