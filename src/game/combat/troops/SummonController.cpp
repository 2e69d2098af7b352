/*
 * Answers each firing of a summon buff by bringing in a visitor for the entity that holds it, and
 * answers a death by killing the troops tied to the dead summoner. OnEvent sends a proc to
 * HandleSummon, which checks the limits, picks uid and side, and hands over to SummonTroop or
 * SummonSpecialAttack. Troop summons add to numSummons and may be listed in visitorExecution,
 * which KillVisitorsOf later uses up. Both must be emptied through BattleInit before a new battle
 * or a playback, or the old battle's count would eat into the new one's cap.
 */
#include "game/combat/troops/SummonController.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/combat/damage/HealthController.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/core/math/Rand.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/Units.h"
#include "game/player/GameConstants.h"
#include "game/player/values/Buff.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/SummonRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

// Half of pi, in radians. It turns an angle measured from +x into one measured from +z, the axis
// that spawn offsets are based on.
constexpr float QUARTER_TURN = 1.5707964f;

// The cell at an offset that is given as seen by the summoner, who looks along +z.
IntPosition CellBesideSummoner(const TransformComponent* summoner, const Vec3& offset) {
    // InitialFacing serves until the summoner has a facing vector, since a zero vector has no
    // direction and its length would be a zero divisor below.
    float cosine = std::cos(QUARTER_TURN - summoner->InitialFacing);
    float sine = std::sin(QUARTER_TURN - summoner->InitialFacing);
    if (summoner->FacingX != 0 || summoner->FacingZ != 0) {
        const auto facingX = static_cast<float>(summoner->FacingX);
        const auto facingZ = static_cast<float>(summoner->FacingZ);
        const float length = std::sqrt(facingX * facingX + facingZ * facingZ);
        // With facing (1, 0) this gives cosine 0 and sine 1, so an offset of z = 2 becomes dx = 2,
        // dz = 0: two cells straight ahead of the summoner.
        cosine = facingZ / length;
        sine = facingX / length;
    }
    // Rounding, not truncating, keeps diagonals: one step ahead at facing (1, 1) is about 0.71 on
    // both axes and becomes one cell on both.
    const auto dx = static_cast<int32_t>(std::nearbyint(offset.x * cosine + offset.z * sine));
    const auto dz = static_cast<int32_t>(std::nearbyint(offset.z * cosine - offset.x * sine));
    return {summoner->X + dx, summoner->Z + dz};
}

// Reads the simulation's generator without stepping it. The remainders may be negative.
IntPosition ScatterPhantom(IntPosition cell, int32_t radius) {
    // The scatter depends on nothing but the time and the seeds, so the same step with the same
    // seeds gives the same cell. Stepping the generator here would shift the later draws of the
    // simulation.
    const RandSimSeed seed = Service::Rand->SimSeed();
    const uint32_t now = Service::CombatController->Now();
    // The radius must not be zero. The remainder stays below it in size, so radius 4 moves the
    // cell by at most 3, and radius 1 does not move it.
    const int32_t first = static_cast<int32_t>(now + seed.SimSeedA) % radius;
    const int32_t second = static_cast<int32_t>(now + seed.SimSeedB) % radius;
    // The two axes pick their signs differently, and a change to either moves phantoms to other
    // cells. With remainders of 3, x grows by 3 while z falls by 3; with remainders of -3, both
    // fall by 3.
    const int32_t x = cell.x + (first % 2 != 0 ? first : -first);
    const int32_t z = cell.z + (second % 2 == 1 ? -second : second);
    constexpr int32_t EDGE = Units::DEPLOYABLE_HALF_GRID_SIZE;
    return {std::clamp(x, -EDGE, EDGE), std::clamp(z, -EDGE, EDGE)};
}

// Successive procs go round the list.
template <class T>
const T& EntryForProc(const std::vector<T>& entries, const Buff* buff) {
    // Procs are counted from 1 here: with three entries, procs 1, 2, 3 and 4 take entries 0, 1, 2
    // and 0. The list must not be empty, which the callers check first.
    return entries[static_cast<size_t>(buff->ProcCount - 1) % entries.size()];
}

}  // namespace

SummonController::SummonController() {
    Service::SummonController = this;
    for (const EventId id : {EventId::GameStateChanged, EventId::ProcBuff, EventId::EntityKilled}) {
        Service::EventManager->RegisterObserver(this, id);
    }
}

void SummonController::BattleInit() {
    // This forgets the links between summoners and visitors without killing anyone.
    visitorExecution.clear();
    numSummons = 0;
}

EatResponse SummonController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ProcBuff) {
        const BuffEventData* data = cookie.As<BuffEventData>();
        if (data->BuffObj->BuffType->Modify() == BuffModify::Summon) {
            HandleSummon(data->BuffObj, data->Target);
        }
    } else if (id == EventId::EntityKilled) {
        KillVisitorsOf(cookie.As<SmartEntity>());
    } else if (Service::GameStateMachine->IsIn<BattleStartState>() ||
               Service::GameStateMachine->IsIn<BattlePlaybackState>()) {
        BattleInit();
    }
    return EatResponse::NotEaten;
}

void SummonController::HandleSummon(const Buff* buff, SmartEntity* summoner) {
    const SummonDetailsVO* details = buff->Details;
    // MaxProc is inclusive, so a limit of 2 lets procs 1 and 2 through. The battle-wide cap counts
    // troops alone, yet once it is reached it stops special attacks too.
    if (buff->ProcCount > details->MaxProc() || numSummons >= GameConstants::MAX_SUMMONS_PER_BATTLE) {
        return;
    }
    if (details->VisitorUids().empty()) {
        Service::Logger->WarnFormat("No visitor uid for buff {0}", details->Uid());
        return;
    }
    const std::string& visitorUid = EntryForProc(details->VisitorUids(), buff);
    TeamType team = summoner->TeamComp->TeamType;
    // A buff that is not for the same team brings the visitor in on the side opposing its holder.
    if (!details->SameTeam()) {
        team = team == TeamType::Attacker ? TeamType::Defender : TeamType::Attacker;
    }

    bool summoned = false;
    if (details->VisitorType() == VisitorType::Troop) {
        summoned = SummonTroop(buff, summoner, visitorUid, team);
    } else if (details->VisitorType() == VisitorType::SpecialAttack) {
        summoned = SummonSpecialAttack(buff, summoner, visitorUid, team);
    } else {
        Service::Logger->WarnFormat("Unhandled visitor type {0} for {1}", details->VisitorType(), details->Uid());
    }
    // Failed spawns are left out of the battle's visitor count.
    if (summoned) {
        AddVisitorToValidate(buff->BuffType, visitorUid);
    }
}

bool SummonController::SummonTroop(const Buff* buff, SmartEntity* summoner, const std::string& visitorUid,
                                   TeamType team) {
    const SummonDetailsVO* details = buff->Details;
    auto* troopType = Service::StaticDataController->Get<TroopTypeVO>(visitorUid);
    const TransformComponent* transform = summoner->TransformComp;
    const Vec3 offset = details->SpawnPoints().empty() ? Vec3{} : EntryForProc(details->SpawnPoints(), buff);

    IntPosition cell = CellBesideSummoner(transform, offset);
    // An illegal cell does not cancel the summon: the troop then appears on the summoner's own
    // cell, and the forced flag tells SpawnTroop so.
    bool forced = !Service::TroopController->ValidateTroopPlacement(cell, team, troopType->SizeX(), false);
    if (forced) {
        cell = {transform->X, transform->Z};
    }
    // The scattered cell has not been through the placement check, so it must be forced even if
    // the first cell was valid.
    if (details->RandomSpawnRadius() >= 1 && troopType->Type() == TroopType::Phantom) {
        cell = ScatterPhantom(cell, details->RandomSpawnRadius());
        forced = true;
    }

    SmartEntity* visitor = Service::TroopController->SpawnTroop(troopType, team, cell, TroopSpawnMode::Unleashed, true,
                                                                forced, details->VisitorType());
    if (!visitor) {
        Service::Logger->WarnFormat("could not spawn troop visitor {0} for buff {1}", visitorUid, details->Uid());
        return false;
    }
    ++numSummons;
    if (details->DieWithSummoner()) {
        // The list is keyed by the summoner, so several procs of one holder add to the same list.
        visitorExecution[summoner].emplace_back(visitor);
    }
    if (details->TargetSummoner() && visitor->ShooterComp) {
        visitor->ShooterComp->SetTarget(summoner);
    }
    return true;
}

bool SummonController::SummonSpecialAttack(const Buff* buff, SmartEntity* summoner, const std::string& visitorUid,
                                           TeamType team) {
    auto* type = Service::StaticDataController->Get<SpecialAttackTypeVO>(visitorUid);
    // Spawn points play no part here; the attack is aimed at the summoner's own cell. Nor is it
    // counted in numSummons or tied to the summoner's death.
    const Vec3 position = Units::BoardToWorldVec({summoner->TransformComp->X, summoner->TransformComp->Z});
    if (!Service::SpecialAttackController->DeploySpecialAttack(type, team, position)) {
        Service::Logger->WarnFormat("could not spawn special attack {0} for buff {1}", visitorUid,
                                    buff->Details->Uid());
        return false;
    }
    return true;
}

void SummonController::AddVisitorToValidate(BuffTypeVO* buffType, const std::string& visitorUid) {
    if (buffType->AppliesOnlyToSelf()) {
        ++Service::CombatController->GetCurrentBattle()->NumVisitors[visitorUid];
    }
}

void SummonController::KillVisitorsOf(SmartEntity* summoner) {
    const auto* listed = Find(visitorExecution, summoner);
    if (!listed) {
        return;
    }
    // A visitor may be a summoner too, and its death changes the map.
    const std::vector<Ref<SmartEntity>> visitors = *listed;
    // The entry goes before the first kill, so a nested call for the same summoner finds nothing
    // left to do. The copy has to be made earlier, because the listed pointer refers to this
    // entry.
    visitorExecution.erase(summoner);
    for (SmartEntity* visitor : visitors) {
        // A visitor may have fallen before its summoner, as its own death does not take it off the
        // list.
        if (!GameUtils::IsEntityDead(visitor)) {
            Service::HealthController->KillEntity(visitor);
        }
    }
}

}  // namespace kelvos
