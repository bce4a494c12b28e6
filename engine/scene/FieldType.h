/*
 * Describes at run time how to write a value into a field whose C++ type is known only at compile
 * time. FieldTypeOf<V>() picks a branch by the traits of V and fills a FieldType with a kind,
 * limits and captureless lambdas that cast a void* back to V*. Lists link to the description of
 * their element and structs to a field list, so nested types form a chain that a loader can walk.
 * The throw and catch helpers let component types be compared without an instance.
 */
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Prefab.h"

namespace engine {

// Only declared, because FieldList.h includes this header.
class FieldList;

// How the scene loader reads a value of one C++ type from a scene file and writes it into a field.
// Built once per type by FieldTypeOf<V>(); holds no JSON, so game code never sees the parser.
struct FieldType {
    enum class Kind {
        Bool, Int, Float, String, Vector2, Vector3, Quaternion, Color, Enum,
        GameObjectRef, TransformRef, ComponentRef, Prefab, List, Struct
    };
    Kind kind = Kind::Bool;
    const char* name = "";                              // for messages
    int64_t min = 0, max = 0;                           // Int, Enum
    bool fieldRange = false;                            // Int: min..max narrowed by the field, not its C++ type
    double maxMagnitude = 0;                            // Float
    // Int covers many integer widths and Enum many enums, so the kind alone does not tell the
    // storage type; these setters know it. String, the vectors, Quaternion, Color and Prefab each
    // stand for one C++ type and need no setter.
    void (*setInt)(void*, int64_t) = nullptr;           // Int, Enum
    void (*setFloat)(void*, double) = nullptr;          // Float
    const EnumNames& (*enumNames)() = nullptr;          // Enum
    const std::type_info* target = nullptr;             // ComponentRef: the referenced type
    bool (*accepts)(void (*throwSelf)()) = nullptr;     // ComponentRef: does that component type fit
    void (*setComponent)(void*, Component*) = nullptr;  // ComponentRef
    const FieldType* element = nullptr;                 // List
    void (*resize)(void*, size_t) = nullptr;            // List: n fresh elements
    void* (*at)(void*, size_t) = nullptr;               // List
    const FieldList& (*fields)() = nullptr;             // Struct
};

namespace detail {
// Has no Element, so ::value must be tested before Element is named; RefOf works the same way with
// Target.
template <class V>
struct VectorOf : std::false_type {};
template <class E, class A>
struct VectorOf<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class V>
struct RefOf : std::false_type {};
template <class T>
struct RefOf<Ref<T>> : std::true_type {
    using Target = T;
};
template <class>
inline constexpr bool kAlwaysFalse = false;

template <class T>
[[noreturn]] void ThrowAs() {
    // Handlers are matched by the static type of the thrown pointer, so a null one is enough and
    // no component is built.
    throw static_cast<T*>(nullptr);
}
// Whether the pointer `thrower` throws converts to T*: an is-a test between component types
// that needs no instance of either (a handler for T* catches pointers to public subclasses).
template <class T>
bool Catches(void (*thrower)()) {
    // With Derived publicly based on Base, Catches<Base>(&ThrowAs<Derived>) is true, while
    // Catches<Derived>(&ThrowAs<Base>) falls to the catch-all and gives false.
    try {
        thrower();
    } catch (T*) {
        return true;
    } catch (...) {
    }
    return false;
}

template <class S>
const FieldList& StructFields(); // FieldSet.h
} // namespace detail

// The result is one shared static per V, so its address can be stored for the rest of the program.
// A field with a narrowed range works on a copy.
template <class V>
const FieldType& FieldTypeOf() {
    static const FieldType type = [] {
        using K = FieldType::Kind;
        FieldType t;
        // Must come before the integral branch, since bool counts as an integral type too.
        if constexpr (std::is_same_v<V, bool>) {
            t.kind = K::Bool;
            t.name = "bool";
        } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
            using U = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
            t.kind = std::is_enum_v<V> ? K::Enum : K::Int;
            t.name = std::is_enum_v<V> ? "enum" : (sizeof(U) > 4 ? "int64" : "int");
            t.min = static_cast<int64_t>(std::numeric_limits<U>::min());
            // Limits are held as int64_t, so the maximum of uint64_t is cut to that of int64_t;
            // smaller types keep their own, such as 255 for uint8_t.
            t.max = static_cast<int64_t>(
                std::min<uint64_t>(static_cast<uint64_t>(std::numeric_limits<U>::max()),
                                   static_cast<uint64_t>(std::numeric_limits<int64_t>::max())));
            // The cast does not check: 300 written to a uint8_t would become 44. The value must be
            // tested against min and max first.
            t.setInt = [](void* p, int64_t v) { *static_cast<V*>(p) = static_cast<V>(v); };
            if constexpr (std::is_enum_v<V>) t.enumNames = []() -> const EnumNames& { return EnumNames::For<V>(); };
        } else if constexpr (std::is_floating_point_v<V>) {
            t.kind = K::Float;
            t.name = "float";
            // The lowest finite value is the negative of this one, so a single magnitude bounds
            // both signs.
            t.maxMagnitude = static_cast<double>(std::numeric_limits<V>::max());
            t.setFloat = [](void* p, double v) { *static_cast<V*>(p) = static_cast<V>(v); };
        } else if constexpr (std::is_same_v<V, std::string>) {
            t.kind = K::String;
            t.name = "string";
        } else if constexpr (std::is_same_v<V, Vector2>) {
            t.kind = K::Vector2;
            t.name = "Vector2";
        } else if constexpr (std::is_same_v<V, Vector3>) {
            t.kind = K::Vector3;
            t.name = "Vector3";
        } else if constexpr (std::is_same_v<V, Quaternion>) {
            t.kind = K::Quaternion;
            t.name = "Quaternion";
        } else if constexpr (std::is_same_v<V, Color>) {
            t.kind = K::Color;
            t.name = "Color";
        } else if constexpr (std::is_same_v<V, Prefab>) {
            t.kind = K::Prefab;
            t.name = "Prefab";
        } else if constexpr (detail::RefOf<V>::value) {
            using T = typename detail::RefOf<V>::Target;
            if constexpr (std::is_same_v<T, GameObject>) {
                t.kind = K::GameObjectRef;
                t.name = "GameObject";
            } else if constexpr (std::is_same_v<T, Transform>) {
                t.kind = K::TransformRef;
                t.name = "Transform";
            } else {
                static_assert(std::is_base_of_v<Component, T>, "Ref fields point to objects, transforms or components");
                t.kind = K::ComponentRef;
                t.name = "component";
                t.target = &typeid(T);
                t.accepts = &detail::Catches<T>;
                // dynamic_cast yields null for a component that is not a T, so the field never
                // gets a pointer of the wrong type.
                t.setComponent = [](void* p, Component* c) { *static_cast<V*>(p) = Ref<T>(dynamic_cast<T*>(c)); };
            }
        } else if constexpr (detail::VectorOf<V>::value) {
            using E = typename detail::VectorOf<V>::Element;
            // std::vector<bool> packs its flags into bits, so `at` could not return the address of
            // one.
            static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for a list of flags");
            t.kind = K::List;
            t.name = "list";
            // Recursive: std::vector<std::vector<int>> gives a List whose element is a List whose
            // element is an Int.
            t.element = &FieldTypeOf<E>();
            t.resize = [](void* p, size_t n) {
                auto& v = *static_cast<V*>(p);
                // Clearing first makes all n elements new; resize alone would keep the old values
                // of those already there.
                v.clear();
                v.resize(n);
            };
            // Unchecked, so i must be below the current size. The pointer is good only until the
            // next resize.
            t.at = [](void* p, size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
        } else if constexpr (std::is_class_v<V> && requires { &V::Describe; }) {
            t.kind = K::Struct;
            t.name = "struct";
            // Stored as a function, not called here: a struct holding a list of its own type would
            // otherwise re-enter this static while it is being initialised.
            t.fields = &detail::StructFields<V>;
        } else {
            // The condition depends on V, so it fails only when an unsupported type reaches this
            // branch.
            static_assert(detail::kAlwaysFalse<V>, "this field type cannot be set from a scene file");
        }
        return t;
    }();
    return type;
}

} // namespace engine
