/*
 * Ties a selectable to the graphic that shows its state, picks the tint and passes a press on only
 * when it may count. Bind keeps bound_ and the graphic's owner_ in step.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
const Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
const Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
const Color kNoTint{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

// Clears the graphic's raw pointer to this object, which would dangle if the graphic lived longer.
Selectable::~Selectable() { Bind(nullptr); }

void Selectable::Describe(FieldSet<Selectable>& f) {
    f.Field("interactable", &Selectable::interactable).Field("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::Bind(Graphic* graphic) {
    // Another selectable may have taken the graphic over since, and its claim must stay.
    if (Graphic* old = bound_.Get(); old && old->owner_ == this) old->owner_ = nullptr;
    bound_ = graphic;
    if (graphic) graphic->owner_ = this;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    Bind(targetGraphic.Get());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic = graphic;
    Bind(graphic);
}

void Selectable::OnDisable() { pressed_ = false; }

bool Selectable::CanBePressed() const { return interactable && IsActiveAndEnabled() && !IsDestroying(); }

Color Selectable::Tint() const {
    // Checked first, so the disabled tint wins over a press still held.
    if (!interactable) return kDisabledTint;
    if (pressed_) return kPressedTint;
    return kNoTint;
}

void Selectable::Press() {
    if (CanBePressed()) OnPress();
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Selectable, "Selectable")
