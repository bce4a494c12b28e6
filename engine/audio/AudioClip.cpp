/*
 * Holds a clip's samples and fills them at most once, on whichever thread gets there first.
 * ComputeAhead queues a clip for one background worker, which simply calls Samples like any other
 * reader, so both paths meet in the same call_once. The ready_ flag lets later readers skip that
 * call and lets SamplesIfReady look without waiting.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <thread>
#include <utility>

namespace engine {

namespace {

// One thread computes clips ahead, oldest request first. It is never joined and its state never
// destroyed, so a run can end while it is mid-clip: it touches only the clip it holds.
struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<AudioClipPtr> queue;
    bool running = false;

    void Add(AudioClipPtr clip) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(clip));
            // Checked under the lock, so two callers cannot both start a thread.
            if (!running) {
                running = true;
                std::thread([this] { Run(); }).detach();
            }
        }
        wake.notify_one();
    }

    void Run() {
        for (;;) {
            AudioClipPtr clip;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return !queue.empty(); });
                clip = std::move(queue.front());
                queue.pop_front();
            }
            // Runs outside the lock, so Add never waits for a clip being computed; the local
            // pointer keeps the clip alive meanwhile.
            clip->Samples();
        }
    }
};

Worker& TheWorker() {
    static Worker* worker = new Worker;
    return *worker;
}

} // namespace

// sampleCount_ is declared before samples_, so the size is read before the vector is moved from.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1),
      sampleCount_(static_cast<int64_t>(samples.size())), samples_(std::move(samples)), ready_(true) {}

AudioClip::AudioClip(std::string name, int sampleRate, int64_t sampleCount, std::function<void(std::span<float>)> make)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), sampleCount_(std::max<int64_t>(sampleCount, 0)),
      make_(std::move(make)) {}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(sampleCount_) / sampleRate_);
}

const std::vector<float>& AudioClip::Samples() const {
    if (!ready_.load(std::memory_order_acquire)) std::call_once(once_, [this] { Compute(); });
    return samples_;
}

void AudioClip::Compute() const {
    samples_.assign(static_cast<size_t>(sampleCount_), 0.0f);
    if (make_) make_(std::span<float>(samples_));
    // Stored last: a thread that sees true here also sees the filled samples.
    ready_.store(true, std::memory_order_release);
}

void AudioClip::ComputeAhead(const AudioClipPtr& clip) {
    // The exchange comes last, so queued_ is set only for a clip that really goes to the worker,
    // and a second request stops here.
    if (!clip || clip->SamplesReady() || clip->queued_.exchange(true)) return;
    TheWorker().Add(clip);
}

} // namespace engine
