#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InplaceFunction.h"
#include "engine/tween/TweenCallback.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

// What a Tween handle points at. Only the tween sources touch it; game code goes through the handles.
struct TweenCore {
    static constexpr uint32_t kNone = UINT32_MAX;
    enum class Stage : uint8_t { Begin, Apply, Restart };
    enum class State : uint8_t { Free, Active, Done };

    // One entry of a sequence's timeline: a nested tween or a callback.
    struct Item {
        float at = 0;
        uint32_t slot = kNone;
        TweenCallback callback;
    };

    uint32_t slot = kNone;
    uint32_t gen = 0; // bumped when the tween ends, so old handles stop matching
    State state = State::Free;

    float duration = 0; // one loop
    float delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool playing = true;
    bool started = false; // start values captured (the delay is over)
    double elapsed = 0;   // time played, delay included
    int64_t loop = 0;     // loops already run through

    // Target: kill-by-target key, and the tween stops silently once it is destroyed.
    bool hasTarget = false;
    Ref<Object> target;
    Ref<GameObject> targetObject;
    Ref<Component> targetComponent;

    // Begin captures start values, Apply shows an eased progress, Restart starts a new Restart loop.
    using Drive = InplaceFunction<void(Stage, float), 128>;
    Drive drive;
    TweenCallback onComplete;

    // Sequences.
    bool isSequence = false;
    bool locked = false; // running: the timeline no longer changes
    std::vector<Item> items;
    float lastStart = 0;   // where Join puts the next tween
    double shownAt = -1;   // timeline position last shown
    uint32_t parent = kNone; // the sequence this tween belongs to
    double childTime = -1; // as a child: its own time last shown
};

} // namespace engine
