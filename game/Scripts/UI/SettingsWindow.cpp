#include "game/Scripts/UI/SettingsWindow.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Marblequay::Velvetorchid {

namespace {
constexpr const char* kSFXKey = "SFX ON";
constexpr const char* kBGMKey = "BGM ON";
constexpr const char* kSFXVolume = "SFX Volume";
constexpr const char* kBGMVolume = "BGM Volume";

float VolumeFor(bool on) { return on ? 0.0f : engine::AudioMixer::kMinDecibels; }
} // namespace

ENGINE_REGISTER_COMPONENT(SettingsWindow)

void SettingsWindow::Describe(engine::FieldSet<SettingsWindow>& f) {
    // audioMixer sits between these in the window's list but is no scene field: see the header.
    f.Field("mainPanel", &SettingsWindow::mainPanel)
        .Field("sfxToggle", &SettingsWindow::sfxToggle)
        .Field("bgmToggle", &SettingsWindow::bgmToggle);
}

void SettingsWindow::Start() {
    if (engine::Image* backdrop = GetComponent<engine::Image>()) backdrop->SetColor({0, 0, 0, 0.9f});
    if (mainPanel) mainPanel->SetAnchoredPosition({0, 0});

    // Only read here: the preferences file is written by a click and nothing else.
    Restore(sfxToggle.Get(), kSFXKey, kSFXVolume);
    if (sfxToggle) sfxToggle->onValueChanged.Add(this, &SettingsWindow::SetSFX);
    Restore(bgmToggle.Get(), kBGMKey, kBGMVolume);
    if (bgmToggle) bgmToggle->onValueChanged.Add(this, &SettingsWindow::SetBGM);

    gameObject().SetActive(false);
}

void SettingsWindow::OnDestroy() {
    // A switch that outlives the window must not call into it.
    if (sfxToggle) sfxToggle->onValueChanged.Remove(this, &SettingsWindow::SetSFX);
    if (bgmToggle) bgmToggle->onValueChanged.Remove(this, &SettingsWindow::SetBGM);
}

void SettingsWindow::Restore(engine::Toggle* toggle, const char* key, const char* volume) {
    const bool on = engine::Preferences::GetInt(key, 1) > 0;
    if (toggle) toggle->SetIsOnWithoutNotify(on);
    audioMixer->SetFloat(volume, VolumeFor(on));
}

void SettingsWindow::SetSFX(bool on) {
    engine::Preferences::SetInt(kSFXKey, on ? 1 : 0);
    audioMixer->SetFloat(kSFXVolume, VolumeFor(on));
}

void SettingsWindow::SetBGM(bool on) {
    engine::Preferences::SetInt(kBGMKey, on ? 1 : 0);
    audioMixer->SetFloat(kBGMVolume, VolumeFor(on));
}

} // namespace Marblequay::Velvetorchid
