#pragma once

namespace kelvos {

// The bits of BoardCell::Flags. A cell's flags are the union of the stamps that lie on it.
namespace CellFlags {

inline constexpr uint32_t NONE = 0;
// A building stands here.
inline constexpr uint32_t UNWALKABLE = 1;
// A wall stands here: an obstacle only for those who cannot pass or shoot over walls.
inline constexpr uint32_t UNWALKABLE_WALL = 2;
inline constexpr uint32_t SPAWN_PROTECTED = 4;
inline constexpr uint32_t SHIELD_BORDER = 8;
inline constexpr uint32_t SHIELD_SPAWN_PROTECTED = 16;
inline constexpr uint32_t DEFENSIVE_DEPLOYABLE = 32;
// A blocker stands here: nobody walks or shoots through it.
inline constexpr uint32_t UNDESTRUCTIBLE = 64;

inline constexpr uint32_t ANY_UNWALKABLE = UNWALKABLE | UNWALKABLE_WALL;
inline constexpr uint32_t ANY_SPAWN_PROTECTED = SPAWN_PROTECTED | SHIELD_SPAWN_PROTECTED;

}  // namespace CellFlags

}  // namespace kelvos
