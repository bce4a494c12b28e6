#include "tests/support/StickWalker.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

bool StickWalker::WalkTo(float x, float z, float near, float seconds) {
    auto distance = [&] { return std::hypot(x - walker_.Position().x, z - walker_.Position().z); };
    for (float until = Time::GameTime() + seconds; Time::GameTime() < until && distance() >= near;) {
        Vector3 to(x - walker_.Position().x, 0, z - walker_.Position().z);
        Camera* camera = Camera::Main();
        float yaw = camera ? camera->transform().EulerAngles().y : 0.0f;
        Vector3 stick = Math::Euler(0, -yaw, 0) * glm::normalize(to);
        world_.input().SetAxis("Horizontal", stick.x);
        world_.input().SetAxis("Vertical", stick.z);
        world_.Step();
    }
    world_.input().SetAxis("Horizontal", 0);
    world_.input().SetAxis("Vertical", 0);
    world_.Step();
    return distance() < near * 2;
}

} // namespace engine::test
