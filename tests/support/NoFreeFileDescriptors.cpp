/*
 * Sets the process's soft limit on open descriptors to zero on construction and puts the saved
 * limits back on destruction.
 */
#include "tests/support/NoFreeFileDescriptors.h"

namespace engine::test {

NoFreeFileDescriptors::NoFreeFileDescriptors() {
    if (getrlimit(RLIMIT_NOFILE, &old_) != 0) return;
    rlimit none = old_;
    none.rlim_cur = 0;
    active_ = setrlimit(RLIMIT_NOFILE, &none) == 0;
}

NoFreeFileDescriptors::~NoFreeFileDescriptors() {
    if (active_) setrlimit(RLIMIT_NOFILE, &old_);
}

} // namespace engine::test
