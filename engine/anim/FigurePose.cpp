/*
 * Computes joint angles for each animation state as plain functions of time, and blends poses by
 * weighted sums. Sample picks the clip; the clips keep no state, so equal inputs give equal poses.
 * A caller blends by adding weighted samples to a zero pose.
 */
#include "engine/anim/FigurePose.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kBreathCycle = 3.0f;

void AddSide(FigurePose::Side& to, const FigurePose::Side& from, float w) {
    to.armSwing += from.armSwing * w;
    to.armSpread += from.armSpread * w;
    to.elbow += from.elbow * w;
    to.legSwing += from.legSwing * w;
    to.knee += from.knee * w;
    to.foot += from.foot * w;
}

FigurePose Idle(float t) {
    float breath = std::sin(kTwoPi * t / kBreathCycle);
    FigurePose p;
    p.hipsHeight = 0.004f * breath;
    for (FigurePose::Side* s : {&p.left, &p.right}) {
        s->armSwing = 3;
        s->armSpread = 5 + 1.5f * breath;
        s->elbow = -8;
        s->knee = 2;
    }
    return p;
}

// The left foot strikes at the start of the cycle, the right one half a cycle later: the
// step events sit on those moments.
FigurePose Walk(float t, float cycle) {
    float ph = kTwoPi * t / cycle;
    float c = std::cos(ph), s = std::sin(ph);
    FigurePose p;
    // The pelvis is lowest when the legs are widest apart, twice per cycle, and back at standing
    // height as they pass each other.
    p.hipsHeight = -0.03f * std::fabs(c);
    p.lean = 4;
    p.left.legSwing = -28 * c;
    p.right.legSwing = 28 * c;
    // A leg bends at the knee while it swings through.
    p.left.knee = 5 + 40 * std::fmax(0.0f, -s);
    p.right.knee = 5 + 40 * std::fmax(0.0f, s);
    // The foot pitches against part of the knee bend: at the full 45 degrees it turns by -13.5.
    p.left.foot = -0.3f * p.left.knee;
    p.right.foot = -0.3f * p.right.knee;
    // Arms swing against the legs.
    p.left.armSwing = 22 * c;
    p.right.armSwing = -22 * c;
    p.left.armSpread = p.right.armSpread = 6;
    p.left.elbow = -15 - 10 * std::fmax(0.0f, -c);
    p.right.elbow = -15 - 10 * std::fmax(0.0f, c);
    return p;
}

FigurePose Sit(float t) {
    float breath = std::sin(kTwoPi * t / kBreathCycle);
    FigurePose p;
    p.hipsHeight = -0.40f + 0.003f * breath;
    p.hipsForward = -0.1f;
    p.lean = -5;
    for (FigurePose::Side* s : {&p.left, &p.right}) {
        // The thighs point forward and the knees undo that quarter turn, so the shins hang
        // vertically.
        s->legSwing = -90;
        s->knee = 90;
        s->armSwing = -25;
        s->armSpread = 8;
        s->elbow = -40;
    }
    return p;
}

// Seated, the hands take turns carrying food up to the mouth.
FigurePose Eat(float t) {
    // Starting from Sit keeps the legs, pelvis and arm spread equal in both clips, so a crossfade
    // between them moves only the torso and arms.
    FigurePose p = Sit(t);
    float e = kTwoPi * t / FigurePose::kEatCycle;
    // The two lifts add up to 1. At time 0 the right arm is fully raised, with swing -60 and elbow
    // -115; at 0.7 s the left one is.
    float liftLeft = 0.5f - 0.5f * std::cos(e);
    float liftRight = 0.5f + 0.5f * std::cos(e);
    p.lean = 2;
    p.left.armSwing = -25 - 35 * liftLeft;
    p.left.elbow = -40 - 75 * liftLeft;
    p.right.armSwing = -25 - 35 * liftRight;
    p.right.elbow = -40 - 75 * liftRight;
    return p;
}
} // namespace

FigurePose FigurePose::Sample(AnimatorState state, float time, float walkCycle) {
    switch (state) {
    case AnimatorState::Idle: return Idle(time);
    case AnimatorState::Walk: return Walk(time, walkCycle > 0 ? walkCycle : 1.0f);
    case AnimatorState::Sit: return Sit(time);
    case AnimatorState::Eat: return Eat(time);
    }
    return {};
}

// The sum is not normalised, so the weights of a blend must add up to 1 to keep its angles in
// scale.
void FigurePose::Add(const FigurePose& other, float weight) {
    hipsHeight += other.hipsHeight * weight;
    hipsForward += other.hipsForward * weight;
    lean += other.lean * weight;
    AddSide(left, other.left, weight);
    AddSide(right, other.right, weight);
}

} // namespace engine
