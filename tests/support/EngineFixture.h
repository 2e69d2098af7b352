#pragma once

#include <gtest/gtest.h>

#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/render/Image.h"
#include "support/TestBasics.h"

namespace kelvos {

// A running engine without a window, on a clock that moves only with its frames.
class EngineFixture : public testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 30.0;

    EngineFixture();

    void Step(int frames = 1);
    // Whole frames, until that much time has passed.
    void Advance(double seconds);
    // Ends the application and begins another, as a new run of the program would.
    void Restart(engine::Backend backend = {});
    // Throws when the machine has no offscreen graphics.
    engine::Image Screenshot();

    LogCapture log;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Application> application;
};

}  // namespace kelvos
