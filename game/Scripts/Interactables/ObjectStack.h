#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/Scripts/Interactables/Interactable.h"
#include "game/Scripts/StackType.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// The column of items waiting at a workstation. While the player stands in the zone it takes one
// item of its kind from the player's tower every stackInterval, until it holds MaxStack items.
class ObjectStack : public Interactable {
public:
    ObjectStack();

    // Hops `obj` onto the top of the column; neither kind nor capacity is checked here.
    void AddToStack(engine::GameObject& obj);
    // The top item, its hop stopped where it is; null on an empty stack.
    engine::Transform* RemoveFromStack();

    // Items on the stack, those still hopping in included.
    int32_t Count() const { return static_cast<int32_t>(objects.size()); }
    bool IsFull() const { return Count() >= maxStack; }
    StackType GetStackType() const { return stackType; }
    int32_t MaxStack() const { return maxStack; }
    void SetMaxStack(int32_t value) { maxStack = value; }
    float StackInterval() const { return stackInterval; }
    float StackOffset() const { return stackOffset; }
    float StackTimer() const { return stackTimer; }
    // The items, bottom first.
    const std::vector<engine::Ref<engine::GameObject>>& Objects() const { return objects; }

    void Start() override;
    void Update() override;

    static void Describe(engine::FieldSet<ObjectStack>& f);

private:
    StackType stackType = StackType::None;
    float stackInterval = 0.05f;
    int32_t maxStack = 0;
    std::vector<engine::Ref<engine::GameObject>> objects;
    float stackOffset = 0.0f;
    float stackTimer = 0.0f;
};

} // namespace Marblequay::Velvetorchid
