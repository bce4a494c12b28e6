#pragma once

namespace engine {

// Shapes of progress over a tween's time.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in 0..1; exactly 0 at t <= 0 and exactly 1 at t >= 1.
// Back and Elastic overshoot in between.
float ApplyEase(Ease ease, float t);

} // namespace engine
