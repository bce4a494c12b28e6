#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/Prefab.h"

namespace scenetest {

// Every lifecycle call of every probe, as "<object>.<call>".
std::vector<std::string>& Journal();

class LifecycleProbe : public engine::Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { Journal().push_back(gameObject().Name() + "." + call); }
};

// Hides its own object the first time it wakes, as the purchasable pieces do.
class HideSelfInAwake : public engine::Component {
public:
    void Awake() override { gameObject().SetActive(false); }
};

// Instantiates its template in its first Update, between two journal marks.
class Spawner : public engine::Component {
public:
    static void Describe(engine::FieldSet<Spawner>& f) { f.Field("prefab", &Spawner::prefab_); }
    void Update() override;
    engine::GameObject* spawned = nullptr;

private:
    engine::Prefab prefab_;
};

enum class Flavor { Sweet, Sour, Bitter };

struct Portion {
    std::string label;
    int count = 1;
    engine::Ref<engine::GameObject> target;
    static void Describe(engine::FieldSet<Portion>& f) {
        f.Field("label", &Portion::label).Field("count", &Portion::count).Field("target", &Portion::target);
    }
};

class AbstractProbe : public engine::Component {
public:
    virtual int Kind() const = 0;
};

class ConcreteProbe : public AbstractProbe {
public:
    int Kind() const override { return 42; }
};

// One field of every kind a scene file can set. The two money fields are private, as the game's are.
class FieldProbe : public engine::Component {
public:
    static void Describe(engine::FieldSet<FieldProbe>& f);

    void Awake() override {
        countAtAwake = count;
        otherAtAwake = other.Get() != nullptr;
    }
    int64_t StartingMoney() const { return startingMoney_; }
    int countAtAwake = -1;
    bool otherAtAwake = false;
    float Speed() const { return speed_; }

    bool flag = false;
    int count = 3;
    float ratio = 0.5f;
    std::string label = "default";
    engine::Vector2 offset{1, 2};
    engine::Vector3 point{0, 0, 0};
    engine::Quaternion turn{1, 0, 0, 0};
    engine::Color tint{1, 1, 1, 1};
    Flavor flavor = Flavor::Sweet;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::Transform> spot;
    engine::Ref<FieldProbe> peer;
    engine::Ref<AbstractProbe> anyProbe;
    engine::Ref<engine::Component> anything;
    engine::Prefab templ;
    std::vector<int> numbers;
    std::vector<engine::Ref<engine::Transform>> points;
    std::vector<engine::Prefab> templates;
    std::vector<Flavor> flavors;
    std::vector<Portion> portions;
    Portion single;
    uint8_t small = 0;
    int level = 1; // narrowed by its field to 1..100

private:
    int64_t startingMoney_ = 100;
    float speed_ = 1.5f;
};

class BaseProbe : public engine::Component {
public:
    static void Describe(engine::FieldSet<BaseProbe>& f) { f.Field("baseValue", &BaseProbe::baseValue); }
    int baseValue = 7;
};

// Adds its own field to the base's.
class DerivedProbe : public BaseProbe {
public:
    static void Describe(engine::FieldSet<DerivedProbe>& f) {
        f.Include<BaseProbe>().Field("own", &DerivedProbe::own);
    }
    int own = 0;
};

// Declares no Describe of its own: it has the base's fields.
class InheritingProbe : public BaseProbe {};

} // namespace scenetest
