#pragma once
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace engine::test {

// For TEST_F: a TestWorld named `world` per test.
class HeadlessFixture : public ::testing::Test {
protected:
    TestWorld world;
};

} // namespace engine::test
