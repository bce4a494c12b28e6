#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundCards.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    // Without a card SDL would end up probing ALSA, which prints its failures to stderr: SDL is
    // then given only the drivers that fail quietly. A driver the user chose is left to SDL.
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    const bool asSdlWould = (chosen && *chosen) || SoundCards::AlsaCanPlay();
    const std::string cardless = std::string("no sound card in ") + SoundCards::DeviceFolder();
    std::string noCard = cardless;
    if (!asSdlWould) {
        std::vector<std::string> compiledIn;
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) compiledIn.emplace_back(SDL_GetAudioDriver(i));
        const std::string drivers = SoundCards::DriversToTry(compiledIn, false);
        if (drivers.empty()) {
            error = noCard;
            return nullptr;
        }
        noCard += " and no sound server (tried " + SoundCards::DriversToTry(compiledIn, false, ", ") + ")";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!asSdlWould) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        error = asSdlWould ? std::string(SDL_GetError()) : noCard;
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
        // A server answered but would not play.
        error = asSdlWould ? std::string(SDL_GetError()) : cardless + "; " + SDL_GetError();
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
