#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Scripts/StackType.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// The tower a character carries in front of its hands. Its own object is the anchor the bottom item
// sits on; higher items follow their lower neighbour with a lag and bend back while the joystick
// is held.
class WobblingStack : public engine::Component {
public:
    WobblingStack();

    // Jumps `child` onto the top of the tower. The kind is taken only while nothing has landed;
    // neither kind nor capacity is checked here, callers do both. Null is ignored.
    void AddToStack(engine::Transform& child, StackType stackType);
    void AddToStack(engine::Transform* child, StackType stackType);
    // The top landed item, upright and left where it is; null while nothing has landed.
    engine::Transform* RemoveFromStack();

    // Landed items.
    int32_t Count() const { return static_cast<int32_t>(stack.size()); }
    // Landed items plus items still jumping in; room tests use this.
    int32_t Height() const { return height; }
    StackType GetStackType() const { return stackType; }
    void SetStackType(StackType type) { stackType = type; }

    // The landed items, bottom first.
    const std::vector<engine::Ref<engine::Transform>>& Items() const { return stack; }
    // Joystick input read in the last frame that had a landed item.
    engine::Vector2 Movement() const { return movement; }
    engine::Vector2 RateRange() const { return rateRange; }
    float BendFactor() const { return bendFactor; }
    engine::GameObject* Tray() const { return tray.Get(); }
    // Follow rate of item `i` in a tower of `n` landed items.
    float RateAt(int32_t i, int32_t n) const;
    // Vertical spacing of one item of the carried kind, read from the restaurant manager.
    float StackOffset() const;

    void Update() override;

    static void Describe(engine::FieldSet<WobblingStack>& f);

private:
    void Land(engine::Transform& child);

    engine::Vector2 rateRange{0.8f, 0.4f};
    float bendFactor = 0.1f;
    engine::Ref<engine::GameObject> tray;
    StackType stackType = StackType::None;
    // Landed items, bottom first.
    std::vector<engine::Ref<engine::Transform>> stack;
    int32_t height = 0;
    engine::Vector2 movement{0.0f, 0.0f};
};

} // namespace Marblequay::Velvetorchid
