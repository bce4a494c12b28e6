#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Prefab.h"

namespace engine {

// A scene or prefab file checked and resolved, ready to be built any number of times. Objects are
// in pre-order (a parent before its children, siblings in file order); references are indices.
struct ScenePlan {
    // One setting, already checked against its field's type; the field's type says which part counts.
    struct Value {
        bool b = false;
        int64_t i = 0;
        double d = 0;
        float v[4] = {0, 0, 0, 0};
        std::string s;
        int node = -1;      // references: the object, -1 for none
        int component = -1; // component references: index among that object's components
        Prefab prefab;
        // A prefab still being read when this was (the file itself, or one that names this file):
        // held weakly, or the two would own each other. Alive whenever the plan is built from it.
        std::weak_ptr<const PrefabAsset> pending;
        std::vector<Value> items;               // list elements, or a struct's members
        const FieldList::Field* field = nullptr; // the member a struct member sets
    };
    struct Setting {
        const FieldList::Field* field = nullptr;
        Value value;
    };
    struct Component {
        const ComponentType* type = nullptr;
        bool enabled = true;
        std::vector<Setting> settings; // applied in order; overrides come after the prefab's own
    };
    struct Node {
        std::string name = "GameObject";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        int parent = -1;
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
        std::vector<Component> components;
    };

    std::vector<Node> nodes;
    // Object ids given in the file; ids inside a prefab instance read "instance/inner".
    std::map<std::string, int, std::less<>> ids;
};

} // namespace engine
