/*
 * Keeps the times of the current frame on top of the backend's clock. BeginFrame measures the time
 * since its previous call and stores it, and DeltaTime, GameTime and FrameCount return what it
 * stored. RealTime and the dates read the clock at the moment of the call.
 */
#include "runtime/engine/io/Clock.h"

#include <chrono>
#include <ctime>

#include "runtime/engine/Backend.h"

namespace kelvos::engine {

namespace {

struct FrameTimes {
    double startSeconds = CurrentBackend().clock->Seconds();
    double frameSeconds = startSeconds;
    double gameTime = 0.0;
    float deltaTime = 0.0f;
    int64_t frameCount = 0;
};

FrameTimes& Times() {
    // Made on first use, which reads the clock, so the backend must have one by then.
    static FrameTimes times;
    return times;
}

}  // namespace

double Clock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DateTime Clock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

int32_t Clock::UtcOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, with any daylight saving now in force: one hour ahead is 3600.
    return static_cast<int32_t>(local.tm_gmtoff);
}

float Time::DeltaTime() {
    return Times().deltaTime;
}

float Time::GameTime() {
    return static_cast<float>(Times().gameTime);
}

double Time::RealTime() {
    // Read before the clock, because the first call sets the start; the other way round, the
    // result could fall below zero.
    const double start = Times().startSeconds;
    return CurrentBackend().clock->Seconds() - start;
}

int64_t Time::FrameCount() {
    return Times().frameCount;
}

DateTime Time::UtcNow() {
    return CurrentBackend().clock->UtcNow();
}

DateTime Time::LocalNow() {
    return UtcNow().AddSeconds(UtcOffsetSeconds());
}

int32_t Time::UtcOffsetSeconds() {
    return CurrentBackend().clock->UtcOffsetSeconds();
}

void Time::Restart() {
    // Building a new FrameTimes reads the clock again, so RealTime also starts over from zero.
    Times() = {};
}

void Time::BeginFrame() {
    FrameTimes& times = Times();
    const double now = CurrentBackend().clock->Seconds();
    const double length = std::min<double>(now - times.frameSeconds, CurrentBackend().maxFrameSeconds);
    // Takes the real time, not the capped one, so the excess is dropped for good. With a cap of
    // 0.1, a stall of 10 seconds moves the game by 0.1, and the next frame is measured normally.
    times.frameSeconds = now;
    times.deltaTime = static_cast<float>(length);
    times.gameTime += length;
    times.frameCount++;
}

}  // namespace kelvos::engine
