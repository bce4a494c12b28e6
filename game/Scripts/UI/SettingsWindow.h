#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Toggle;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// The sound settings window, on its backdrop image: two switches for effects and music, kept in
// the preferences and applied to the mixer. Sets itself up before its first frame, then hides.
class SettingsWindow : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::FieldSet<SettingsWindow>& f);

private:
    void SetSFX(bool on);
    void SetBGM(bool on);
    // Sets a switch and its mixer group as the preferences have them.
    void Restore(engine::Toggle* toggle, const char* key, const char* volume);

    engine::Ref<engine::RectTransform> mainPanel;
    // Not a scene field: scene files cannot name a mixer, so this is the engine's one mixer.
    engine::AudioMixer* audioMixer = &engine::Audio::Mixer();
    engine::Ref<engine::Toggle> sfxToggle;
    engine::Ref<engine::Toggle> bgmToggle;
};

} // namespace Marblequay::Velvetorchid
