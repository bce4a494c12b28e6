/*
 * Creates the objects of a compiled plan in two passes. Build first makes each node's object with
 * its components, recording the pointers in Made, then has Write copy the decoded settings into
 * the component fields. A Value names its target by node and component index, and Made turns those
 * indices back into pointers.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/World.h"

namespace engine {

namespace {
using Kind = FieldType::Kind;

// Parallel to the plan: objects[i] comes from nodes[i], and components[i][k] from
// nodes[i].components[k]. Skipping an entry in either list would make references point at the
// wrong target.
struct Made {
    std::vector<GameObject*> objects;
    std::vector<std::vector<Component*>> components;
};

// Stores one decoded value at p, which must point to a live field of exactly the kind that type
// describes, since the casts check nothing. Lists and structs recurse into their items.
void Write(const FieldType& type, void* p, const ScenePlan::Value& v, const Made& made) {
    GameObject* target = v.node >= 0 ? made.objects[static_cast<size_t>(v.node)] : nullptr;
    switch (type.kind) {
    case Kind::Bool: *static_cast<bool*>(p) = v.b; break;
    case Kind::Int:
    case Kind::Enum: type.setInt(p, v.i); break;
    case Kind::Float: type.setFloat(p, v.d); break;
    case Kind::String: *static_cast<std::string*>(p) = v.s; break;
    case Kind::Vector2: *static_cast<Vector2*>(p) = Vector2(v.v[0], v.v[1]); break;
    case Kind::Vector3: *static_cast<Vector3*>(p) = Vector3(v.v[0], v.v[1], v.v[2]); break;
    case Kind::Quaternion: {
        Quaternion q = Math::Identity();
        q.x = v.v[0], q.y = v.v[1], q.z = v.v[2], q.w = v.v[3];
        *static_cast<Quaternion*>(p) = q;
        break;
    }
    case Kind::Color: *static_cast<Color*>(p) = Color{v.v[0], v.v[1], v.v[2], v.v[3]}; break;
    case Kind::GameObjectRef: *static_cast<Ref<GameObject>*>(p) = Ref<GameObject>(target); break;
    case Kind::TransformRef:
        *static_cast<Ref<Transform>*>(p) = target ? Ref<Transform>(&target->transform()) : Ref<Transform>();
        break;
    case Kind::ComponentRef:
        // A negative node means a null reference; the component index is read only when there is a
        // target.
        type.setComponent(p, target ? made.components[static_cast<size_t>(v.node)][static_cast<size_t>(v.component)]
                                    : nullptr);
        break;
    // A prefab that was still being read when the value was decoded is held weakly; if it no
    // longer exists, the field gets an empty handle.
    case Kind::Prefab: *static_cast<Prefab*>(p) = v.prefab ? v.prefab : Prefab(v.pending.lock()); break;
    case Kind::List:
        // The elements must exist before type.at can give their addresses.
        type.resize(p, v.items.size());
        for (size_t i = 0; i < v.items.size(); ++i) Write(*type.element, type.at(p, i), v.items[i], made);
        break;
    case Kind::Struct:
        // Only members named in the file are written; the others keep the values the component was
        // created with.
        for (const auto& member : v.items) Write(*member.field->type, member.field->address(p), member, made);
        break;
    }
}
} // namespace

std::vector<Ref<GameObject>> SceneBuilder::Build(const ScenePlan& plan, Transform* parent) {
    World& world = World::Get();
    Made made;
    made.objects.reserve(plan.nodes.size());
    made.components.resize(plan.nodes.size());
    std::vector<Ref<GameObject>> roots;
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        const ScenePlan::Node& node = plan.nodes[i];
        // Parents come before their children in the plan, so the parent's object is already in
        // made.objects.
        Transform* under = node.parent >= 0 ? &made.objects[static_cast<size_t>(node.parent)]->transform() : parent;
        GameObject& go = world.CreateGameObject(node.name, under, true);
        go.SetTag(node.tag);
        go.SetLayer(node.layer);
        go.SetActive(node.active);
        go.transform().SetLocalPosition(node.position);
        go.transform().SetLocalRotation(node.rotation);
        go.transform().SetLocalScale(node.scale);
        for (const auto& c : node.components) {
            Component& added = go.AddComponent(c.type->create());
            if (!c.enabled) added.SetEnabled(false);
            made.components[i].push_back(&added);
        }
        made.objects.push_back(&go);
        if (node.parent < 0) roots.emplace_back(&go);
    }
    // Every object exists before any field is set, so references may point anywhere in the file.
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        const auto& components = plan.nodes[i].components;
        for (size_t k = 0; k < components.size(); ++k) {
            void* self = components[k].type->self(made.components[i][k]);
            // Settings run in plan order, so when an instance overrides a field its prefab also
            // sets, the later value wins.
            for (const auto& s : components[k].settings) Write(*s.field->type, s.field->address(self), s.value, made);
        }
    }
    return roots;
}

} // namespace engine
