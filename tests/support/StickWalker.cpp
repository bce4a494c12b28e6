/*
 * Moves a character by writing the Horizontal and Vertical axes of the scripted input and running
 * frames until it is near a point. Approach is the loop under both kinds of route and leaves the
 * stick pushed; WalkTo lets go after each point, WalkThrough once at the end. The world and the
 * walker are held by reference, so both must outlive this object.
 */
#include "tests/support/StickWalker.h"

#include <cmath>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

StickWalker::StickWalker(TestWorld& world, Transform& walker)
    : StickWalker(world, walker, [&world] { world.Step(); }) {}

// `step` must run a world frame: if game time stood still, Approach would never reach its time
// limit.
StickWalker::StickWalker(TestWorld& world, Transform& walker, std::function<void()> step)
    : world_(world), walker_(walker), step_(std::move(step)) {}

bool StickWalker::WalkTo(float x, float z, float near, float seconds) {
    Approach(x, z, near, seconds);
    Release();
    step_();
    // Arrival is judged at twice `near`, as the character may still move in the frame after
    // release: with 0.15 the stick is let go inside 0.15 and anything below 0.3 passes.
    return DistanceTo({x, z}) < near * 2;
}

::testing::AssertionResult StickWalker::WalkRoute(std::initializer_list<Point> route) {
    for (Point p : route)
        if (!WalkTo(p.x, p.z)) return Stuck(p);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StickWalker::WalkThrough(std::initializer_list<Point> route) {
    ::testing::AssertionResult walked = ::testing::AssertionSuccess();
    for (Point p : route) {
        Approach(p.x, p.z);
        if (DistanceTo(p) >= kNear * 2) {
            walked = Stuck(p);
            // Leaving the loop still reaches Release, so a failed route does not keep the stick
            // pushed.
            break;
        }
    }
    Release();
    return walked;
}

void StickWalker::Approach(float x, float z, float near, float seconds) {
    // Distance is tested before each push, so a walker already there gets no push, and with `near`
    // above zero Push never has to normalize a zero vector.
    for (float until = Time::GameTime() + seconds; Time::GameTime() < until && DistanceTo({x, z}) >= near;) {
        Push(Vector3(x - walker_.Position().x, 0, z - walker_.Position().z));
        step_();
    }
}

void StickWalker::Push(const Vector3& toward, float strength) {
    Camera* camera = Camera::Main();
    float yaw = camera ? camera->transform().EulerAngles().y : 0.0f;
    // Turning by minus the camera's yaw takes a world direction into the camera's view: with a yaw
    // of 90 degrees, world +x becomes stick +z, which is full Vertical.
    Vector3 stick = Math::Euler(0, -yaw, 0) * glm::normalize(toward) * strength;
    world_.input().SetAxis("Horizontal", stick.x);
    world_.input().SetAxis("Vertical", stick.z);
}

void StickWalker::Release() {
    world_.input().SetAxis("Horizontal", 0);
    world_.input().SetAxis("Vertical", 0);
}

float StickWalker::DistanceTo(const Point& p) const {
    return std::hypot(p.x - walker_.Position().x, p.z - walker_.Position().z);
}

::testing::AssertionResult StickWalker::Stuck(const Point& p) const {
    return ::testing::AssertionFailure() << "the walk to " << p.x << ", " << p.z << " got stuck at "
                                         << walker_.Position().x << ", " << walker_.Position().z;
}

} // namespace engine::test
