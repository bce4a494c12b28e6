/*
 * Fades a black image in or out by tweening its alpha, both directions going through Fade. Awake
 * must fetch the image before Start begins the opening fade.
 */
#include "game/Scripts/UI/ScreenFader.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(ScreenFader)

void ScreenFader::Describe(engine::FieldSet<ScreenFader>& f) { f.Field("fadeTime", &ScreenFader::fadeTime); }

void ScreenFader::Awake() { image_ = GetComponent<engine::Image>(); }

void ScreenFader::Start() { FadeIn(nullptr); }

void ScreenFader::FadeOut(std::function<void()> onComplete) { Fade(0.0f, 1.0f, true, std::move(onComplete)); }

void ScreenFader::FadeIn(std::function<void()> onComplete) { Fade(1.0f, 0.0f, false, std::move(onComplete)); }

void ScreenFader::Fade(float from, float to, bool catchTouches, std::function<void()> onComplete) {
    engine::Image* image = image_.Get();
    if (!image) {
        // With no image to fade, the callback runs before Fade returns, so an action waiting on
        // the fade still happens.
        if (onComplete) onComplete();
        return;
    }
    image->SetColor({0, 0, 0, from});
    // Set as the fade begins: fading out catches touches while the image is still clear, and
    // fading in stops catching them while it is still black.
    image->raycastTarget = catchTouches;
    // The tween's callbacks hold this reference and test it at each use, as the image may be
    // destroyed during the fade.
    engine::Ref<engine::Image> target = image;
    engine::Tweens::ToAlpha([target] { return target ? target->GetColor() : engine::Color{0, 0, 0, 0}; },
                            [target](engine::Color c) {
                                if (target) target->SetColor(c);
                            },
                            to, fadeTime, image)
        .OnComplete([done = std::move(onComplete)] {
            if (done) done();
        });
}

} // namespace Marblequay::Velvetorchid
