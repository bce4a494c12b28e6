#pragma once
#include <string>

namespace Marblequay::Velvetorchid {

// Numbers as the interface shows them.
class NumberText {
public:
    // "0.##": rounded to seven significant digits first, then to at most two decimals with halves
    // up; no trailing zeros, no separator without decimals, '.' as the separator.
    static std::string UpToTwoDecimals(float value);
};

} // namespace Marblequay::Velvetorchid
