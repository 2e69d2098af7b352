#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class Bullet;
class EntityFlasher;
class ProjectileTypeVO;
struct ShotSource;
class SmartEntity;
struct Target;

// Fires bullets and applies their impact when their time is up: to one target, to a square of
// cells, or segment by segment along a beam.
class ProjectileController final : public Object, public virtual IEventObserver {
public:
    ProjectileController();

    // A travel time of 0 is worked out from the distance and the projectile's speed.
    Bullet* SpawnProjectileForTarget(const ShotSource& source, uint32_t travelTime, int32_t spawnBoardX,
                                     int32_t spawnBoardZ, const Target& target, bool allowSplash);
    Bullet* SpawnProjectileForTargetPosition(const ShotSource& source, uint32_t travelTime, int32_t targetBoardX,
                                             int32_t targetBoardZ, bool preventProjectileView = false);
    // The last shot of a dying troop. Answers the degrees by which the corpse should turn, if it should.
    std::optional<int32_t> SpawnProjectileForDeath(SmartEntity* attacker, ProjectileTypeVO* projectileType,
                                                   uint32_t delay, int32_t distance, int32_t damage);

    // Bullets in flight end with the world, and do no harm once the battle has ended.
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr float FLASH_FX_DURATION = 0.3f;

    void SpawnProjectileInternal(Bullet* bullet, bool allowSplash, bool preventProjectileView);
    void OnProjectileImpact(uint32_t id, const Cookie& cookie);
    void OnBeamProjectileImpact(uint32_t id, const Cookie& cookie);
    void ImpactProjectile(Bullet* bullet);
    void ImpactSingleTarget(Bullet* bullet, int32_t damagePercentage, bool fromSplash, bool fromBeam);
    void ImpactAreaWithSplash(Bullet* bullet);
    bool ImpactBeamTargets(Bullet* bullet);

    Ref<EntityFlasher> entityFlasher;
    std::vector<uint32_t> impactTimers;
    // From the battle's end until the world is reset. The battle's report is written at its end, so what landed
    // later would change the field behind it.
    bool battleEnded = false;
};

}  // namespace kelvos
