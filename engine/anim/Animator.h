#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AvatarIKGoal.h"
#include "engine/anim/IKGoal.h"
#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class FieldSet;
class FigureRig;

// Plays a character's procedural clips from the game's parameters and poses its figure.
//
// States: "Idle"; "Walk" while the bool "IsMoving" holds; "Sit" on the trigger "Sit" (or while a
// bool "Sit" holds); "Eat" on the trigger "Eat" while seated (or while a bool "Eat" holds); the
// trigger "Leave" stands a seated figure up into "Idle" or "Walk". A change of state crossfades:
// over `crossfade` seconds the new clip's weight goes 0 to 1 and the old one's 1 to 0. A new change
// is taken up once the running crossfade is over; a trigger stays set until a change uses it.
//
// Once per frame, in the Animation phase (after Update, tweens and routines, before LateUpdate),
// every enabled animator on an active object: takes up a state change, advances its clips and
// crossfade by the frame time, raises the walk clip's "OnStep" (once per foot, `stepsPerCycle`
// times a cycle) through OnAnimationEvent("OnStep", that clip's weight) on the live components of
// its object, calls their OnAnimatorIK(0), then poses its figure with the hand and foot goals.
class Animator : public Component {
public:
    static constexpr const char* kStepEvent = "OnStep";

    Animator() = default;
    ~Animator() override;
    static void Describe(FieldSet<Animator>& f);

    // Adds the Animation-phase hook to the application. Once per run (and again after
    // Application::Reset); a second call replaces the first hook. Returns the hook id.
    static int Install();
    // One Animation phase for every animator, as the hook runs it.
    static void UpdateAll(float deltaTime);
    // Forgets the installed hook; the animators themselves go with their objects.
    static void Reset();

    void OnEnable() override;
    void OnDisable() override;

    // Parameters, by name. A name's first use gives it its kind; using it as another kind
    // logs a warning and changes nothing. Unknown names read as false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const; // a trigger reads as whether it is set
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    AnimatorState CurrentState() const { return current_; }
    const char* CurrentStateName() const { return AnimatorStateName(current_); }
    // The blend weight of a state's clip: 0..1, the weights of all states add up to 1.
    float StateWeight(AnimatorState state) const;
    float StateWeight(std::string_view stateName) const;
    // Seconds the current state has played.
    float StateTime() const { return static_cast<float>(currentTime_); }
    bool IsInTransition() const { return hasPrevious_; }

    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }

    // The figure it poses: the one given, else the first active FigureRig on its object or below.
    FigureRig* Avatar() const;
    void SetAvatar(FigureRig* rig);

    float Crossfade() const { return crossfade_; }
    void SetCrossfade(float seconds) { crossfade_ = seconds; }
    float WalkCycle() const { return walkCycle_; }
    void SetWalkCycle(float seconds) { walkCycle_ = seconds; }
    int StepsPerCycle() const { return stepsPerCycle_; }
    void SetStepsPerCycle(int steps) { stepsPerCycle_ = steps; }

private:
    enum class Kind { Bool, Float, Trigger };
    struct Parameter {
        std::string name;
        Kind kind;
        bool on = false; // bool value, or a trigger that is set
        float value = 0;
    };

    const IKGoal& Goal(AvatarIKGoal goal) const { return goals_[static_cast<size_t>(goal)]; }
    IKGoal& Goal(AvatarIKGoal goal) { return goals_[static_cast<size_t>(goal)]; }
    const Parameter* Find(std::string_view name) const;
    Parameter* Use(std::string_view name, Kind kind);
    bool Holds(std::string_view name) const;          // a bool that is true or a trigger that is set
    bool IsFalseBool(std::string_view name) const;    // a bool parameter that is false
    void Consume(std::string_view name);              // clears it if it is a trigger
    AnimatorState Standing() const;
    void ChooseState();
    void CrossfadeTo(AnimatorState next);
    void Advance(float dt);
    // Both false once the animator or its object dropped out during the calls.
    bool RaiseSteps(double from, float dt, float weight);
    bool Broadcast(bool ik, float weight);
    void Pose();
    void Frame(float dt);

    float crossfade_ = 0.2f;
    float walkCycle_ = 0.6f;
    int stepsPerCycle_ = 2;
    Ref<FigureRig> avatar_;

    std::vector<Parameter> parameters_;
    AnimatorState current_ = AnimatorState::Idle;
    double currentTime_ = 0;
    AnimatorState previous_ = AnimatorState::Idle;
    double previousTime_ = 0;
    bool hasPrevious_ = false;
    float fade_ = 1; // the current state's weight
    double fadeTime_ = 0;
    std::array<IKGoal, kAvatarIKGoalCount> goals_{};
    mutable Ref<FigureRig> found_;
    LiveList<Animator>::Slot slot_;
};

} // namespace engine
