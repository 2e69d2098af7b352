/*
 * Sets up the core services around an application without a window, drives them frame by frame,
 * and takes them down again.
 */
#include "support/CoreFixture.h"

#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/WWWManager.h"
#include "game/core/math/Rand.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

CoreFixture::CoreFixture(engine::Backend backend) {
    // The fixture's clock replaces any that the caller passed, so time moves only through
    // RunFrame.
    backend.clock = clock;
    backend.maxFrameSeconds = 10.0f;
    application = std::make_unique<engine::Application>(std::move(backend));

    // Disabled, so that it hosts routines without booting the game.
    auto* host = New<engine::SceneObject>("Engine")->AddComponent<Engine>();
    host->SetEnabled(false);
    Service::Engine = host;

    // The results of New are dropped, as the services are reached through Service from then on;
    // the next line already finds the logger there.
    New<Logger>()->ErrorLevels = LogLevel::Error | LogLevel::Warn;
    Service::Logger->Start();
    New<EventManager>();
    New<WWWManager>();
    New<Rand>();
    New<SimTimeEngine>(Engine::SIM_TIME_PER_FRAME);
    New<ViewTimeEngine>(Engine::VIEW_PHYSICS_TIME_PER_FRAME);
    New<SimTimerManager>();
    New<ViewTimerManager>();
}

// A test that warns fails even if its own checks passed. The services go first, as the application
// is a member and outlives this body.
CoreFixture::~CoreFixture() {
    EXPECT_EQ(log.Lines(), std::vector<std::string>()) << "Unexpected warnings or errors";
    Service::ResetAll();
}

// The clock moves first, so that the application and then both time engines see the new time.
void CoreFixture::RunFrame(double seconds) {
    clock->Advance(seconds);
    application->Step();
    Service::SimTimeEngine->OnUpdate();
    Service::ViewTimeEngine->OnUpdate();
}

void CoreFixture::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        RunFrame();
    }
}

}  // namespace kelvos
