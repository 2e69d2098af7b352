#pragma once

#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Clock.h"
#include "support/TestBasics.h"

namespace kelvos {

// The engine without a window, with the logger, the event bus, both clocks and their timers, and no game.
class CoreFixture : public testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 30.0;

    explicit CoreFixture(engine::Backend backend = {});
    ~CoreFixture() override;

    void RunFrame(double seconds = FRAME_SECONDS);
    void RunFrames(int count);

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    LogCapture log;

private:
    std::unique_ptr<engine::Application> application;
};

}  // namespace kelvos
