/*
 * Decides whom troops and turrets aim at, and sets troops moving towards their choice. A troop's
 * turn in UpdateNode waits out a delay, picks a target, asks for a path, and only then ends the
 * search and starts the move. Turrets do not search themselves: troops are offered to them one by
 * one, and the heaviest weight seen so far is kept on the turret. The Searching and
 * ReevaluateTarget flags on the shooter decide who takes part. Defenders that find nobody may be
 * sent on patrol, and aggro buffs override the choice from outside.
 */
#include "game/combat/targeting/TargetingController.h"

#include "game/board/SmartEntity.h"
#include "game/board/SpatialIndexController.h"
#include "game/board/TeamType.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/Point.h"
#include "game/board/pathing/Path.h"
#include "game/board/pathing/PathingManager.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/attack/ShooterController.h"
#include "game/combat/targeting/DamageableComponent.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/values/Buff.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

// How many of its turns an attacker lets pass before it searches again.
constexpr std::array TARGETING_DELAYS = {14, 41, 32, 7, 23, 16, 21, 41, 8, 10, 13, 8, 35, 13, 29, 3, 17, 42, 20, 4, 26};

constexpr int32_t COMPASS_POINTS = 8;
// Each try moves on by about a quarter of a ring, so four go round the building once.
constexpr int32_t PATROL_POINTS_AROUND_BUILDING = 4;

// The next of eight points around a defender's post, at half its view range.
BoardCell* NextPatrolPointAroundSpawn(const SmartEntity* troop, int32_t& patrolLoc) {
    static constexpr std::array<Point, COMPASS_POINTS> DIRECTIONS = {
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    // The cursor moves before it is used, so a troop starting at 0 first tries the point at index
    // 1.
    patrolLoc = (patrolLoc + 1) % COMPASS_POINTS;
    const Point direction = DIRECTIONS[patrolLoc];
    const int32_t length = direction.x != 0 && direction.z != 0 ? Path::DIST_DIAGONAL : Path::DIST_STRAIGHT;
    // Diagonal steps are scaled down so that all eight points lie about equally far from the post.
    // A view range of 9 gives a straight reach of 4, since the halves are cut off. Multiplying
    // before dividing keeps the ratio from being cut off as well.
    const int32_t reach =
        static_cast<int32_t>(troop->ShooterComp->ShooterVO->ViewRange()) * Path::DIST_STRAIGHT / length / 2;
    const DefenderComponent* defender = troop->DefenderComp;
    return Service::BoardController->Board->GetClampedToBoardCellAt(
        defender->SpawnX + direction.x * reach, defender->SpawnZ + direction.z * reach, troop->SizeComp->Width);
}

// Keeps a weapon that changes targets with every clip from coming straight back.
void RememberTarget(ShooterComponent* shooter, const SmartEntity* target) {
    if (target && shooter->ShooterVO->NewTargetOnReload()) {
        shooter->AddEntityTargetIdToHistory(target->ID);
    }
}

// Only these troops have the things that block their path listed as alternate targets.
bool ShouldSeekAlternativeTarget(const SmartEntity* troop) {
    return !troop->DefenderComp && !TroopController::IsEntityHealer(troop) && !TroopController::IsEntityPhantom(troop);
}

}  // namespace

TargetingController::TargetingController() {
    Service::TargetingController = this;
    // OnEvent takes any event other than ProcBuff for a removal, so adding an event here means
    // adding a case there.
    Service::EventManager->RegisterObserver(this, {EventId::ProcBuff, EventId::RemovingBuff});
}

// Gives a troop one turn of targeting. It answers true once a target is held and the search has
// been stopped. That includes the case where StartPathing reports that it did not search, and then
// the troop is not set moving here.
bool TargetingController::UpdateNode(SmartEntity* troop) {
    // Most troops neither search nor weigh their target again, which their shooter alone tells, so that is
    // asked first. The tests only read, so their order decides nothing.
    ShooterComponent* shooter = troop->ShooterComp;
    if (!shooter || !(shooter->Searching || shooter->ReevaluateTarget) ||
        troop->StateComp->CurState() == EntityState::Disable || !GameUtils::IsEligibleToFindTarget(shooter)) {
        return false;
    }
    const bool searching = shooter->Searching;
    // A delay of 3 lets three turns pass and searches on the fourth. Troops that only weigh their
    // target again do not wait.
    if (searching && shooter->TargetingDelayAmount > 0) {
        --shooter->TargetingDelayAmount;
        return false;
    }

    const bool hasNewTarget = FindTargetForTroopNode(troop, !searching);
    // One request buys one look, so the flag is cleared whether or not a new target was found.
    shooter->ReevaluateTarget = false;
    if (!hasNewTarget) {
        return false;
    }
    // A troop that was weighing its target again may still be attacking the old one, and has to
    // stop before it is sent to the new one.
    if (!searching) {
        shooter->AttackFSM->StopAttacking(true);
    }
    SmartEntity* target = shooter->Target();
    if (!target || !target->TransformComp) {
        return false;
    }

    PathingManager* pathing = Service::PathingManager;
    bool found = false;
    const bool searched =
        pathing->StartPathing(troop, target, troop->TransformComp, true, found, PathingManager::NO_RANGE_OVERRIDE,
                              pathing->GetTroopParams(troop, target), pathing->GetBoardParams(troop), false, false);
    // Without a path the search is not stopped; the next attempt is only put off.
    if (searched && !found) {
        GameUtils::UpdateMinimumFrameCountForNextTargeting(shooter);
        return false;
    }
    OnTargetingDone(troop);
    if (found) {
        RandomizeTargetingDelay(shooter);
        OnPathingComplete(troop);
    }
    return true;
}

// Sends a troop that is busy with something in its way to look for a path again, after
// UpdateNearbyTroops has flagged it. It answers true once the attack has been stopped, even if no
// path was found.
bool TargetingController::UpdateWallBreakingTroops(SmartEntity* troop) {
    ShooterComponent* shooter = troop->ShooterComp;
    // The flag is taken last, so a disabled troop keeps it and reacts when it is enabled again.
    if (!shooter || troop->StateComp->CurState() == EntityState::Disable ||
        !std::exchange(troop->TroopComp->UpdateWallAttackerTroop, false)) {
        return false;
    }
    const SecondaryTargetsComponent* secondary = troop->SecondaryTargetsComp;
    // Repathing is of use only to a troop that is attacking an alternate target on the way to a
    // living one. For the rest the flag is simply used up.
    if (!shooter->Target() || GameUtils::IsEntityDead(shooter->Target()) || !shooter->AttackFSM->IsAttacking() ||
        !secondary->CurrentAlternateTarget || secondary->ObstacleTarget) {
        return false;
    }

    shooter->AttackFSM->StopAttacking(true);
    bool found = false;
    if (troop->ShooterComp && Service::PathingManager->RestartPathing(troop, found, false) && found) {
        OnTargetingDone(troop);
        OnPathingComplete(troop);
    }
    return true;
}

// Only raises a flag on the troops found around the centre; the new path is sought in
// UpdateWallBreakingTroops.
void TargetingController::UpdateNearbyTroops(int32_t radius, int32_t centerX, int32_t centerZ) {
    for (const BoardCell* cell : GameUtils::TraverseSpiral(radius, centerX, centerZ)) {
        for (const BoardItem* item : cell->Children) {
            const SmartEntity* troop = item->Data;
            if (!troop->AttackerComp || !troop->TroopComp || troop->TroopComp->IsAbilityModeActive) {
                continue;
            }
            // One whose target has died is about to search anyway.
            SmartEntity* target = Service::ShooterController->GetPrimaryTarget(troop);
            if (!target || !GameUtils::IsEntityDead(target)) {
                troop->TroopComp->UpdateWallAttackerTroop = true;
            }
        }
    }
}

// Picks a target by the kind of troop and stores it in the shooter. A search counts any target as
// a success, whereas a second look counts only one that differs from the current target.
bool TargetingController::FindTargetForTroopNode(SmartEntity* troop, bool onlyUpdateIfNewTargetFound) {
    ShooterComponent* shooter = troop->ShooterComp;
    const ITroopShooterVO* weapon = troop->TroopComp->TroopShooterVO;
    // A locking weapon keeps the target it has: that is a success for a search, but nothing new
    // for a second look.
    if (weapon->TargetLocking() && shooter->Target()) {
        return !onlyUpdateIfNewTargetFound;
    }
    // On a second look the old target stays in place, because UpdateShooterTarget compares the
    // contender with it.
    if (!onlyUpdateIfNewTargetFound) {
        shooter->SetTarget(nullptr);
    }

    SmartEntity* contender = nullptr;
    if (weapon->TargetSelf()) {
        contender = troop;
    } else if (TroopController::IsEntityHealer(troop)) {
        // Healers are handled before the teams are asked, so those of either side look for someone
        // to heal and not for an enemy.
        contender = FindBestTargetForHealer(troop);
    } else if (troop->TeamComp->TeamType == TeamType::Defender) {
        return FindTargetForDefender(troop, onlyUpdateIfNewTargetFound);
    } else if (troop->TeamComp->TeamType == TeamType::Attacker) {
        contender = FindTargetForAttacker(troop);
        RememberTarget(shooter, contender);
    } else {
        return false;
    }
    return UpdateShooterTarget(onlyUpdateIfNewTargetFound, troop, contender);
}

bool TargetingController::FindTargetForDefender(SmartEntity* troop, bool onlyUpdateIfNewTargetFound) {
    SmartEntity* contender = FindOffensiveTroopAsTarget(troop);
    RememberTarget(troop->ShooterComp, contender);
    DefenderComponent* defender = troop->DefenderComp;
    if (UpdateShooterTarget(onlyUpdateIfNewTargetFound, troop, contender)) {
        defender->Patrolling = false;
        return true;
    }
    // A defender that is not leashed and has already had a target is not sent on patrol. A second
    // look does not start one either.
    if (!onlyUpdateIfNewTargetFound && (defender->Leashed || !troop->ShooterComp->FirstTargetAcquired)) {
        TroopWandering(troop);
    }
    return false;
}

bool TargetingController::UpdateShooterTarget(bool onlyUpdateIfNewTargetFound, SmartEntity* troop,
                                              SmartEntity* target) const {
    if (onlyUpdateIfNewTargetFound) {
        // Finding nobody while there is no target counts as no change too. If a target was held
        // and nobody is found now, it is dropped and the answer is false.
        if (target == troop->ShooterComp->Target()) {
            return false;
        }
        InvalidateCurrentTarget(troop);
    }
    if (target) {
        troop->ShooterComp->SetTarget(target);
    }
    return target != nullptr;
}

// The shooter must have a target by now, as it is read without a check when the troop has a
// KillerComp.
void TargetingController::OnTargetingDone(SmartEntity* troop) const {
    const SmartEntity* target = troop->ShooterComp->Target();
    if (troop->KillerComp && target->TroopComp) {
        ++target->TroopComp->TargetCount;
    }
    Service::ShooterController->StopSearch(troop->ShooterComp);
}

// Needs a target and a finished path. The alternate targets are renewed first, so that the troop
// does not set out with those of its former path.
void TargetingController::OnPathingComplete(SmartEntity* troop) const {
    UpdateAlterantiveTargets(troop);
    Service::ShooterController->StartMoving(troop);

    ShooterComponent* shooter = troop->ShooterComp;
    const BuildingComponent* building = shooter->Target()->BuildingComp;
    // The event goes out for a troop's first target, and again each time it turns to a building
    // that shows a reticle. FindTargetForDefender reads the same flag when it decides about
    // patrols.
    if (!shooter->FirstTargetAcquired || (building && building->BuildingType->ShowReticleWhenTargeted())) {
        shooter->FirstTargetAcquired = true;
        Service::EventManager->SendEvent(EventId::TroopAcquiredFirstTarget, troop);
    }
}

void TargetingController::UpdateAlterantiveTargets(SmartEntity* troop) const {
    if (!ShouldSeekAlternativeTarget(troop)) {
        return;
    }
    SecondaryTargetsComponent* secondary = troop->SecondaryTargetsComp;
    // An alternate target belongs to the path it was met on, so it is forgotten when a new path is
    // taken.
    secondary->CurrentAlternateTarget = nullptr;
    secondary->AlternateTargets =
        troop->PathingComp->CurrentPath->GetBlockingEntities(troop->ShooterComp->Target()->ID, secondary->WallTargets);
}

// Secondary targets were chosen on the way to the main one, so they are cleared along with it.
// Either component may be absent.
void TargetingController::InvalidateCurrentTarget(SmartEntity* entity) const {
    if (entity->ShooterComp) {
        entity->ShooterComp->SetTarget(nullptr);
    }
    if (entity->SecondaryTargetsComp) {
        entity->SecondaryTargetsComp->Clear();
    }
}

void TargetingController::TroopWandering(SmartEntity* troop) const {
    DefenderComponent* defender = troop->DefenderComp;
    // Repeated calls during a patrol do nothing. FindTargetForDefender lowers the flag when a
    // target is found, which allows the next patrol.
    if (std::exchange(defender->Patrolling, true)) {
        return;
    }
    BoardCell* start = Service::BoardController->Board->GetCellAt(troop->TransformComp->X, troop->TransformComp->Z);
    const int32_t width = troop->SizeComp->Width;
    const DamageableComponent* post = defender->SpawnBuilding;

    // The search works on a copy of the cursor, which is stored only once a path exists. A round
    // without success therefore leaves the defender's own cursor where it was.
    int32_t patrolLoc = defender->PatrolLoc;
    for (int32_t tries = post ? PATROL_POINTS_AROUND_BUILDING : COMPASS_POINTS; tries > 0; --tries) {
        BoardCell* end =
            post ? post->FindNextPatrolPoint(width, patrolLoc) : NextPatrolPointAroundSpawn(troop, patrolLoc);
        if (end && end->IsWalkable() &&
            Service::PathingManager->StartPathingWorkerOrPatrol(troop, nullptr, start, end, width,
                                                                TroopController::CanEntityCrushWalls(troop))) {
            Service::ShooterController->StartMoving(troop);
            // A patrol ends the search just as a found target does.
            Service::ShooterController->StopSearch(troop->ShooterComp);
            defender->PatrolLoc = patrolLoc;
            return;
        }
    }
    troop->StateComp->SetCurState(EntityState::Idle);
}

void TargetingController::InformTurretsAboutTroop(const std::vector<EntityElementPriorityPair>& turretsInRange,
                                                  SmartEntity* troop,
                                                  std::vector<Ref<ShooterComponent>>& reevaluatedShooters) {
    // By index: stopping a turret can scan this very list again.
    for (size_t i = 0; i < turretsInRange.size(); ++i) {
        SmartEntity* turret = turretsInRange[i].Element;
        ShooterComponent* shooter = turret->ShooterComp;
        if (!shooter || !(shooter->Searching || shooter->ReevaluateTarget) || !turret->TurretShooterComp ||
            GameUtils::IsEntityDead(turret) || turret->TeamComp->TeamType == troop->TeamComp->TeamType) {
            continue;
        }
        // The shooter is listed even if it then turns the troop down. Its flag stays up so that
        // further troops can be offered, which means the list can hold the same shooter more than
        // once.
        if (shooter->ReevaluateTarget) {
            reevaluatedShooters.emplace_back(shooter);
        }
        AddTurretTarget(turret, troop, turretsInRange[i].Priority);
    }
}

void TargetingController::AddTurretTarget(SmartEntity* turret, SmartEntity* troop, int32_t nearness) const {
    ShooterComponent* shooter = turret->ShooterComp;
    const ArmorType armor = troop->TroopComp->TroopType->ArmorType();
    // A preference of 0 rules the armor type out, however near the troop is.
    if (GetPreference(shooter->ShooterVO, armor) < 1) {
        return;
    }
    const int32_t weight = CalculateWeight(turret, troop, shooter->ShooterVO, armor, nearness);
    // On equal weight the earlier troop stays: against a held weight of 50, another 50 is refused
    // and 51 takes over. Without a target the stored weight does not count.
    if (shooter->Target() && turret->TurretShooterComp->TargetWeight >= weight) {
        return;
    }
    turret->TurretShooterComp->TargetWeight = weight;
    // A turret that settles on the same troop again goes on firing without a break.
    if (shooter->ReevaluateTarget && shooter->Target() != troop) {
        shooter->AttackFSM->StopAttacking(false);
    }
    shooter->SetTarget(troop);
}

// Belongs after the last troop has been offered. InformTurretsAboutTroop skips shooters that
// neither search nor reevaluate, so stopping sooner could shut a turret out of the rest of the
// contest.
void TargetingController::StopSearchIfTargetFound(ShooterComponent* shooter) const {
    if (shooter->Target()) {
        Service::ShooterController->StopSearch(shooter);
    }
}

// Asks for a second look at the shooter's target. For a troop's shooter the flag is all that is
// needed; a turret's target also gets a new weight.
void TargetingController::ReevaluateTarget(ShooterComponent* shooter) {
    shooter->ReevaluateTarget = true;
    const SmartEntity* turret = OwnerOf(shooter);
    if (!turret || !turret->TurretShooterComp) {
        return;
    }
    // The target has moved since it was weighed, so weigh it afresh for the coming contest.
    turret->TurretShooterComp->TargetWeight = -1;
    SmartEntity* target = shooter->Target();
    // Here the weight stays at -1, so a living troop with a weight of 0 or more can take the place
    // of a dead target.
    if (!target || !target->TroopComp || GameUtils::IsEntityDead(target)) {
        return;
    }
    const auto* turrets = Service::SpatialIndexController->GetTurretsInRangeOf(target->TransformComp->CenterGridX(),
                                                                               target->TransformComp->CenterGridZ());
    if (!turrets) {
        return;
    }
    // The nearness that goes into the weight is held in the turret's own entry of this list. If
    // the turret is not in it, the target's weight stays at -1 and it loses to any contender of
    // weight 0 or more.
    const auto own = std::ranges::find_if(*turrets, [&](const auto& entry) { return entry.Element == turret; });
    if (own != turrets->end()) {
        turret->TurretShooterComp->TargetWeight = CalculateWeight(
            turret, target, shooter->ShooterVO, target->TroopComp->TroopType->ArmorType(), own->Priority);
    }
}

// True means that the pair is on one side and the attacker has no business aiming there. Healers
// are exempt, and so is a troop whose weapon is meant for itself.
bool TargetingController::IsOffsensiveTroopAndTargetOnSameTeam(SmartEntity* attacker, SmartEntity* target) const {
    // The teams first: most targets are on the other side, and then the rest need no asking.
    if (!attacker->TeamComp || !target->TeamComp || attacker->TeamComp->TeamType != target->TeamComp->TeamType) {
        return false;
    }
    const bool aimsAtItself =
        attacker == target && attacker->TroopComp && attacker->TroopComp->TroopShooterVO->TargetSelf();
    return !aimsAtItself && !TroopController::IsEntityHealer(attacker);
}

// Without a weapon the answer is no. Otherwise the healer's weapon must have a preference above 0
// for the target's armor, the same limit that turrets use.
bool TargetingController::CanBeHealed(const SmartEntity* target, const IShooterVO* healerWeapon) {
    return healerWeapon && target->TroopComp &&
           GetPreference(healerWeapon, target->TroopComp->TroopType->ArmorType()) > 0;
}

int32_t TargetingController::GetPreference(const IShooterVO* weapon, ArmorType armor) {
    // The armor type is used directly as the index, so each weapon's list needs an entry for every
    // type that is asked for.
    return weapon->Preference()[ToInt(armor)];
}

void TargetingController::SeedRandomNumberGenerator(int32_t seed) {
    // The cast keeps negative seeds within the table: -1 becomes 4294967295, which leaves index 3
    // of the 21 entries and so a delay of 7.
    delayIndex = static_cast<uint32_t>(seed) % TARGETING_DELAYS.size();
}

void TargetingController::RandomizeTargetingDelay(ShooterComponent* shooter) {
    // All shooters draw from one shared sequence, so the order in which they ask decides who gets
    // which delay. Those that are not delayed use up no entry. After the last one, 26, it starts
    // again at 14.
    if (shooter->TargetingDelayed) {
        shooter->TargetingDelayAmount = TARGETING_DELAYS[delayIndex];
        delayIndex = (delayIndex + 1) % TARGETING_DELAYS.size();
    }
}

EatResponse TargetingController::OnEvent(EventId id, const Cookie& cookie) {
    const BuffEventData* data = cookie.As<BuffEventData>();
    Service::Logger->DebugFormat("Buff proc: {0}", data->BuffObj->BuffType->Uid());
    // Other buffs have no say in targeting. No path through here eats the event, so it stays
    // available to other observers.
    if (data->BuffObj->BuffType->Modify() != BuffModify::Aggro) {
        return EatResponse::NotEaten;
    }
    if (id == EventId::ProcBuff) {
        ApplyAggroBuff(data);
    } else {
        // When the buff ends, the holder drops its target, whoever that is by then.
        InvalidateCurrentTarget(data->Target);
    }
    return EatResponse::NotEaten;
}

// Makes the buff's holder turn on whoever applied it, if that one is in range.
void TargetingController::ApplyAggroBuff(const BuffEventData* data) const {
    SmartEntity* taunter = GetOr(data->BuffObj->BuffData, Buff::ORIGINATOR).TryAs<SmartEntity>();
    ShooterComponent* shooter = data->Target->ShooterComp;
    if (!taunter || !shooter || GameUtils::IsEntityDead(taunter)) {
        return;
    }
    const int32_t distanceSquared = GameUtils::GetSquaredDistanceToTarget(shooter, taunter);
    // The near limit is excluded and the far one included: with squared limits of 4 and 36, a
    // squared distance of 4 is refused and 36 is accepted.
    if (std::cmp_greater(distanceSquared, shooter->MinAttackRangeSquared) &&
        std::cmp_less_equal(distanceSquared, shooter->MaxAttackRangeSquared)) {
        // Setting the target alone would leave the secondary targets of the old one behind.
        InvalidateCurrentTarget(data->Target);
        shooter->SetTarget(taunter);
    }
}

}  // namespace kelvos
