#pragma once

namespace kelvos {

class Game;

// Work that the Game does on every update. Time is uint32_t milliseconds or float seconds.
template <class Time>
class SystemBase : public Object {
public:
    // Where a system fetches and lets go of its node lists.
    virtual void AddToGame(Game*) {}
    virtual void RemoveFromGame(Game*) {}

    int32_t Priority = 0;  // lower runs first
    uint16_t SchedulingPattern = 0;

protected:
    // dt is all the time since this system last ran.
    virtual void Update(Time dt) = 0;

private:
    friend class Game;

    Time DT = 0;
    Ref<SystemBase> next;  // kept on removal, so that an update goes on past a system that removes itself
};

using SimSystemBase = SystemBase<uint32_t>;
using ViewSystemBase = SystemBase<float>;

// A system runs when its pattern shares a bit with the game's frame mask.
namespace SystemSchedulingPatterns {

inline constexpr uint16_t ALL = 0xFFFF;
inline constexpr uint16_t ALTERNATIVE_1_0 = 0x5555;
inline constexpr uint16_t ALTERNATIVE_1_1 = 0xAAAA;
inline constexpr uint16_t ALTERNATIVE_3_0 = 0x1111;

inline constexpr uint16_t BATTLE = ALL;
inline constexpr uint16_t TARGETING = ALL;
inline constexpr uint16_t ATTACK = ALTERNATIVE_1_1;
inline constexpr uint16_t MOVEMENT = ALTERNATIVE_1_1;
inline constexpr uint16_t HEALER_TARGETING = ALTERNATIVE_3_0;
inline constexpr uint16_t TRACKING = ALTERNATIVE_1_0;
inline constexpr uint16_t AREA_TRIGGER = ALTERNATIVE_1_0;

inline constexpr uint16_t KOBIT_RENDER = ALL;
inline constexpr uint16_t GENERATOR_RENDER = ALL;
inline constexpr uint16_t SUPPORT_RENDER = ALL;
inline constexpr uint16_t TRANSPORT_RENDER = ALL;

// These depend on the device's hardware profile.
uint16_t EntityRender();
uint16_t TrackingRender();
uint16_t HealthRender();
uint16_t UpgradeFlagRender();

}  // namespace SystemSchedulingPatterns
}  // namespace kelvos
