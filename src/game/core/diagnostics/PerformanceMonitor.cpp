/*
 * Turns the frame times of ViewTimeEngine into readings for two lists of observers. Registering an
 * observer also registers the monitor with the engine; when both lists are empty again, the
 * monitor unregisters and clears its counters. Each frame feeds two windows of time: one closes
 * after a second with the frame rate, the other after five with the longest frame and, in a debug
 * build, the heap figures.
 */
#include "game/core/diagnostics/PerformanceMonitor.h"

#include "game/core/Service.h"
#include "game/core/diagnostics/MemoryUse.h"
#include "game/core/time/ViewTimeEngine.h"

namespace kelvos {
namespace {

#ifdef __OPTIMIZE__
// The compiler defines __OPTIMIZE__ when it optimises, so a debug build here means an unoptimised
// one.
constexpr bool IS_DEBUG_BUILD = false;
#else
constexpr bool IS_DEBUG_BUILD = true;
#endif

// The engine keeps no account by kind of asset, and the host none of the device, so those figures are 0.
void SendMemoryFigures(IPerformanceObserver* observer, MemoryUse heap) {
    observer->OnPerformanceMemRsvd(static_cast<uint32_t>(heap.reserved));
    observer->OnPerformanceMemUsed(static_cast<uint32_t>(heap.used));
    observer->OnPerformanceMemTexture(0);
    observer->OnPerformanceMemMesh(0);
    observer->OnPerformanceMemAudio(0);
    observer->OnPerformanceMemAnimation(0);
    observer->OnPerformanceMemMaterials(0);
    observer->OnPerformanceDeviceMemUsage(0);
}

}  // namespace

PerformanceMonitor::PerformanceMonitor() {
    Service::PerformanceMonitor = this;
}

void PerformanceMonitor::RegisterFPSObserver(IPerformanceObserver* observer) {
    if (fpsObservers.Add(observer)) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
        observer->OnPerformanceFPS(0.0f);
        observer->OnPerformanceFPeak(0);
    }
}

void PerformanceMonitor::UnregisterFPSObserver(IPerformanceObserver* observer) {
    fpsObservers.Remove(observer);
    DisableIfUnheard();
}

void PerformanceMonitor::RegisterMemObserver(IPerformanceObserver* observer) {
    if (memObservers.Add(observer)) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
        SendMemoryFigures(observer, {});
    }
}

void PerformanceMonitor::UnregisterMemObserver(IPerformanceObserver* observer) {
    memObservers.Remove(observer);
    DisableIfUnheard();
}

void PerformanceMonitor::DisableIfUnheard() {
    if (!fpsObservers.Empty() || !memObservers.Empty()) {
        return;
    }
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    // Drops the half-filled windows, so that the next listener's first reading doesn't mix in old
    // frames.
    currentFrames = 0;
    currentSeconds = currentSecondsForPeak = peakFrameTime = 0.0f;
}

void PerformanceMonitor::OnViewFrameTime(float dt) {
    ++currentFrames;
    currentSeconds += dt;
    currentSecondsForPeak += dt;

    if (currentSeconds >= SECONDS_PER_SAMPLE) {
        // Divides by the time that really passed, not by one second: three frames of 0.4 s close
        // the window at 1.2 s and give 2.5.
        const float fps = static_cast<float>(currentFrames) / currentSeconds;
        // Cleared before the observers hear, since one of them may unregister from inside the
        // call, as BIFrameMonitor does.
        currentFrames = 0;
        currentSeconds = 0.0f;
        fpsObservers.ForEach([&](IPerformanceObserver* observer) { observer->OnPerformanceFPS(fps); });
    }
    if (currentSecondsForPeak >= SECONDS_PER_PEAK) {
        const uint32_t peak = TruncateToInt<uint32_t>(peakFrameTime * 1000.0f);
        fpsObservers.ForEach([&](IPerformanceObserver* observer) { observer->OnPerformanceFPeak(peak); });
        ReportMemory();
        peakFrameTime = currentSecondsForPeak = 0.0f;
    }
    // Last, so that the frame which closes one window opens the next.
    peakFrameTime = std::max(peakFrameTime, dt);
}

void PerformanceMonitor::ReportMemory() {
    if (IS_DEBUG_BUILD && !memObservers.Empty()) {
        // Read once, so that all observers get the same figures.
        const MemoryUse heap = MemoryUse::Now();
        memObservers.ForEach([&](IPerformanceObserver* observer) { SendMemoryFigures(observer, heap); });
    }
}

}  // namespace kelvos
