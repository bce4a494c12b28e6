#pragma once
#include "tests/support/ZeroResourceLimit.h"

namespace engine::test {

// While it lives the process cannot open another file (its descriptor limit is 0), so a read fails
// as it does on a busy machine. Keep it to the one call under test: gtest itself needs descriptors
// to report.
class NoFreeFileDescriptors : public ZeroResourceLimit {
public:
    NoFreeFileDescriptors() : ZeroResourceLimit(RLIMIT_NOFILE) {}
};

} // namespace engine::test
