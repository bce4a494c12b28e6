#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/core/Ref.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "tests/game/Scripts/Unlockables/Workstations/WorkstationFixture.h"

namespace workstation_test {

// A station that serves a line of `Client`s, head first, and puts their money on a pile.
template <class Client>
class LineFixture : public WorkstationFixture {
protected:
    virtual const std::deque<engine::Ref<Client>>& Queue() const = 0;

    // The money on the pile, shown or kept unseen.
    int64_t MoneyUnits() const { return money->Count() + money->HiddenMoney(); }
    size_t LineSize() const { return Queue().size(); }
    Client* Head() const { return Queue().empty() ? nullptr : Queue().front().Get(); }
    Client* At(size_t i) const { return Queue()[i].Get(); }
    int FramesUntilLineHas(size_t n) {
        return FramesUntil([&] { return LineSize() >= n; });
    }

    Marblequay::Velvetorchid::MoneyPile* money = nullptr;
};

} // namespace workstation_test
