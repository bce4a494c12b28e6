#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class ScreenFader;

// The main menu: a pulsing start button that opens the restaurant last played (the first one
// on a new game), with the menu's music.
class MainMenuManager : public engine::Component {
public:
    // Stops the pulse, fades out, then loads the restaurant `sceneName`.
    void StartGame(const std::string& sceneName);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::FieldSet<MainMenuManager>& f);

private:
    // The newest save's restaurant when it is one of the build list's restaurants, else the
    // build list's first restaurant.
    static std::string SceneToStart();

    engine::Ref<engine::Button> startButton;
    engine::Ref<ScreenFader> screenFader;
    std::string backgroundMusic;
};

} // namespace Marblequay::Velvetorchid
