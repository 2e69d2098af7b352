/*
 * Turns shots into bullets, times their flight and applies their impact. The spawn methods build a
 * bullet and hand it to SpawnProjectileInternal, which starts a sim timer whose callback leads to
 * ImpactProjectile or, for a beam, to ImpactBeamTargets once per segment. Direct hits, splash and
 * beams meet in ImpactSingleTarget, which reads its victim from the bullet's Target field and
 * passes the damage to HealthController, so that field must be set before the call. impactTimers
 * holds the timers still running, for a world reset to kill, and battleEnded makes later impacts
 * harmless.
 */
#include "game/combat/damage/ProjectileController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/BoardUtils.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/combat/damage/Bullet.h"
#include "game/combat/damage/HealthController.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/combat/damage/ShieldController.h"
#include "game/combat/targeting/Target.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/math/IntMath.h"
#include "game/core/math/IntPosition.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/Units.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/world/EntityFlasher.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

uint32_t GetProjectileTravelTime(const Bullet* bullet) {
    const ProjectileTypeVO* type = bullet->ProjectileType;
    if (type->IsMultiStage()) {
        return type->Stage1Duration() + type->StageTransitionDuration() + type->Stage2Duration();
    }
    // Keeps the division below from meeting a speed of 0.
    if (type->MaxSpeed() < 1) {
        return 0;
    }
    // Distances are scaled by ACCURACY. A beam of life length 12 with 2 initial zeroes and a speed
    // of 10 has 10 cells to go: 10 * ACCURACY / 10 is ACCURACY, which maps to a travel time of
    // 1000.
    const int32_t distance = type->IsBeam() ? (type->BeamLifeLength() - type->BeamInitialZeroes()) * IntMath::ACCURACY
                                            : IntMath::FastDist(bullet->SpawnBoardX, bullet->SpawnBoardZ,
                                                                bullet->TargetBoardX, bullet->TargetBoardZ);
    return static_cast<uint32_t>(IntMath::Normalize(0, IntMath::ACCURACY, distance / type->MaxSpeed(), 0, 1000));
}

IntPosition CenterCellOf(const SmartEntity* entity) {
    return {entity->TransformComp->CenterGridX(), entity->TransformComp->CenterGridZ()};
}

// Where a dying troop falls toward: what it was walking to, or else the middle of the board.
IntPosition ChooseDeathProjectileAim(const SmartEntity* troop) {
    const IntPosition own = CenterCellOf(troop);
    IntPosition aim = own;
    if (troop->PathingComp && troop->PathingComp->TargetCell) {
        for (const SmartEntity* entity : troop->PathingComp->TargetCell->GetEntities()) {
            if (entity->TransformComp) {
                aim = CenterCellOf(entity);
                break;
            }
        }
    }
    // The aim must differ from the troop's own cell, since SpawnProjectileForDeath divides by the
    // distance between the two. A troop without a usable target falls toward (0, 0), and one that
    // stands there toward (1, 1).
    if (aim != own) {
        return aim;
    }
    return own != IntPosition::Zero() ? IntPosition::Zero() : IntPosition{1, 1};
}

bool IsDeflectedByTarget(const Bullet* bullet) {
    const TroopComponent* troop = bullet->Target ? bullet->Target->TroopComp.Get() : nullptr;
    if (!troop || !troop->IsAbilityModeActive || !troop->AbilityVO || !bullet->ProjectileType->IsDeflectable()) {
        return false;
    }
    const BuffTypeVO* selfBuff = Service::StaticDataController->GetOptional<BuffTypeVO>(troop->AbilityVO->SelfBuff());
    return selfBuff && selfBuff->IsDeflector();
}

// Damage spares friends; healing reaches only those friends that the healer can heal.
bool IsAffectedByBullet(const SmartEntity* target, const Bullet* bullet) {
    // An entity without a team counts as no friend, so damage reaches it and healing doesn't.
    const bool isFriend = target->TeamComp && target->TeamComp->TeamType == bullet->OwnerTeam;
    if (bullet->HealthFrag.Type == HealthType::Damaging) {
        return !isFriend;
    }
    return isFriend && TargetingController::CanBeHealed(target, bullet->OwnerShooterVO);
}

// The dome that takes the hit in place of whatever stands on the cell, or null.
SmartEntity* InterceptWithShield(Bullet* bullet, const BoardCell* cell) {
    const ShieldController* shields = Service::ShieldController;
    const ShieldGeneratorComponent* shield = shields->GetActiveShieldAffectingBoardPos(cell->X, cell->Z);
    if (!shield || bullet->ProjectileType->PassThroughShield() ||
        OwnerOf(shield)->TeamComp->TeamType == bullet->OwnerTeam) {
        return nullptr;
    }
    const Vec3 generator = Units::BoardToWorldVec(CenterCellOf(OwnerOf(shield)), Target::DEFAULT_TARGET_WORLD_Y);
    // Moves the bullet's end point onto the dome. If no intersection is found the old point stays,
    // but the dome still takes the hit.
    if (Vec3 onDome; shields->GetRayShieldIntersection(bullet->TargetWorldLocation, generator, shield, onDome)) {
        bullet->TargetWorldLocation = onDome;
    }
    return shield->ShieldBorderEntity;
}

}  // namespace

ProjectileController::ProjectileController() : entityFlasher(New<EntityFlasher>()) {
    Service::ProjectileController = this;
    Service::EventManager->RegisterObserver(this, {EventId::WorldReset, EventId::BattleEndProcessing});
}

Bullet* ProjectileController::SpawnProjectileForTarget(const ShotSource& source, uint32_t travelTime,
                                                       int32_t spawnBoardX, int32_t spawnBoardZ, const Target& target,
                                                       bool allowSplash) {
    auto* bullet = New<Bullet>(source, spawnBoardX, spawnBoardZ, target);
    bullet->SetTravelTime(travelTime != 0 ? travelTime : GetProjectileTravelTime(bullet));
    SpawnProjectileInternal(bullet, allowSplash, false);
    return bullet;
}

Bullet* ProjectileController::SpawnProjectileForTargetPosition(const ShotSource& source, uint32_t travelTime,
                                                               int32_t targetBoardX, int32_t targetBoardZ,
                                                               bool preventProjectileView) {
    // A travel time of 0 stays 0 here, unlike in SpawnProjectileForTarget. The bullet is given a
    // cell and no target entity.
    auto* bullet = New<Bullet>(source, targetBoardX, targetBoardZ);
    bullet->SetTravelTime(travelTime);
    SpawnProjectileInternal(bullet, true, preventProjectileView);
    return bullet;
}

std::optional<int32_t> ProjectileController::SpawnProjectileForDeath(SmartEntity* attacker,
                                                                     ProjectileTypeVO* projectileType, uint32_t delay,
                                                                     int32_t distance, int32_t damage) {
    IntPosition cell = CenterCellOf(attacker);
    ShotSource source;
    source.Payload = HealthFragment(attacker, HealthType::Damaging, damage);
    source.Team = attacker->TeamComp->TeamType;
    source.Attacker = attacker;
    source.ProjectileType = projectileType;
    const SceneObjectViewComponent* view = attacker->SceneObjectViewComp;
    source.WorldLocation = view ? view->MainSceneObject()->Position() : Units::BoardToWorldVec(cell);

    // The distance is in world units.
    std::optional<int32_t> degrees;
    Vec3 worldEnd = source.WorldLocation;
    if (distance > 0) {
        const IntPosition toAim = ChooseDeathProjectileAim(attacker) - cell;
        // Steps from the troop toward the aim, in cells; the factor ACCURACY is in both `reach`
        // and `aimDistance` and cancels out. With the aim 10 cells away along x and a distance
        // worth 4 grid units, the bullet lands 4 cells along x.
        const int32_t aimDistance = Units::WORLD_UNITS_PER_GRID_UNIT * IntMath::FastDist(0, 0, toAim.x, toAim.z);
        const int32_t reach = distance * IntMath::ACCURACY;
        cell = cell + IntPosition{toAim.x * reach / aimDistance, toAim.z * reach / aimDistance};
        // The minus sign is there because a positive turn about the up axis carries Right toward
        // negative z. The same angle goes back to DisposeOfTroop, so the corpse's rotation matches
        // the path of the shot.
        degrees = IntMath::Atan2Lookup(toAim.x, toAim.z) * -180 / IntMath::ATANLUT_PI;
        worldEnd +=
            Quat::AngleAxis(static_cast<float>(*degrees), Vec3::Up()) * (Vec3::Right() * static_cast<float>(distance));
    }

    auto* bullet = New<Bullet>(source, cell.x, cell.z);
    bullet->SetTravelTime(delay);
    bullet->TargetWorldLocation = worldEnd;
    bullet->FlashTarget = projectileType->ApplyBuffs().empty();
    SpawnProjectileInternal(bullet, true, false);
    return degrees;
}

void ProjectileController::SpawnProjectileInternal(Bullet* bullet, bool allowSplash, bool preventProjectileView) {
    ProjectileTypeVO* type = bullet->ProjectileType;
    // ImpactAreaWithSplash takes its radius and percentages from SplashVO, so a shot fired without
    // splash doesn't get it set here.
    if (allowSplash && type->SplashRadius() > 0) {
        bullet->SplashVO = type;
    }
    SimTimerManager* timers = Service::SimTimerManager;
    // An ordinary bullet gets a single timer. A beam strikes its first segment right here and then
    // repeats every 1000 / speed, so a speed of 5 means a segment each 200. Above a speed of 1000
    // the division gives 0, and no segment follows the first.
    if (!type->IsBeam()) {
        impactTimers.push_back(timers->CreateSimTimer(bullet->TravelTime, false,
                                                      Bind(this, &ProjectileController::OnProjectileImpact), bullet));
    } else if (const int32_t segmentTime = type->MaxSpeed() > 0 ? 1000 / type->MaxSpeed() : 0;
               ImpactBeamTargets(bullet) && segmentTime != 0) {
        impactTimers.push_back(timers->CreateSimTimer(
            segmentTime, true, Bind(this, &ProjectileController::OnBeamProjectileImpact), bullet));
    }
    if (!preventProjectileView) {
        Service::ProjectileViewManager->SpawnProjectile(bullet);
    }
}

void ProjectileController::OnProjectileImpact(uint32_t id, const Cookie& cookie) {
    // This timer fires once and is finished, so its id leaves the list and a later reset won't try
    // to kill it.
    RemoveFirst(impactTimers, id);
    ImpactProjectile(cookie.As<Bullet>());
}

void ProjectileController::OnBeamProjectileImpact(uint32_t id, const Cookie& cookie) {
    // This timer repeats, so it has to be killed by hand when the beam is over.
    if (!ImpactBeamTargets(cookie.As<Bullet>())) {
        RemoveFirst(impactTimers, id);
        Service::SimTimerManager->KillSimTimer(id);
    }
}

void ProjectileController::ImpactProjectile(Bullet* bullet) {
    // A deflected bullet loses its target, so a direct hit does nothing. Splash still works,
    // because ImpactAreaWithSplash picks its own targets. ProjectileImpacted goes out in either
    // case.
    if (IsDeflectedByTarget(bullet)) {
        bullet->Target = nullptr;
    }
    if (bullet->IsSplash()) {
        ImpactAreaWithSplash(bullet);
    } else if (bullet->Target) {
        ImpactSingleTarget(bullet, 100, false, false);
    }
    Service::EventManager->SendEvent(EventId::ProjectileImpacted, bullet);
}

void ProjectileController::ImpactSingleTarget(Bullet* bullet, int32_t damagePercentage, bool fromSplash,
                                              bool fromBeam) {
    // It still lands, for the views and the starships waiting for it, but it touches nothing.
    if (battleEnded) {
        return;
    }
    SmartEntity* target = bullet->Target;
    // Comes before the team test, because this is how a bullet's buffs reach friends too.
    Service::EventManager->SendEvent(EventId::EntityHit, bullet);
    if (!IsAffectedByBullet(target, bullet)) {
        return;
    }
    IHealthComponent* health = target->HealthComp;
    // A raised shield takes the whole hit. With 20 health left in it, a hit of 50 empties the
    // shield and the surplus 30 is lost, not passed on to the body.
    if (target->TroopShieldComp && target->TroopShieldComp->IsActive()) {
        health = target->TroopShieldHealthComp;
    }
    if (!health) {
        return;
    }
    Service::HealthController->ApplyHealthFragment(health, bullet->HealthFrag,
                                                   bullet->ProjectileType->DamageMultipliers(), damagePercentage,
                                                   fromSplash, fromBeam, bullet->Owner);

    // A beam can strike the same target in several segments, but the event and the flash belong to
    // the first hit.
    const bool firstBeamHit = fromBeam && bullet->IsBeamFirstHit(target);
    if (firstBeamHit) {
        Service::EventManager->SendEvent(EventId::EntityHitByBeam, bullet);
    }
    if (bullet->FlashTarget && !GameUtils::IsEntityDead(target) && (!fromBeam || firstBeamHit)) {
        entityFlasher->AddFlashing(target, FLASH_FX_DURATION, 0.0f);
    }
}

// Each entity is hit once, at the percentage of the first of its cells to be visited, not the nearest.
void ProjectileController::ImpactAreaWithSplash(Bullet* bullet) {
    const ProjectileTypeVO* splash = bullet->SplashVO;
    const int32_t centerX = bullet->TargetBoardX;
    const int32_t centerZ = bullet->TargetBoardZ;
    std::vector<SmartEntity*> entitiesHit;

    for (const BoardCell* cell :
         Service::BoardController->Board->GetCellsInSquare(splash->SplashRadius(), centerX, centerZ)) {
        // Chessboard distance makes square rings: a cell 2 to the side and 1 up counts as distance
        // 2.
        const int32_t percent =
            splash->GetSplashDamagePercent(BoardUtils::GetChessboardDistance(centerX, centerZ, cell->X, cell->Z));
        // Skipped before anything is marked as hit, so an entity on this cell can still be hit
        // through another one.
        if (percent == 0) {
            continue;
        }
        SmartEntity* dome = InterceptWithShield(bullet, cell);
        // A dome stands in for the cell's entities and enters entitiesHit like them, so it takes
        // one hit however many cells it covers. The loop runs over a vector of its own, and a kill
        // that takes an entity off the cell doesn't upset it.
        for (SmartEntity* entity : dome ? std::vector{dome} : cell->GetEntities()) {
            if (!Contains(entitiesHit, entity)) {
                entitiesHit.push_back(entity);
                bullet->Target = entity;
                ImpactSingleTarget(bullet, percent, true, false);
            }
        }
    }
}

// One segment of a beam; answers false once the beam is over.
bool ProjectileController::ImpactBeamTargets(Bullet* bullet) {
    // No value means that the beam has run its course. An empty list is a segment that touches no
    // cells, and the beam still moves on.
    const std::optional<std::vector<BoardCell*>> cells = bullet->GetBeamNearbyCells();
    if (!cells) {
        return false;
    }
    // The cells first report their percentages to the bullet, and the hits follow in a second loop
    // over BeamTargets. That way no entity is killed while the children of a cell are being
    // walked.
    for (const BoardCell* cell : *cells) {
        const int32_t percent = cell->Children.empty() ? 0 : bullet->GetBeamDamagePercent(cell->X, cell->Z);
        if (percent == 0) {
            continue;
        }
        for (const BoardItem* item : cell->Children) {
            bullet->ApplyBeamDamagePercent(item->Data, percent);
        }
    }
    for (BeamTarget& hit : bullet->BeamTargets) {
        if (hit.HitThisSegment) {
            bullet->Target = hit.Target;
            ImpactSingleTarget(bullet, hit.CurDamagePercent, false, true);
            bullet->Target = nullptr;
        }
        // Targets that this segment missed are advanced as well.
        hit.OnBeamAdvance();
    }
    bullet->AdvanceBeam();
    return true;
}

EatResponse ProjectileController::OnEvent(EventId id, const Cookie&) {
    // WorldReset is the other registered event, so it clears the flag for the next battle. At the
    // battle's end the timers run on, and the bullets still land without harm.
    battleEnded = id == EventId::BattleEndProcessing;
    if (battleEnded) {
        return EatResponse::NotEaten;
    }
    // The list is emptied before the first timer is killed, so no old id is left for the new
    // world.
    for (const uint32_t timer : std::exchange(impactTimers, {})) {
        Service::SimTimerManager->KillSimTimer(timer);
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
