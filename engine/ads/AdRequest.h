#pragma once

namespace engine::ads {

// What a load asks for beyond the ad unit. The local service needs nothing more, so it is empty;
// callers still make one per load, so targeting can be added without touching them.
struct AdRequest {};

} // namespace engine::ads
