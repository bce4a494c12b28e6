#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Prefab.h"
#include "tests/support/TempFolder.h"

namespace engine::test {

// The object of that name, hidden ones included; a test failure (and an empty object) when none.
GameObject& Named(const std::string& name);
// How many objects, hidden ones included, have that name.
int CountNamed(const std::string& name);

// A clean engine for one test, the game's own frame loop, and nothing left behind. On creation:
// an empty world, time at zero, Random seeded, no tweens or routines, scripted input, the log
// captured, a fresh temporary data folder, the real assets and build list (headless, 1/60 s).
// On destruction everything is dropped again and the data folder removed; if the test failed,
// the captured log lines are printed to help read the failure.
class TestWorld {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit TestWorld(uint32_t seed = 1);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // The real application frame, `frames` times.
    void Step(int frames = 1);
    // Whole frames until at least `seconds` of game time have passed.
    void StepSeconds(float seconds);
    // Steps until `done` holds after a frame; the number of frames (1 for the next one), or -1 when
    // it still does not after `limit` frames.
    template <class F>
    int FramesUntil(F&& done, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (done()) return frame;
        }
        return -1;
    }

    // Frames until the named scene is the active one, and its first frame; at most ten seconds of
    // game time, after which the test fails.
    bool ArriveIn(const std::string& scene);

    ScriptedInput& input() { return *input_; }
    LogCapture& log() { return log_; }
    std::string DataDir() const { return dataFolder_.Path().string(); }

    // A scene file by a path under the assets root, replacing the active scene now.
    bool LoadScene(const std::string& path);
    bool LoadSceneFromString(std::string_view json, const std::string& sceneName = "Test");
    // A prefab under the assets root; a failure fails the test and gives an empty object.
    GameObject& Instantiate(const std::string& prefabPath, Transform* parent = nullptr);
    GameObject& InstantiateFromString(std::string_view json, Transform* parent = nullptr);
    // A new active object holding a new T (its Awake and OnEnable have run).
    template <class T>
    T& Spawn(std::string name = "GameObject") {
        return GameObject::Create(std::move(name)).AddComponent<T>();
    }

    // Switches the assets root to tests/support/data (its build.json, scenes and prefabs).
    void UseTestAssets();
    // tests/support/data/<relative>
    static std::string TestDataPath(const std::string& relative = "");

private:
    LogCapture log_;
    std::shared_ptr<ScriptedInput> input_;
    TempFolder dataFolder_;
};

} // namespace engine::test
