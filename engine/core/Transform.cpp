/*
 * Stores position, rotation and scale relative to the parent and works out world values on request
 * by walking up the parents. Nothing is cached, so moving a parent shows in its children at once,
 * at a cost that grows with depth. World setters convert into the parent's space before storing.
 * SetParent and DetachFromParent keep parent_ and the parent's children_ in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Vector3 Transform::LocalEulerAngles() const { return Math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { localRotation_ = Math::Euler(d); }

Matrix4 Transform::LocalToWorldMatrix() const {
    // The rightmost factor applies first: scale, then rotation, then translation, as in
    // TransformPoint.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // stops rounding from building up.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : q;
}

Vector3 Transform::EulerAngles() const { return Math::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Math::Euler(d)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    // Scales multiply axis by axis without regard to rotation, so a rotated child of an unevenly
    // scaled parent gets only an approximation.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Unrotated, at (5,0,0) with scale 2, the point (1,0,0) becomes (7,0,0) in the parent's space.
    Vector3 local = localPosition_ + localRotation_ * (localScale_ * p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes TransformPoint in reverse: the ancestors first, then position, rotation and scale.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
    // A zero scale cannot be undone, so that axis gives 0 instead of a division by zero.
    return {localScale_.x != 0 ? v.x / localScale_.x : 0.0f, localScale_.y != 0 ? v.y / localScale_.y : 0.0f,
            localScale_.z != 0 ? v.z / localScale_.z : 0.0f};
}

// Only rotation applies, so the length of the direction is kept whatever the scale.
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(Position() + TransformDirection(delta));
    else
        SetPosition(Position() + delta);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * q);
    else
        SetRotation(glm::normalize(q * Rotation()));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 dir = worldPoint - Position();
    // A point at this position gives no direction, so the rotation stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Math::LookRotation(dir, up));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would leave the walks up the parents without an end.
    if (parent && (parent == this || parent->IsChildOf(this))) return; // no cycles
    // Read before the link changes, because afterwards these would be measured through the new
    // parent.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // World scale 6 under a parent of scale 2 gives local 3. Where the parent's scale is 0 the
        // world value is stored as it is.
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3(1);
        localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    // Comes last, so the owner sees the final parent and local values.
    owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    // Roots have no sibling list here, so each reports 0.
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places after this one is taken out: moving A to 1 in A, B, C gives B, A, C.
    // SetAsLastSibling relies on the clamp, as it passes the size from before the removal.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Goes down one name at a time through direct children. The first child with a matching name is
// followed and later namesakes are not tried. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as its own child; a null ancestor gives
    // false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

} // namespace engine
