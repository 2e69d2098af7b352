/*
 * Takes special attacks from deployment through launch, shots and landings to departure.
 * DeploySpecialAttack checks the place and queues the attack; UpdateSpecialAttacks hands the queue
 * to simulation timers that run Launch, which in turn schedules FireShot and DropTroops. Counters
 * follow the ships, shots, loads and projectiles still under way, and HasUnexpendedSpecialAttacks
 * reads them to tell whether anything is still to come. Ship models are removed by view timers,
 * apart from the simulation.
 */
#include "game/combat/specialattacks/SpecialAttackController.h"

#include "game/battle/BattleController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardController.h"
#include "game/combat/damage/Bullet.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/combat/damage/ProjectileController.h"
#include "game/combat/damage/ShieldController.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/combat/specialattacks/SpecialAttackView.h"
#include "game/combat/targeting/Target.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/Units.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Where a shot is seen to start while there is no ship to show.
constexpr float SHIPLESS_SHOT_HEIGHT = 40.0f;

// A variance of 5 asks for the range from -5 to 6. Even a variance of 0 makes a call to the
// simulation's generator, so adding or leaving out a call shifts the numbers that later draws get.
int32_t DrawVariance(int32_t variance) {
    return Service::Rand->SimRange(-variance, variance + 1);
}

// A semicircle draws nothing and spreads its ships by index. With angle 0, variance 90 and 4
// attackers the spacing is 180 / 4 = 45, so the headings are -90, -45, 0 and 45. The test for 0
// attackers avoids a division by zero.
int32_t DrawHeading(const SpecialAttack* attack) {
    const SpecialAttackTypeVO* type = attack->VO;
    const int32_t variance = type->AngleOfAttackVariance();
    if (type->AttackFormation() != AttackFormation::Semicircle) {
        return type->AngleOfAttack() + DrawVariance(variance);
    }
    const auto attackers = static_cast<int32_t>(type->NumberOfAttackers());
    const int32_t spacing = attackers == 0 ? 0 : 2 * variance / attackers;
    return type->AngleOfAttack() - variance + spacing * static_cast<int32_t>(attack->AttackerIndex);
}

bool UnloadsSomething(const SpecialAttackTypeVO* type) {
    return type->IsDropship() || type->HasDropoff();
}

ShotSource MakeShipShot(SpecialAttack* attack) {
    const SpecialAttackTypeVO* type = attack->VO;
    // Each ship carries its share of the record's damage, rounded toward zero: 1000 for 3
    // attackers gives 333. The buffs then work on the share. The cast keeps the division signed,
    // as an unsigned one would turn a negative damage into a huge number.
    int32_t damage = type->Damage() / static_cast<int32_t>(std::max(type->NumberOfAttackers(), 1u));
    attack->ApplySpecialAttackBuffs(damage);

    const engine::SceneObject* locator = attack->View ? attack->View->GetGunLocator() : nullptr;
    ShotSource shot;
    shot.Payload = HealthFragment(nullptr, HealthType::Damaging, damage);
    shot.Team = attack->TeamType;
    shot.ProjectileType = type->ProjectileType();
    shot.Faction = type->Faction();
    shot.AppliedBuffs = attack->SpecialAttackBuffs;
    // This start depends on whether the ship's model is there, so nothing that the simulation
    // decides may rest on it.
    shot.WorldLocation = locator ? locator->Position() : attack->TargetWorldPos + Vec3::Up() * SHIPLESS_SHOT_HEIGHT;
    return shot;
}

// Clearing the pointer makes a second call do nothing, and lets the other methods tell from View
// that the ship is gone.
void DestroyShipView(SpecialAttack* attack) {
    if (attack->View) {
        attack->View->Destroy();
        attack->View = nullptr;
    }
}

}  // namespace

SpecialAttackController::SpecialAttackController() {
    Service::SpecialAttackController = this;
    // OnEvent takes whatever is neither ProjectileImpacted nor WorldReset for the end of the
    // battle, so another id added here needs a branch of its own there.
    for (const EventId id : {EventId::ProjectileImpacted, EventId::BattleEndProcessing, EventId::WorldReset}) {
        Service::EventManager->RegisterObserver(this, id);
    }
}

// Returns null when the place is refused, after an event with the reason has been sent. A search
// for a landing cell is made just for attackers' ships that unload something; other attacks go to
// the cell under the position.
SpecialAttack* SpecialAttackController::DeploySpecialAttack(SpecialAttackTypeVO* type, TeamType teamType,
                                                            const Vec3& worldPosition, bool playerDeployed) {
    IntPosition cell = Units::WorldToBoardIntPosition(worldPosition);
    if (teamType == TeamType::Attacker && UnloadsSomething(type)) {
        const std::optional<IntPosition> landingCell = FindLandingCell(type, worldPosition);
        if (!landingCell) {
            return nullptr;
        }
        cell = *landingCell;
    }
    if (!Service::BoardController->Board->GetCellAt(cell.x, cell.z)) {
        Service::EventManager->SendEvent(EventId::TroopNotPlacedInvalidArea, cell);
        return nullptr;
    }
    // Comes after the refusals, so a refused attack does not touch the battle state.
    EnsureBattlePlayState();

    auto* attack = New<SpecialAttack>(type, teamType, cell, playerDeployed);
    // The shield is looked up once, at deployment, and SpawnProjectile later goes by this answer.
    // It is set before the event, so observers see the attack complete.
    attack->TargetShield = Service::ShieldController->GetActiveShieldAffectingBoardPos(cell.x, cell.z);
    specialAttacksDeployed.emplace_back(attack);
    Service::EventManager->SendEvent(EventId::SpecialAttackSpawned, attack);
    return attack;
}

std::optional<IntPosition> SpecialAttackController::FindLandingCell(SpecialAttackTypeVO* type,
                                                                    const Vec3& worldPosition) {
    const IntPosition touched = Units::WorldToBoardIntPosition(worldPosition);
    // Reports the touched cell, even when the refusal is about the landing cell found for it.
    const auto refuse = [&](EventId reason) {
        Service::EventManager->SendEvent(reason, touched);
        return std::optional<IntPosition>();
    };
    if (Service::ShieldController->IsTargetCellUnderShield(worldPosition)) {
        return refuse(EventId::TroopPlacedInsideShieldError);
    }
    const TroopTypeVO* passenger =
        type->IsDropship() ? Service::StaticDataController->GetOptional<TroopTypeVO>(type->LinkedUnit()) : nullptr;
    // A drop-off, or a passenger without a record, is placed as one cell wide. The lower limit of
    // 1 also covers a record with size 0.
    const int32_t width = passenger ? std::max(passenger->SizeX(), 1) : 1;
    const std::optional<IntPosition> cell =
        Service::TroopController->FindValidDropShipTroopPlacementCell(touched, width);
    if (!cell) {
        return refuse(EventId::TroopPlacedInsideBuildingError);
    }
    // The record keeps the landing cell, so that is the point that a replay will test.
    if (Service::ShieldController->IsTargetCellUnderShield(Units::BoardToWorldVec(*cell))) {
        return refuse(EventId::TroopPlacedInsideShieldError);
    }
    return cell;
}

// SpawnDelay is read here and not at deployment, so a value set on the returned attack still
// counts until this runs, and the delay starts from this call. The attack moves to the expended
// list before its launch, which lets SetSpeed and DestroyAll find its view later.
void SpecialAttackController::UpdateSpecialAttacks() {
    for (SpecialAttack* attack : specialAttacksDeployed) {
        specialAttacksExpended.emplace_back(attack);
        ++numShipsScheduled;
        Schedule(attack->SpawnDelay, &SpecialAttackController::Launch, attack);
    }
    specialAttacksDeployed.clear();
}

// The tests follow an attack through its stages: queued, waiting for launch, waiting to fire,
// bringing a load, and with projectiles in the air. The expended list is not asked, since it also
// holds ships that are merely flying off.
bool SpecialAttackController::HasUnexpendedSpecialAttacks() const {
    return !specialAttacksDeployed.empty() || numShipsScheduled > 0 || numAttackScheduled > 0 ||
           numHoveringInbound > 0 || !projectilesInFlight.empty();
}

// The timer's id is kept so that DestroyAll can cancel a step that is still waiting.
void SpecialAttackController::Schedule(uint32_t delay, Step step, SpecialAttack* attack) {
    const auto run = [this, step](uint32_t, const Cookie& cookie) { (this->*step)(cookie.As<SpecialAttack>()); };
    simTimers.push_back(Service::SimTimerManager->CreateSimTimer(delay, false, Bind(this, run), attack));
}

void SpecialAttackController::Launch(SpecialAttack* attack) {
    --numShipsScheduled;
    ShowShip(attack);

    const SpecialAttackTypeVO* type = attack->VO;
    // A ship that is a dropship and also has a drop-off is counted once, which is why
    // OnProjectileImpacted leaves dropships to DropTroops.
    if (UnloadsSomething(type)) {
        ++numHoveringInbound;
    }
    if (type->IsDropship()) {
        Schedule(type->AnimationDelay() + type->ShotDelay(), &SpecialAttackController::DropTroops, attack);
    }
    // With an animation delay of 1000, a shot delay of 200 and 3 shots, the shots come 1000, 1200
    // and 1400 after launch, and a dropship's troops at 1200.
    for (uint32_t shot = 0; shot < type->ShotCount(); ++shot) {
        Schedule(type->AnimationDelay() + shot * type->ShotDelay(), &SpecialAttackController::FireShot, attack);
        ++numAttackScheduled;
    }
}

void SpecialAttackController::ShowShip(SpecialAttack* attack) {
    // The angles are only shown, but they come from the simulation's generator. They are drawn
    // here, so that its state never depends on when a model arrives.
    const int32_t roll = attack->VO->AngleOfRoll() + DrawVariance(attack->VO->AngleOfRollVariance());
    // The roll is drawn before the heading. Swapping the two would give each the other's random
    // number and change what a replay shows.
    const int32_t heading = DrawHeading(attack);
    // The view is given the current speed because SetSpeed reaches just the views that exist when
    // it is called.
    attack->View = New<SpecialAttackView>(attack, roll, heading, speed);

    const auto onFlownOff = [this](uint32_t, const Cookie& cookie) {
        // The view goes first, because DestroyAll finds views through the list that the attack
        // leaves next.
        DestroyShipView(cookie.As<SpecialAttack>());
        std::erase(specialAttacksExpended, cookie.As<SpecialAttack>());
    };
    viewTimers.push_back(
        Service::ViewTimerManager->CreateViewTimer(attack->VO->DestroyDelay(), false, Bind(this, onFlownOff), attack));
}

// The projectile is counted as in flight before the scheduled shot is taken off, so
// HasUnexpendedSpecialAttacks finds no gap between the two.
void SpecialAttackController::FireShot(SpecialAttack* attack) {
    SpawnProjectile(attack);
    --numAttackScheduled;
    Service::EventManager->SendEvent(EventId::SpecialAttackFired, attack->VO);
}

// Without a shield at deployment, or with a projectile that passes through shields, the shot goes
// to the target cell. Otherwise it goes to the shield's border entity, and the dome just decides
// where the hit is seen. A shield without a border entity gives an error and no projectile, and
// nothing is counted as in flight.
void SpecialAttackController::SpawnProjectile(SpecialAttack* attack) {
    const SpecialAttackTypeVO* type = attack->VO;
    const ShotSource shot = MakeShipShot(attack);
    ProjectileController* projectiles = Service::ProjectileController;
    Bullet* bullet = nullptr;
    if (!attack->TargetShield || type->ProjectileType()->PassThroughShield()) {
        bullet = projectiles->SpawnProjectileForTargetPosition(shot, type->HitDelay(), attack->TargetBoardX,
                                                               attack->TargetBoardZ, type->HasDropoff());
        if (type->HasDropoff() && attack->View) {
            attack->View->ReleaseDropoff(bullet);
        }
    } else if (SmartEntity* border = attack->TargetShield->ShieldBorderEntity) {
        Vec3 hitPoint;
        if (!Service::ShieldController->GetRayShieldIntersection(shot.WorldLocation, attack->TargetWorldPos,
                                                                 attack->TargetShield, hitPoint)) {
            // When the line from ship to target misses the dome, as it does at radius 0, the hit
            // is shown at the target itself.
            hitPoint = attack->TargetWorldPos;
        }
        // The point on the dome depends on the ship's model, so it must not choose a cell.
        const Target target{border, attack->TargetBoardX, attack->TargetBoardZ, hitPoint};
        bullet = projectiles->SpawnProjectileForTarget(shot, type->HitDelay(), attack->TargetBoardX,
                                                       attack->TargetBoardZ, target, false);
    } else {
        Service::Logger->Error("SpawnProjectile: shieldTarget is null");
        return;
    }
    // The cookie is how OnProjectileImpacted knows that the bullet was a drop-off, and whose.
    if (type->HasDropoff()) {
        bullet->Cookie = attack;
    }
    AddProjectileInFlight(type->ProjectileType());
}

void SpecialAttackController::DropTroops(SpecialAttack* attack) {
    // The battle-play state lasts through the pause after the battle's end, but the report is written by then:
    // troops landing later would count in the game for what the report, and the server, never saw.
    const bool inBattle =
        Service::GameStateMachine->IsIn<BattlePlayState>() || Service::GameStateMachine->IsIn<BattlePlaybackState>();
    if (inBattle && !battleEnded) {
        const SpecialAttackTypeVO* type = attack->VO;
        auto* troopType = Service::StaticDataController->Get<TroopTypeVO>(attack->LinkedUnit);
        const IntPosition cell = Units::WorldToBoardIntDeployPosition(attack->TargetWorldPos);
        // Troops from a ship with a drop-off face the way the record says; for others no rotation
        // is given.
        const std::optional<float> rotation = type->HasDropoff() ? std::optional(type->UnitRotation()) : std::nullopt;
        int32_t offsetIndex = 0;
        // From here on DeployedTroops has a value, even if no troop finds a place. Without a
        // value, the landing did not happen.
        attack->DeployedTroops.emplace();
        for (uint32_t unit = 0; unit < type->UnitCount(); ++unit) {
            if (SmartEntity* troop = Service::TroopController->DeployTroopWithOffset(troopType, offsetIndex, cell, true,
                                                                                     attack->TeamType, rotation)) {
                attack->DeployedTroops->emplace_back(troop);
            }
        }
        --numHoveringInbound;
    }
    // Sent even when the battle was over and nobody landed, so observers have to look at
    // DeployedTroops.
    Service::EventManager->SendEvent(EventId::SpecialAttackTroopsDeployed, attack);
}

void SpecialAttackController::AddProjectileInFlight(ProjectileTypeVO* projectileType) {
    ++projectilesInFlight[projectileType];
}

EatResponse SpecialAttackController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ProjectileImpacted) {
        OnProjectileImpacted(cookie.As<Bullet>());
    } else if (id == EventId::WorldReset) {
        Reset();
    } else {
        // A cookie that holds no bool counts as false and leaves the attacks running.
        if (cookie.TryAs<bool>().value_or(false)) {
            Reset();
        }
        // Set after Reset, which clears the flag; in the other order DropTroops would still land
        // troops.
        battleEnded = true;
    }
    return EatResponse::NotEaten;
}

void SpecialAttackController::OnProjectileImpacted(const Bullet* bullet) {
    // An entry is erased at 0 because HasUnexpendedSpecialAttacks asks whether the map is empty. A
    // projectile type that is not in the map is ignored.
    if (int32_t* count = Find(projectilesInFlight, bullet->ProjectileType); count && --*count <= 0) {
        projectilesInFlight.erase(bullet->ProjectileType);
    }
    const SpecialAttack* attack = bullet->Cookie.TryAs<SpecialAttack>();
    if (!attack) {
        return;
    }
    if (attack->View) {
        attack->View->LandDropoff();
    }
    if (!attack->VO->IsDropship()) {
        --numHoveringInbound;
    }
}

// Leaves the counters and the projectile map as they are; Reset clears those.
void SpecialAttackController::DestroyAll() {
    for (SpecialAttack* attack : specialAttacksExpended) {
        DestroyShipView(attack);
    }
    specialAttacksDeployed.clear();
    specialAttacksExpended.clear();
    // Steps still waiting have to be cancelled: a Launch or FireShot that ran after Reset would
    // take a count below 0.
    for (const uint32_t timer : std::exchange(simTimers, {})) {
        Service::SimTimerManager->KillSimTimer(timer);
    }
    for (const uint32_t timer : std::exchange(viewTimers, {})) {
        Service::ViewTimerManager->KillViewTimer(timer);
    }
}

void SpecialAttackController::Reset() {
    DestroyAll();
    projectilesInFlight.clear();
    numShipsScheduled = 0;
    numAttackScheduled = 0;
    numHoveringInbound = 0;
    battleEnded = false;
    speed = 1.0f;
}

// The value is also kept for ships launched later. Attacks that are still queued have no view, so
// the expended list is enough.
void SpecialAttackController::SetSpeed(float newSpeed) {
    speed = newSpeed;
    for (const SpecialAttack* attack : specialAttacksExpended) {
        if (attack->View) {
            attack->View->SetSpeed(speed);
        }
    }
}

// Loads one object for each different drop-off asset, however many attacks use it. Unloading first
// lets it be called again without keeping the earlier set.
void SpecialAttackController::PreloadSpecialAttackMiscAssets() {
    UnloadPreloads();
    std::vector<std::string> assetNames;
    for (const auto& [uid, count] : Service::CombatController->GetAllPlayerDeployableSpecialAttacks()) {
        const auto* type = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(uid);
        if (type && type->HasDropoff() && !Contains(assetNames, type->DropoffAttachedAssetName())) {
            assetNames.push_back(type->DropoffAttachedAssetName());
        }
    }
    if (assetNames.empty()) {
        return;
    }
    // Loaded objects wait in the pool switched off, so they are not seen in the world.
    const auto onLoaded = [this](engine::EngineObject* asset, const Cookie&) {
        auto* object = Cast<engine::SceneObject>(asset);
        object->SetActive(false);
        preloadAssetPool.emplace_back(object);
    };
    // The handles and the cookies are sized to match the names, one of each per asset.
    preloadedAssets.assign(assetNames.size(), AssetHandle::Invalid);
    Service::AssetManager->MultiLoad(preloadedAssets, assetNames, Bind(this, onLoaded), nullptr,
                                     std::vector<Cookie>(assetNames.size()), nullptr);
}

// The objects are destroyed before the handles of the assets they came from are released. Both
// lists are emptied as they are taken, so a second call does nothing.
void SpecialAttackController::UnloadPreloads() {
    for (engine::SceneObject* object : std::exchange(preloadAssetPool, {})) {
        engine::Destroy(object);
    }
    for (AssetHandle& handle : std::exchange(preloadedAssets, {})) {
        Service::AssetManager->Release(handle);
    }
}

}  // namespace kelvos
