#pragma once
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/Scripts/Unlockables/Workstation.h"
#include "tests/support/HeadlessFixture.h"

namespace workstation_test {

// A station in a scene of its own, run in eighth-of-a-second frames: an eighth is exact in binary,
// so the intervals of the first levels are whole numbers of frames and the tests count frames
// without slack.
class WorkstationFixture : public engine::test::HeadlessFixture {
protected:
    static constexpr float kFrame = 0.125f;
    // Where SceneJson::FarPlayer stands, far from every working spot.
    static inline const engine::Vector3 kAway{0, 0, 40};
    static constexpr const char* kSavedScene = "Restaurant01";

    // A fresh log, so that each case of a table reads only its own lines; then the scene, the
    // frame time and the scene's player. The test's load sets `station` after it.
    void LoadScene(const std::string& json, const std::string& sceneName = "Test");
    // A saved record of kSavedScene at that profit level, which a manager in a scene loaded under
    // that name reads.
    static void SaveProfit(int32_t profit);
    void UnlockTo(int32_t level);
    // Standing there from the next frame on; the spot shows from the first unlock.
    void StandOnSpot();
    void WalkAway();
    template <class F>
    int FramesUntil(F done, int limit = 400) {
        return world.FramesUntil(done, limit);
    }

    Marblequay::Velvetorchid::Workstation* station = nullptr;
    engine::GameObject* player = nullptr;
};

} // namespace workstation_test
