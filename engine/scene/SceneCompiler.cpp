/*
 * Compiles scene and prefab JSON into ScenePlan values that SceneBuilder later turns into objects,
 * and also reads the build settings. A Compiler handles one file: AddObject and AddInstance append
 * nodes and collect ids, then ResolveSettings decodes the field values, which may name those ids
 * or load more prefabs through LoadAsset. Nested prefabs get a Compiler of their own but share the
 * cache and the Session of the outer load. A mistake throws Failure with the file and the place in
 * it; Guarded catches it at the entry points, rolls the session's cache entries back and logs one
 * line.
 */
#include "engine/scene/SceneCompiler.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"

namespace engine {

namespace {

// Objects keep their keys in file order, so the first mistake reported is the first in the file.
using json = nlohmann::ordered_json;
using Kind = FieldType::Kind;
using Value = ScenePlan::Value;

// Depth counts from 0 at a file's top-level objects, so 65 levels pass and the next one fails.
// This bounds the recursion through AddObject and Children within one file; a nested prefab starts
// again at 0.
constexpr int kMaxDepth = 64;

// Thrown inside a load with the complete error line; caught once at the top.
struct Failure {
    std::string line;
};

// Keyed by normalized full path. While a load runs, the map can also hold assets that are not
// ready yet; LoadAsset uses them to notice a prefab that leads back to itself.
std::map<std::string, std::shared_ptr<PrefabAsset>>& Cache() {
    static std::map<std::string, std::shared_ptr<PrefabAsset>> cache;
    return cache;
}

// Extends a JSON Pointer by one key. '~' and '/' inside the key are escaped so that they can't be
// taken for separators: key "a/b" under "/objects/0" gives "/objects/0/a~1b".
std::string At(const std::string& path, std::string_view key) {
    std::string out = path + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string At(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

std::string Got(const json& j) {
    switch (j.type()) {
    case json::value_t::null: return "got null";
    case json::value_t::boolean: return "got a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "got an integer";
    case json::value_t::number_float: return "got a number";
    case json::value_t::string: return "got a string";
    case json::value_t::array: return "got a list";
    case json::value_t::object: return "got an object";
    default: return "got something else";
    }
}

// An empty path stands for the whole document and is left out of the line: "x.json: missing ..."
// against "x.json: /objects/0: unknown key".
[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& message) {
    throw Failure{file + (path.empty() ? "" : ": " + path) + ": " + message};
}

// Follows the parse only to say where it stopped: the parser's number overflow carries no place.
class PlaceFinder : public json::json_sax_t {
public:
    std::string path;
    std::string token;

    bool null() override { return Element(); }
    bool boolean(bool) override { return Element(); }
    bool number_integer(number_integer_t) override { return Element(); }
    bool number_unsigned(number_unsigned_t) override { return Element(); }
    bool number_float(number_float_t, const string_t&) override { return Element(); }
    bool string(string_t&) override { return Element(); }
    bool binary(binary_t&) override { return Element(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& k) override {
        // A key only occurs inside an open object, so there is a frame, and it is that object's.
        frames_.back().key = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string& last, const json::exception&) override {
        token = last;
        // The failing value has not started yet: in a list it is the next element.
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            // An outer list already counted the container that is still open in it, so that one's
            // index is count - 1; only the innermost list uses count itself. In [[1, 2], [3,
            // 1e400]] the outer count is 2 and the inner one 1 when the number fails, which gives
            // "/1/1".
            path = !f.list ? At(path, f.key) : At(path, i + 1 == frames_.size() ? f.count : f.count - 1);
        }
        return false;
    }

private:
    struct Frame {
        bool list;
        size_t count = 0;
        std::string key;
    };
    bool Element() {
        if (!frames_.empty() && frames_.back().list) ++frames_.back().count;
        return true;
    }
    bool Open(bool list) {
        // The container counts as an element of its parent, so this must happen before its own
        // frame is pushed; afterwards back() would be the new frame.
        Element();
        frames_.push_back({list, 0, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }
    std::vector<Frame> frames_;
};

json Parse(std::string_view text, const std::string& file) {
    try {
        // The last two arguments make the parser throw on errors and skip comments in the text.
        return json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 2, column 7: syntax error ..."
        std::string what = e.what();
        auto at = what.find("at line ");
        std::string where = at == std::string::npos ? "byte " + std::to_string(e.byte) + ": " + what : what.substr(at + 3);
        throw Failure{file + ": " + where};
    } catch (const json::out_of_range&) {
        // A number beyond a double, e.g. 1e400: the only range the parser itself checks.
        PlaceFinder finder;
        // A second pass over the same text with the same comment setting, so it stops at the same
        // number; finder then holds its path and its literal.
        json::sax_parse(text.begin(), text.end(), &finder, json::input_format_t::json, true, true);
        Fail(file, finder.path, "number too large: " + finder.token);
    }
}

// Prefabs read during one load join the cache only if the whole load succeeds.
struct Session {
    // Cache keys inserted by this load, including those of nested prefabs, whose compilers share
    // the session. If a failed load left its entries behind, a later load would find an asset that
    // never becomes ready and report the prefab as containing itself.
    std::vector<std::string> added;

    void Rollback() {
        for (const auto& key : added) Cache().erase(key);
        added.clear();
    }
};

// A prefab's values copied into the plan of an instance: references move with the objects, and a
// template that was still being read then but is ready now is held strongly from here on.
void Shift(Value& v, int offset) {
    // Node indices are relative to the plan they sit in: a reference to node 2 of a prefab copied
    // in at offset 5 becomes node 7. A negative index is a null reference and must stay negative.
    // The component index counts within its node and needs no change.
    if (v.node >= 0) v.node += offset;
    // An asset that is still not ready stays weak, since the plan being filled may end up inside
    // that very asset.
    if (auto asset = v.pending.lock(); asset && asset->ready) {
        v.prefab = engine::Prefab(std::move(asset));
        v.pending.reset();
    }
    for (auto& item : v.items) Shift(item, offset);
}

// Turns one file into a plan in two passes: first every object (so ids can be named before they
// are defined), then the settings.
class Compiler {
public:
    Compiler(std::string file, Session& session) : file_(std::move(file)), session_(session) {}

    ScenePlan plan;

    void Scene(const json& doc) {
        Expect(doc.is_object(), "", "a scene is an object with \"objects\"", doc);
        Keys(doc, "", {"objects"});
        if (!doc.contains("objects")) Fail(file_, "", "missing \"objects\"");
        const json& objects = doc["objects"];
        Expect(objects.is_array(), "/objects", "expected a list of objects", objects);
        for (size_t i = 0; i < objects.size(); ++i) AddObject(objects[i], At("/objects", i), -1, 0);
        ResolveSettings();
    }

    // The root is added first, so it is node 0, also when it is itself an instance of another
    // prefab. AddInstance relies on this when it treats the node at its offset as the instance's
    // root.
    void Prefab(const json& doc) {
        AddObject(doc, "", -1, 0);
        ResolveSettings();
    }

    // Cached by the file's full path; a prefab still being read may only be named as a template.
    std::shared_ptr<PrefabAsset> LoadAsset(const std::string& relative, const std::string& path, bool structural) {
        // Normalizing lets different spellings of one path, such as "a/../b.json" and "b.json",
        // share one entry and one asset.
        std::string key = std::filesystem::path(Assets::Resolve(relative)).lexically_normal().string();
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end()) {
            // An instance (structural) copies the nodes at once, so it needs a finished plan;
            // finding an unready one means the chain of instances has come back to its start. A
            // template field needs only the handle and may get an unready asset.
            if (!it->second->ready && structural) Fail(file_, path, "prefab '" + relative + "' contains itself");
            return it->second;
        }
        std::string text;
        if (!Assets::ReadText(key, text)) Fail(file_, path, "cannot read prefab '" + relative + "'");
        auto asset = std::make_shared<PrefabAsset>();
        asset->path = relative;
        // The entry goes in before the text is parsed, so a mention of the same file further down
        // finds it instead of recursing without end. The key is recorded right away so that a
        // failure at any later step removes it again.
        cache[key] = asset;
        session_.added.push_back(key);
        // The nested file gets its own plan and ids but shares the session, so one rollback covers
        // the whole chain of files.
        Compiler inner(Assets::DisplayPath(relative), session_);
        inner.Prefab(Parse(text, inner.file_));
        asset->plan = std::move(inner.plan);
        // Set only once the plan is in place, as ready is what lets others copy the nodes or hold
        // the asset strongly.
        asset->ready = true;
        return asset;
    }

private:
    // Settings seen in the first pass and decoded in the second. The node and component are kept
    // as indices because the vectors still grow and would invalidate pointers. settings points
    // into the parsed document, so that document has to live until ResolveSettings is done;
    // callers pass it as a temporary that lasts through the whole Scene or Prefab call.
    struct PendingSettings {
        int node;
        int component;
        const json* settings;
        std::string path;
    };

    void Expect(bool ok, const std::string& path, const std::string& what, const json& j) const {
        if (!ok) Fail(file_, path, what + ", " + Got(j));
    }

    void Keys(const json& j, const std::string& path, std::initializer_list<std::string_view> allowed) const {
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (auto a : allowed) known = known || key == a;
            if (!known) Fail(file_, At(path, key), "unknown key");
        }
    }

    const std::string& String(const json& j, const std::string& path) const {
        Expect(j.is_string(), path, "expected a string", j);
        return j.get_ref<const std::string&>();
    }

    bool Bool(const json& j, const std::string& path) const {
        Expect(j.is_boolean(), path, "expected true or false", j);
        return j.get<bool>();
    }

    // Checks the whole shape before writing, so a wrong element type is reported for the list
    // rather than for one entry. out needs room for maxCount values; slots past the list's own
    // length are left as they were, which ColorValue uses for its default alpha.
    void Numbers(const json& j, const std::string& path, size_t minCount, size_t maxCount, const char* shape,
                 float* out) const {
        bool ok = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
        for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
        Expect(ok, path, std::string("expected ") + shape, j);
        for (size_t i = 0; i < j.size(); ++i) {
            double d = j[i].get<double>();
            // The limit lies just under the largest float. Converting a double beyond float's
            // range is undefined behavior, so the check has to come before the cast.
            if (std::fabs(d) > 3.4e38) Fail(file_, At(path, i), "out of range for float");
            out[i] = static_cast<float>(d);
        }
    }

    Vector3 Vec3(const json& j, const std::string& path) const {
        float v[3];
        Numbers(j, path, 3, 3, "[x, y, z]", v);
        return {v[0], v[1], v[2]};
    }

    // name, tag, layer, active and transform: of a new object, or what an override changes.
    void Header(const json& j, const std::string& path, ScenePlan::Node& node) const {
        // Only keys that are present write to the node. The same code can therefore fill a new
        // node, whose other members keep their defaults, and change a copied one, whose other
        // members keep the prefab's values.
        if (j.contains("name")) node.name = String(j["name"], At(path, "name"));
        if (j.contains("tag")) node.tag = String(j["tag"], At(path, "tag"));
        if (j.contains("layer")) node.layer = Layer(j["layer"], At(path, "layer"));
        if (j.contains("active")) node.active = Bool(j["active"], At(path, "active"));
        if (j.contains("transform")) {
            const json& t = j["transform"];
            std::string tp = At(path, "transform");
            Expect(t.is_object(), tp, "expected an object with position, rotation and scale", t);
            Keys(t, tp, {"position", "rotation", "scale"});
            if (t.contains("position")) node.position = Vec3(t["position"], At(tp, "position"));
            if (t.contains("rotation")) node.rotation = Math::Euler(Vec3(t["rotation"], At(tp, "rotation")));
            if (t.contains("scale")) node.scale = Vec3(t["scale"], At(tp, "scale"));
        }
    }

    int Layer(const json& j, const std::string& path) const {
        if (j.is_string()) {
            int layer = Layers::NameToLayer(j.get_ref<const std::string&>());
            if (layer < 0) Fail(file_, path, "unknown layer '" + j.get<std::string>() + "'");
            return layer;
        }
        Expect(j.is_number_integer(), path, "expected a layer name or number", j);
        // The range is checked at 64 bits before narrowing: 4294967296 cut down to int first would
        // typically become 0 and pass as a valid layer.
        if (j.is_number_unsigned() ? j.get<uint64_t>() >= Layers::kCount
                                   : (j.get<int64_t>() < 0 || j.get<int64_t>() >= Layers::kCount))
            Fail(file_, path, "layer out of range 0..31");
        return j.get<int>();
    }

    void AddId(const json& j, const std::string& path, int node) {
        const std::string& id = String(j, path);
        // '/' is reserved for joining an instance's id with the ids inside its prefab, so allowing
        // it here could produce the same name in two ways.
        if (id.empty() || id.find('/') != std::string::npos) Fail(file_, path, "an id is a non-empty name without '/'");
        AddId(id, path, node);
    }
    void AddId(const std::string& id, const std::string& path, int node) {
        // emplace leaves an existing entry alone and returns false in second, which makes the
        // insertion the duplicate test as well.
        if (!plan.ids.emplace(id, node).second) Fail(file_, path, "duplicate id '" + id + "'");
    }

    void AddObject(const json& j, const std::string& path, int parent, int depth) {
        if (depth > kMaxDepth) Fail(file_, path, "objects nested too deeply");
        Expect(j.is_object(), path, "expected an object", j);
        if (j.contains("prefab")) return AddInstance(j, path, parent, depth);
        Keys(j, path, {"id", "name", "tag", "layer", "active", "transform", "components", "children"});
        ScenePlan::Node node;
        node.parent = parent;
        Header(j, path, node);
        // The node is appended before its children are visited, so a parent's index is lower than
        // its children's; SceneBuilder::Build needs that order. Later steps use the index, not a
        // reference, because adding children can reallocate plan.nodes.
        int index = static_cast<int>(plan.nodes.size());
        plan.nodes.push_back(std::move(node));
        if (j.contains("id")) AddId(j["id"], At(path, "id"), index);
        if (j.contains("components")) {
            const json& list = j["components"];
            std::string lp = At(path, "components");
            Expect(list.is_array(), lp, "expected a list of components", list);
            for (size_t i = 0; i < list.size(); ++i) AddComponent(list[i], At(lp, i), index);
        }
        Children(j, path, index, depth);
    }

    void Children(const json& j, const std::string& path, int parent, int depth) {
        if (!j.contains("children")) return;
        const json& list = j["children"];
        std::string lp = At(path, "children");
        Expect(list.is_array(), lp, "expected a list of objects", list);
        for (size_t i = 0; i < list.size(); ++i) AddObject(list[i], At(lp, i), parent, depth + 1);
    }

    void AddComponent(const json& j, const std::string& path, int node) {
        Expect(j.is_object(), path, "expected an object with \"type\"", j);
        Keys(j, path, {"type", "enabled", "settings"});
        if (!j.contains("type")) Fail(file_, path, "missing \"type\"");
        const std::string& name = String(j["type"], At(path, "type"));
        const ComponentType* type = ComponentRegistry::Find(name);
        if (!type) Fail(file_, At(path, "type"), "unknown component type '" + name + "'");
        // Build calls create for each component of the plan, so a type without it has to be
        // refused here.
        if (!type->create) Fail(file_, At(path, "type"), "component type '" + name + "' is abstract");
        ScenePlan::Component c;
        c.type = type;
        if (j.contains("enabled")) c.enabled = Bool(j["enabled"], At(path, "enabled"));
        auto& components = plan.nodes[static_cast<size_t>(node)].components;
        components.push_back(std::move(c));
        // Decoding waits for the second pass because a setting may reference an object defined
        // further down the file.
        if (j.contains("settings"))
            pending_.push_back({node, static_cast<int>(components.size()) - 1, &j["settings"], At(path, "settings")});
    }

    // A prefab instance: the prefab's objects, then what the instance changes.
    void AddInstance(const json& j, const std::string& path, int parent, int depth) {
        Keys(j, path, {"prefab", "id", "name", "tag", "layer", "active", "transform", "components", "children", "overrides"});
        auto asset = LoadAsset(String(j["prefab"], At(path, "prefab")), At(path, "prefab"), true);
        // The prefab's nodes land in one block starting here. With 5 nodes already in the plan,
        // offset is 5: the prefab's root takes the instance's parent, and a node whose parent was
        // 1 now has parent 6.
        int offset = static_cast<int>(plan.nodes.size());
        for (const auto& source : asset->plan.nodes) {
            ScenePlan::Node node = source;
            node.parent = source.parent < 0 ? parent : source.parent + offset;
            for (auto& c : node.components)
                for (auto& s : c.settings) Shift(s.value, offset);
            plan.nodes.push_back(std::move(node));
        }
        // The instance's own keys change the prefab's root. Its components are an object keyed by
        // type name here, not a list as in a plain object, since they change existing components
        // and add none.
        Override(j, path, offset);
        if (j.contains("id")) {
            AddId(j["id"], At(path, "id"), offset);
            const std::string& id = j["id"].get_ref<const std::string&>();
            // Ids inside the prefab become reachable through the instance's id: "hall" with an
            // inner "door" gives "hall/door". Two instances of one prefab thus don't clash, and an
            // instance without an id exposes none of its inner ids.
            for (const auto& [inner, index] : asset->plan.ids) AddId(id + "/" + inner, At(path, "id"), index + offset);
        }
        if (j.contains("overrides")) {
            const json& all = j["overrides"];
            std::string op = At(path, "overrides");
            Expect(all.is_object(), op, "expected an object of ids in the prefab", all);
            // The keys are ids as the prefab's own plan knows them, without this instance's id in
            // front. An object in a nested instance is named by its joined id, such as
            // "door/knob".
            for (const auto& [inner, o] : all.items()) {
                std::string ip = At(op, inner);
                auto it = asset->plan.ids.find(inner);
                if (it == asset->plan.ids.end()) Fail(file_, ip, "the prefab has no object with id '" + inner + "'");
                Expect(o.is_object(), ip, "expected an object", o);
                Keys(o, ip, {"name", "tag", "layer", "active", "transform", "components"});
                Override(o, ip, it->second + offset);
            }
        }
        // Children added by the instance hang under the prefab's root and follow the copied block.
        Children(j, path, offset, depth);
    }

    void Override(const json& j, const std::string& path, int node) {
        Header(j, path, plan.nodes[static_cast<size_t>(node)]);
        if (!j.contains("components")) return;
        const json& all = j["components"];
        std::string cp = At(path, "components");
        Expect(all.is_object(), cp, "expected an object of component types", all);
        for (const auto& [name, o] : all.items()) {
            std::string tp = At(cp, name);
            auto& components = plan.nodes[static_cast<size_t>(node)].components;
            int index = -1;
            // Matches the exact type name, not a base type, and stops at the first hit, so with
            // two components of one type the name means the first.
            for (size_t k = 0; k < components.size() && index < 0; ++k)
                if (components[k].type->name == name) index = static_cast<int>(k);
            if (index < 0) Fail(file_, tp, "the prefab's object has no component '" + name + "'");
            Expect(o.is_object(), tp, "expected an object with \"enabled\" or \"settings\"", o);
            Keys(o, tp, {"enabled", "settings"});
            if (o.contains("enabled")) components[static_cast<size_t>(index)].enabled = Bool(o["enabled"], At(tp, "enabled"));
            if (o.contains("settings")) pending_.push_back({node, index, &o["settings"], At(tp, "settings")});
        }
    }

    // Runs once, after the last object was added, so plan.ids is complete and the component lists
    // no longer change. Prefabs loaded while decoding go into plans of their own and leave this
    // one's nodes alone.
    void ResolveSettings() {
        for (const auto& p : pending_) {
            Expect(p.settings->is_object(), p.path, "expected an object of fields", *p.settings);
            const ComponentType& type = *plan.nodes[static_cast<size_t>(p.node)].components[static_cast<size_t>(p.component)].type;
            for (const auto& [key, value] : p.settings->items()) {
                std::string fp = At(p.path, key);
                const FieldList::Field* field = type.fields.Find(key);
                if (!field) Fail(file_, fp, "unknown field of " + type.name);
                Value v = Decode(*field->type, value, fp);
                // Appended, never merged: a field set by both the prefab and the instance appears
                // twice, with the instance's value last, where it takes effect when the settings
                // are written in order.
                plan.nodes[static_cast<size_t>(p.node)].components[static_cast<size_t>(p.component)].settings.push_back(
                    {field, std::move(v)});
            }
        }
    }

    // Fills the members of Value that Write reads for the same kind, so the two switches have to
    // stay in step. path is where j sits in the file and is used only for errors.
    Value Decode(const FieldType& type, const json& j, const std::string& path) {
        Value v;
        switch (type.kind) {
        case Kind::Bool: v.b = Bool(j, path); break;
        case Kind::Int: v.i = Integer(j, path, type, "expected an integer"); break;
        case Kind::Float:
            Expect(j.is_number(), path, "expected a number", j);
            v.d = j.get<double>();
            if (std::fabs(v.d) > type.maxMagnitude) Fail(file_, path, std::string("out of range for ") + type.name);
            break;
        case Kind::String: v.s = String(j, path); break;
        case Kind::Vector2: Numbers(j, path, 2, 2, "[x, y]", v.v); break;
        case Kind::Vector3: Numbers(j, path, 3, 3, "[x, y, z]", v.v); break;
        case Kind::Quaternion: {
            Numbers(j, path, 3, 3, "euler angles [x, y, z]", v.v);
            Quaternion q = Math::Euler(Vector3(v.v[0], v.v[1], v.v[2]));
            // The angles were read into the first three slots and are now replaced by the
            // quaternion, in the x, y, z, w order in which Write reads it back.
            v.v[0] = q.x, v.v[1] = q.y, v.v[2] = q.z, v.v[3] = q.w;
            break;
        }
        case Kind::Color: ColorValue(j, path, v); break;
        case Kind::Enum: v.i = EnumValue(type, j, path); break;
        case Kind::GameObjectRef:
        case Kind::TransformRef:
        case Kind::ComponentRef: Reference(type, j, path, v); break;
        case Kind::Prefab: {
            // null leaves both prefab and pending empty, which Write turns into an empty handle.
            if (j.is_null()) break;
            Expect(j.is_object() && j.contains("prefab"), path, "expected {\"prefab\": path} or null", j);
            Keys(j, path, {"prefab"});
            auto asset = LoadAsset(String(j["prefab"], At(path, "prefab")), At(path, "prefab"), false);
            // An unready asset is one whose file is being compiled further up the call chain.
            // Holding it strongly could make its plan own the asset itself, so that its memory
            // would never be freed.
            if (asset->ready)
                v.prefab = engine::Prefab(std::move(asset));
            else
                v.pending = asset;
            break;
        }
        case Kind::List:
            Expect(j.is_array(), path, "expected a list", j);
            for (size_t i = 0; i < j.size(); ++i) v.items.push_back(Decode(*type.element, j[i], At(path, i)));
            break;
        case Kind::Struct: {
            Expect(j.is_object(), path, "expected an object of fields", j);
            const FieldList& fields = type.fields();
            for (const auto& [key, value] : j.items()) {
                const FieldList::Field* field = fields.Find(key);
                if (!field) Fail(file_, At(path, key), "unknown field of " + fields.Owner());
                v.items.push_back(Decode(*field->type, value, At(path, key)));
                // The field goes with the member because Write needs it to find the member's type
                // and address inside the struct.
                v.items.back().field = field;
            }
            break;
        }
        }
        return v;
    }

    int64_t Integer(const json& j, const std::string& path, const FieldType& type, const std::string& expected) const {
        Expect(j.is_number_integer(), path, expected, j);
        // Every literal >= 0 reads as unsigned, so the lower bound counts there too.
        bool inRange = false;
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            // A negative max is ruled out first, as the cast would turn it into a huge number. The
            // lower bound matters as well: with a range of 1..10, the literal 0 arrives as
            // unsigned, passes the upper bound and is refused only by the last test.
            inRange = type.max >= 0 && u <= static_cast<uint64_t>(type.max) &&
                      (type.min <= 0 || u >= static_cast<uint64_t>(type.min));
        } else {
            inRange = j.get<int64_t>() >= type.min && j.get<int64_t>() <= type.max;
        }
        if (!inRange)
            Fail(file_, path, type.fieldRange ? "out of range " + std::to_string(type.min) + ".." + std::to_string(type.max)
                                              : std::string("out of range for ") + type.name);
        return j.get<int64_t>();
    }

    int64_t EnumValue(const FieldType& type, const json& j, const std::string& path) const {
        const EnumNames& names = type.enumNames();
        // A number is checked against the type's range only, not against the registered names, so
        // enums without names can be set this way.
        if (!j.is_string()) return Integer(j, path, type, "expected a name or number");
        const std::string& name = j.get_ref<const std::string&>();
        if (const int64_t* value = names.Find(name)) return *value;
        if (names.Entries().empty()) Fail(file_, path, "this enum has no names registered; give its number");
        Fail(file_, path, "unknown value '" + name + "' of " + names.TypeName() + " (" + names.Joined() + ")");
    }

    void ColorValue(const json& j, const std::string& path, Value& v) const {
        // Alpha is opaque unless given: neither a list of three numbers nor "#RRGGBB" touches this
        // slot.
        v.v[3] = 1;
        if (!j.is_string()) return Numbers(j, path, 3, 4, "[r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"", v.v);
        const std::string& s = j.get_ref<const std::string&>();
        // With length and digits settled here, stoi below can neither throw nor accept a sign or a
        // space.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) Fail(file_, path, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"");
        // Takes two digits at a time: "#FF8000" reads 255, 128 and 0, giving 1, about 0.5 and 0,
        // and stops at i = 3 because 1 + 6 is not below 7. The nine-character form runs once more,
        // for alpha.
        for (size_t i = 0; 1 + 2 * i < s.size(); ++i)
            v.v[i] = static_cast<float>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
    }

    void Reference(const FieldType& type, const json& j, const std::string& path, Value& v) const {
        // null leaves the node index unset, which Write takes as no target.
        if (j.is_null()) return;
        bool component = type.kind == Kind::ComponentRef;
        Expect(j.is_object() && j.contains("ref"), path,
               component ? "expected {\"ref\": id, \"component\": type} or null" : "expected {\"ref\": id} or null", j);
        if (component)
            Keys(j, path, {"ref", "component"});
        else
            Keys(j, path, {"ref"});
        const std::string& id = String(j["ref"], At(path, "ref"));
        // Searches this file's ids only, including the joined ones from its instances. A prefab
        // therefore can't reference objects of the scene that uses it.
        auto it = plan.ids.find(id);
        if (it == plan.ids.end()) Fail(file_, At(path, "ref"), "unknown reference id '" + id + "'");
        v.node = it->second;
        if (!component) return;

        const ComponentType* wanted = nullptr;
        if (j.contains("component")) {
            const std::string& name = String(j["component"], At(path, "component"));
            wanted = ComponentRegistry::Find(name);
            if (!wanted) Fail(file_, At(path, "component"), "unknown component type '" + name + "'");
        }
        std::string target = ComponentRegistry::NameOf(*type.target);
        const auto& components = plan.nodes[static_cast<size_t>(v.node)].components;
        // Takes the first component that fits. With a "component" key that means the named type or
        // one derived from it; without the key, whatever the field itself accepts.
        for (size_t k = 0; k < components.size() && v.component < 0; ++k)
            if (wanted ? components[k].type->IsA(*wanted) : type.accepts(components[k].type->throwSelf))
                v.component = static_cast<int>(k);
        if (v.component < 0) Fail(file_, path, "'" + id + "' has no " + (wanted ? wanted->name : target) + " component");
        // Can fail only when a type was named, since the search without a name tested accepts
        // already; that is why wanted is not null in this message.
        if (!type.accepts(components[static_cast<size_t>(v.component)].type->throwSelf))
            Fail(file_, At(path, "component"), wanted->name + " does not fit a field of " + target);
    }

    std::string file_;
    Session& session_;
    std::vector<PendingSettings> pending_;
};

// Runs body and turns an exception into a logged line and a false result. The rollback ensures
// that the next load of the same prefab starts afresh instead of meeting a half-read asset.
template <class F>
bool Guarded(Session& session, const std::string& file, F&& body) {
    try {
        body();
        return true;
    } catch (const Failure& f) {
        session.Rollback();
        Log::Error(f.line);
    } catch (const std::exception& e) {
        // Nothing in the loader throws anything else; say where if it ever does.
        session.Rollback();
        Log::Error(file + ": " + e.what());
    }
    return false;
}

} // namespace

// On success the prefabs read along the way stay cached for later loads; on failure the result is
// null and the error is already logged.
std::shared_ptr<const ScenePlan> SceneCompiler::CompileScene(std::string_view text, const std::string& displayName) {
    Session session;
    Compiler compiler(displayName, session);
    if (!Guarded(session, displayName, [&] { compiler.Scene(Parse(text, displayName)); })) return nullptr;
    return std::make_shared<ScenePlan>(std::move(compiler.plan));
}

std::shared_ptr<const PrefabAsset> SceneCompiler::LoadPrefab(const std::string& path) {
    Session session;
    std::string file = Assets::DisplayPath(path);
    Compiler compiler(file, session);
    std::shared_ptr<const PrefabAsset> asset;
    // The result of Guarded can be ignored: asset is assigned only once LoadAsset has returned, so
    // it is still null after a failure.
    Guarded(session, file, [&] {
        std::error_code ec;
        // This comes before the cache lookup, so a cached prefab whose file has disappeared is
        // reported too. The error_code overload reports file system errors without throwing.
        if (!std::filesystem::is_regular_file(Assets::Resolve(path), ec)) Fail(file, "", "cannot read the file");
        asset = compiler.LoadAsset(path, "", true);
    });
    return asset;
}

std::shared_ptr<const PrefabAsset> SceneCompiler::CompilePrefab(std::string_view text, const std::string& displayName) {
    Session session;
    Compiler compiler(displayName, session);
    if (!Guarded(session, displayName, [&] { compiler.Prefab(Parse(text, displayName)); })) return nullptr;
    // The asset made from text is not cached and its path stays empty, so compiling the same text
    // twice gives two separate assets. Prefab files that the text names are cached as usual.
    auto asset = std::make_shared<PrefabAsset>();
    asset->plan = std::move(compiler.plan);
    asset->ready = true;
    return asset;
}

// Drops only the cache's own share: handles in use keep their assets alive. A later load parses
// the file again into a new asset, so its handle compares unequal to one obtained earlier.
void SceneCompiler::ClearCache() { Cache().clear(); }

// Appends to scenes and layers without clearing them first. Entries are added as they pass their
// checks, so after a false result the lists may already hold those that came before the mistake.
bool SceneCompiler::ReadBuildSettings(std::string_view text, const std::string& displayName,
                                      std::vector<std::string>& scenes, std::vector<std::pair<int, std::string>>& layers) {
    Session session;
    const std::string& file = displayName;
    return Guarded(session, file, [&] {
        json doc = Parse(text, file);
        if (!doc.is_object()) Fail(file, "", "expected an object with \"scenes\", " + Got(doc));
        for (const auto& [key, value] : doc.items())
            if (key != "scenes" && key != "layers") Fail(file, At("", key), "unknown key");
        if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
            Fail(file, "/scenes", "expected a non-empty list of scene paths");
        std::vector<std::string> names;
        for (size_t i = 0; i < doc["scenes"].size(); ++i) {
            const json& s = doc["scenes"][i];
            std::string p = At("/scenes", i);
            if (!s.is_string()) Fail(file, p, "expected a scene path, " + Got(s));
            std::string path = s.get<std::string>();
            // Scenes are told apart by file name without folder or extension: "a/Main.json" and
            // "b/Main.json" are both "Main", and the second one is refused.
            std::string name = std::filesystem::path(path).stem().string();
            std::error_code ec;
            if (!std::filesystem::is_regular_file(Assets::Resolve(path), ec)) Fail(file, p, "no such file '" + path + "'");
            for (const auto& n : names)
                if (n == name) Fail(file, p, "a second scene named '" + name + "'");
            names.push_back(name);
            scenes.push_back(path);
        }
        if (doc.contains("layers")) {
            const json& l = doc["layers"];
            if (!l.is_object()) Fail(file, "/layers", "expected an object of layer numbers and names, " + Got(l));
            for (const auto& [key, value] : l.items()) {
                std::string p = At("/layers", key);
                // At most two digits get through, so stoi can't throw or overflow. A key such as
                // "-1" or "100" becomes layer -1 and fails the range check below.
                bool number = !key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos;
                int layer = number ? std::stoi(key) : -1;
                if (layer < 0 || layer >= Layers::kCount) Fail(file, p, "layer out of range 0..31");
                if (!value.is_string() || value.get_ref<const std::string&>().empty())
                    Fail(file, p, "expected a layer name, " + Got(value));
                layers.emplace_back(layer, value.get<std::string>());
            }
        }
    });
}

} // namespace engine
