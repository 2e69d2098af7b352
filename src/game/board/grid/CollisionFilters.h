#pragma once

namespace kelvos {

// Says what a board item is (its category) and what it cannot share a cell with (its mask).
struct FilterComponent {
    int32_t Category = 0;
    int32_t Mask = 0;

    constexpr bool CollidesWith(const FilterComponent& other) const {
        return (other.Mask & Category) != 0 || (other.Category & Mask) != 0;
    }
    constexpr void Merge(const FilterComponent& other) {
        Category |= other.Category;
        Mask |= other.Mask;
    }
    bool operator==(const FilterComponent&) const = default;
};

// The filters in use. A ghost is a building lifted in the editor: it collides with what is solid
// but not with other ghosts. A skirt is the ring around a footprint that must stay free.
namespace CollisionFilters {

inline constexpr int32_t BUILDING_BIT = 1;
inline constexpr int32_t TROOP_BIT = 4;
inline constexpr int32_t WALL_BIT = 16;
inline constexpr int32_t CLEARABLE_BIT = 64;
inline constexpr int32_t BLOCKER_BIT = 128;
inline constexpr int32_t TRAP_BIT = 512;
inline constexpr int32_t PLATFORM_BIT = 2048;
inline constexpr int32_t TRAP_BUILDING_BIT = 8192;
inline constexpr int32_t SOLID_BITS =
    BUILDING_BIT | WALL_BIT | CLEARABLE_BIT | BLOCKER_BIT | TRAP_BIT | PLATFORM_BIT | TRAP_BUILDING_BIT;
// Each ghost's category is the bit above its solid's.
inline constexpr int32_t GHOST_BITS = (SOLID_BITS & ~CLEARABLE_BIT) << 1;

// Collides with nothing.
inline constexpr FilterComponent NO_FILTER{};
inline constexpr FilterComponent BUILDING{BUILDING_BIT, SOLID_BITS};
inline constexpr FilterComponent BUILDING_GHOST{BUILDING_BIT << 1, SOLID_BITS};
inline constexpr FilterComponent WALL{WALL_BIT, SOLID_BITS};
inline constexpr FilterComponent WALL_GHOST{WALL_BIT << 1, SOLID_BITS};
inline constexpr FilterComponent CLEARABLE{CLEARABLE_BIT, SOLID_BITS};
inline constexpr FilterComponent BLOCKER{BLOCKER_BIT, SOLID_BITS};
inline constexpr FilterComponent BLOCKER_GHOST{BLOCKER_BIT << 1, SOLID_BITS};
inline constexpr FilterComponent TRAP{TRAP_BIT, SOLID_BITS};
inline constexpr FilterComponent TRAP_GHOST{TRAP_BIT << 1, SOLID_BITS};
inline constexpr FilterComponent PLATFORM{PLATFORM_BIT, SOLID_BITS};
inline constexpr FilterComponent PLATFORM_GHOST{PLATFORM_BIT << 1, SOLID_BITS};
inline constexpr FilterComponent TRAP_BUILDING{TRAP_BUILDING_BIT, SOLID_BITS};
inline constexpr FilterComponent TRAP_BUILDING_GHOST{TRAP_BUILDING_BIT << 1, SOLID_BITS};
inline constexpr FilterComponent TROOP{TROOP_BIT, BUILDING_BIT | WALL_BIT | BLOCKER_BIT};
inline constexpr FilterComponent BUILDING_SKIRT{0, SOLID_BITS & ~BLOCKER_BIT};
inline constexpr FilterComponent WALL_SKIRT{0, BUILDING_BIT | CLEARABLE_BIT | PLATFORM_BIT | TRAP_BUILDING_BIT};
inline constexpr FilterComponent BUILDABLE_AREA{0, SOLID_BITS | GHOST_BITS};

}  // namespace CollisionFilters

}  // namespace kelvos
