#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine::testing {

// A clip holding one value throughout, so mixed output can be checked sample by sample.
inline AudioClipPtr ConstantClip(int64_t samples, float value = 0.8f, int rate = Audio::kSampleRate,
                                 std::string name = "constant") {
    return std::make_shared<const AudioClip>(std::move(name), rate, std::vector<float>(static_cast<size_t>(samples), value));
}

// Waits (at most 30 s) for another thread to compute the clip's samples; whether they are ready.
inline bool EventuallyReady(const AudioClip& clip) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!clip.SamplesReady() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return clip.SamplesReady();
}

// A fresh world and a silent audio system per test.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Audio::Init(true);
        Audio::Reset();
    }
    void TearDown() override {
        World::Reset();
        Audio::Reset();
        Audio::Shutdown();
    }
    AudioSource& NewSource(const std::string& name = "Source") {
        return GameObject::Create(name).AddComponent<AudioSource>();
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Audio::Update(dt);
    }
};

} // namespace engine::testing
