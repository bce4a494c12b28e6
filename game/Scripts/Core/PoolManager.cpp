/*
 * Lends and takes back ready-made objects through queues keyed by template name. Awake claims the
 * instance and fills the queues, SpawnObject takes from the front, and ReturnObject hides an
 * object and adds it at the back, so the copy that has waited longest goes out first. The object's
 * name is the only link to its pool, so a borrower must not rename it.
 */
#include "game/Scripts/Core/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"

namespace Marblequay::Velvetorchid {

void PoolManager::Awake() {
    // A second service in the scene destroys itself before building any copies.
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    InitializePools();
}

void PoolManager::InitializePools() {
    for (const Pool& pool : pools) {
        // A pool without a template is left out; asking for it then reports the missing pool.
        if (!pool.TemplateObject()) continue;
        const std::string& name = pool.TemplateObject().Name();
        // A second template of the same name cannot be keyed; the first one keeps the pool.
        if (poolDictionary.count(name)) continue;
        std::deque<engine::Ref<engine::GameObject>> queue;
        for (int32_t i = 0; i < pool.Size(); ++i) {
            engine::GameObject& copy = engine::Instantiate(pool.TemplateObject(), &transform());
            // ReturnObject finds the queue by this name, so it must equal the key exactly.
            copy.SetName(name);
            copy.SetActive(false);
            queue.emplace_back(&copy);
        }
        // A pool of size 0 is still entered, so spawning from it builds a copy instead of
        // reporting a missing pool.
        poolDictionary.emplace(name, std::move(queue));
    }
}

engine::GameObject* PoolManager::SpawnObject(const std::string& templateName) {
    auto it = poolDictionary.find(templateName);
    if (it == poolDictionary.end()) {
        engine::Log::Warning("Pool with name " + templateName + " doesn't exist!");
        return nullptr;
    }
    auto& queue = it->second;
    // Copies destroyed behind the service's back (scene teardown) are dropped, not lent.
    while (!queue.empty()) {
        engine::GameObject* copy = queue.front().Get();
        queue.pop_front();
        // An object already marked for destruction can still be reachable, so both cases are
        // tested.
        if (!copy || copy->IsDestroying()) continue;
        copy->SetActive(true);
        return copy;
    }
    engine::Log::Warning("Instantiating " + templateName + " because pool is empty! Consider increasing initial pool size.");
    // Takes the first template of that name, the same one that owns the queue. The new copy is not
    // queued until it is returned, so a pool of 2 with 3 lent out holds 3 once all are back.
    for (const Pool& pool : pools) {
        if (pool.TemplateObject().Name() != templateName) continue;
        engine::GameObject& copy = engine::Instantiate(pool.TemplateObject(), &transform());
        copy.SetName(templateName);
        // A hidden template must not give a hidden copy: the caller shows what it borrows.
        copy.SetActive(true);
        return &copy;
    }
    return nullptr;
}

void PoolManager::ReturnObject(engine::GameObject* obj) {
    if (!obj) return;
    // Hidden before the lookup, so an object without a pool still disappears from the scene.
    obj->SetActive(false);
    auto it = poolDictionary.find(obj->Name());
    if (it == poolDictionary.end()) {
        engine::Log::Warning("No pool found for object: " + obj->Name());
        return;
    }
    it->second.emplace_back(obj);
}

void PoolManager::GiveBack(engine::GameObject* obj) {
    if (!obj) return;
    if (PoolManager* pools = Instance())
        pools->ReturnObject(obj);
    else
        obj->SetActive(false);
}

int32_t PoolManager::Available(const std::string& templateName) const {
    auto it = poolDictionary.find(templateName);
    // Counts queue entries as they stand, including destroyed copies that SpawnObject has not yet
    // dropped.
    return it == poolDictionary.end() ? 0 : static_cast<int32_t>(it->second.size());
}

void PoolManager::Describe(engine::FieldSet<PoolManager>& f) { f.Field("pools", &PoolManager::pools); }

ENGINE_REGISTER_COMPONENT(PoolManager)

const char* PoolManager::PoolNameOf(StackType kind) {
    switch (kind) {
    case StackType::Food: return kFoodPool;
    case StackType::Trash: return kTrashPool;
    case StackType::Package: return kPackagePool;
    default: return nullptr;
    }
}

} // namespace Marblequay::Velvetorchid
