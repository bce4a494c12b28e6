#pragma once
#include <string>

namespace engine::ads {

// Why a rewarded ad did not load.
struct AdError {
    enum class Code {
        NoFill,         // the service had no ad to give
        NotInitialized, // the load came before initialisation had completed
        InvalidRequest, // the ad unit id is not of the form "<publisher>/<unit>"
    };

    Code code = Code::NoFill;
    std::string message;
};

} // namespace engine::ads
