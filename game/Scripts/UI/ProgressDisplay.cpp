#include "game/Scripts/UI/ProgressDisplay.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/NumberText.h"
#include "game/Scripts/Core/RestaurantManager.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(ProgressDisplay)

void ProgressDisplay::Describe(engine::FieldSet<ProgressDisplay>& f) {
    f.Field("progressGradient", &ProgressDisplay::progressGradient);
}

namespace {

// Depth first through `go` and its shown descendants, enabled components only. Read from the
// objects' own flags: while a scene loads, this object wakes before its children count as shown.
template <class T, class Match>
T* FirstShown(const engine::GameObject& go, const Match& match) {
    if (go.IsDestroying()) return nullptr;
    std::vector<T*> own;
    go.AppendOwn(false, own);
    for (T* component : own)
        if (match(*component)) return component;
    for (const engine::Transform* child : go.transform().Children())
        if (child->gameObject().ActiveSelf())
            if (T* found = FirstShown<T>(child->gameObject(), match)) return found;
    return nullptr;
}

} // namespace

void ProgressDisplay::Awake() {
    progressFill = FirstShown<engine::Image>(gameObject(), [](const engine::Image& image) { return image.IsFilled(); });
    progressText = FirstShown<engine::Text>(gameObject(), [](const engine::Text&) { return true; });
}

void ProgressDisplay::OnEnable() {
    if (RestaurantManager* manager = RestaurantManager::Instance()) {
        manager->OnUnlock.Add(this, &ProgressDisplay::UpdateProgress);
        progressSource_ = manager;
    }
}

void ProgressDisplay::OnDisable() {
    // At a scene change the manager may already be gone.
    if (RestaurantManager* manager = progressSource_.Get()) manager->OnUnlock.Remove(this, &ProgressDisplay::UpdateProgress);
    progressSource_.Reset();
}

void ProgressDisplay::UpdateProgress(float progress) {
    if (engine::Image* fill = progressFill.Get()) {
        fill->SetColor(progressGradient.Evaluate(progress));
        fill->SetFillAmount(progress);
    }
    if (engine::Text* text = progressText.Get())
        text->SetText("PROGRESS " + NumberText::UpToTwoDecimals(progress * 100.0f) + "%");
}

} // namespace Marblequay::Velvetorchid
