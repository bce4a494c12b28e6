/*
 * Checks how a comma-separated names text becomes a list, how names are drawn from it, and what a
 * customer's label shows with one list, none, a destroyed one or two. Load builds a scene with at
 * most one list and Spawn adds another. The tests reach the current list through
 * CustomerNames::Instance(), then spawn a customer and step the world so that its tag writes the
 * label.
 */
#include "game/Characters/CustomerNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/game/Characters/TestCustomer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class CustomerNamesTest : public ::testing::Test {
public:
    test::TestWorld world;

    // A restaurant scene whose only object is its names list (none when `namesText` is null).
    void Load(const char* namesText) {
        std::string objects;
        // Null and "" differ: null leaves the list object out, while "" creates a list with one
        // empty piece.
        if (namesText)
            objects = R"({"name": "Names", "components": [{"type": "CustomerNames", "settings": {"namesText": ")" +
                      std::string(namesText) + R"("}}]})";
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [)" + objects + "]}", "Restaurant01"));
    }

    CustomerNames& Spawn(const std::string& namesText) {
        return *world.InstantiateFromString(
                          R"({"name": "More Names", "components": [{"type": "CustomerNames", "settings": {"namesText": ")" +
                          namesText + R"("}}]})")
                    .GetComponent<CustomerNames>();
    }

    // Collects the distinct results of many draws. With three equally likely names, the chance
    // that 300 draws miss one is negligible, so the set can be compared exactly.
    static std::set<std::string> Draw(const CustomerNames& names, int times = 300) {
        std::set<std::string> drawn;
        for (int i = 0; i < times; ++i) drawn.insert(names.GetRandomName());
        return drawn;
    }
};

TEST_F(CustomerNamesTest, SplitsAtEveryCommaAndTrimsWhatItDraws) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
        std::set<std::string> drawn;
    };
    // `pieces` keep their spaces and `drawn` has them trimmed: "," splits into two empty pieces
    // but draws one distinct value. The double backslashes leave \t and \n as escapes for the JSON
    // parser, which turns them into a real tab and newline.
    const Case cases[] = {
        {" Ada , Bo,Cy ", {" Ada ", " Bo", "Cy "}, {"Ada", "Bo", "Cy"}},
        {"a,,b", {"a", "", "b"}, {"a", "", "b"}},
        {"", {""}, {""}},
        {",", {"", ""}, {""}},
        {"Ada", {"Ada"}, {"Ada"}},
        {"\\t Ada\\n", {"\t Ada\n"}, {"Ada"}},
        // No-break and ideographic spaces go too; letters beyond ASCII stay whole.
        {"\u00a0Ece\u3000,Şule , Çağrı", {"\u00a0Ece\u3000", "Şule ", " Çağrı"}, {"Ece", "Şule", "Çağrı"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Load(c.text);
        CustomerNames* names = CustomerNames::Instance();
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->namesArray, c.pieces);
        EXPECT_EQ(Draw(*names), c.drawn);

        GameObject& customer = test::SpawnCustomer(world);
        world.Step();
        EXPECT_EQ(c.drawn.count(test::LabelOf(customer).GetText()), 1u) << "label: " << test::LabelOf(customer).GetText();
        EXPECT_TRUE(world.log().Errors().empty());
    }
}

TEST_F(CustomerNamesTest, AnEmptyListDrawsPlayer) {
    Load("Ada");
    CustomerNames* names = CustomerNames::Instance();
    ASSERT_NE(names, nullptr);
    // Emptied by hand, because no text gives an empty list: even "" splits into one piece.
    names->namesArray.clear();
    EXPECT_EQ(Draw(*names, 5), std::set<std::string>{"Player"});
}

TEST_F(CustomerNamesTest, WithoutAListEveryTagShowsErrAndSaysSoOnce) {
    Load(nullptr);
    GameObject& first = test::SpawnCustomer(world);
    GameObject& second = test::SpawnCustomer(world, {3, 0, -20});
    world.Step(5);
    EXPECT_EQ(test::LabelOf(first).GetText(), "ERR");
    EXPECT_EQ(test::LabelOf(second).GetText(), "ERR");
    // Two tags over five frames give two errors, so each tag reports once and not once per frame.
    EXPECT_EQ(world.log().Errors(), (std::vector<std::string>{"CustomerNames sahnede yok!", "CustomerNames sahnede yok!"}));
}

TEST_F(CustomerNamesTest, ADestroyedListCountsAsNone) {
    Load("Ada");
    Destroy(World::Get().Find("Names"));
    // The step lets the destruction take effect before Instance() is read.
    world.Step();
    EXPECT_EQ(CustomerNames::Instance(), nullptr);
    GameObject& customer = test::SpawnCustomer(world);
    world.Step();
    EXPECT_EQ(test::LabelOf(customer).GetText(), "ERR");
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{"CustomerNames sahnede yok!"});
}

TEST_F(CustomerNamesTest, TheListCreatedLastTakesOver) {
    Load("Ada");
    CustomerNames* first = CustomerNames::Instance();
    ASSERT_NE(first, nullptr);
    CustomerNames& second = Spawn("Bo");
    EXPECT_EQ(CustomerNames::Instance(), &second);
    GameObject& customer = test::SpawnCustomer(world);
    world.Step();
    EXPECT_EQ(test::LabelOf(customer).GetText(), "Bo");

    Destroy(&second.gameObject());
    world.Step();
    EXPECT_EQ(CustomerNames::Instance(), nullptr) << "the earlier list does not come back";
}

} // namespace
