#pragma once

namespace kelvos {

namespace SchedulingConstants {
inline constexpr float ONE_SECOND = 1.0f;
}  // namespace SchedulingConstants

// Called once per simulation step, with its fixed length in milliseconds.
class ISimTimeObserver {
public:
    virtual ~ISimTimeObserver() = default;
    virtual void OnSimTime(uint32_t dt) = 0;
};

// Called with the frame's seconds cut into short sub-steps.
class IViewPhysicsTimeObserver {
public:
    virtual ~IViewPhysicsTimeObserver() = default;
    virtual void OnViewPhysicsTime(float dt) = 0;
};

// Called once per frame, with its seconds.
class IViewFrameTimeObserver {
public:
    virtual ~IViewFrameTimeObserver() = default;
    virtual void OnViewFrameTime(float dt) = 0;
};

// Called once per tick of the size that it registered with.
class IViewClockTimeObserver {
public:
    virtual ~IViewClockTimeObserver() = default;
    virtual void OnViewClockTime(float dt) = 0;
};

}  // namespace kelvos
