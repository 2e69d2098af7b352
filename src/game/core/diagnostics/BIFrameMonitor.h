#pragma once

#include "game/core/diagnostics/IPerformanceObserver.h"

namespace kelvos {

// Blends five readings of the frame rate into one "performance" analytics event.
class BIFrameMonitor final : public FrameRateObserver {
public:
    // Does nothing while a capture is running.
    void LogFPS();

    void OnPerformanceFPS(float fps) override;

private:
    static constexpr int32_t SECONDS_TO_CAPTURE = 5;
    static constexpr float HIGHEST_FPS = 60.0f;

    int32_t secsToCapture = 0;
    float biFps = 0.0f;
};

}  // namespace kelvos
