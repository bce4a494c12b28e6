#pragma once
#include "engine/anim/AnimatorState.h"

namespace engine {

// Joint angles of a figure, in degrees, and the pelvis offset. Angles about a joint's x axis:
// negative swings a hanging limb forward, positive backward. Poses blend by weighted sums.
struct FigurePose {
    struct Side {
        float armSwing = 0;
        float armSpread = 0; // away from the body
        float elbow = 0;     // negative bends the forearm forward
        float legSwing = 0;
        float knee = 0; // positive bends the shin back
        float foot = 0;
    };

    float hipsHeight = 0;  // added to the standing pelvis height, in figure metres
    float hipsForward = 0; // along the figure's forward axis
    float lean = 0;        // torso pitch, positive leans forward
    Side left;
    Side right;

    static constexpr float kEatCycle = 1.4f;

    // The procedural clip of `state` after `time` seconds in it; the walk repeats every walkCycle.
    static FigurePose Sample(AnimatorState state, float time, float walkCycle);
    // this += weight * other
    void Add(const FigurePose& other, float weight);
};

} // namespace engine
