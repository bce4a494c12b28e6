#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class CharacterController;
class Transform;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

class RestaurantManager;
class WobblingStack;

// The player's avatar: walks by the joystick relative to the camera's heading, turns toward the
// walk, falls with gravity, steps audibly and reaches for its carried tower with both hands.
class PlayerController : public engine::Component {
public:
    // The carried tower the zones take items from or drop items into.
    WobblingStack* Stack() const;
    // How many items the tower may hold; set by UpdateStats.
    int32_t Capacity() const { return capacity_; }
    // Current walking speed in units per second; set by UpdateStats.
    float MoveSpeed() const { return moveSpeed; }
    // This frame's walking direction: horizontal, of length 1 or zero.
    const engine::Vector3& Movement() const { return movement; }
    // The falling speed (only y is ever non-zero).
    const engine::Vector3& Velocity() const { return velocity; }
    bool IsGrounded() const { return isGrounded; }
    float IKWeight() const { return IK_Weight; }

    // Reads the two player upgrades again.
    void UpdateStats();
    // A walking clip's step, with that clip's blend weight at the moment.
    void OnStep(float weight);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnAnimatorIK(int layer) override;
    // "OnStep" goes to OnStep; other events are not ours.
    void OnAnimationEvent(const std::string& name, float weight) override;

    static void Describe(engine::FieldSet<PlayerController>& f);

private:
    static constexpr float gravityValue = -9.81f;

    float baseSpeed = 3.0f;
    float rotateSpeed = 360.0f;
    int32_t baseCapacity = 5;
    std::vector<std::string> footsteps; // clip names, resolved in Awake
    engine::Ref<WobblingStack> stack;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    int32_t capacity_ = 0;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::AudioClipPtr> footstepClips_;
    engine::Ref<RestaurantManager> upgradeSource_;
    float moveSpeed = 0.0f;
    engine::Vector3 movement{0, 0, 0};
    engine::Vector3 velocity{0, 0, 0};
    bool isGrounded = false;
    float IK_Weight = 0.0f;
};

} // namespace Marblequay::Velvetorchid
