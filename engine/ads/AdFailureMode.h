#pragma once

namespace engine::ads {

// How the local rewarded-ad service misbehaves on purpose, to try the game's handling of each case.
enum class AdFailureMode {
    None,        // everything works
    NoFill,      // every load answers with an error
    NoInit,      // initialisation never completes
    ClosedEarly, // a shown ad closes by itself before the end, without the reward
    CannotShow,  // loads succeed, but no ad can be shown
};

} // namespace engine::ads
