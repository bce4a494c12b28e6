// Feeds arbitrary text to the scene loader. A text either loads (and builds without trouble) or
// fails with exactly one error line and creates nothing.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneCompiler.h"

namespace {

// Registered below as "First" and "Second"; the seed's nested lists give it both by name and as
// the number 1.
enum class Kind { First, Second };

// A record that is no component: its own Describe lets it appear inside a component's settings,
// singly or in a list.
struct Part {
    std::string name;
    int amount = 0;
    engine::Ref<engine::Transform> where;
    static void Describe(engine::FieldSet<Part>& f) {
        f.Field("name", &Part::name).Field("amount", &Part::amount).Field("where", &Part::where);
    }
};

// A field of every kind, so the fuzzer reaches every decoder.
class Everything : public engine::Component {
public:
    // Each name here is a key in a scene's settings object, so the seed text has to use the same
    // spellings.
    static void Describe(engine::FieldSet<Everything>& f) {
        f.Field("b", &Everything::b_).Field("i", &Everything::i_).Field("l", &Everything::l_).Field("u", &Everything::u_)
            .Field("f", &Everything::f_).Field("s", &Everything::s_).Field("v2", &Everything::v2_)
            .Field("v3", &Everything::v3_).Field("q", &Everything::q_).Field("c", &Everything::c_)
            .Field("e", &Everything::e_).Field("go", &Everything::go_).Field("t", &Everything::t_)
            .Field("me", &Everything::me_).Field("any", &Everything::any_).Field("p", &Everything::p_)
            .Field("list", &Everything::list_).Field("refs", &Everything::refs_).Field("parts", &Everything::parts_)
            .Field("nested", &Everything::nested_).Field("part", &Everything::part_);
    }

private:
    bool b_ = false;
    int i_ = 0;
    // Needs the full 64 bits: the seed's 9007199254740993 is 2^53 + 1, which a decoder going
    // through double would turn into 9007199254740992.
    int64_t l_ = 0;
    // Holds 0 to 255, and the seed sits on the upper edge.
    uint8_t u_ = 0;
    float f_ = 0;
    std::string s_;
    engine::Vector2 v2_{0, 0};
    engine::Vector3 v3_{0, 0, 0};
    // Four components are stored, but the seed writes this field as three numbers, [0, 45, 0].
    engine::Quaternion q_{1, 0, 0, 0};
    engine::Color c_;
    Kind e_ = Kind::First;
    engine::Ref<engine::GameObject> go_;
    engine::Ref<engine::Transform> t_;
    engine::Ref<Everything> me_;
    // Typed as the base class, so the seed's reference also names the component it wants, "Plain"
    // on object b.
    engine::Ref<engine::Component> any_;
    engine::Prefab p_;
    std::vector<float> list_;
    std::vector<engine::Ref<Everything>> refs_;
    std::vector<Part> parts_;
    // A list of lists, so the list decoder has to work on its own result type.
    std::vector<std::vector<Kind>> nested_;
    Part part_;
};

// Has no Describe, which covers components that take no settings.
class Plain : public engine::Component {};

// An empty scene, one that sets every field of Everything and refers from a to its child b further
// down the text, and one that names a prefab with overrides.
const char* const kSeeds[] = {
    R"({"objects": []})",
    R"({"objects": [{"id": "a", "name": "A", "tag": "Player", "layer": "UI", "active": false,
        "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
        "components": [{"type": "Plain"}, {"type": "Everything", "enabled": false, "settings": {
          "b": true, "i": -3, "l": 9007199254740993, "u": 255, "f": 0.5, "s": "x", "v2": [1, 2], "v3": [1, 2, 3],
          "q": [0, 45, 0], "c": "#FF00FF80", "e": "Second", "go": {"ref": "a"}, "t": {"ref": "b"},
          "me": {"ref": "a"}, "any": {"ref": "b", "component": "Plain"}, "p": null, "list": [1, 2.5],
          "refs": [{"ref": "a"}, null], "parts": [{"name": "n", "amount": 2, "where": {"ref": "a"}}],
          "nested": [["First"], [1, "Second"]], "part": {"amount": 1}}}],
        "children": [{"id": "b", "name": "B", "components": [{"type": "Plain"}]}]}]})",
    R"({"objects": [{"prefab": "prefabs/Missing.json", "id": "p", "overrides": {"x": {"name": "y"}}}]})",
};

} // namespace

ENGINE_REGISTER_ENUM(Kind, "First", "Second")
ENGINE_REGISTER_COMPONENT(Everything)
ENGINE_REGISTER_COMPONENT(Plain)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Created before the compile and anew for each input, so the counts below cover this input
    // alone.
    engine::LogCapture log;
    // Built from pointer and length, because fuzzer input has no terminating zero and may contain
    // zero bytes.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto plan = engine::SceneCompiler::CompileScene(text, "fuzz.json");
    if (!plan) {
        // Both counts matter: an error plus a warning makes two lines, and a lone warning makes no
        // error, so either aborts.
        if (log.Lines().size() != 1 || log.Errors().size() != 1) std::abort();
        if (engine::World::Get().ObjectCount() != 0) std::abort();
        return 0;
    }
    // Success has to be silent; even a warning from the compile aborts.
    if (!log.Lines().empty()) std::abort();
    // Built pending, so no component runs; the reset drops them without callbacks.
    auto roots = engine::SceneBuilder::Build(*plan, nullptr);
    // A plan without nodes may give no roots, as with an empty objects list.
    if (!plan->nodes.empty() && roots.empty()) std::abort();
    // Also clears the world for the next input, whose object count check expects zero.
    engine::World::Reset();
    return 0;
}

// Prefab paths resolve under RESTAURANT_ASSETS_DIR, else the repository's assets. With
// SCENE_FUZZ_SEEDS=DIR set, writes a few valid scenes into DIR as a seed corpus and exits.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string source = __FILE__;
    // Cuts at the last "/fuzz/", so "/repo/fuzz/X.cpp" gives "/repo"; a path without it stays
    // whole, since rfind then returns npos.
    source = source.substr(0, source.rfind("/fuzz/"));
    engine::Assets::SetRoot(engine::Assets::DefaultRoot(source));
    const char* dir = std::getenv("SCENE_FUZZ_SEEDS");
    if (!dir) return 0;
    int n = 0;
    // Each temporary stream closes at the end of its iteration, so the text is flushed before the
    // exit below.
    for (const char* seed : kSeeds) std::ofstream(std::string(dir) + "/seed" + std::to_string(n++) + ".json") << seed;
    std::exit(0);
}
