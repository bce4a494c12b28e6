/*
 * Saves a resource's limits, sets the soft one to zero and restores the saved pair at the end of
 * its life.
 */
#include "tests/support/ZeroResourceLimit.h"

namespace engine::test {

ZeroResourceLimit::ZeroResourceLimit(int resource) : resource_(resource) {
    if (getrlimit(resource_, &old_) != 0) return;
    rlimit none = old_;
    // The hard limit stays as it was, because an unprivileged process could not raise it again.
    none.rlim_cur = 0;
    active_ = setrlimit(resource_, &none) == 0;
}

ZeroResourceLimit::~ZeroResourceLimit() {
    // When either call in the constructor failed, nothing was changed and nothing is put back.
    if (active_) setrlimit(resource_, &old_);
}

} // namespace engine::test
