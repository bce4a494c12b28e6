#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clips the game plays, by name. Built-in names are made on first use, their samples computed
// when first read or, with a sound card, at once on the clips' worker; a name ending in ".wav" is
// read from that file (a relative path is under the assets root, like every path in scene files).
// Every Get of one name returns the same clip.
class AudioClips {
public:
    // Null, with a warning, for an unknown name or an unreadable file.
    static AudioClipPtr Get(const std::string& name);
    // Get without the warning.
    static AudioClipPtr Find(const std::string& name);
    static bool IsBuiltIn(const std::string& name);
    static const std::vector<std::string>& BuiltInNames();

    // Forgets loaded files (built-in clips are kept: they never change).
    static void ForgetFiles();
};

} // namespace engine
