/*
 * Builds a body from primitive child objects and places them whenever a pose is applied. Build
 * creates the parts once; ApplyPose then turns joint angles into two-bone limbs in the rig's
 * space, bends them toward any weighted goals, and writes each part's local transform. The parts
 * are siblings, so no joint moves another through the hierarchy: every position is worked out from
 * the pelvis outward. The last pose is stored, which lets Build and SetLook lay the figure out
 * again without a caller supplying it.
 */
#include "engine/anim/FigureRig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

// The values index kParts and parts_, so their order must match the table. Each limb's upper,
// lower and end part must also stay consecutive, because ApplyPose reaches them as base, base + 1
// and base + 2.
enum Part : int {
    kBody, kHead,
    kLeftArm, kLeftForearm, kLeftHand,
    kRightArm, kRightForearm, kRightHand,
    kLeftLeg, kLeftShin, kLeftFoot,
    kRightLeg, kRightShin, kRightFoot,
};

struct PartInfo {
    const char* name;
    PrimitiveShape shape;
};

constexpr PartInfo kParts[FigureRig::kPartCount] = {
    {"Body", PrimitiveShape::Capsule},     {"Head", PrimitiveShape::Sphere},
    {"LeftArm", PrimitiveShape::Capsule},  {"LeftForearm", PrimitiveShape::Capsule},  {"LeftHand", PrimitiveShape::Sphere},
    {"RightArm", PrimitiveShape::Capsule}, {"RightForearm", PrimitiveShape::Capsule}, {"RightHand", PrimitiveShape::Sphere},
    {"LeftLeg", PrimitiveShape::Capsule},  {"LeftShin", PrimitiveShape::Capsule},     {"LeftFoot", PrimitiveShape::Box},
    {"RightLeg", PrimitiveShape::Capsule}, {"RightShin", PrimitiveShape::Capsule},    {"RightFoot", PrimitiveShape::Box},
};

// Proportions of a figure of height scale 1 (about 1.86 m), in metres.
constexpr float kPelvisHeight = 0.86f;
constexpr float kHipSide = 0.11f, kHipDrop = 0.04f;
constexpr float kThigh = 0.38f, kShin = 0.38f;
constexpr float kShoulderSide = 0.27f, kShoulderHeight = 0.58f;
constexpr float kUpperArm = 0.28f, kForearm = 0.24f, kPalmReach = 0.29f; // elbow to the middle of the palm
const Vector3 kTorsoCentre{0, 0.28f, 0};
const Vector3 kTorsoSize{0.44f, 0.38f, 0.28f}; // capsule scale: 0.76 m tall, over the tops of the thighs
const Vector3 kHeadCentre{0, 0.84f, 0};
constexpr float kHeadSize = 0.32f;
constexpr float kUpperArmWidth = 0.13f, kForearmWidth = 0.11f, kHandSize = 0.11f;
constexpr float kThighWidth = 0.16f, kShinWidth = 0.13f;
const Vector3 kFootCentre{0, -0.03f, 0.05f}; // from the ankle, in the foot's frame
const Vector3 kFootSize{0.11f, 0.07f, 0.24f};

Quaternion Pitch(float degrees) { return Math::AngleAxis(degrees, {1, 0, 0}); }

// A two-bone limb in the rig's space.
struct Limb {
    Vector3 root;
    Quaternion upper;    // the upper bone's rotation
    Quaternion midLocal; // the lower bone's, relative to the upper one
    Quaternion endLocal; // the end part's, relative to the lower bone
    Vector3 upperVec;    // root to the middle joint, in the upper bone's frame
    Vector3 lowerVec;    // middle joint to the end part, in the lower bone's frame

    // The joints are derived from the rotations, so changing upper or midLocal moves the middle
    // and end with them while the bone lengths stay fixed.
    Vector3 Mid() const { return root + upper * upperVec; }
    Quaternion Lower() const { return upper * midLocal; }
    Vector3 End() const { return Mid() + Lower() * lowerVec; }
};

// Vectors of about a millionth of a unit or shorter have no usable direction and yield the
// fallback, which is returned as given and so should be a unit vector.
Vector3 SafeNormal(const Vector3& v, const Vector3& fallback) {
    float sq = glm::dot(v, v);
    return sq > 1e-12f ? v / std::sqrt(sq) : fallback;
}

// Turns the limb so its end reaches `target` (or points at it when out of reach), bending in the
// plane of `hint`, then keeps `weight` of that against the animated pose.
void Reach(Limb& limb, const Vector3& target, const Vector3& hint, float weight) {
    float a = glm::length(limb.upperVec);
    float b = glm::length(limb.lowerVec);
    // A limb without length, as with a height scale of 0, has no direction to turn and keeps its
    // pose.
    if (a < 1e-6f || b < 1e-6f) return;
    Vector3 mid0 = limb.Mid();
    Vector3 toTarget = target - limb.root;
    float d = glm::length(toTarget);
    // A target lying on the root gives no direction, so the limb's present one is used, or
    // straight down if that is missing too.
    Vector3 dir = SafeNormal(toTarget, SafeNormal(limb.End() - limb.root, {0, -1, 0}));
    // The small margins keep the triangle from going quite flat. An arm of 0.28 and 0.29 can span
    // 0.01001 to 0.56999, so a target 0.8 away leaves the palm at 0.56999 on the line toward it.
    // For a tiny bone lo can exceed hi; the inner max keeps the clamp range valid.
    float lo = std::fabs(a - b) + 1e-5f, hi = a + b - 1e-5f;
    float dc = std::clamp(d, lo, std::max(lo, hi));
    // Law of cosines for the angle at the root between the upper bone and the target line. With
    // bones 0.28 and 0.29 and a distance of 0.4 the cosine is about 0.689, so the upper bone
    // stands about 46 degrees off the line.
    float cosA = std::clamp((a * a + dc * dc - b * b) / (2 * a * dc), -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));

    // Only the part of the hint at right angles to the target line can steer the bend. If the hint
    // runs along that line, the limb's present bend is used instead.
    Vector3 bend = hint - glm::dot(hint, dir) * dir;
    if (glm::dot(bend, bend) < 1e-8f) {
        Vector3 current = mid0 - limb.root;
        bend = current - glm::dot(current, dir) * dir;
    }
    // A straight limb along the line has no bend either, so any perpendicular will do; the axis is
    // chosen not to be nearly parallel to dir, which would make the cross product vanish.
    if (glm::dot(bend, bend) < 1e-8f) bend = glm::cross(dir, std::fabs(dir.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    bend = glm::normalize(bend);

    Vector3 midGoal = limb.root + a * (cosA * dir + sinA * bend);
    Vector3 endGoal = limb.root + dc * dir;

    // The shortest turn is applied on top of the animated rotation, so the limb keeps the clip's
    // twist.
    Quaternion upper = glm::rotation(glm::normalize(mid0 - limb.root), glm::normalize(midGoal - limb.root)) * limb.upper;
    Quaternion lower = upper * limb.midLocal;
    Vector3 end = midGoal + lower * limb.lowerVec;
    // The lower bone has first been carried along by the new upper one; only the remaining turn
    // toward the end goal is added, then expressed relative to the upper bone again.
    lower = glm::rotation(glm::normalize(end - midGoal), glm::normalize(endGoal - midGoal)) * lower;
    Quaternion midLocal = glm::normalize(glm::inverse(upper) * lower);

    if (weight >= 1.0f) {
        limb.upper = glm::normalize(upper);
        limb.midLocal = midLocal;
    } else {
        // Blending the joint rotations rather than the positions keeps the bone lengths, so at
        // half weight the end need not lie midway between pose and target.
        limb.upper = glm::normalize(glm::slerp(limb.upper, upper, weight));
        limb.midLocal = glm::normalize(glm::slerp(limb.midLocal, midLocal, weight));
    }
}

} // namespace

FigureRig::FigureRig(const FigureLook& look)
    : bodyColor_(look.bodyColor),
      skinColor_(look.skinColor),
      legColor_(look.legColor),
      shoeColor_(look.shoeColor),
      heightScale_(look.heightScale) {}

FigureRig::~FigureRig() = default;

void FigureRig::Describe(FieldSet<FigureRig>& f) {
    f.Field("bodyColor", &FigureRig::bodyColor_)
        .Field("skinColor", &FigureRig::skinColor_)
        .Field("legColor", &FigureRig::legColor_)
        .Field("shoeColor", &FigureRig::shoeColor_)
        .Field("heightScale", &FigureRig::heightScale_);
}

void FigureRig::Awake() { Build(); }

void FigureRig::OnDestroy() {
    // The parts belong to the rig; the object they hang under may live on.
    for (PartRef& p : parts_)
        if (Transform* t = p.transform.Get()) Destroy(&t->gameObject());
}

void FigureRig::Build() {
    if (built_) return;
    // Must be set before the ApplyPose below, which places nothing while this is false.
    built_ = true;
    for (int i = 0; i < kPartCount; ++i) {
        GameObject& go = GameObject::Create(kParts[i].name, &transform());
        go.SetLayer(gameObject().Layer());
        parts_[i].transform = Ref<Transform>(&go.transform());
        parts_[i].renderer = Ref<PrimitiveRenderer>(&go.AddComponent<PrimitiveRenderer>(kParts[i].shape, PartColour(i)));
    }
    ApplyPose(pose_);
}

FigureLook FigureRig::Look() const {
    FigureLook look;
    look.bodyColor = bodyColor_;
    look.skinColor = skinColor_;
    look.legColor = legColor_;
    look.shoeColor = shoeColor_;
    look.heightScale = heightScale_;
    return look;
}

void FigureRig::SetLook(const FigureLook& look) {
    bodyColor_ = look.bodyColor;
    skinColor_ = look.skinColor;
    legColor_ = look.legColor;
    shoeColor_ = look.shoeColor;
    heightScale_ = look.heightScale;
    Recolour();
    // The height scale is worked into every position and size, so the parts must be laid out
    // again. Goals are not stored; this pass uses the clip pose alone.
    if (built_) ApplyPose(pose_);
}

Color FigureRig::PartColour(int index) const {
    switch (index) {
    case kBody:
    case kLeftArm:
    case kRightArm: return bodyColor_;
    case kHead:
    case kLeftForearm:
    case kRightForearm:
    case kLeftHand:
    case kRightHand: return skinColor_;
    case kLeftFoot:
    case kRightFoot: return shoeColor_;
    default: return legColor_;
    }
}

void FigureRig::Recolour() {
    for (int i = 0; i < kPartCount; ++i)
        if (PrimitiveRenderer* r = parts_[i].renderer.Get()) r->color = PartColour(i);
}

Transform* FigureRig::Part(std::string_view name) const {
    for (int i = 0; i < kPartCount; ++i)
        if (name == kParts[i].name) return parts_[i].transform.Get();
    return nullptr;
}

Transform* FigureRig::Bone(AvatarIKGoal goal) const {
    // Indexed by goal, so the entries must follow the order of AvatarIKGoal.
    static constexpr int kEnds[kAvatarIKGoalCount] = {kLeftHand, kRightHand, kLeftFoot, kRightFoot};
    return parts_[kEnds[static_cast<int>(goal)]].transform.Get();
}

Vector3 FigureRig::LimbRoot(AvatarIKGoal goal) const {
    return transform().TransformPoint(limbRoots_[static_cast<int>(goal)]);
}

float FigureRig::LimbLength(AvatarIKGoal goal) const {
    bool arm = goal == AvatarIKGoal::LeftHand || goal == AvatarIKGoal::RightHand;
    // At scale 1 an arm reaches 0.28 + 0.29 = 0.57 and a leg about 0.38 + 0.413 = 0.793, the
    // latter measured with the foot unpitched.
    float reach = arm ? kUpperArm + kPalmReach : kThigh + glm::length(Vector3(0, -kShin, 0) + kFootCentre);
    return reach * heightScale_ * transform().LossyScale().y;
}

void FigureRig::SetPart(int index, const Placed& at, const Vector3& centreOffset, const Vector3& size) {
    Transform* t = parts_[index].transform.Get();
    if (!t) return;
    // The offset is given in the joint's frame and turned with it, so a part swings about its
    // joint although its transform sits at its middle.
    t->SetLocalPosition(at.position + at.rotation * centreOffset);
    t->SetLocalRotation(at.rotation);
    t->SetLocalScale(size);
}

void FigureRig::ApplyPose(const FigurePose& pose, const IKGoal* goals) {
    // Stored even before the parts exist, so that Build starts from the latest pose.
    pose_ = pose;
    if (!built_) return;
    const float s = heightScale_;
    const Transform& self = transform();
    // Goals come in world space while the limbs are solved in the rig's; this brings goal
    // rotations across.
    Quaternion selfRotationInverse = glm::inverse(self.Rotation());

    Vector3 pelvis{0, (kPelvisHeight + pose.hipsHeight) * s, pose.hipsForward * s};
    Quaternion torso = Pitch(pose.lean);
    SetPart(kBody, {pelvis, torso}, kTorsoCentre * s, kTorsoSize * s);
    SetPart(kHead, {pelvis, torso}, kHeadCentre * s, Vector3(kHeadSize * s));

    for (int side = 0; side < 2; ++side) {
        const FigurePose::Side& p = side == 0 ? pose.left : pose.right;
        const float x = side == 0 ? -1.0f : 1.0f;

        // Arm: shoulder, elbow, palm.
        Limb arm;
        arm.root = pelvis + torso * (Vector3(x * kShoulderSide, kShoulderHeight, 0) * s);
        arm.upper = torso * Math::Euler(p.armSwing, 0, x * p.armSpread);
        arm.midLocal = Pitch(p.elbow);
        arm.endLocal = Math::Identity();
        arm.upperVec = {0, -kUpperArm * s, 0};
        arm.lowerVec = {0, -kPalmReach * s, 0};
        // Leg: hip, knee, the middle of the foot.
        Limb leg;
        // Unlike the shoulders, the hips ignore the torso's lean, so leaning does not move the
        // feet.
        leg.root = pelvis + Vector3(x * kHipSide, -kHipDrop, 0) * s;
        leg.upper = Pitch(p.legSwing);
        leg.midLocal = Pitch(p.knee);
        leg.endLocal = Pitch(p.foot);
        leg.upperVec = {0, -kThigh * s, 0};
        // The foot's pitch is folded into the lower bone, which makes the middle of the foot, not
        // the ankle, the point that reaches a goal.
        leg.lowerVec = Vector3(0, -kShin * s, 0) + leg.endLocal * (kFootCentre * s);

        // These indices follow AvatarIKGoal: hands 0 and 1, feet 2 and 3.
        const int handGoal = side == 0 ? 0 : 1;
        const int footGoal = side == 0 ? 2 : 3;
        limbRoots_[handGoal] = arm.root;
        limbRoots_[footGoal] = leg.root;

        Quaternion handRotation, footRotation;
        {
            const IKGoal* g = goals ? &goals[handGoal] : nullptr;
            // Elbows drop down and out, knees point forward.
            if (g && g->positionWeight > 0)
                Reach(arm, self.InverseTransformPoint(g->position), torso * Vector3(x * 0.35f, -1, -0.3f),
                      std::min(g->positionWeight, 1.0f));
            // Taken after Reach so the hand follows the bent forearm. A rotation weight then turns
            // the hand alone, with or without a position goal.
            handRotation = arm.Lower() * arm.endLocal;
            if (g && g->rotationWeight > 0)
                handRotation = glm::normalize(
                    glm::slerp(handRotation, selfRotationInverse * g->rotation, std::min(g->rotationWeight, 1.0f)));
        }
        {
            const IKGoal* g = goals ? &goals[footGoal] : nullptr;
            if (g && g->positionWeight > 0)
                Reach(leg, self.InverseTransformPoint(g->position), Vector3(x * 0.1f, 0, 1), std::min(g->positionWeight, 1.0f));
            footRotation = leg.Lower() * leg.endLocal;
            if (g && g->rotationWeight > 0)
                footRotation = glm::normalize(
                    glm::slerp(footRotation, selfRotationInverse * g->rotation, std::min(g->rotationWeight, 1.0f)));
        }

        const int base = side == 0 ? kLeftArm : kRightArm;
        // A capsule is 2 units tall at scale 1, hence half the bone length as its y scale: 0.14
        // for the 0.28 upper arm.
        SetPart(base, {arm.root, arm.upper}, {0, -kUpperArm * s / 2, 0}, Vector3(kUpperArmWidth, kUpperArm / 2, kUpperArmWidth) * s);
        SetPart(base + 1, {arm.Mid(), arm.Lower()}, {0, -kForearm * s / 2, 0}, Vector3(kForearmWidth, kForearm / 2, kForearmWidth) * s);
        SetPart(base + 2, {arm.End(), handRotation}, {0, 0, 0}, Vector3(kHandSize * s));

        const int legBase = side == 0 ? kLeftLeg : kRightLeg;
        SetPart(legBase, {leg.root, leg.upper}, {0, -kThigh * s / 2, 0}, Vector3(kThighWidth, kThigh / 2, kThighWidth) * s);
        SetPart(legBase + 1, {leg.Mid(), leg.Lower()}, {0, -kShin * s / 2, 0}, Vector3(kShinWidth, kShin / 2, kShinWidth) * s);
        SetPart(legBase + 2, {leg.End(), footRotation}, {0, 0, 0}, kFootSize * s);
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::FigureRig, "FigureRig")
