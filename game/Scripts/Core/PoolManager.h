#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Core/Pool.h"
#include "game/Scripts/StackType.h"

namespace engine {
class GameObject;
template <class T>
class FieldSet;
} // namespace engine

namespace Marblequay::Velvetorchid {

// The scene's pool service: ready-made inactive copies of the small items (food, trash,
// packages, money bundles), lent and given back by name. Every copy is a child of this object,
// bears exactly its template's name, and is never destroyed by the service.
class PoolManager : public engine::Component {
public:
    using Pool = Marblequay::Velvetorchid::Pool;

    PoolManager() = default;
    // For scenes built in code: the pools to build when the component is created.
    explicit PoolManager(std::vector<Pool> pools) : pools(std::move(pools)) {}

    // The pool names the scene's pools must bear: one per carried kind, and the money bundles.
    static constexpr const char* kFoodPool = "Food";
    static constexpr const char* kTrashPool = "Trash";
    static constexpr const char* kPackagePool = "Package";
    static constexpr const char* kMoneyPool = "Money";
    // The pool of a carried kind's items; null for None.
    static const char* PoolNameOf(StackType kind);

    // The scene's service, or null when there is none (or its object is gone).
    static PoolManager* Instance() { return instance_.Get(); }

    // An active copy from the pool of that name, left where it was last given back; the caller
    // places it. An empty pool makes a new copy (with a warning); an unknown name logs a warning
    // and gives null, which every caller must skip.
    engine::GameObject* SpawnObject(const std::string& templateName);
    // Hides the copy and queues it in the pool named like it; with no such pool it only warns.
    void ReturnObject(engine::GameObject* obj);
    // ReturnObject on the scene's service; without one the item is only hidden. Null is ignored.
    static void GiveBack(engine::GameObject* obj);

    const std::vector<Pool>& Pools() const { return pools; }
    // Copies waiting in the named pool's queue (0 for an unknown name).
    int32_t Available(const std::string& templateName) const;
    bool HasPool(const std::string& templateName) const { return poolDictionary.count(templateName) != 0; }

    void Awake() override;

    static void Describe(engine::FieldSet<PoolManager>& f);

private:
    void InitializePools();

    static inline engine::Ref<PoolManager> instance_;

    std::vector<Pool> pools;
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;
};

} // namespace Marblequay::Velvetorchid
