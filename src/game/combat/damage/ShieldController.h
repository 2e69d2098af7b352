#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class Bullet;
class FlagStamp;
class ShieldGeneratorComponent;
class SizeComponent;
class SmartEntity;

// The rules of shield domes: their size and strength, the cells they mark, and who is under them.
// Also starts and stops their effects.
class ShieldController final : public Object, public virtual IEventObserver {
public:
    ShieldController();

    // Table look-ups that log, and take the nearest entry, for points outside the table.
    int32_t GetRangeForPoints(int32_t rangePoints) const;
    int32_t GetHealthForPoints(int32_t healthPoints) const;

    void PrepareShieldsForBattle();
    FlagStamp* CreateFlagStampForShield(const ShieldGeneratorComponent* shield, const SizeComponent* size,
                                        int32_t walkableGap) const;
    void RecalculateFlagStampsForShieldBorder(SmartEntity* generator, bool shieldUp);
    void ShieldBorderKilled(SmartEntity* border);

    // The nearest of the living shields that cover the cell, or null.
    ShieldGeneratorComponent* GetActiveShieldAffectingBoardPos(int32_t boardX, int32_t boardZ) const;
    bool IsPositionUnderShield(int32_t boardX, int32_t boardZ, const SmartEntity* generator) const;
    bool GetRayShieldIntersection(const Vec3& rayPos, const Vec3& targetPos, const ShieldGeneratorComponent* shield,
                                  Vec3& intersection) const;
    bool IsTargetCellUnderShield(const Vec3& targetPos) const;

    // For every generator when none is given.
    void InitializeEffects(SmartEntity* generator = nullptr);
    void StopAllEffects();
    void RemoveShieldEffect(SmartEntity* generator);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Radius in cells and border health, by the points of a generator's record.
    std::vector<int32_t> PointsToRange;
    std::vector<int32_t> PointsToHealth;

private:
    static void SetShieldBorderEntities(SmartEntity* generator);
    void OnDamageShieldBorder(const Bullet* bullet);
    void OnBuildingViewReady(SmartEntity* building);

    // Upgraded generators whose dome is made again once their model has arrived.
    std::vector<Ref<SmartEntity>> replacedEntities;
};

}  // namespace kelvos
