#pragma once

namespace kelvos {

class ProjectileTypeVO;

// What the path finder needs to know about the unit. Ranges are in cells.
struct PathTroopParams {
    int32_t TroopWidth = 1;
    int32_t DPS = 0;
    uint32_t MaxRange = 0;
    uint32_t MinRange = 0;
    int32_t MaxSpeed = 0;
    bool IsMelee = false;
    bool IsOverWall = false;
    bool CrushesWalls = false;
    bool IsHealer = false;
    Ref<ProjectileTypeVO> ProjectileType;
    // The weight of the heuristic: a high one gives a narrow search and straight paths.
    int32_t PathSearchWidth = 0;
    bool IsTargetShield = false;
    // How close a healer keeps to its patient.
    uint32_t SupportRange = 0;
    // Divides the squared range, so that the unit walks closer than it must; 0 leaves it alone.
    uint32_t TargetInRangeModifier = 0;
};

// What the path finder may do with the things in the way.
struct PathBoardParams {
    bool IgnoreWall = false;
    // The way may lead through buildings, at the price of destroying them.
    bool Destructible = false;
};

}  // namespace kelvos
