#pragma once
#include <sys/resource.h>

namespace engine::test {

// While it lives the process cannot open another file (its descriptor limit is 0; the limit holds
// for root too), so a read fails as it does on a busy machine. Keep it to the one call under test:
// gtest itself needs descriptors to report.
class NoFreeFileDescriptors {
public:
    NoFreeFileDescriptors();
    ~NoFreeFileDescriptors();
    NoFreeFileDescriptors(const NoFreeFileDescriptors&) = delete;
    NoFreeFileDescriptors& operator=(const NoFreeFileDescriptors&) = delete;

    // False when the limit could not be lowered (the test cannot show anything then).
    bool Active() const { return active_; }

private:
    rlimit old_{};
    bool active_ = false;
};

} // namespace engine::test
