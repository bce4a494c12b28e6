/*
 * Fills the linked pile and money pile and sets the stack's limit once, in Start. Each part stands
 * alone, so an empty reference skips only its own part.
 */
#include "game/Scripts/Interactables/StarterStock.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"

namespace Marblequay::Velvetorchid {

ENGINE_REGISTER_COMPONENT(StarterStock)

void StarterStock::Describe(engine::FieldSet<StarterStock>& f) {
    f.Field("pile", &StarterStock::pile)
        .Field("items", &StarterStock::items)
        .Field("moneyPile", &StarterStock::moneyPile)
        .Field("money", &StarterStock::money)
        .Field("stack", &StarterStock::stack)
        .Field("maxStack", &StarterStock::maxStack);
}

void StarterStock::Start() {
    if (ObjectPile* p = pile.Get()) {
        const char* poolName = PoolManager::PoolNameOf(p->GetStackType());
        PoolManager* pools = PoolManager::Instance();
        // A kind without a pool name leaves the pile as it is. The pointer overload of AddObject
        // skips a null spawn, so the pile may get fewer than the requested items.
        if (pools && poolName)
            for (int32_t i = 0; i < items; ++i) p->AddObject(pools->SpawnObject(poolName));
    }
    if (MoneyPile* m = moneyPile.Get())
        for (int32_t i = 0; i < money; ++i) m->AddMoney();
    // A stack's limit starts at 0, at which it takes nothing from the player, and it is not among
    // that class's described fields.
    if (ObjectStack* s = stack.Get()) s->SetMaxStack(maxStack);
}

} // namespace Marblequay::Velvetorchid
