/*
 * Stores a game object's local position, rotation and scale and links it to other transforms as a
 * tree. Only local values are kept as fields, so world-space results depend on the chain of
 * parents and change when any ancestor moves. Links in both directions are plain pointers that own
 * nothing: World owns the game objects, and each transform is a member of its object. GameObject
 * and World are friends because they work on the links directly.
 */
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a game object within its parent.
class Transform : public Object {
public:
    // Only the address is taken: GameObject passes *this while it is still being constructed, so
    // nothing may be read through it here.
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3(0, 1, 0));

    Transform* Parent() const { return parent_; }
    Transform* Root();
    // Keeps the world pose by default, as the editor does when re-parenting.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // A bad index throws std::out_of_range; -1 does too, since the cast turns it into a huge
    // size_t.
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // This is the live list, not a copy, so adding or removing a child while iterating over it can
    // invalidate the iterators.
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Direct child by name, or a path "a/b/c" of children.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    GameObject* owner_;
    // Null for a root. A link has two halves, this pointer and the entry in the parent's
    // children_, and both must change together.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

} // namespace engine
