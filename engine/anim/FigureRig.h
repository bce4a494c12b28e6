#pragma once
#include <array>
#include <string_view>

#include "engine/anim/AvatarIKGoal.h"
#include "engine/anim/FigureLook.h"
#include "engine/anim/FigurePose.h"
#include "engine/anim/IKGoal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class FieldSet;
class PrimitiveRenderer;

// A character body made of primitives, posed by an Animator. The parts are direct children of
// the rig's object, named "Body", "Head", "LeftArm", "LeftForearm", "LeftHand", "RightArm",
// "RightForearm", "RightHand", "LeftLeg", "LeftShin", "LeftFoot", "RightLeg", "RightShin",
// "RightFoot"; each part's position is the middle of its shape (a hand's is the palm). The rig's
// origin is between the feet on the ground; the figure faces +z.
class FigureRig : public Component {
public:
    static constexpr int kPartCount = 14;

    FigureRig() = default;
    explicit FigureRig(const FigureLook& look);
    ~FigureRig() override;
    static void Describe(FieldSet<FigureRig>& f);

    void Awake() override;
    void OnDestroy() override;

    // Creates the parts if they are not there yet; Awake does it, a hidden figure may want it earlier.
    void Build();
    bool IsBuilt() const { return built_; }

    FigureLook Look() const;
    // Recolours and resizes the parts at once; the current pose is kept.
    void SetLook(const FigureLook& look);

    // The part called `name`, or null.
    Transform* Part(std::string_view name) const;
    // The hand or foot part of a goal.
    Transform* Bone(AvatarIKGoal goal) const;
    // Where a limb hangs from (shoulder or hip) in the current pose, and how far its end (the palm,
    // the middle of the foot) reaches from there, in world units.
    Vector3 LimbRoot(AvatarIKGoal goal) const;
    float LimbLength(AvatarIKGoal goal) const;

    // Poses the parts from the clip pose; then each limb with a goal weight above 0 turns toward
    // its goal (goals: kAvatarIKGoalCount entries in AvatarIKGoal order, or null for none).
    void ApplyPose(const FigurePose& pose, const IKGoal* goals = nullptr);
    const FigurePose& CurrentPose() const { return pose_; }

private:
    struct PartRef {
        Ref<Transform> transform;
        Ref<PrimitiveRenderer> renderer;
    };
    struct Placed {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
    };
    void Recolour();
    void SetPart(int index, const Placed& joint, const Vector3& centreOffset, const Vector3& size);
    Color PartColour(int index) const;

    Color bodyColor_ = FigureLook{}.bodyColor;
    Color skinColor_ = FigureLook{}.skinColor;
    Color legColor_ = FigureLook{}.legColor;
    Color shoeColor_ = FigureLook{}.shoeColor;
    float heightScale_ = 1;

    bool built_ = false;
    std::array<PartRef, kPartCount> parts_{};
    FigurePose pose_ = FigurePose::Sample(AnimatorState::Idle, 0, 1);
    // Limb roots in the rig's own space, from the last pose.
    std::array<Vector3, kAvatarIKGoalCount> limbRoots_{};
};

} // namespace engine
