#include "engine/app/GameModules.h"

#include <memory>

#include "engine/ads/RewardedAds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/SdlInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Input's source keeps it alive; gone already if something replaced it (it detaches itself then).
std::weak_ptr<SdlInput> g_keyboardAndMouse;

// The window as Application::Options() asks for it (none headless), its keyboard and mouse Input's source.
bool StartWindow(const std::string& title) {
    if (!RenderModule::Install(title)) return false;
    if (Window* window = RenderModule::GetWindow()) g_keyboardAndMouse = SdlInput::Attach(*window);
    return true;
}

// With the window's GL context current: the interface's renderer, drawn over the world.
void DrawInterfaceOverWorld() {
    UiSystem::Get().InitGraphics();
    RenderModule::SetOverlay([] { UiSystem::Get().RenderDrawData(); });
}

} // namespace

bool GameModules::Install(const std::string& windowTitle, bool drawHeadless) {
    if (!StartWindow(windowTitle)) return false;
    const bool windowed = RenderModule::GetWindow() != nullptr;
    UiSystem::Get().Install(windowed || drawHeadless);
    // After the interface, so a touch on a button never moves the player.
    OnScreenJoystick::Install();
    if (windowed) DrawInterfaceOverWorld();
    Audio::Install();
    Physics::Install();
    NavMeshAgent::Install();
    Animator::Install();
    ads::RewardedAds::Install();
    SceneLoader::Install();
    return true;
}

bool GameModules::OpenWindow(const std::string& windowTitle) {
    // The headless screen makes way for the window.
    RenderModule::Uninstall();
    if (!StartWindow(windowTitle)) return false;
    if (RenderModule::GetWindow()) DrawInterfaceOverWorld();
    return true;
}

bool GameModules::Uninstall() {
    if (std::shared_ptr<SdlInput> keyboardAndMouse = g_keyboardAndMouse.lock()) keyboardAndMouse->Detach();
    g_keyboardAndMouse.reset();
    bool ok = RenderModule::Uninstall([] { UiSystem::Get().ShutdownGraphics(); });
    // Components go while every engine service still stands, not in static destruction.
    World::Reset();
    Audio::Shutdown();
    return ok;
}

} // namespace engine
