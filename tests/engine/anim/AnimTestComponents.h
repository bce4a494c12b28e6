/*
 * Gives the animation tests a component that records the animation events and IK passes it
 * receives and can hand each one on to a test's own handler.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace animtest {

// Writes down the animation callbacks it gets, with the frame they came in.
class AnimationProbe : public engine::Component {
public:
    struct Event {
        long frame;
        std::string name;
        float weight;
    };

    void Update() override {
        if (journal) journal->push_back(tag + "Update");
    }
    void LateUpdate() override {
        if (journal) journal->push_back(tag + "LateUpdate");
    }
    void OnAnimationEvent(const std::string& name, float weight) override {
        // Recorded before the handler runs, so the handler finds its own event in the list and may
        // disable or destroy things.
        events.push_back({static_cast<long>(engine::Time::FrameCount()), name, weight});
        if (onEvent) onEvent(*this);
    }
    void OnAnimatorIK(int layer) override {
        ++ikCalls;
        layers.push_back(layer);
        if (journal) journal->push_back(tag + "OnAnimatorIK");
        if (onIK) onIK(*this);
    }

    std::vector<Event> events;
    std::vector<int> layers;
    int ikCalls = 0;
    // Optional, owned by the test. Probes can share one journal, each marking its lines with its
    // tag.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    std::function<void(AnimationProbe&)> onEvent;
    std::function<void(AnimationProbe&)> onIK;
};

} // namespace animtest
