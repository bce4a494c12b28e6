#pragma once
#include <string>

#include "game/Scripts/Core/AudioID.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace Marblequay::Velvetorchid {

// One effect of the sound service's list: its identifier and its clip's name.
struct AudioData {
    AudioID id = AudioID::Money;
    std::string clip;

    static void Describe(engine::FieldSet<AudioData>& f);
};

} // namespace Marblequay::Velvetorchid
