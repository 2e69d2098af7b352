#pragma once

namespace kelvos {

// The order in which systems run, lowest first. Changing the simulation's order changes battles.
namespace SystemPriority {

inline constexpr int32_t BATTLE = 1010;
inline constexpr int32_t TARGETING = 1020;
inline constexpr int32_t HEALER_TARGETING = 1030;
inline constexpr int32_t ATTACK = 1040;
inline constexpr int32_t TRACKING = 1050;
inline constexpr int32_t MOVEMENT = 1060;
inline constexpr int32_t AREA_TRIGGER = 1080;

inline constexpr int32_t KOBIT_RENDER = 2020;
inline constexpr int32_t ENTITY_RENDER = 2030;
inline constexpr int32_t TRACKING_RENDER = 2050;
inline constexpr int32_t HEALTH_RENDER = 2060;
inline constexpr int32_t GENERATOR_RENDER = 2070;
inline constexpr int32_t SUPPORT_RENDER = 2080;
inline constexpr int32_t TRANSPORT_RENDER = 2090;
inline constexpr int32_t UPGRADE_FLAG_RENDER = 2100;

}  // namespace SystemPriority

}  // namespace kelvos
