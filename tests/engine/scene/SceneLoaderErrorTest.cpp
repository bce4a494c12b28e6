/*
 * Feeds faulty scenes to SceneLoader and compares the logged error text word for word, first from
 * files on disk and then from JSON strings. Both suites are tables: a row pairs an input with its
 * complete message, and one TEST_P body runs per row with a new TestWorld. The file suite loads a
 * good scene beforehand to show that a failed load leaves it in place, while the text suite starts
 * from an empty world. A message begins with the source name and typically goes on with a
 * JSON-pointer path to the faulty value, or with line and column for a syntax error.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/SceneTestComponents.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneLoader;
using engine::World;

// The file name is relative to the bad/ folder of the test assets. The error is the whole expected
// log text, not a fragment to search for.
struct BadFile {
    const char* file;
    const char* error;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BadFile. Without it a failing row would be shown as the raw bytes of two pointers.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.file; }

class SceneLoaderErrorTest : public ::testing::TestWithParam<BadFile> {
protected:
    engine::test::TestWorld world;
};

// One line naming the file and the place in it; nothing created; the old scene stays.
TEST_P(SceneLoaderErrorTest, FailsWithOneLineAndCreatesNothing) {
    // Has to come before the loads, because "bad/..." is looked up in the test data folder that
    // the expected messages name.
    world.UseTestAssets();
    // This one object and the name "Before" are what the last two checks compare against. If this
    // load failed they would mean nothing, hence ASSERT.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [{"name": "Before"}]})", "Before"));
    // Drops whatever the good load logged, so that the count of one line below belongs to the
    // failing load alone.
    world.log().Clear();

    EXPECT_FALSE(SceneLoader::LoadScene(std::string("bad/") + GetParam().file, "Bad"));
    // Together with the error list checked next, this rules out an additional line of another
    // level.
    EXPECT_EQ(world.log().Lines().size(), 1u);
    EXPECT_EQ(world.log().Errors(), (std::vector<std::string>{GetParam().error}));
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
    EXPECT_EQ(World::Get().ActiveScene().Name(), "Before");
}

// Works by joining adjacent string literals, so the argument must itself be a literal:
// BAD("a.json") ": text" becomes one string.
#define BAD(name) "tests/support/data/bad/" name

// Indexes in the paths count from 0, so /objects/1/components/0/type is the type of the first
// component of the second object. The broken_prefab and prefab_loop rows don't use BAD because
// those errors are reported against the prefab's own file, with a path that starts at the prefab's
// root. In override_missing_component the step after "components" is a type name, not an index.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderErrorTest,
    ::testing::Values(
        BadFile{"malformed.json", BAD("malformed.json") ": line 3, column 20: syntax error while parsing object key - "
                                                        "unexpected '}'; expected string literal"},
        BadFile{"unknown_type.json", BAD("unknown_type.json") ": /objects/1/components/0/type: unknown component type 'NoSuchComponent'"},
        BadFile{"unknown_field.json", BAD("unknown_field.json") ": /objects/0/components/1/settings/startingMony: unknown field of FieldProbe"},
        BadFile{"wrong_type.json", BAD("wrong_type.json") ": /objects/0/components/0/settings/count: expected an integer, got a string"},
        BadFile{"unknown_ref.json", BAD("unknown_ref.json") ": /objects/1/components/0/settings/other/ref: unknown reference id 'nobody'"},
        BadFile{"unknown_key.json", BAD("unknown_key.json") ": /objects/0/componets: unknown key"},
        BadFile{"unknown_layer.json", BAD("unknown_layer.json") ": /objects/0/children/0/layer: unknown layer 'Nowhere'"},
        BadFile{"duplicate_id.json", BAD("duplicate_id.json") ": /objects/1/id: duplicate id 'twin'"},
        BadFile{"out_of_range.json", BAD("out_of_range.json") ": /objects/0/components/0/settings/small: out of range for int"},
        BadFile{"unknown_enum.json", BAD("unknown_enum.json") ": /objects/0/components/0/settings/flavors/1: unknown value 'Salty' of Flavor (Sweet, Sour, Bitter)"},
        BadFile{"wrong_component.json", BAD("wrong_component.json") ": /objects/1/components/0/settings/peer: 'plain' has no FieldProbe component"},
        BadFile{"missing_prefab.json", BAD("missing_prefab.json") ": /objects/1/prefab: cannot read prefab 'prefabs/Missing.json'"},
        BadFile{"broken_prefab.json", "tests/support/data/prefabs/Broken.json: /children/0/components/0/settings/ratio: expected a number, got a boolean"},
        BadFile{"prefab_loop.json", "tests/support/data/prefabs/Loop.json: /children/0/prefab: prefab 'prefabs/Loop.json' contains itself"},
        BadFile{"abstract_type.json", BAD("abstract_type.json") ": /objects/0/components/0/type: component type 'AbstractProbe' is abstract"},
        BadFile{"override_missing_component.json", BAD("override_missing_component.json") ": /objects/0/components/FieldProbe: the prefab's object has no component 'FieldProbe'"},
        BadFile{"no_such_file.json", BAD("no_such_file.json") ": cannot read the file"}));

// Checks that need no file: the shape of the document and of each value.
struct BadText {
    const char* json;
    const char* error;
};

// Shows the JSON text itself for a failing row, since these rows have no file name to tell them
// apart.
void PrintTo(const BadText& b, std::ostream* os) { *os << b.json; }

class SceneTextErrorTest : public ::testing::TestWithParam<BadText> {
protected:
    // GoogleTest builds a new fixture object for each row, so objects and log lines don't carry
    // over from one row to the next.
    engine::test::TestWorld world;
};

TEST_P(SceneTextErrorTest, NamesThePlace) {
    // The third argument is only a label: it heads the messages in place of a file path, which is
    // why each expected text starts with "t.json".
    EXPECT_FALSE(SceneLoader::LoadSceneFromString(GetParam().json, "Bad", "t.json"));
    EXPECT_EQ(world.log().Errors(), (std::vector<std::string>{GetParam().error}));
    // Nothing was loaded before, so zero also covers rows where valid objects come ahead of the
    // faulty one, such as the object named "a" before the one with -1e400.
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

// Wraps the settings in one FieldProbe on one object, so the paths of these rows start with
// /objects/0/components/0/settings. The id "me" gives reference fields something that exists to
// point at. The argument must be a string literal; commas inside it don't split the macro
// argument.
#define PROBE(settings) R"({"objects": [{"id": "me", "components": [{"type": "FieldProbe", "settings": )" settings "}]}]}"

// Several rows sit just past a limit: 3000000000 exceeds the int maximum 2147483647, 1e39 exceeds
// the float maximum of about 3.4e38, and 1e400 exceeds the double maximum of about 1.8e308. For
// level, 0 and 101 are the nearest values outside 1..100, and 18446744073709551615 is 2^64-1,
// which would turn into -1 if it were squeezed into a signed 64-bit integer. Paths escape '~' as
// "~0" and '/' as "~1", so the key a~b/c appears as a~0b~1c.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneTextErrorTest,
    ::testing::Values(
        BadText{"[]", "t.json: a scene is an object with \"objects\", got a list"},
        BadText{"{}", "t.json: missing \"objects\""},
        BadText{"", "t.json: line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        BadText{R"({"objects": [{"components": [{"settings": {}}]}]})", "t.json: /objects/0/components/0: missing \"type\""},
        BadText{R"({"objects": [{"transform": {"position": [1, 2]}}]})", "t.json: /objects/0/transform/position: expected [x, y, z], got a list"},
        BadText{R"({"objects": [{"layer": 32}]})", "t.json: /objects/0/layer: layer out of range 0..31"},
        BadText{R"({"objects": [{"id": "a/b"}]})", "t.json: /objects/0/id: an id is a non-empty name without '/'"},
        BadText{PROBE(R"({"flag": 1})"), "t.json: /objects/0/components/0/settings/flag: expected true or false, got an integer"},
        BadText{PROBE(R"({"count": 1.5})"), "t.json: /objects/0/components/0/settings/count: expected an integer, got a number"},
        BadText{PROBE(R"({"count": 3000000000})"), "t.json: /objects/0/components/0/settings/count: out of range for int"},
        BadText{PROBE(R"({"ratio": 1e39})"), "t.json: /objects/0/components/0/settings/ratio: out of range for float"},
        BadText{PROBE(R"({"tint": "#12345"})"), "t.json: /objects/0/components/0/settings/tint: expected [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\""},
        BadText{PROBE(R"({"offset": [1, "2"]})"), "t.json: /objects/0/components/0/settings/offset: expected [x, y], got a list"},
        BadText{PROBE(R"({"flavor": true})"), "t.json: /objects/0/components/0/settings/flavor: expected a name or number, got a boolean"},
        BadText{PROBE(R"({"other": "me"})"), "t.json: /objects/0/components/0/settings/other: expected {\"ref\": id} or null, got a string"},
        BadText{PROBE(R"({"other": {"ref": "me", "component": "FieldProbe"}})"), "t.json: /objects/0/components/0/settings/other/component: unknown key"},
        BadText{PROBE(R"({"peer": {"ref": "me", "component": "Nope"}})"), "t.json: /objects/0/components/0/settings/peer/component: unknown component type 'Nope'"},
        BadText{PROBE(R"({"templ": "prefabs/X.json"})"), "t.json: /objects/0/components/0/settings/templ: expected {\"prefab\": path} or null, got a string"},
        BadText{PROBE(R"({"portions": [{"label": "a", "weight": 2}]})"), "t.json: /objects/0/components/0/settings/portions/0/weight: unknown field of Portion"},
        BadText{PROBE(R"({"a~b/c": 1})"), "t.json: /objects/0/components/0/settings/a~0b~1c: unknown field of FieldProbe"},
        BadText{PROBE(R"({"level": 0})"), "t.json: /objects/0/components/0/settings/level: out of range 1..100"},
        BadText{PROBE(R"({"level": 101})"), "t.json: /objects/0/components/0/settings/level: out of range 1..100"},
        BadText{PROBE(R"({"level": -5})"), "t.json: /objects/0/components/0/settings/level: out of range 1..100"},
        BadText{PROBE(R"({"level": 18446744073709551615})"), "t.json: /objects/0/components/0/settings/level: out of range 1..100"},
        // Beyond a double: the parser stops there, and the place is found from where it stopped.
        BadText{R"({"objects": [{"transform": {"position": [1e400, 0, 0]}}]})", "t.json: /objects/0/transform/position/0: number too large: 1e400"},
        BadText{R"({"objects": [{"name": "a"}, {"children": [{}, {"transform": {"scale": [1, -1e400, 1]}}]}]})",
                "t.json: /objects/1/children/1/transform/scale/1: number too large: -1e400"},
        BadText{PROBE(R"({"label": "x", "a~b/c": 2e999})"), "t.json: /objects/0/components/0/settings/a~0b~1c: number too large: 2e999"},
        BadText{PROBE(R"({"numbers": [[], {}, 1E+309]})"), "t.json: /objects/0/components/0/settings/numbers/2: number too large: 1E+309"},
        BadText{"1e400", "t.json: number too large: 1e400"}));

} // namespace
