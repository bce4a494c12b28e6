#pragma once
#include <sys/resource.h>

namespace engine::test {

// While it lives the process's soft limit on `resource` (RLIMIT_NOFILE, RLIMIT_FSIZE, ...) is 0;
// the limit holds for root too, and a child started meanwhile inherits it.
class ZeroResourceLimit {
public:
    explicit ZeroResourceLimit(int resource);
    ~ZeroResourceLimit();
    ZeroResourceLimit(const ZeroResourceLimit&) = delete;
    ZeroResourceLimit& operator=(const ZeroResourceLimit&) = delete;

    // False when the limit could not be lowered (the test cannot show anything then).
    bool Active() const { return active_; }

private:
    int resource_;
    rlimit old_{};
    bool active_ = false;
};

} // namespace engine::test
