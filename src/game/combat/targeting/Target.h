#pragma once

namespace kelvos {

class SecondaryTargetsComponent;
class SmartEntity;

// The point that a shot is aimed at. The cell decides the hit; the world location is only shown.
struct Target {
    static constexpr float DEFAULT_TARGET_WORLD_Y = 1.25f;

    // Both answer nothing when there is no entity to aim at.
    static std::optional<Target> CreateTargetForTurret(SmartEntity* targetEntity);
    static std::optional<Target> CreateTargetForTroop(SmartEntity* troop, SmartEntity* targetEntity,
                                                      const SecondaryTargetsComponent* secondaryTargets);
    static Target CreateTargetWithWorldLocation(SmartEntity* targetEntity, const Vec3& location);

    SmartEntity* TargetEntity = nullptr;
    int32_t TargetBoardX = 0;
    int32_t TargetBoardZ = 0;
    Vec3 TargetWorldLocation{};
};

}  // namespace kelvos
