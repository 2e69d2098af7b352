/*
 * Keeps a count, a total and a peak for each sample name. BeginSample stores a start time,
 * EndSample adds the time since then, and LogAndReset writes the results to the log, slowest
 * average first, and empties the map.
 */
#include "game/core/diagnostics/PerformanceSampler.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"

namespace kelvos {

PerformanceSampler::PerformanceSampler() {
    Service::PerformanceSampler = this;
}

void PerformanceSampler::BeginSample(const std::string& sampleName) {
    if (sampleMap.empty()) {
        Service::Logger->Warn("PerformanceSampler enabled, do not commit!");
    }
    NamedSample& sample = sampleMap[sampleName];
    sample.name = sampleName;
    // The clock is read last here and first in EndSample, which keeps the map lookups out of the
    // measured time.
    sample.lastTime = SceneUtils::GetRealTimeSinceStartUp();
}

float PerformanceSampler::EndSample(const std::string& sampleName) {
    const float now = SceneUtils::GetRealTimeSinceStartUp();
    NamedSample* sample = Find(sampleMap, sampleName);
    // A name that was not begun since the last reset counts for nothing.
    if (!sample) {
        return 0.0f;
    }
    const float elapsed = now - sample->lastTime;
    ++sample->count;
    sample->peakTime = std::max(sample->peakTime, elapsed);
    sample->totalTime += elapsed;
    return elapsed;
}

void PerformanceSampler::LogAndReset() {
    std::vector<NamedSample> samples;
    // Leaves the map empty, so the next BeginSample warns again.
    for (const auto& [name, sample] : std::exchange(sampleMap, {})) {
        samples.push_back(sample);
    }
    std::ranges::stable_sort(samples, std::greater(), &NamedSample::AverageMilliseconds);

    std::string text = "Samples:";
    for (const NamedSample& sample : samples) {
        text += Format("\n{0}: {1:F2}s / {2} = {3:F2}ms, {4:F2}ms peak", sample.name, sample.totalTime, sample.count,
                       sample.AverageMilliseconds(), sample.peakTime * 1000.0f);
    }
    if (!samples.empty()) {
        Service::Logger->Debug("PerformanceSampler disabled, writing to log...");
    }
    Service::Logger->Debug(text);
}

}  // namespace kelvos
