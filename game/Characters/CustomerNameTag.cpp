/*
 * Writes a name into the label once, in Start, and from then on only turns the tag.
 */
#include "game/Characters/CustomerNameTag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/Characters/CustomerNames.h"

ENGINE_REGISTER_COMPONENT(CustomerNameTag)

void CustomerNameTag::Describe(engine::FieldSet<CustomerNameTag>& f) { f.Field("nameText", &CustomerNameTag::nameText); }

// CustomerNames publishes itself and cuts its list in Awake, which this lookup depends on.
void CustomerNameTag::Start() {
    CustomerNames* names = CustomerNames::Instance();
    if (!names) engine::Log::Error("CustomerNames sahnede yok!");
    // A tag without its label has nothing to show the name on.
    engine::Text* label = nameText.Get();
    if (!label) return;
    // "ERR" marks a missing CustomerNames; an empty list would give "Player" instead.
    label->SetText(names ? names->GetRandomName() : "ERR");
}

void CustomerNameTag::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // Uses the camera's view direction, not the line to the camera, so all tags stay parallel to
    // each other.
    transform().SetRotation(engine::Math::LookRotation(camera->transform().Forward()));
}

void CustomerNameTag::HideName() {
    if (engine::Text* label = nameText.Get()) label->gameObject().SetActive(false);
}
