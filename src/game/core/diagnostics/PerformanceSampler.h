#pragma once

namespace kelvos {

// Named stopwatches for a developer's measurements. No committed code should call them.
class PerformanceSampler final : public Object {
public:
    PerformanceSampler();

    void BeginSample(const std::string& sampleName);
    // Gives the seconds since that sample was begun.
    float EndSample(const std::string& sampleName);
    void LogAndReset();

private:
    struct NamedSample {
        float AverageMilliseconds() const {
            return count == 0 ? 0.0f : totalTime * 1000.0f / static_cast<float>(count);
        }

        std::string name;
        int32_t count = 0;
        float totalTime = 0.0f;
        float lastTime = 0.0f;
        float peakTime = 0.0f;
    };

    OrderedMap<std::string, NamedSample> sampleMap;
};

}  // namespace kelvos
