/*
 * Steps a windowless application on a manual clock, with each start seeded alike so that runs
 * repeat.
 */
#include "support/EngineFixture.h"

#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/io/Random.h"

namespace kelvos {

EngineFixture::EngineFixture() {
    Restart();
}

void EngineFixture::Step(int frames) {
    for (int i = 0; i < frames; i++) {
        clock->Advance(FRAME_SECONDS);
        application->Step();
    }
}

void EngineFixture::Advance(double seconds) {
    // The small amount taken off absorbs rounding: 0.4 seconds stay 12 frames, while 0.05 become
    // 2.
    Step(CeilToInt(seconds / FRAME_SECONDS - 1e-6));
}

void EngineFixture::Restart(engine::Backend backend) {
    // The old application ends before the new one is built, so two never overlap.
    application.reset();
    backend.clock = clock;
    application = std::make_unique<engine::Application>(std::move(backend));
    engine::Random::Seed(1);
}

engine::Image EngineFixture::Screenshot() {
    engine::CurrentBackend().graphics = engine::OffscreenGraphics();
    return application->Screenshot();
}

}  // namespace kelvos
