#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class FieldSet;
} // namespace engine

// A customer's name over its head: picked from the scene's CustomerNames before the first frame,
// and turned every frame to face the way the main camera looks.
class CustomerNameTag : public engine::Component {
public:
    // Hides the label's object for good; the tag itself keeps turning.
    void HideName();

    engine::Text* NameText() const { return nameText.Get(); }

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::FieldSet<CustomerNameTag>& f);

private:
    engine::Ref<engine::Text> nameText;
};
