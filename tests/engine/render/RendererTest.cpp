#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Headless runs never open a window; a renderer made anyway must refuse cleanly, not crash in GL.
TEST(RendererHeadless, RefusesWithoutAWindowAndSaysSo) {
    LogCapture log;
    Renderer r;
    EXPECT_FALSE(r.Init());
    EXPECT_FALSE(r.Initialized());
    r.BeginFrame();
    EXPECT_FALSE(r.RenderMain());
    EXPECT_FALSE(r.Screenshot("shot.png"));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"The renderer needs an open window",
                                                      "Cannot take a screenshot without a window: shot.png"}));
}

} // namespace
