/*
 * Backs the probe components with the shared journal, the spawner's single spawn and the table of
 * settable fields, and registers the types so that scene files can create them by name. Scenes
 * write the class name without its namespace, as in "FieldProbe".
 */
#include "tests/engine/scene/SceneTestComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EnumNames.h"

namespace scenetest {

// A function-local static is built on first use, and the reference lets tests clear the same list
// that the probes fill.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Spawner::Update() {
    // The pointer doubles as the flag that makes later Updates do nothing.
    if (spawned) return;
    Journal().push_back("spawn begins");
    spawned = &engine::Instantiate(prefab_);
    Journal().push_back("spawn ends");
}

// These names are the keys allowed under "settings"; another key is reported as an unknown field.
// The AtAwake members are left out because they are results. The last entry also carries the range
// 1..100.
void FieldProbe::Describe(engine::FieldSet<FieldProbe>& f) {
    f.Field("startingMoney", &FieldProbe::startingMoney_)
        .Field("speed", &FieldProbe::speed_)
        .Field("flag", &FieldProbe::flag)
        .Field("count", &FieldProbe::count)
        .Field("ratio", &FieldProbe::ratio)
        .Field("label", &FieldProbe::label)
        .Field("offset", &FieldProbe::offset)
        .Field("point", &FieldProbe::point)
        .Field("turn", &FieldProbe::turn)
        .Field("tint", &FieldProbe::tint)
        .Field("flavor", &FieldProbe::flavor)
        .Field("other", &FieldProbe::other)
        .Field("spot", &FieldProbe::spot)
        .Field("peer", &FieldProbe::peer)
        .Field("anyProbe", &FieldProbe::anyProbe)
        .Field("anything", &FieldProbe::anything)
        .Field("templ", &FieldProbe::templ)
        .Field("numbers", &FieldProbe::numbers)
        .Field("points", &FieldProbe::points)
        .Field("templates", &FieldProbe::templates)
        .Field("flavors", &FieldProbe::flavors)
        .Field("portions", &FieldProbe::portions)
        .Field("single", &FieldProbe::single)
        .Field("small", &FieldProbe::small)
        .Field("level", &FieldProbe::level, 1, 100);
}

} // namespace scenetest

// Names follow the order of the enumerators: Sweet is 0, Sour 1, Bitter 2.
ENGINE_REGISTER_ENUM(scenetest::Flavor, "Sweet", "Sour", "Bitter")
ENGINE_REGISTER_COMPONENT(scenetest::LifecycleProbe)
ENGINE_REGISTER_COMPONENT(scenetest::HideSelfInAwake)
ENGINE_REGISTER_COMPONENT(scenetest::Spawner)
ENGINE_REGISTER_COMPONENT(scenetest::FieldProbe)
ENGINE_REGISTER_COMPONENT(scenetest::AbstractProbe)
ENGINE_REGISTER_COMPONENT(scenetest::ConcreteProbe)
ENGINE_REGISTER_COMPONENT(scenetest::BaseProbe)
ENGINE_REGISTER_COMPONENT(scenetest::DerivedProbe)
ENGINE_REGISTER_COMPONENT(scenetest::InheritingProbe)
