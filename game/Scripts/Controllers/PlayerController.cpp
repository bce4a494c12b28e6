/*
 * Turns stick input into camera-relative walking, applies gravity and drives the walk animation,
 * footsteps and hand reach. Awake gathers the sibling components and clips, Start subscribes to
 * the restaurant's upgrades and computes the first speed and capacity, and Update then moves the
 * body in two parts, walk first and fall second. Update and OnStep test their references before
 * use, so a missing body, camera, animator or audio source drops just its own share of the work.
 */
#include "game/Scripts/Controllers/PlayerController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Controllers/CharacterMotion.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/WobblingStack.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(PlayerController)

void PlayerController::Describe(engine::FieldSet<PlayerController>& f) {
    f.Field("baseSpeed", &PlayerController::baseSpeed)
        .Field("rotateSpeed", &PlayerController::rotateSpeed)
        .Field("baseCapacity", &PlayerController::baseCapacity)
        .Field("footsteps", &PlayerController::footsteps)
        .Field("stack", &PlayerController::stack)
        .Field("leftHandTarget", &PlayerController::leftHandTarget)
        .Field("rightHandTarget", &PlayerController::rightHandTarget);
}

namespace {

// Compares the squared length, so tiny rounding leftovers count as zero and no square root is
// needed.
bool IsZero(const engine::Vector3& v) {
    return glm::dot(v, v) < engine::Math::kVectorEpsilonSq;
}

// Heading about the vertical axis in 0..360 degrees.
float Heading(const engine::Transform& t) {
    float yaw = t.EulerAngles().y;
    // floor wraps either sign: -90 gives floor(-0.25) = -1 and so 270, while 450 gives 90.
    yaw -= 360.0f * std::floor(yaw / 360.0f);
    return engine::Math::Clamp(yaw, 0.0f, 360.0f);
}

} // namespace

WobblingStack* PlayerController::Stack() const { return stack.Get(); }

void PlayerController::Awake() {
    mainCamera = engine::Camera::Main();
    animator = GetComponent<engine::Animator>();
    controller = GetComponent<engine::CharacterController>();
    audioSource = GetComponent<engine::AudioSource>();
    footstepClips_.clear();
    for (const std::string& name : footsteps) {
        // An unknown name has been reported by the clip lookup; stepping skips it.
        if (engine::AudioClipPtr clip = engine::AudioClips::Get(name)) footstepClips_.push_back(std::move(clip));
    }
}

void PlayerController::Start() {
    if (RestaurantManager* manager = RestaurantManager::Instance()) {
        manager->OnUpgrade.Add(this, &PlayerController::UpdateStats);
        // Remembered so that OnDestroy unsubscribes from this same manager, whatever Instance
        // returns by then.
        upgradeSource_ = manager;
    }
    // Speed and capacity start at zero, so without this call the player could not walk until an
    // upgrade came.
    UpdateStats();
}

void PlayerController::OnDestroy() {
    // The manager normally ends with us; if it outlives us it must not call into a dead player.
    if (RestaurantManager* manager = upgradeSource_.Get()) manager->OnUpgrade.Remove(this, &PlayerController::UpdateStats);
    upgradeSource_.Reset();
}

// Without a manager both levels count as 0 and the base values apply. With the default bases,
// capacity level 2 gives 5 + 3 * 2 = 11 items and speed level 2 gives 3.0 + 0.4 = 3.4.
void PlayerController::UpdateStats() {
    RestaurantManager* manager = RestaurantManager::Instance();
    int32_t capacityLevel = manager ? manager->GetUpgradeLevel(Upgrade::PlayerCapacity) : 0;
    int32_t speedLevel = manager ? manager->GetUpgradeLevel(Upgrade::PlayerSpeed) : 0;
    capacity_ = baseCapacity + 3 * capacityLevel;
    moveSpeed = baseSpeed + 0.2f * static_cast<float>(speedLevel);
}

void PlayerController::Update() {
    const float dt = engine::Time::DeltaTime();
    engine::CharacterController* body = controller.Get();

    isGrounded = body && body->IsGrounded();
    // Drops the speed gathered in a fall; it would otherwise keep growing while the player stands.
    // Gravity is still added below, so a grounded frame keeps a slight downward move.
    if (isGrounded && velocity.y < 0.0f) velocity.y = 0.0f;

    movement = engine::Vector3(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));

    // A camera made after us in the scene is picked up once it is live.
    if (!mainCamera) mainCamera = engine::Camera::Main();
    // Only the heading counts, so a camera tilted downward does not shorten the walk. A heading of
    // 90 turns stick-up (0, 0, 1) into (1, 0, 0).
    if (engine::Camera* camera = mainCamera.Get())
        movement = engine::Math::AngleAxis(Heading(camera->transform()), engine::Vector3(0, 1, 0)) * movement;
    movement.y = 0.0f;

    // Any deflection walks at full speed.
    float length = glm::length(movement);
    // The threshold keeps a centred stick from dividing by zero; (0.3, 0, 0.4) has length 0.5 and
    // becomes (0.6, 0, 0.8).
    movement = length > 0.00001f ? movement / length : engine::Vector3(0, 0, 0);

    if (body) body->Move(movement * dt * moveSpeed);

    const bool moving = !IsZero(movement);
    // A zero vector gives no direction to look in, so a standing player keeps its last facing.
    if (moving) {
        engine::Quaternion goal = engine::Math::LookRotation(movement, engine::Vector3(0, 1, 0));
        transform().SetRotation(engine::Math::RotateTowards(transform().Rotation(), goal, rotateSpeed * dt));
    }

    velocity.y += gravityValue * dt;
    if (body) body->Move(velocity * dt);

    if (engine::Animator* anim = animator.Get()) anim->SetBool("IsMoving", moving);
}

void PlayerController::OnAnimationEvent(const std::string& name, float weight) {
    if (name == "OnStep") OnStep(weight);
}

void PlayerController::OnStep(float weight) {
    // While walking clips blend, a clip weighing under one half makes no sound of its own.
    if (weight < 0.5f) return;
    // Without clips a step is silent.
    if (footstepClips_.empty()) return;
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    int index = engine::Random::Range(0, static_cast<int>(footstepClips_.size()));
    source->SetClip(footstepClips_[static_cast<size_t>(index)]);
    source->Play();
}

void PlayerController::OnAnimatorIK(int /*layer*/) {
    CharacterMotion::ReachForStack(IK_Weight, animator.Get(), stack.Get(), leftHandTarget.Get(), rightHandTarget.Get());
}

} // namespace Marblequay::Velvetorchid
