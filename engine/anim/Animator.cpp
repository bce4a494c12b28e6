/*
 * Moves a figure between idle, walk, sit and eat states, crossfading from one to the next and
 * posing a rig from the blend. Game code sets named parameters; each frame picks a state from
 * them, advances the clocks, raises walk steps, lets the object's components set IK goals, and
 * poses the rig last, so that those goals count in the same frame. Enabled animators share one
 * list, which the hook added by Install walks. Steps and IK callbacks may destroy the animator, so
 * work stops as soon as one reports that.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/FigurePose.h"
#include "engine/anim/FigureRig.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

LiveList<Animator>& R() {
    static LiveList<Animator> r;
    return r;
}

// The names follow the order of Kind's values, whose number is the index; a new kind needs its
// name at the same place.
const char* KindName(int kind) {
    static constexpr const char* kNames[] = {"bool", "float", "trigger"};
    return kNames[kind];
}

const std::string& StepEventName() {
    static const std::string name = Animator::kStepEvent;
    return name;
}

} // namespace

// Keeps the shared list from pointing at a dead animator if it is still listed.
Animator::~Animator() { R().Remove(slot_); }

void Animator::Describe(FieldSet<Animator>& f) {
    f.Field("crossfade", &Animator::crossfade_)
        .Field("walkCycle", &Animator::walkCycle_)
        .Field("stepsPerCycle", &Animator::stepsPerCycle_)
        .Field("avatar", &Animator::avatar_);
}

int Animator::Install() {
    int mine = ++R().generation;
    return Application::AddPhaseHook(Application::Phase::Animation, [mine] {
        if (mine == R().generation) UpdateAll(Time::DeltaTime());
    });
}

void Animator::Reset() {
    // Silences the installed hook, whose number no longer matches; Install has to be called again
    // before frames update animators.
    ++R().generation;
    R().Compact();
}

void Animator::UpdateAll(float deltaTime) {
    R().WalkLive([deltaTime](Animator& a) { a.Frame(deltaTime); });
}

void Animator::OnEnable() { R().Add(*this, slot_); }
void Animator::OnDisable() { R().Remove(slot_); }

// ---- parameters ----

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// The first setter to use a name creates the parameter and fixes its kind. A setter of another
// kind logs a warning and gets null, leaving the value unchanged.
Animator::Parameter* Animator::Use(std::string_view name, Kind kind) {
    if (const Parameter* found = Find(name)) {
        if (found->kind == kind) return const_cast<Parameter*>(found);
        Log::Warning("Animator parameter \"" + std::string(name) + "\" is a " + KindName(static_cast<int>(found->kind)) +
                     ", not a " + KindName(static_cast<int>(kind)));
        return nullptr;
    }
    parameters_.push_back({std::string(name), kind});
    return &parameters_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Use(name, Kind::Bool)) p->on = value;
}

// Reading never creates a parameter: an unknown name is false. The kind isn't checked, so a
// trigger that is set reads true.
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->on;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Use(name, Kind::Float)) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->value : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Use(name, Kind::Trigger)) p->on = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Use(name, Kind::Trigger)) p->on = false;
}

bool Animator::Holds(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->kind != Kind::Float && p->on;
}

// Tells a bool set to false from a trigger that is merely not set, or a name never used. With
// "Sit" as a bool, clearing it makes a seated figure stand; with "Sit" as a trigger, used up on
// sitting down, the figure stays seated until "Leave".
bool Animator::IsFalseBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->kind == Kind::Bool && !p->on;
}

void Animator::Consume(std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.name == name && p.kind == Kind::Trigger) p.on = false;
}

// ---- states ----

float Animator::StateWeight(AnimatorState state) const {
    // The two weights of a crossfade add up to 1: at a fade of 0.25 the new state weighs 0.25 and
    // the old one 0.75.
    if (state == current_) return fade_;
    if (hasPrevious_ && state == previous_) return 1.0f - fade_;
    return 0.0f;
}

float Animator::StateWeight(std::string_view stateName) const {
    auto state = AnimatorStateFromName(stateName);
    return state ? StateWeight(*state) : 0.0f;
}

AnimatorState Animator::Standing() const { return GetBool("IsMoving") ? AnimatorState::Walk : AnimatorState::Idle; }

void Animator::ChooseState() {
    // Only one outgoing state can be blended, so a new choice waits for the running crossfade to
    // end. Triggers set meanwhile stay set and are read then.
    if (hasPrevious_) return;
    switch (current_) {
    case AnimatorState::Idle:
    case AnimatorState::Walk:
        // Tested before movement, so a figure told to sit while walking sits down.
        if (Holds("Sit")) {
            Consume("Sit");
            CrossfadeTo(AnimatorState::Sit);
        } else if (Standing() != current_) {
            CrossfadeTo(Standing());
        }
        break;
    case AnimatorState::Sit:
        if (Holds("Leave")) {
            Consume("Leave");
            CrossfadeTo(Standing());
        } else if (IsFalseBool("Sit")) {
            CrossfadeTo(Standing());
        } else if (Holds("Eat")) {
            Consume("Eat");
            CrossfadeTo(AnimatorState::Eat);
        }
        break;
    case AnimatorState::Eat:
        if (Holds("Leave")) {
            Consume("Leave");
            CrossfadeTo(Standing());
        } else if (IsFalseBool("Sit")) {
            CrossfadeTo(Standing());
        } else if (IsFalseBool("Eat")) {
            CrossfadeTo(AnimatorState::Sit);
        }
        break;
    }
}

void Animator::CrossfadeTo(AnimatorState next) {
    // With no crossfade time the new state takes full weight at once, which also avoids dividing
    // by zero in Advance. Otherwise the old state's clock is kept, so it goes on moving while it
    // fades.
    if (crossfade_ > 0) {
        previous_ = current_;
        previousTime_ = currentTime_;
        hasPrevious_ = true;
        fade_ = 0;
        fadeTime_ = 0;
    } else {
        hasPrevious_ = false;
        fade_ = 1;
    }
    current_ = next;
    currentTime_ = 0;
}

void Animator::Advance(float dt) {
    currentTime_ += dt;
    if (!hasPrevious_) return;
    previousTime_ += dt;
    fadeTime_ += dt;
    // A few parts in a million short of the end count as the end, so a 0.2 s crossfade
    // takes 12 frames of 1/60 s and not 13.
    if (fadeTime_ >= static_cast<double>(crossfade_) * (1 - 1e-6)) {
        fade_ = 1;
        hasPrevious_ = false;
    } else {
        fade_ = static_cast<float>(fadeTime_ / crossfade_);
    }
}

// Steps fall on whole multiples of the step interval; the one at 0 comes in the clip's first
// frame, so a walk that starts puts a foot down at once, while the clip is still faint. A frame
// takes the steps from its start up to just before its end; the boundaries sit a microsecond
// early so that a step due exactly at a frame's end (0.3 s after 18 frames of 1/60 s, which
// single precision makes a hair long) falls in the next frame, as it would in exact arithmetic.
bool Animator::RaiseSteps(double from, float dt, float weight) {
    // True means the animator is still usable, not that a step was raised, so having nothing to
    // raise also returns true.
    if (weight <= 0 || stepsPerCycle_ <= 0 || walkCycle_ <= 0) return true;
    constexpr double kEdge = 1e-6;
    // For example, a 0.6 s cycle with 2 steps gives 0.3 s; a frame from 0.29 s to 0.307 s then
    // raises the single step at 0.3 s.
    const double interval = static_cast<double>(walkCycle_) / stepsPerCycle_;
    const double start = from > 0 ? from - kEdge : 0.0;
    const double end = from + dt - kEdge;
    // Each boundary is multiplied out from k rather than summed, so rounding doesn't build up over
    // a long walk.
    for (double k = std::ceil(start / interval); k * interval < end; k += 1) {
        if (!Broadcast(false, weight)) return false;
    }
    return true;
}

// Sends the IK callback or a step event to the components on this object. False tells the caller
// to stop the frame: the animator is gone, being destroyed or no longer live.
bool Animator::Broadcast(bool ik, float weight) {
    // A callback may destroy this animator at once (a scene replaced from inside it).
    std::shared_ptr<Lifetime> life = LifetimeToken();
    GameObject& go = gameObject();
    const auto& components = go.Components();
    const size_t n = components.size();
    // Components added by a callback are left for the next broadcast, and the second bound covers
    // a list that has shrunk.
    for (size_t i = 0; i < n && i < components.size(); ++i) {
        if (!go.ActiveInHierarchy() || go.IsDestroying()) return false;
        Component* c = components[i].get();
        if (!c->Live() || c->IsDestroying()) continue;
        if (ik)
            c->OnAnimatorIK(0);
        else
            c->OnAnimationEvent(StepEventName(), weight);
        // Comes before any other use of the object: if the animator died in the callback, its
        // members may no longer be read.
        if (!life->alive) return false;
    }
    return Live() && !IsDestroying() && !go.IsDestroying();
}

void Animator::SetAvatar(FigureRig* rig) { avatar_ = Ref<FigureRig>(rig); }

FigureRig* Animator::Avatar() const {
    // A rig given by SetAvatar or the "avatar" field wins. Otherwise the one found among the
    // children is remembered, and searched for again once it is gone or inactive.
    if (FigureRig* given = avatar_.Get()) return given;
    FigureRig* found = found_.Get();
    if (!found || !found->IsActiveAndEnabled()) {
        found = gameObject().GetComponentInChildren<FigureRig>();
        found_ = Ref<FigureRig>(found);
    }
    return found;
}

void Animator::Pose() {
    FigureRig* rig = Avatar();
    if (!rig || !rig->gameObject().ActiveInHierarchy()) return;
    auto sample = [this](AnimatorState state, double time) {
        // The walk repeats; keep its clock small so single precision stays exact enough.
        double t = state == AnimatorState::Walk && walkCycle_ > 0 ? std::fmod(time, static_cast<double>(walkCycle_)) : time;
        return FigurePose::Sample(state, static_cast<float>(t), walkCycle_);
    };
    FigurePose pose;
    pose.Add(sample(current_, currentTime_), fade_);
    if (hasPrevious_) pose.Add(sample(previous_, previousTime_), 1.0f - fade_);
    rig->Build();
    rig->ApplyPose(pose, goals_.data());
}

void Animator::Frame(float dt) {
    ChooseState();
    // Copied before Advance, which moves the clocks and may end the crossfade: steps are counted
    // from the frame's start, but weighted with the fade at its end.
    const AnimatorState current = current_, previous = previous_;
    const bool fading = hasPrevious_;
    const double currentFrom = currentTime_, previousFrom = previousTime_;
    Advance(dt);
    if (current == AnimatorState::Walk && !RaiseSteps(currentFrom, dt, fade_)) return;
    // If the crossfade ended in this frame, the old walk has no weight left and raises no more
    // steps.
    if (fading && hasPrevious_ && previous == AnimatorState::Walk && !RaiseSteps(previousFrom, dt, 1.0f - fade_)) return;
    if (!Broadcast(true, 0)) return;
    Pose();
}

// ---- IK goals ----

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Math::Clamp01(weight); }
// Weights are held within 0 to 1; positions and rotations are stored as given.
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Math::Clamp01(weight); }
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { Goal(goal).position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { Goal(goal).rotation = rotation; }

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Animator, "Animator")
