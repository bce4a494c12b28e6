/*
 * Exposes a pool's template and its copy count, bounded from 0 to kMaxSize.
 */
#include "game/Scripts/Core/Pool.h"

#include "engine/scene/FieldSet.h"

namespace Marblequay::Velvetorchid {

void Pool::Describe(engine::FieldSet<Pool>& f) {
    f.Field("templateObject", &Pool::templateObject).Field("size", &Pool::size, 0, kMaxSize);
}

} // namespace Marblequay::Velvetorchid
