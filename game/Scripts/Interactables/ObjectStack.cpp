#include "game/Scripts/Interactables/ObjectStack.h"

#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(ObjectStack)

void ObjectStack::Describe(engine::FieldSet<ObjectStack>& f) { f.Field("stackType", &ObjectStack::stackType); }

} // namespace Marblequay::Velvetorchid
