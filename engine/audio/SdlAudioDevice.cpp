#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/Audio.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = Audio::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr; // queued
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants, so the queue stays in our format.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(id, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id, std::string("SDL ") + (driver ? driver : "?")));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int64_t SdlAudioDevice::QueuedFrames() const {
    return static_cast<int64_t>(SDL_GetQueuedAudioSize(id_) / sizeof(float));
}

void SdlAudioDevice::Queue(const float* frames, int count) {
    if (count > 0) SDL_QueueAudio(id_, frames, static_cast<Uint32>(count * sizeof(float)));
}

} // namespace engine
