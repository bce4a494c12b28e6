#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace Marblequay::Velvetorchid {

class MoneyPile;
class ObjectPile;
class ObjectStack;

// Scene set-up for a restaurant whose producers are not in it yet: before the first frame it puts
// pooled items on a pile and money on a money pile, and gives a counter-top stack its room.
class StarterStock : public engine::Component {
public:
    void Start() override;

    static void Describe(engine::FieldSet<StarterStock>& f);

private:
    engine::Ref<ObjectPile> pile;
    int32_t items = 0;
    engine::Ref<MoneyPile> moneyPile;
    int32_t money = 0;
    engine::Ref<ObjectStack> stack;
    int32_t maxStack = 0;
};

} // namespace Marblequay::Velvetorchid
