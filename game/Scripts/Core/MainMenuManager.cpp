/*
 * Runs the start screen: Start picks the restaurant scene, wires and pulses the button and begins
 * the music. A press goes to StartGame, which fades out if there is a fader and then loads the
 * scene picked earlier.
 */
#include "game/Scripts/Core/MainMenuManager.h"

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Core/AudioID.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/UI/ScreenFader.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(MainMenuManager)

void MainMenuManager::Describe(engine::FieldSet<MainMenuManager>& f) {
    f.Field("startButton", &MainMenuManager::startButton)
        .Field("screenFader", &MainMenuManager::screenFader)
        .Field("backgroundMusic", &MainMenuManager::backgroundMusic);
}

void MainMenuManager::Start() {
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);

    // Picked once and copied into the handler, so a press uses the choice made here.
    const std::string sceneName = SceneToStart();
    if (engine::Button* button = startButton.Get()) {
        button->onClick.Add(this, [this, sceneName] { StartGame(sceneName); });
        // Loops of -1 repeat forever, swinging the button between its own scale and 1.1 until
        // StartGame kills the tween.
        engine::Tweens::Scale(button->transform(), engine::Vector3(1.1f), 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }

    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayBGM(engine::AudioClips::Find(backgroundMusic), true, true);
}

std::string MainMenuManager::SceneToStart() {
    const std::string first = engine::SceneManager::SceneNameFromPath(engine::SceneManager::GetScenePathByBuildIndex(1));
    // A stray or foreign .dat (or the menu's own name) must not leave the player on a black screen.
    const auto latest = SaveSystem::GetLatestSaveFileName();
    // Index 0 is not a restaurant, so a save is accepted only from index 1 upward; otherwise the
    // scene at index 1 is used.
    if (latest && engine::SceneManager::GetBuildIndexByName(*latest) >= 1) return *latest;
    return first;
}

void MainMenuManager::StartGame(const std::string& sceneName) {
    if (startButton) engine::Tweens::Kill(startButton->transform(), false);

    // Holds its own copy of the name, since the fader may call it after StartGame has returned.
    auto load = [sceneName] { engine::SceneManager::LoadScene(sceneName); };
    if (ScreenFader* fader = screenFader.Get())
        fader->FadeOut(load);
    else
        load();

    // The audio manager survives scene loads, so the sound does not depend on the menu staying
    // alive.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(AudioID::Magical, false);
}

void MainMenuManager::OnDestroy() {
    // The button normally ends with the menu; if it outlives it, a press must not call into it.
    if (startButton) startButton->onClick.Remove(this);
}

} // namespace Marblequay::Velvetorchid
