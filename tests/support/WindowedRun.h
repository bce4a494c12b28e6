#pragma once
#include <string>

namespace engine::test {

// The game's window, renderer and interface for one test, as main() sets them up, with the last
// frame written to `screenshot` when Finish is called. Needs a display (xvfb-run -a).
class WindowedRun {
public:
    WindowedRun(int width, int height, std::string screenshot);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    bool Open() const { return open_; }
    // Draws the final frame into the screenshot and closes the window; false if that failed.
    bool Finish();

private:
    bool open_ = false;
    bool finished_ = false;
};

} // namespace engine::test
