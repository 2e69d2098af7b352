#pragma once

namespace kelvos::engine {

// The one source of time. This one is the system's.
class Clock {
public:
    virtual ~Clock() = default;

    // From any fixed moment; never runs backward.
    virtual double Seconds() const;
    virtual DateTime UtcNow() const;
    virtual int32_t UtcOffsetSeconds() const;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime(2024, 6, 1, 12)) : start(start) {}

    void Advance(double seconds) { elapsed += seconds; }

    double Seconds() const override { return elapsed; }
    DateTime UtcNow() const override { return start.AddSeconds(elapsed); }
    int32_t UtcOffsetSeconds() const override { return ZoneOffsetSeconds; }

    int32_t ZoneOffsetSeconds = 0;

private:
    DateTime start;
    double elapsed = 0.0;
};

namespace Time {

// The length of the previous frame in seconds, but no more than Backend::maxFrameSeconds.
float DeltaTime();
// The sum of those; it stands still within a frame.
float GameTime();
// Seconds since the application began, read from the clock now.
double RealTime();
int64_t FrameCount();
DateTime UtcNow();
DateTime LocalNow();
int32_t UtcOffsetSeconds();

// For the main loop.
void Restart();
void BeginFrame();

}  // namespace Time

}  // namespace kelvos::engine
