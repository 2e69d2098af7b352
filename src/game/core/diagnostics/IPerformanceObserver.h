#pragma once

namespace kelvos {

// Hears the PerformanceMonitor's readings. Memory is in bytes.
class IPerformanceObserver {
public:
    virtual ~IPerformanceObserver() = default;

    virtual void OnPerformanceFPS(float fps) = 0;
    // The longest frame of the last five seconds, in milliseconds.
    virtual void OnPerformanceFPeak(uint32_t fpeak) = 0;
    virtual void OnPerformanceMemRsvd(uint32_t memRsvd) = 0;
    virtual void OnPerformanceMemUsed(uint32_t memUsed) = 0;
    virtual void OnPerformanceMemTexture(uint32_t memTexture) = 0;
    virtual void OnPerformanceMemMesh(uint32_t memMesh) = 0;
    virtual void OnPerformanceMemAudio(uint32_t memAudio) = 0;
    virtual void OnPerformanceMemAnimation(uint32_t memAnimation) = 0;
    virtual void OnPerformanceMemMaterials(uint32_t memMaterials) = 0;
    virtual void OnPerformanceDeviceMemUsage(int64_t memory) = 0;
};

// The base of an observer that wants only the frame rate.
class FrameRateObserver : public Object, public virtual IPerformanceObserver {
public:
    void OnPerformanceFPeak(uint32_t) override {}
    void OnPerformanceMemRsvd(uint32_t) override {}
    void OnPerformanceMemUsed(uint32_t) override {}
    void OnPerformanceMemTexture(uint32_t) override {}
    void OnPerformanceMemMesh(uint32_t) override {}
    void OnPerformanceMemAudio(uint32_t) override {}
    void OnPerformanceMemAnimation(uint32_t) override {}
    void OnPerformanceMemMaterials(uint32_t) override {}
    void OnPerformanceDeviceMemUsage(int64_t) override {}
};

}  // namespace kelvos
