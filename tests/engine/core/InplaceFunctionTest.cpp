/*
 * Checks that a function wrapper copies, moves and destroys the callable it holds, captures
 * included. Shared ownership makes this visible: a weak pointer watches a captured string, and its
 * use count tells how many wrappers still hold it.
 */
#include "engine/core/InplaceFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::InplaceFunction;

// Counts the copies of what a callable captured that are alive.
struct Tally {
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

TEST(InplaceFunction, CopiesMovesAndDestroysWhatItHolds) {
    std::shared_ptr<std::string> said = std::make_shared<std::string>();
    std::weak_ptr<std::string> watch = said;
    {
        InplaceFunction<void(const char*)> f = [said](const char* s) { *said += s; };
        // From here on only the wrappers own the string, so the use count equals the number of
        // live captures.
        said.reset();
        InplaceFunction<void(const char*)> copy = f;
        InplaceFunction<void(const char*)> moved = std::move(f);
        EXPECT_FALSE(f) << "a moved-from function is empty";
        copy("a");
        moved("b");
        EXPECT_EQ(watch.use_count(), 2) << "the copy and the moved one hold it";
        copy = nullptr;
        EXPECT_EQ(watch.use_count(), 1);
        moved = copy; // assigning empty releases what it held
        EXPECT_FALSE(moved);
        EXPECT_TRUE(watch.expired());
    }
}

TEST(InplaceFunction, ReturnsValuesAndKeepsStateBetweenCalls) {
    InplaceFunction<int(int)> counter = [n = 0](int step) mutable { return n += step; };
    EXPECT_EQ(counter(2), 2);
    EXPECT_EQ(counter(3), 5);
    // The copy takes n = 5 along, so one further step of 1 brings each of the two to 6 separately.
    InplaceFunction<int(int)> fork = counter;
    EXPECT_EQ(fork(1), 6);
    EXPECT_EQ(counter(1), 6) << "a copy has its own state";
    InplaceFunction<int(int)> empty;
    EXPECT_FALSE(empty);
}

} // namespace
