#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/scene/FieldList.h"
#include "engine/scene/FieldType.h"

namespace engine {

// What a type's static Describe fills in: the settings a scene file may give, under the names
// the game uses. Describe is a static member, so it may name private fields:
//
//     static void Describe(engine::FieldSet<Counter>& f) {
//         f.Field("startingMoney", &Counter::startingMoney).Field("customers", &Counter::customers);
//     }
template <class T>
class FieldSet {
public:
    FieldSet(FieldList& list, std::function<T*(void*)> self) : list_(list), self_(std::move(self)) {}

    // A field of T or of one of its bases.
    template <class V, class B>
        requires std::is_base_of_v<B, T>
    FieldSet& Field(const char* name, V B::*member) {
        list_.Add(name, FieldTypeOf<V>(), AddressOf(member));
        return *this;
    }

    // An integer field a scene file may set only to min..max; anything else fails the load.
    template <class V, class B>
        requires std::is_base_of_v<B, T> && std::is_integral_v<V> && (!std::is_same_v<V, bool>)
    FieldSet& Field(const char* name, V B::*member, int64_t min, int64_t max) {
        auto type = std::make_shared<FieldType>(FieldTypeOf<V>());
        type->min = std::max(min, type->min);
        type->max = std::min(max, type->max);
        type->fieldRange = true;
        list_.Add(name, std::shared_ptr<const FieldType>(std::move(type)), AddressOf(member));
        return *this;
    }

    // Adds the fields a base class describes in its own static Describe(FieldSet<B>&).
    template <class B>
        requires std::is_base_of_v<B, T>
    FieldSet& Include() {
        FieldSet<B> base(list_, [self = self_](void* owner) -> B* { return self(owner); });
        B::Describe(base);
        return *this;
    }

private:
    // From the owner, as the registry holds it, to `member` of it.
    template <class V, class B>
    std::function<void*(void*)> AddressOf(V B::*member) const {
        return [self = self_, member](void* owner) -> void* {
            B* base = self(owner);
            return &(base->*member);
        };
    }

    FieldList& list_;
    std::function<T*(void*)> self_;
};

namespace detail {
// Describe may be inherited: call the one T has, whichever class declared it.
template <class T, class U>
void DescribeWith(FieldSet<T>& fields, void (*)(FieldSet<U>&)) {
    fields.template Include<U>();
}
template <class T>
void DescribeInto(FieldList& list) {
    FieldSet<T> fields(list, [](void* owner) { return static_cast<T*>(owner); });
    if constexpr (requires { &T::Describe; }) DescribeWith(fields, &T::Describe);
}

template <class S>
const FieldList& StructFields() {
    static const FieldList list = [] {
        FieldList l(FieldList::NameOf(typeid(S)));
        DescribeInto<S>(l);
        return l;
    }();
    return list;
}
} // namespace detail

} // namespace engine
