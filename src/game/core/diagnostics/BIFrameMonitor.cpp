/*
 * Registers as a frame rate observer, blends the readings that follow, and on the fifth
 * unregisters and sends the result with the heap's use in megabytes.
 */
#include "game/core/diagnostics/BIFrameMonitor.h"

#include "game/core/Service.h"
#include "game/core/diagnostics/MemoryUse.h"
#include "game/core/diagnostics/PerformanceMonitor.h"
#include "game/platform/BILoggingController.h"

namespace kelvos {

void BIFrameMonitor::LogFPS() {
    if (secsToCapture > 0) {
        return;
    }
    biFps = 0.0f;
    Service::PerformanceMonitor->RegisterFPSObserver(this);
    secsToCapture = SECONDS_TO_CAPTURE;
}

void BIFrameMonitor::OnPerformanceFPS(float fps) {
    // Drops the zero that comes with the registration.
    if (fps < 1.0f) {
        return;
    }
    // Later readings weigh more than in a plain mean: 60, 60, 60, 60 and then 30 give 45, not 54.
    biFps = std::min(biFps == 0.0f ? fps : (biFps + fps) / 2.0f, HIGHEST_FPS);
    if (--secsToCapture > 0) {
        return;
    }
    Service::PerformanceMonitor->UnregisterFPSObserver(this);
    Service::BILoggingController->TrackPerformance(biFps, MemoryUse::Megabytes(MemoryUse::Now().used));
    secsToCapture = 0;
    biFps = 0.0f;
}

}  // namespace kelvos
