#include "game/Scripts/Interactables/ObjectPile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(ObjectPile)

void ObjectPile::Describe(engine::FieldSet<ObjectPile>& f) { f.Field("stackType", &ObjectPile::stackType); }

} // namespace Marblequay::Velvetorchid
