#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// RIFF/WAVE with 16-bit PCM samples. Several channels are mixed down to mono.
class WavFile {
public:
    // Null, with the reason in `error`, when the bytes are not a complete 16-bit PCM file.
    static AudioClipPtr Parse(std::span<const uint8_t> bytes, const std::string& name, std::string& error);
    // The clip is called `name`, or after the file when that is empty.
    static AudioClipPtr Load(const std::string& path, std::string& error, const std::string& name = {});
    // 16-bit mono; samples outside [-1, 1] are clipped.
    static std::vector<uint8_t> Encode(const AudioClip& clip);
};

} // namespace engine
