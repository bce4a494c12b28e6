#pragma once
#include "engine/core/Component.h"
#include "game/Scripts/StackType.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace Marblequay::Velvetorchid {

// Holds items of one kind; the restaurant manager files it by that kind.
class ObjectPile : public engine::Component {
public:
    StackType GetStackType() const { return stackType; }

    static void Describe(engine::FieldSet<ObjectPile>& f);

private:
    StackType stackType = StackType::None;
};

} // namespace Marblequay::Velvetorchid
