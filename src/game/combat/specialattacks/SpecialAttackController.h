#pragma once

#include "game/board/TeamType.h"
#include "game/combat/troops/AbstractDeployableController.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/math/IntPosition.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class Bullet;
class ProjectileTypeVO;
class SpecialAttack;
class SpecialAttackTypeVO;

// Calls starships in and schedules their shots and troop drops on the simulation clock. It counts
// what is still to come, so that a battle does not end under a falling bomb.
class SpecialAttackController final : public AbstractDeployableController, public virtual IEventObserver {
public:
    SpecialAttackController();

    // Null, with an event that says why, when the place is refused.
    SpecialAttack* DeploySpecialAttack(SpecialAttackTypeVO* type, TeamType teamType, const Vec3& worldPosition,
                                       bool playerDeployed = false);
    // Starts what has been deployed since the last step.
    void UpdateSpecialAttacks();
    bool HasUnexpendedSpecialAttacks() const;

    void DestroyAll();
    void Reset();
    void SetSpeed(float newSpeed);
    void PreloadSpecialAttackMiscAssets();
    void UnloadPreloads();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    using Step = void (SpecialAttackController::*)(SpecialAttack*);

    static std::optional<IntPosition> FindLandingCell(SpecialAttackTypeVO* type, const Vec3& worldPosition);
    void Schedule(uint32_t delay, Step step, SpecialAttack* attack);
    void Launch(SpecialAttack* attack);
    void ShowShip(SpecialAttack* attack);
    void FireShot(SpecialAttack* attack);
    void SpawnProjectile(SpecialAttack* attack);
    void DropTroops(SpecialAttack* attack);
    void AddProjectileInFlight(ProjectileTypeVO* projectileType);
    void OnProjectileImpacted(const Bullet* bullet);

    std::vector<Ref<SpecialAttack>> specialAttacksDeployed;
    std::vector<Ref<SpecialAttack>> specialAttacksExpended;
    int32_t numShipsScheduled = 0;
    int32_t numAttackScheduled = 0;
    int32_t numHoveringInbound = 0;
    // From the battle's end until the next battle or the world's reset: a drop ship then unloads nothing.
    bool battleEnded = false;
    // Counted by type: any impact of that type lowers the count, whoever fired.
    OrderedMap<Ref<ProjectileTypeVO>, int32_t> projectilesInFlight;
    std::vector<uint32_t> simTimers;

    std::vector<uint32_t> viewTimers;
    float speed = 1.0f;
    std::vector<AssetHandle> preloadedAssets;
    std::vector<Ref<engine::SceneObject>> preloadAssetPool;
};

}  // namespace kelvos
