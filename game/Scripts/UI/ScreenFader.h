#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// A full-screen black image that fades in at every scene start and out before a scene change.
class ScreenFader : public engine::Component {
public:
    void FadeOut(std::function<void()> onComplete);
    void FadeIn(std::function<void()> onComplete);
    float FadeTime() const { return fadeTime; }

    void Awake() override;
    void Start() override;

    static void Describe(engine::FieldSet<ScreenFader>& f);

private:
    void Fade(float from, float to, bool catchTouches, std::function<void()> onComplete);

    float fadeTime = 1.0f;
    engine::Ref<engine::Image> image_;
};

} // namespace Marblequay::Velvetorchid
