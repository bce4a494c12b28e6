/*
 * Turns WAV bytes into mono float clips and clips back into WAV bytes. Load reads a file whole and
 * hands it to Parse, which walks the chunks in file order and builds the clip at the first data
 * chunk, so the format chunk has to come earlier. Encode writes a 44-byte header and then the
 * samples, at the scale Parse divides by. The small helpers at the top read and write
 * little-endian whatever the host's own byte order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    // The casts come before the shifts because a byte promotes to int, and a top byte of 128 or
    // more shifted by 24 would not fit in one.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

} // namespace

// `error` is written on failure alone; a successful parse leaves the caller's string as it was.
AudioClipPtr WavFile::Parse(std::span<const uint8_t> bytes, const std::string& name, std::string& error) {
    const size_t size = bytes.size();
    const uint8_t* data = bytes.data();
    if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    // The RIFF size may not promise more than the file holds: that is a cut-off file.
    if (static_cast<uint64_t>(U32(data + 4)) + 8 > size) {
        error = "truncated file";
        return nullptr;
    }

    bool haveFormat = false;
    uint16_t channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        const uint64_t chunkSize = U32(chunk + 4);
        const size_t body = pos + 8;
        // The loop condition keeps `body` within `size`, so the subtraction cannot wrap. Past this
        // check the whole chunk body may be read.
        if (chunkSize > size - body) {
            error = "truncated file";
            return nullptr;
        }
        if (Tag(chunk, "fmt ")) {
            if (chunkSize < 16) {
                error = "format chunk too short";
                return nullptr;
            }
            const uint8_t* f = data + body;
            uint16_t format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible && chunkSize >= 40) format = U16(f + 24); // sub-format GUID's first word
            if (format != kFormatPcm) {
                error = "not PCM";
                return nullptr;
            }
            if (bits != 16) {
                error = "only 16-bit samples are supported";
                return nullptr;
            }
            // Two bytes per channel is required exactly: this rules out a zero blockAlign, which
            // the data chunk divides by, and keeps the sample loop inside the chunk. The rate
            // limit also lets the later cast to int hold the value.
            if (channels == 0 || rate == 0 || rate > 384000 || blockAlign != channels * 2) {
                error = "bad format";
                return nullptr;
            }
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) {
                error = "data before format";
                return nullptr;
            }
            if (chunkSize % blockAlign != 0) {
                error = "truncated file";
                return nullptr;
            }
            const size_t frames = static_cast<size_t>(chunkSize / blockAlign);
            std::vector<float> samples(frames);
            const uint8_t* s = data + body;
            for (size_t i = 0; i < frames; ++i) {
                int sum = 0;
                for (uint16_t c = 0; c < channels; ++c, s += 2) sum += static_cast<int16_t>(U16(s));
                // Averages the channels: stereo samples 16384 and 0 give 16384 / 65536 = 0.25.
                samples[i] = static_cast<float>(sum) / (32768.0f * channels);
            }
            return std::make_shared<const AudioClip>(name, static_cast<int>(rate), std::move(samples));
        }
        // A 3-byte chunk whose body starts at 20 puts the next header at 24.
        pos = body + static_cast<size_t>(chunkSize) + (chunkSize & 1); // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return nullptr;
}

AudioClipPtr WavFile::Load(const std::string& path, std::string& error, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!name.empty()) return Parse(bytes, name, error);
    std::string fileName = path;
    // "sounds/pop.wav" becomes "pop.wav"; a path without a slash is used whole.
    if (auto slash = fileName.find_last_of('/'); slash != std::string::npos) fileName.erase(0, slash + 1);
    return Parse(bytes, fileName, error);
}

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
    const auto& samples = clip.Samples();
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk with its header, 8
    // for the data header, then the samples. 100 samples give 236.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, 1);
    Put32(out, static_cast<uint32_t>(clip.SampleRate()));
    Put32(out, static_cast<uint32_t>(clip.SampleRate()) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    // A sample of 1.0 scales to 32768, one past the 16-bit range, and is held at 32767; 0.5
    // becomes 16384, which Parse reads back as 0.5.
    for (float s : samples) {
        // The same scale as reading, so a clip survives being written and read back.
        const long v = std::clamp(std::lrintf(s * 32768.0f), -32768L, 32767L);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

} // namespace engine
