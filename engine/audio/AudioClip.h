#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A mono sound held in memory as float samples in [-1, 1]. Immutable once made, so one clip is
// shared by every source that plays it. A clip may be made with its length alone and its samples
// computed when first read (or ahead, on a worker thread), so that a run which never hears a
// sound never pays for computing it.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // `make` fills exactly `sampleCount` zeroed samples; it runs once, on whichever thread first
    // needs them, and must not touch anything but the span.
    AudioClip(std::string name, int sampleRate, int64_t sampleCount, std::function<void(std::span<float>)> make);

    const std::string& Name() const { return name_; }
    // Samples per second, e.g. 44100 or 22050.
    int SampleRate() const { return sampleRate_; }
    int64_t SampleCount() const { return sampleCount_; }
    // Seconds.
    float Length() const;
    // Computes them first if need be (waiting for the worker if it is at it).
    const std::vector<float>& Samples() const;

    // Without waiting: the samples, or null while they are still to be computed.
    const float* SamplesIfReady() const {
        return ready_.load(std::memory_order_acquire) ? samples_.data() : nullptr;
    }
    bool SamplesReady() const { return ready_.load(std::memory_order_acquire); }
    // Has the samples computed on the clips' worker thread unless they are (or are being) already;
    // returns at once.
    static void ComputeAhead(const AudioClipPtr& clip);

private:
    void Compute() const;

    std::string name_;
    int sampleRate_;
    int64_t sampleCount_;
    std::function<void(std::span<float>)> make_;
    mutable std::vector<float> samples_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> ready_{false};
    mutable std::atomic<bool> queued_{false};
};

} // namespace engine
