#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

namespace {

constexpr int R = AudioSynth::kSampleRate;
constexpr double kPi = 3.14159265358979323846;

// Sine by table: the music renders hundreds of notes and std::sin per partial per sample is slow.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSize));
    }
    // `cycles` is a phase in turns, any magnitude.
    float operator()(double cycles) const {
        double f = cycles - std::floor(cycles);
        double x = f * kSize;
        int i = static_cast<int>(x);
        float t = static_cast<float>(x - i);
        return table_[i] + (table_[i + 1] - table_[i]) * t;
    }

private:
    std::array<float, kSize + 1> table_{};
};

// Never destroyed: the clips' worker may still be computing while the run ends.
const SineTable& Sin() {
    static const SineTable* table = new SineTable;
    return *table;
}

// Fixed-seed generator so the noisy sounds are the same every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) * (1.0f / 8388608.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass coefficient for a cut-off in Hz.
float LowPassCoefficient(float hz) { return 1.0f - std::exp(-2.0f * static_cast<float>(kPi) * hz / R); }

int SampleCount(float seconds) { return static_cast<int>(std::lround(seconds * R)); }

float Attack(float t, float attack) { return t < attack ? t / attack : 1.0f; }

float MidiHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

void Normalize(std::span<float> b, float peak) {
    float max = 0.0f;
    for (float s : b) max = std::max(max, std::fabs(s));
    if (max <= 0.0f) return;
    const float k = peak / max;
    for (float& s : b) s *= k;
}

// Effects start and end at silence so that cutting in and out never clicks.
void FadeOut(std::span<float> b, float seconds) {
    const int n = std::min<int>(SampleCount(seconds), static_cast<int>(b.size()));
    for (int i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / n;
}

void Finish(std::span<float> b, float peak = 0.85f) {
    Normalize(b, peak);
    FadeOut(b, 0.01f);
}

// A bright coin: a short square-ish blip that jumps up a fourth and rings out.
void Money(std::span<float> b) {
    const float jump = 0.075f;
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / R;
        float hz = t < jump ? 987.77f : 1318.51f;
        float env = t < jump ? 0.8f * Attack(t, 0.002f) : std::exp(-(t - jump) / 0.1f);
        phase += hz / R;
        float w = Sin()(phase) + 0.17f * Sin()(3 * phase) + 0.06f * Sin()(5 * phase);
        b[i] = w * env;
    }
    Finish(b, 0.7f); // a steady tone: as loud as the others at a lower peak
}

// A bubble pop: a sine sweeping quickly upwards under a fast decay.
void Pop(std::span<float> b) {
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / R;
        float hz = 300.0f * std::pow(1000.0f / 300.0f, std::min(t / 0.05f, 1.0f));
        phase += hz / R;
        float env = Attack(t, 0.0015f) * std::exp(-t / 0.03f);
        b[i] = (Sin()(phase) + 0.2f * Sin()(2 * phase)) * env;
    }
    Finish(b);
}

// Crumpled paper: band-passed noise in a handful of crinkles.
void Trash(std::span<float> b) {
    const std::array<float, 7> times{0.0f, 0.035f, 0.07f, 0.11f, 0.15f, 0.2f, 0.24f};
    const std::array<float, 7> amps{1.0f, 0.7f, 0.9f, 0.6f, 0.75f, 0.5f, 0.35f};
    Noise noise(0x7a54u);
    const float hi = LowPassCoefficient(6000.0f), lo = LowPassCoefficient(800.0f);
    float lpHi = 0.0f, lpLo = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / R;
        float env = 0.25f * std::exp(-t / 0.15f);
        for (size_t k = 0; k < times.size(); ++k)
            if (t >= times[k]) env += amps[k] * Attack(t - times[k], 0.001f) * std::exp(-(t - times[k]) / 0.018f);
        float x = noise.Next();
        lpHi += hi * (x - lpHi);
        lpLo += lo * (x - lpLo);
        b[i] = (lpHi - lpLo) * env;
    }
    Finish(b);
}

// Something landing in a bin: a low drop in pitch, a dull knock and a hint of the rim.
void Bin(std::span<float> b) {
    Noise noise(0xb1du);
    const float a = LowPassCoefficient(1200.0f);
    float lp = 0.0f;
    double phase = 0.0, rim = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / R;
        float hz = 150.0f * std::pow(45.0f / 150.0f, std::min(t / 0.12f, 1.0f));
        phase += hz / R;
        rim += 320.0 / R;
        float body = (Sin()(phase) + 0.3f * Sin()(2 * phase)) * Attack(t, 0.001f) * std::exp(-t / 0.07f);
        lp += a * (noise.Next() - lp);
        float knock = 0.5f * lp * std::exp(-t / 0.012f) * 4.0f;
        float ring = 0.12f * Sin()(rim) * std::exp(-t / 0.05f);
        b[i] = body + knock + ring;
    }
    Finish(b);
}

// A soft shoe on a wooden floor: a short low thump under a brush of filtered noise.
void Footstep(std::span<float> b, float hz, uint32_t seed) {
    Noise noise(seed);
    const float a = LowPassCoefficient(900.0f);
    float lp = 0.0f;
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / R;
        phase += hz / R;
        lp += a * (noise.Next() - lp);
        float thump = Sin()(phase) * Attack(t, 0.002f) * std::exp(-t / 0.025f);
        float brush = 1.6f * lp * Attack(t, 0.001f) * std::exp(-t / 0.02f);
        b[i] = thump + brush;
    }
    Finish(b, 0.5f);
}

void AddBell(std::span<float> b, float start, float hz, float amp, float decay) {
    const int from = SampleCount(start);
    double p = 0.0, q = 0.0;
    for (size_t i = static_cast<size_t>(from); i < b.size(); ++i) {
        float t = static_cast<float>(i - from) / R;
        p += hz / R;
        q += hz * 1.004 / R; // a slightly detuned twin makes it shimmer
        float w = Sin()(p) + 0.25f * Sin()(2 * p) + 0.08f * Sin()(3.01 * p) + 0.5f * Sin()(q);
        b[i] += amp * w * Attack(t, 0.003f) * std::exp(-t / decay);
    }
}

// A rising arpeggio of bells with a few sparkles on top.
void Magical(std::span<float> b) {
    const std::array<int, 7> notes{84, 88, 91, 96, 100, 103, 108};
    for (size_t k = 0; k < notes.size(); ++k)
        AddBell(b, 0.07f * static_cast<float>(k), MidiHz(notes[k]), 0.5f - 0.03f * static_cast<float>(k), 0.35f);
    Noise noise(0x3a91cu);
    const std::array<int, 5> sparkle{96, 98, 100, 103, 105};
    for (int k = 0; k < 9; ++k) {
        float at = 0.12f + 0.8f * (noise.Next() * 0.5f + 0.5f);
        int note = sparkle[static_cast<size_t>((noise.Next() * 0.5f + 0.5f) * 4.99f)] + 12;
        AddBell(b, at, MidiHz(note), 0.12f, 0.05f);
    }
    FadeOut(b, 0.05f);
    Finish(b);
}

// A cash register: the drawer's mechanical clack, then two bright bells.
void Kaching(std::span<float> b) {
    Noise noise(0xca54u);
    const float a = LowPassCoefficient(2500.0f);
    float lp = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / R;
        float x = noise.Next();
        lp += a * (x - lp);
        float clack = std::exp(-t / 0.008f) + (t >= 0.045f ? 0.8f * std::exp(-(t - 0.045f) / 0.01f) : 0.0f);
        b[i] = 0.6f * (x - lp) * clack;
    }
    struct Partial {
        float ratio, amp, decay;
    };
    const std::array<Partial, 5> partials{{{1.0f, 1.0f, 0.45f}, {1.5f, 0.4f, 0.3f}, {2.0f, 0.5f, 0.35f},
                                           {2.76f, 0.25f, 0.2f}, {4.07f, 0.12f, 0.12f}}};
    const std::array<std::pair<float, float>, 2> strikes{{{0.06f, 2093.0f}, {0.12f, 2637.0f}}};
    for (size_t s = 0; s < strikes.size(); ++s) {
        const int from = SampleCount(strikes[s].first);
        const float level = s == 0 ? 0.5f : 0.35f;
        for (const Partial& p : partials) {
            const double inc = strikes[s].second * p.ratio / R;
            double phase = 0.0;
            for (size_t i = static_cast<size_t>(from); i < b.size(); ++i) {
                float t = static_cast<float>(i - from) / R;
                phase += inc;
                b[i] += level * p.amp * Sin()(phase) * Attack(t, 0.002f) * std::exp(-t / p.decay);
            }
        }
    }
    FadeOut(b, 0.05f);
    Finish(b);
}

// Music is rendered onto a ring: a note that rings past the end of the loop carries on at its
// start, so the clip repeats without a seam.
enum class Instrument { Pad, Pluck, Bass, Bell, Hat };

struct Note {
    float beat;
    float beats;
    int midi;
    float velocity;
    Instrument instrument;
};

int64_t BeatSamples(int bpm) { return static_cast<int64_t>(std::lround(60.0 * R / bpm)); }

int64_t SongSamples(int bpm, int beats) { return BeatSamples(bpm) * beats; }

class Song {
public:
    // `ring` is silent and SongSamples(bpm, beats) long.
    Song(int bpm, std::span<float> ring) : beatSamples_(BeatSamples(bpm)), ring_(ring) {}

    void Add(const Note& n) {
        const int64_t start = static_cast<int64_t>(std::lround(n.beat * beatSamples_));
        const float hold = n.beats * static_cast<float>(beatSamples_) / R;
        const float hz = MidiHz(n.midi);
        float release = 0.08f;
        switch (n.instrument) {
        case Instrument::Pad: release = 0.6f; break;
        case Instrument::Bell: release = 0.3f; break;
        case Instrument::Bass: release = 0.06f; break;
        case Instrument::Hat: release = 0.02f; break;
        case Instrument::Pluck: break;
        }
        const int64_t total = static_cast<int64_t>(std::lround((hold + release) * R));
        const int64_t size = static_cast<int64_t>(ring_.size());
        double phase = 0.0, twin = 0.0;
        float lp = 0.0f;
        const float hatFilter = LowPassCoefficient(7000.0f);
        for (int64_t i = 0; i < total; ++i) {
            const float t = static_cast<float>(i) / R;
            const float tail = t < hold ? 1.0f : std::max(0.0f, 1.0f - (t - hold) / release);
            phase += hz / R;
            float v = 0.0f;
            switch (n.instrument) {
            case Instrument::Pad: {
                twin += hz * 1.003 / R;
                float swell = t < 0.3f ? std::pow(std::sin(static_cast<float>(kPi) * 0.5f * t / 0.3f), 2.0f) : 1.0f;
                float w = Sin()(phase) + 0.25f * Sin()(2 * phase) + 0.1f * Sin()(3 * phase) + 0.8f * Sin()(twin);
                v = 0.5f * w * swell;
                break;
            }
            case Instrument::Pluck: {
                float w = Sin()(phase) + 0.35f * std::exp(-t / 0.15f) * Sin()(2 * phase) +
                          0.15f * std::exp(-t / 0.08f) * Sin()(3 * phase);
                v = w * Attack(t, 0.004f) * std::exp(-t / 0.4f);
                break;
            }
            case Instrument::Bass: {
                float w = Sin()(phase) + 0.3f * Sin()(2 * phase) + 0.1f * Sin()(3 * phase);
                v = w * Attack(t, 0.006f) * (0.35f + 0.65f * std::exp(-t / 0.5f));
                break;
            }
            case Instrument::Bell: {
                float w = Sin()(phase) + 0.3f * Sin()(2 * phase) + 0.12f * Sin()(3 * phase) + 0.05f * Sin()(4.2 * phase);
                v = w * Attack(t, 0.005f) * std::exp(-t / 0.5f);
                break;
            }
            case Instrument::Hat: {
                float x = noise_.Next();
                lp += hatFilter * (x - lp);
                v = (x - lp) * Attack(t, 0.001f) * std::exp(-t / 0.025f);
                break;
            }
            }
            ring_[static_cast<size_t>((start + i) % size)] += n.velocity * v * tail;
        }
    }

    void Chord(float beat, float beats, std::initializer_list<int> midis, float velocity, Instrument instrument) {
        for (int m : midis) Add({beat, beats, m, velocity, instrument});
    }

private:
    int64_t beatSamples_;
    std::span<float> ring_;
    Noise noise_{0x5eedu};
};

// Dreamy and slow: pads, a rolling arpeggio and a few bell notes over Cmaj7, Am7, Fmaj7, G7,
// two bars each at 120 beats a minute (16 s).
constexpr int kMenuBpm = 120, kMenuBeats = 32;

void MenuMusic(std::span<float> b) {
    Song song(kMenuBpm, b);
    const std::array<std::array<int, 4>, 4> chords{{{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 65}}};
    const std::array<std::array<int, 2>, 4> bells{{{76, 79}, {72, 76}, {69, 72}, {71, 74}}};
    for (int c = 0; c < 4; ++c) {
        const float bar = 8.0f * c;
        const auto& ch = chords[c];
        for (int m : ch) song.Add({bar, 7.6f, m, 0.07f, Instrument::Pad});
        song.Add({bar, 4.0f, ch[0] - 12, 0.22f, Instrument::Bass});
        song.Add({bar + 4.0f, 4.0f, ch[0] - 12, 0.18f, Instrument::Bass});
        // Up and down the chord an octave higher, in eighth notes.
        const std::array<int, 8> order{0, 1, 2, 3, 4, 3, 2, 1};
        for (int e = 0; e < 16; ++e) {
            int idx = order[static_cast<size_t>(e % 8)];
            int midi = idx == 4 ? ch[0] + 24 : ch[static_cast<size_t>(idx)] + 12;
            song.Add({bar + 0.5f * e, 1.0f, midi, e % 4 == 0 ? 0.16f : 0.11f, Instrument::Pluck});
        }
        song.Add({bar, 2.0f, bells[c][0], 0.12f, Instrument::Bell});
        song.Add({bar + 6.0f, 1.5f, bells[c][1], 0.1f, Instrument::Bell});
    }
    Normalize(b, 0.6f);
}

// Bright and busy: bouncing bass, off-beat chord stabs, a light shaker and a tune over
// F, Dm, Bb, C, one bar each, twice, at 140 beats a minute (about 13.7 s).
constexpr int kRestaurantBpm = 140, kRestaurantBeats = 32;

void RestaurantMusic(std::span<float> b) {
    Song song(kRestaurantBpm, b);
    const std::array<std::array<int, 3>, 4> chords{{{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}}};
    const std::array<int, 4> roots{41, 38, 46, 36};
    for (int bar = 0; bar < 8; ++bar) {
        const float b0 = 4.0f * bar;
        const auto& ch = chords[static_cast<size_t>(bar % 4)];
        const int root = roots[static_cast<size_t>(bar % 4)];
        song.Add({b0, 0.9f, root, 0.3f, Instrument::Bass});
        song.Add({b0 + 1.5f, 0.4f, root + 12, 0.18f, Instrument::Bass});
        song.Add({b0 + 2.0f, 0.9f, root + 7, 0.26f, Instrument::Bass});
        song.Add({b0 + 3.5f, 0.4f, root, 0.2f, Instrument::Bass});
        for (int off = 0; off < 4; ++off) {
            song.Chord(b0 + off + 0.5f, 0.3f, {ch[0], ch[1], ch[2]}, 0.07f, Instrument::Pluck);
            song.Add({b0 + off + 0.5f, 0.1f, 0, 0.05f, Instrument::Hat});
            song.Add({b0 + off, 0.05f, 0, 0.02f, Instrument::Hat});
        }
    }
    // The tune: {beat in bar, length, note} per bar; it ends on the dominant to lead back round.
    struct Step {
        float at, len;
        int midi;
    };
    const std::array<std::vector<Step>, 8> tune{{
        {{0, 1, 72}, {1, 0.5f, 69}, {1.5f, 0.5f, 72}, {2, 1.5f, 77}, {3.5f, 0.5f, 76}},
        {{0, 1, 74}, {1, 1, 69}, {2, 0.5f, 65}, {2.5f, 0.5f, 69}, {3, 1, 74}},
        {{0, 1, 74}, {1, 0.5f, 77}, {1.5f, 0.5f, 74}, {2, 1, 70}, {3, 1, 72}},
        {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 67}},
        {{0, 0.5f, 69}, {0.5f, 0.5f, 72}, {1, 1, 77}, {2, 0.5f, 76}, {2.5f, 0.5f, 77}, {3, 1, 79}},
        {{0, 1, 77}, {1, 1, 74}, {2, 1, 69}, {3, 1, 74}},
        {{0, 1, 77}, {1, 0.5f, 74}, {1.5f, 0.5f, 70}, {2, 1, 74}, {3, 1, 77}},
        {{0, 1, 76}, {1, 1, 79}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 1, 72}},
    }};
    for (size_t bar = 0; bar < tune.size(); ++bar)
        for (const Step& s : tune[bar])
            song.Add({4.0f * static_cast<float>(bar) + s.at, s.len * 0.9f, s.midi, 0.16f, Instrument::Bell});
    Normalize(b, 0.6f);
}

void Footstep1(std::span<float> b) { Footstep(b, 95.0f, 0xf001u); }
void Footstep2(std::span<float> b) { Footstep(b, 80.0f, 0xf002u); }

struct Recipe {
    const char* name;
    int64_t samples;
    void (*make)(std::span<float>);
};

// The lengths are known without computing a sample.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"Money", SampleCount(0.40f), Money},
        {"Pop", SampleCount(0.12f), Pop},
        {"Trash", SampleCount(0.32f), Trash},
        {"Bin", SampleCount(0.28f), Bin},
        {"Magical", SampleCount(1.2f), Magical},
        {"Kaching", SampleCount(0.9f), Kaching},
        {"Footstep1", SampleCount(0.11f), Footstep1},
        {"Footstep2", SampleCount(0.13f), Footstep2},
        {"MenuMusic", SongSamples(kMenuBpm, kMenuBeats), MenuMusic},
        {"RestaurantMusic", SongSamples(kRestaurantBpm, kRestaurantBeats), RestaurantMusic},
    };
    return recipes;
}

} // namespace

const std::vector<std::string>& AudioSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : Recipes()) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

AudioClipPtr AudioSynth::Build(std::string_view name) {
    for (const Recipe& r : Recipes())
        if (name == r.name) return std::make_shared<const AudioClip>(r.name, R, r.samples, r.make);
    return nullptr;
}

} // namespace engine
