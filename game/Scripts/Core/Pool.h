#pragma once
#include <cstdint>
#include <utility>

#include "engine/scene/Prefab.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace Marblequay::Velvetorchid {

// One pool the pool service builds: the template whose copies it holds (its root's name is the
// pool's key) and how many copies are made up front.
class Pool {
public:
    Pool() = default;
    Pool(engine::Prefab templateObject, int32_t size) : templateObject(std::move(templateObject)), size(size) {}

    // Every copy is built when the scene wakes, so a scene file may ask for at most this many: far
    // above what a restaurant lends at once, and a load that still takes seconds, not gigabytes.
    static constexpr int32_t kMaxSize = 100000;

    const engine::Prefab& TemplateObject() const { return templateObject; }
    int32_t Size() const { return size; }

    static void Describe(engine::FieldSet<Pool>& f);

private:
    engine::Prefab templateObject;
    int32_t size = 0;
};

} // namespace Marblequay::Velvetorchid
