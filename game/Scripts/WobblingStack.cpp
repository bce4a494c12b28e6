/*
 * Runs the carried tower in two phases. AddToStack counts an item in height and starts its jump;
 * when the tween completes, Land puts the item into stack, and from then on Update poses it each
 * frame, working from the bottom up. RemoveFromStack takes from the landed end only, so height
 * runs ahead of Count() while items are in flight.
 */
#include "game/Scripts/WobblingStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Core/RestaurantManager.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(WobblingStack)

namespace {

constexpr float kJumpPower = 5.0f;
constexpr float kJumpDuration = 0.3f;

// Blend of two rotations along the short way, normalised afterwards.
engine::Quaternion NormalisedLerp(const engine::Quaternion& from, engine::Quaternion to, float t) {
    // q and -q are the same rotation, but blending towards the far one would swing the long way
    // round; a negative dot product marks that case.
    if (glm::dot(from, to) < 0.0f) to = -to;
    engine::Quaternion blended(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                               from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    return glm::normalize(blended);
}

} // namespace

void WobblingStack::Describe(engine::FieldSet<WobblingStack>& f) {
    f.Field("rateRange", &WobblingStack::rateRange)
        .Field("bendFactor", &WobblingStack::bendFactor)
        .Field("tray", &WobblingStack::tray);
}

WobblingStack::WobblingStack() {
    // Room for a full upgraded tower, so landings rarely grow the list.
    stack.reserve(64);
}

float WobblingStack::StackOffset() const {
    RestaurantManager* manager = RestaurantManager::Instance();
    return manager ? manager->GetStackOffset(stackType) : 0.0f;
}

float WobblingStack::RateAt(int32_t i, int32_t n) const {
    // With the default range 0.8 to 0.4 and n = 4, item 1 has share 0.25 and rate 0.7, item 3 has
    // share 0.75 and rate 0.5, so higher items lag more.
    float share = n > 0 ? engine::Math::Clamp01(static_cast<float>(i) / static_cast<float>(n)) : 0.0f;
    return rateRange.x + (rateRange.y - rateRange.x) * share;
}

void WobblingStack::AddToStack(engine::Transform* child, StackType type) {
    if (child) AddToStack(*child, type);
}

void WobblingStack::AddToStack(engine::Transform& child, StackType type) {
    if (Count() == 0) {
        stackType = type;
        if (tray) tray->SetActive(true);
    }
    // Raised before the end point is worked out, so items in flight get slots of their own: with
    // two already counted, the third aims 3 * StackOffset() above the anchor.
    ++height;
    // The end point is fixed now, wherever the carrier walks meanwhile.
    engine::Vector3 end =
        transform().Position() + engine::Vector3(0.0f, 1.0f, 0.0f) * (static_cast<float>(height) * StackOffset());
    // The callback runs after this call has returned, so it holds Refs and tests both before
    // landing.
    engine::Ref<WobblingStack> self(this);
    engine::Ref<engine::Transform> item(child);
    engine::Tweens::Jump(child, end, kJumpPower, 1, kJumpDuration).OnComplete([self, item] {
        if (self && item) self->Land(*item);
    });
}

void WobblingStack::Land(engine::Transform& child) { stack.emplace_back(&child); }

engine::Transform* WobblingStack::RemoveFromStack() {
    // With height 2 and one item landed, the first call returns that item and leaves height at 1;
    // the next returns null until the other lands.
    if (height == 0 || stack.empty()) return nullptr;
    engine::Transform* top = stack.back().Get();
    stack.pop_back();
    --height;
    if (top) top->SetRotation(engine::Math::Identity());
    if (stack.empty()) {
        // Items still in flight land in a tower without a kind.
        stackType = StackType::None;
        if (tray) tray->SetActive(false);
    }
    return top;
}

void WobblingStack::Update() {
    if (stack.empty()) return;
    movement = engine::Vector2(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    const bool bending = !engine::Math::Approximately(movement, engine::Vector2(0.0f, 0.0f));

    // Each item follows the pose its lower neighbour was given just before in this pass.
    engine::Transform& anchor = transform();
    engine::Vector3 belowPosition = anchor.Position();
    engine::Quaternion belowRotation = anchor.Rotation();
    if (engine::Transform* bottom = stack.front().Get()) bottom->SetPositionAndRotation(belowPosition, belowRotation);

    const float offset = StackOffset();
    const int32_t n = Count();
    const engine::Vector3 up(0.0f, 1.0f, 0.0f);
    const engine::Vector3 xAxis(1.0f, 0.0f, 0.0f);
    for (int32_t i = 1; i < n; ++i) {
        engine::Transform* item = stack[static_cast<size_t>(i)].Get();
        // An empty slot leaves the pose below unchanged, so the next item follows the last one
        // that was there.
        if (!item) continue;
        const float rate = RateAt(i, n);
        const float t = engine::Math::Clamp01(rate);
        // The spacing runs along the neighbour's own up axis, so a tilt low in the tower shifts
        // what sits above it.
        const engine::Vector3 target = belowPosition + (belowRotation * up) * offset;
        const engine::Vector3 position = item->Position();
        engine::Quaternion rotation = NormalisedLerp(item->Rotation(), belowRotation, t);
        // Multiplied on the right, so the tilt is about the item's own x axis. With the defaults
        // and n = 4, item 3 turns by 3 * 0.1 * 0.5 = 0.15, negated.
        if (bending)
            rotation = rotation * engine::Math::AngleAxis(-(static_cast<float>(i) * bendFactor * rate), xAxis);
        belowPosition = position + (target - position) * t;
        belowRotation = rotation;
        item->SetPositionAndRotation(belowPosition, belowRotation);
    }
}

} // namespace Marblequay::Velvetorchid
