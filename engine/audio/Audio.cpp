/*
 * Mixes the playing voices into a stream of one float per output frame and feeds it to the audio
 * device. Update turns game time into a number of frames due, and Render moves each unpaused voice
 * on by that many, through Step and MixSpan. Voices are of two kinds: the main voice inside each
 * registered AudioSource, and a fixed pool of one-shots that point back to their source. Without
 * an audible device the voices still advance, just with no output, so sounds end on time. Sources
 * are held by plain pointer, so each must be unregistered before it dies.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Kept queued ahead of the card after a start or an underrun (about 46 ms, plus SDL's buffer).
constexpr int64_t kPrefillFrames = 2048;
// Beyond this the game is running ahead of the card: spans are skipped rather than piling up.
constexpr int64_t kMaxQueuedFrames = 8192;

struct State {
    AudioMixer mixer;
    // Null before Init and after Shutdown; Update still advances the voices then.
    std::unique_ptr<AudioDevice> device;
    std::vector<AudioSource*> sources;
    std::array<AudioVoice, Audio::kMaxOneShots> oneShots{};
    std::array<float, Audio::kMixChunk> buffer{};
    double clock = 0.0; // seconds
    // Update renders only the difference between the clock and this count, so the fractions left
    // over by rounding carry into later frames instead of adding up to drift.
    int64_t frames = 0; // output frames the clock has reached
    // Grows with each one-shot started, so the lowest serial in the pool is the oldest.
    uint64_t serial = 0;
    State() { sources.reserve(256); }
};

// Never destroyed: sources may outlive static destruction order.
State& S() {
    static State* state = new State;
    return *state;
}

float GroupGain(const AudioMixerGroup* group) { return group ? group->EffectiveGain() : 1.0f; }

// Adds to what is in out, so voices sum. Position counts output frames, not clip samples. A clip
// at another rate is read between samples: at half the output rate the step is 0.5, so frame 3
// falls at 1.5 and yields the mean of samples 1 and 2. Past the last sample there is no neighbour,
// so that sample is held.
void MixSpan(const AudioClip& clip, const float* s, int64_t position, int64_t count, float* out, float gain, float gainStep) {
    if (clip.SampleRate() == Audio::kSampleRate) {
        for (int64_t i = 0; i < count; ++i) out[i] += s[position + i] * (gain + gainStep * static_cast<float>(i));
        return;
    }
    const int64_t last = clip.SampleCount() - 1;
    const double step = static_cast<double>(clip.SampleRate()) / Audio::kSampleRate;
    for (int64_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(position + i) * step;
        const int64_t k = std::min(static_cast<int64_t>(x), last);
        const float f = static_cast<float>(x - static_cast<double>(k));
        const float a = s[k], b = s[std::min(k + 1, last)];
        out[i] += (a + (b - a) * f) * (gain + gainStep * static_cast<float>(i));
    }
}

// A lastGain of -1 means no earlier gain, so the next start begins at its own volume rather than
// ramping from the old one. The clip and source stay set; callers ending a one-shot clear them,
// while a main voice keeps its clip.
void EndVoice(AudioVoice& v) {
    v.playing = false;
    v.paused = false;
    v.position = 0;
    v.lastGain = -1.0f;
}

} // namespace

int64_t Audio::LengthInFrames(const AudioClip& clip) {
    const int64_t n = clip.SampleCount();
    const int64_t rate = clip.SampleRate();
    if (rate == kSampleRate) return n;
    // Rounds up so the tail isn't cut: 5 samples at twice the output rate last 2.5 frames, counted
    // as 3. An empty clip stays 0.
    return (n * kSampleRate + rate - 1) / rate;
}

void Audio::Init(bool headless) {
    State& s = S();
    // The old device is closed before another is opened. After Init there is a device in every
    // case, the silent one if need be.
    s.device.reset();
    if (!headless) {
        std::string error;
        s.device = SdlAudioDevice::Open(error);
        if (!s.device) Log::Warning("No audio device, so sound is silent: " + error);
    }
    if (!s.device) s.device = std::make_unique<SilentAudioDevice>();
}

void Audio::Shutdown() { S().device.reset(); }

int Audio::Install() {
    Init(Application::IsHeadless());
    // The UI phase comes after Update and LateUpdate, so a sound started there is mixed in the
    // same frame.
    return Application::AddPhaseHook(Application::Phase::UI, [] { Update(Time::DeltaTime()); });
}

// Stops the voices and rewinds the clock, but keeps the device and the registered sources.
void Audio::Reset() {
    State& s = S();
    for (AudioSource* src : s.sources) EndVoice(src->main_);
    for (AudioVoice& v : s.oneShots) {
        EndVoice(v);
        v.clip.reset();
        v.source = nullptr;
    }
    s.clock = 0.0;
    s.frames = 0;
    s.serial = 0;
    s.mixer.ResetParameters();
}

bool Audio::HasDevice() {
    const State& s = S();
    return s.device && s.device->Audible();
}

std::string Audio::DeviceName() {
    const State& s = S();
    return s.device ? s.device->Name() : "silent";
}

AudioMixer& Audio::Mixer() { return S().mixer; }

int64_t Audio::FramesElapsed() { return S().frames; }

void Audio::Update(float dt) {
    // Written this way round so that NaN is turned away too; it would otherwise stay in the clock
    // for good.
    if (!(dt > 0.0f)) return;
    State& s = S();
    s.clock += dt;
    // A hundredth of a sample of slack so that sums of float frame times such as 50 x 0.02 reach
    // the whole frame count they stand for.
    const int64_t target = static_cast<int64_t>(std::floor(s.clock * kSampleRate + 0.01));
    int64_t n = target - s.frames;
    if (n <= 0) return;
    s.frames = target;

    AudioDevice* device = s.device.get();
    if (!device || !device->Audible()) {
        if (device) device->Skip(n);
        while (n > 0) {
            // Render counts in int, so a very long span is cut into pieces that fit.
            const int c = static_cast<int>(std::min<int64_t>(n, 1 << 30));
            Render(nullptr, c, false);
            n -= c;
        }
        return;
    }
    int64_t queued = device->QueuedFrames();
    // An empty queue means a start or an underrun. Silence goes in first to give the card a lead;
    // without it the next late frame would run dry again.
    if (queued == 0) {
        s.buffer.fill(0.0f);
        for (int64_t left = kPrefillFrames; left > 0; left -= kMixChunk)
            device->Queue(s.buffer.data(), static_cast<int>(std::min<int64_t>(left, kMixChunk)));
        queued = kPrefillFrames;
    }
    while (n > 0) {
        const int c = static_cast<int>(std::min<int64_t>(n, kMixChunk));
        // A span that doesn't fit is rendered without output, so voices keep to game time and the
        // sound skips ahead. With 8000 frames queued, 192 more still fit but 300 are dropped.
        if (queued + c <= kMaxQueuedFrames) {
            MixInto(s.buffer.data(), c, false);
            device->Queue(s.buffer.data(), c);
            queued += c;
        } else {
            Render(nullptr, c, false);
        }
        n -= c;
    }
}

// Waits for clip samples that aren't ready, where Update would leave them silent. It moves the
// voices on, but not the clock or FramesElapsed.
void Audio::Mix(float* out, int frames) { MixInto(out, frames, true); }

void Audio::MixInto(float* out, int frames, bool wait) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    Render(out, frames, wait);
    // Limited only after the voices are summed, since a loud voice may be offset by another.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Advances one voice by a block and returns false once it has ended. The gain slides from the last
// block's value to the new one to avoid a click: from 0 to 1 over 4 frames gives 0, 0.25, 0.5,
// 0.75, and the next block starts at 1.
bool Audio::Step(AudioVoice& v, bool loop, float gain, float* out, int frames, bool wait) {
    const AudioClip* clip = v.clip.get();
    const int64_t length = clip ? LengthInFrames(*clip) : 0;
    // Also protects the loop below: a looping clip of no length would never use up the frames.
    if (length <= 0) return false;
    const float from = v.lastGain < 0.0f ? gain : v.lastGain;
    const float step = (gain - from) / static_cast<float>(frames);
    v.lastGain = gain;
    const float* samples = nullptr;
    // The old gain counts as well, so a voice just turned down to 0 still fades out over this
    // block.
    if (out && (gain > 0.0f || from > 0.0f)) {
        samples = wait ? clip->Samples().data() : clip->SamplesIfReady();
        // Heard once the worker has them; the voice keeps time meanwhile, as a silent one does.
        if (!samples) AudioClip::ComputeAhead(v.clip);
    }
    int64_t done = 0;
    while (done < frames) {
        // Runs to the end of the clip or the block, whichever is nearer. A looping clip of 100
        // frames at position 90 fills a block of 30 with 10, wraps to 0, then adds 20. A position
        // beyond the end gives 0 and wraps or ends at once.
        const int64_t count = std::clamp<int64_t>(length - v.position, 0, frames - done);
        if (samples && count > 0)
            MixSpan(*clip, samples, v.position, count, out + done, from + step * static_cast<float>(done), step);
        v.position += count;
        done += count;
        if (v.position >= length) {
            if (!loop) return false;
            v.position = 0;
        }
    }
    return true;
}

void Audio::Render(float* out, int frames, bool wait) {
    State& s = S();
    for (AudioSource* src : s.sources) {
        AudioVoice& v = src->main_;
        if (!v.playing || v.paused) continue;
        if (!Step(v, src->loop_, src->volume_ * GroupGain(src->group_), out, frames, wait)) EndVoice(v);
    }
    for (AudioVoice& v : s.oneShots) {
        if (!v.playing || v.paused) continue;
        // Set for as long as the voice plays: StartOneShot fills it in, and Unregister stops a
        // source's one-shots before the source goes.
        const AudioSource& src = *v.source;
        if (!Step(v, false, src.volume_ * v.volumeScale * GroupGain(src.group_), out, frames, wait)) {
            EndVoice(v);
            v.clip.reset();
            v.source = nullptr;
        }
    }
}

void Audio::Register(AudioSource& source) { S().sources.push_back(&source); }

void Audio::Unregister(AudioSource& source) {
    State& s = S();
    StopOneShots(source);
    s.sources.erase(std::remove(s.sources.begin(), s.sources.end(), &source), s.sources.end());
}

void Audio::StartOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale) {
    State& s = S();
    AudioVoice* slot = nullptr;
    for (AudioVoice& v : s.oneShots)
        if (!v.playing) {
            slot = &v;
            break;
        }
    // With the pool full, the oldest one-shot gives way: among serials 7, 4 and 9 the slot with 4
    // is taken. A paused one still counts as playing, so it holds its slot and can be replaced
    // too.
    if (!slot) {
        slot = &s.oneShots[0];
        for (AudioVoice& v : s.oneShots)
            if (v.serial < slot->serial) slot = &v;
    }
    slot->clip = clip;
    slot->position = 0;
    slot->volumeScale = volumeScale;
    slot->lastGain = -1.0f;
    slot->playing = true;
    slot->paused = false;
    slot->source = &source;
    slot->serial = ++s.serial;
}

void Audio::StopOneShots(const AudioSource& source) {
    for (AudioVoice& v : S().oneShots)
        if (v.playing && v.source == &source) {
            EndVoice(v);
            v.clip.reset();
            v.source = nullptr;
        }
}

void Audio::PauseOneShots(const AudioSource& source, bool paused) {
    for (AudioVoice& v : S().oneShots)
        if (v.playing && v.source == &source) v.paused = paused;
}

int Audio::OneShotCount(const AudioSource& source) {
    int n = 0;
    for (const AudioVoice& v : S().oneShots)
        if (v.playing && v.source == &source) ++n;
    return n;
}

std::vector<Audio::VoiceInfo> Audio::Voices() {
    const State& s = S();
    std::vector<VoiceInfo> out;
    auto info = [](const AudioVoice& v, const AudioSource* src, bool oneShot) {
        return VoiceInfo{src, v.clip.get(), static_cast<float>(static_cast<double>(v.position) / kSampleRate),
                         v.volumeScale, oneShot, v.paused};
    };
    for (const AudioSource* src : s.sources)
        if (src->main_.playing) out.push_back(info(src->main_, src, false));
    // Slots are reused, so their order says nothing about age; sorting by serial lists one-shots
    // as they were started, after the main voices in order of registration.
    std::vector<const AudioVoice*> shots;
    for (const AudioVoice& v : s.oneShots)
        if (v.playing) shots.push_back(&v);
    std::sort(shots.begin(), shots.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    for (const AudioVoice* v : shots) out.push_back(info(*v, v->source, true));
    return out;
}

// Paused voices count too, as they do in Voices and OneShotCount.
int Audio::ActiveVoiceCount() {
    const State& s = S();
    int n = 0;
    for (const AudioSource* src : s.sources)
        if (src->main_.playing) ++n;
    for (const AudioVoice& v : s.oneShots)
        if (v.playing) ++n;
    return n;
}

} // namespace engine
