/*
 * Turns game events into progress for goals of many types. GoalFactory::GetProcessor picks a
 * processor by the goal's type; its constructor reads the goal item, where one is needed, and
 * registers for events, and OnEvent then filters the cookie and reports an amount to the parent
 * manager. General troop and starship goals add up unit sizes, while training and deployment goals
 * for one type or ID count one per unit; donations are weighed by size throughout. Loot,
 * destruction and deployment ask IsEventValidForGoal first; training, donations and episode points
 * do not. Every OnEvent returns NotEaten, whether it counted or not.
 */
#include "game/story/goals/GoalProcessors.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/events/EpisodeController.h"
#include "game/events/episodes/EpisodeTaskManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadStateManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/EpisodePoints.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/story/goals/AbstractGoalManager.h"

namespace kelvos {

namespace {

// Callers test the result for null, so a uid for which no troop record comes back adds nothing to
// a goal.
TroopTypeVO* TroopRecord(const std::string& uid) {
    return Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
}

SpecialAttackTypeVO* StarshipRecord(const std::string& uid) {
    return Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(uid);
}

// The goal's item as a text to match, or nothing with the complaint logged.
std::optional<std::string> ItemOrComplain(const std::string& item, std::string_view complaint,
                                          const std::string& goalUid) {
    // GoalItem turns a missing item into an empty text, so this one test covers both cases. The
    // complaint is logged once, at construction; the processor lives on without an item, and its
    // OnEvent checks for that before it dereferences.
    if (item.empty()) {
        Service::Logger->Error(Format(complaint, goalUid));
        return std::nullopt;
    }
    return item;
}

// The enum counterpart of ItemOrComplain: an empty item is logged and gives the value-initialized
// E{} instead of being parsed. Both helpers are called from member initializers, which works
// because the BaseGoalProcessor part, with parent and goalVO, is already built when they run.
template <NamedEnum E>
E EnumItemOrComplain(const std::string& item, std::string_view complaint, const std::string& goalUid) {
    if (item.empty()) {
        Service::Logger->Error(Format(complaint, goalUid));
        return E{};
    }
    return StringUtils::ParseEnum<E>(item);
}

// An entity without a building component gives null, so the death of anything else never counts
// towards a building goal. No team is checked here.
const BuildingTypeVO* KilledBuilding(const Cookie& cookie) {
    const SmartEntity* entity = cookie.TryAs<SmartEntity>();
    return entity && entity->BuildingComp ? entity->BuildingComp->BuildingType.Get() : nullptr;
}

// An attacker's troop that the player put down: not one that something summoned.
const TroopTypeVO* DeployedAttacker(const Cookie& cookie) {
    const SmartEntity* entity = cookie.TryAs<SmartEntity>();
    if (!entity || !entity->TeamComp || !entity->TroopComp || !entity->TroopComp->TroopType) {
        return nullptr;
    }
    // A missing SpawnComp counts as deployed by the player; only one that is present and says
    // summoned rejects the troop.
    if (entity->TeamComp->TeamType != TeamType::Attacker || (entity->SpawnComp && entity->SpawnComp->IsSummoned())) {
        return nullptr;
    }
    return entity->TroopComp->TroopType.Get();
}

// The contract is borrowed from the event data inside the cookie. Callers read it while they
// handle the event and do not keep the pointer.
const Contract* DeliveredContract(const Cookie& cookie) {
    const ContractEventData* event = cookie.TryAs<ContractEventData>();
    return event ? event->Contract.Get() : nullptr;
}

// The returned address lies inside the cookie's own object, so it must not outlive the event.
const OrderedMap<std::string, int32_t>* DonatedCounts(const Cookie& cookie) {
    const SquadTroopsDonatedCookie* donated = cookie.TryAs<SquadTroopsDonatedCookie>();
    return donated ? &donated->Troops : nullptr;
}

// One report for each donated troop that the filter takes, weighed by its size.
template <class Accept>
void ReportDonations(BaseGoalProcessor& processor, const Cookie& cookie, Accept accept) {
    const OrderedMap<std::string, int32_t>* counts = DonatedCounts(cookie);
    if (!counts) {
        return;
    }
    // With 3 troops of size 2 and 1 troop of size 5, both accepted, the manager gets two reports,
    // 6 and then 5, rather than one of 11. A uid without a troop record is skipped and the rest
    // still count.
    for (const auto& [uid, count] : *counts) {
        if (const TroopTypeVO* troop = TroopRecord(uid); troop && accept(*troop)) {
            processor.RecordProgress(count * troop->Size());
        }
    }
}

// A goal names a TroopType but a contract carries a DeliveryType, so the goal's type is translated
// to make the two comparable. Types without a counterpart here become Invalid, which
// TrainTroopTypeGoalProcessor refuses to match.
DeliveryType DeliveryOfTroopType(TroopType type) {
    switch (type) {
        case TroopType::Infantry:
            return DeliveryType::Infantry;
        case TroopType::Vehicle:
            return DeliveryType::Vehicle;
        case TroopType::Mercenary:
            return DeliveryType::Mercenary;
        case TroopType::Hero:
            return DeliveryType::Hero;
        case TroopType::Champion:
            return DeliveryType::Champion;
        default:
            return DeliveryType::Invalid;
    }
}

}  // namespace

// The item is compared as exact lower-case text, so "Credits" with a capital would be logged as
// not found. The loot is read once, when the battle's end is processed, and not while it is being
// collected.
LootGoalProcessor::LootGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent) : BaseGoalProcessor(vo, parent) {
    const std::string item = GoalItem();
    if (item == "credits") {
        itemType = CREDITS;
    } else if (item == "materials") {
        itemType = MATERIAL;
    } else if (item == "contraband") {
        itemType = CONTRABAND;
    } else {
        Service::Logger->Error(Format("Loot type not found for goal {0}", GetGoalUid()));
    }
    Observe({EventId::BattleEndProcessing});
}

EatResponse LootGoalProcessor::OnEvent(EventId id, const Cookie&) {
    if (id != EventId::BattleEndProcessing || !IsEventValidForGoal()) {
        return EatResponse::NotEaten;
    }
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // IsEventValidForGoal also answers true when there is no current battle, so its consent does
    // not prove that there is one to read loot from.
    if (!battle) {
        return EatResponse::NotEaten;
    }
    const int32_t loot = itemType == MATERIAL     ? battle->LootMaterialsDeducted
                         : itemType == CONTRABAND ? battle->LootContrabandDeducted
                                                  : battle->LootCreditsDeducted;
    // A battle that yields none of the wanted resource makes no report at all, so the manager is
    // not called with a zero amount.
    if (loot > 0) {
        RecordProgress(loot);
    }
    return EatResponse::NotEaten;
}

DestroyBuildingGoalProcessor::DestroyBuildingGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent) {
    Observe({EventId::EntityKilled});
}

// This is a list of exclusions: a building type added to the enum counts towards the general
// destruction goal unless it is also named here.
bool DestroyBuildingGoalProcessor::IsBuildingTypeValid(BuildingType type) {
    switch (type) {
        case BuildingType::Wall:
        case BuildingType::Rubble:
        case BuildingType::Clearable:
        case BuildingType::Blocker:
        case BuildingType::Trap:
            return false;
        default:
            return true;
    }
}

EatResponse DestroyBuildingGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::EntityKilled || !IsEventValidForGoal()) {
        return EatResponse::NotEaten;
    }
    // Each building counts as one, whatever its kind.
    if (const BuildingTypeVO* building = KilledBuilding(cookie); building && IsBuildingTypeValid(building->Type())) {
        RecordProgress(1);
    }
    return EatResponse::NotEaten;
}

DestroyBuildingTypeGoalProcessor::DestroyBuildingTypeGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      buildingType(EnumItemOrComplain<BuildingType>(GoalItem(), "Building Type not found for goal {0}", GetGoalUid())) {
    Observe({EventId::EntityKilled});
}

EatResponse DestroyBuildingTypeGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    // Invalid is refused outright, so that a goal without a usable type cannot match a building
    // whose own type is Invalid.
    if (id != EventId::EntityKilled || !IsEventValidForGoal() || buildingType == BuildingType::Invalid) {
        return EatResponse::NotEaten;
    }
    // IsBuildingTypeValid is not consulted here: a goal that names Wall does count walls, though
    // the general destruction goal leaves them out.
    if (const BuildingTypeVO* building = KilledBuilding(cookie); building && building->Type() == buildingType) {
        RecordProgress(1);
    }
    return EatResponse::NotEaten;
}

DestroyBuildingIdGoalProcessor::DestroyBuildingIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      buildingID(ItemOrComplain(GoalItem(), "Building ID not found for goal {0}", GetGoalUid())) {
    Observe({EventId::EntityKilled});
}

EatResponse DestroyBuildingIdGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::EntityKilled || !IsEventValidForGoal() || !buildingID) {
        return EatResponse::NotEaten;
    }
    // The match is on the record's BuildingID, not on its uid, so every building record that
    // shares the ID counts.
    if (const BuildingTypeVO* building = KilledBuilding(cookie); building && building->BuildingID() == *buildingID) {
        RecordProgress(1);
    }
    return EatResponse::NotEaten;
}

DeployTroopGoalProcessor::DeployTroopGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent) {
    Observe({EventId::TroopPlacedOnBoard});
}

EatResponse DeployTroopGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::TroopPlacedOnBoard || !IsEventValidForGoal()) {
        return EatResponse::NotEaten;
    }
    // Heroes are left out of the general goal. Other troops count by size, so placing one troop of
    // size 4 adds 4 and not 1.
    if (const TroopTypeVO* troop = DeployedAttacker(cookie); troop && troop->Type() != TroopType::Hero) {
        RecordProgress(troop->Size());
    }
    return EatResponse::NotEaten;
}

DeployTroopTypeGoalProcessor::DeployTroopTypeGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      troopType(EnumItemOrComplain<TroopType>(GoalItem(), "Troop type not found for goal {0}", GetGoalUid())) {
    Observe({EventId::TroopPlacedOnBoard});
}

EatResponse DeployTroopTypeGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::TroopPlacedOnBoard || !IsEventValidForGoal() || troopType == TroopType::Invalid) {
        return EatResponse::NotEaten;
    }
    // Here a troop adds 1 whatever its size, and heroes are not excluded, so a goal for the Hero
    // type can progress.
    if (const TroopTypeVO* troop = DeployedAttacker(cookie); troop && troop->Type() == troopType) {
        RecordProgress(1);
    }
    return EatResponse::NotEaten;
}

DeployTroopIdGoalProcessor::DeployTroopIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      troopId(ItemOrComplain(GoalItem(), "Troop ID not found for goal {0}", GetGoalUid())) {
    Observe({EventId::TroopPlacedOnBoard});
}

EatResponse DeployTroopIdGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::TroopPlacedOnBoard || !IsEventValidForGoal() || !troopId) {
        return EatResponse::NotEaten;
    }
    // The optional was tested in the guard above, which makes the dereference valid. As with the
    // type goal, each matching troop adds 1 regardless of size.
    if (const TroopTypeVO* troop = DeployedAttacker(cookie); troop && troop->TroopID() == *troopId) {
        RecordProgress(1);
    }
    return EatResponse::NotEaten;
}

// Only TroopRecruited is observed, whereas the goals for a troop type or ID also watch
// HeroMobilized. Deliveries announced by that second event therefore never reach this processor.
TrainTroopGoalProcessor::TrainTroopGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent) {
    Observe({EventId::TroopRecruited});
}

EatResponse TrainTroopGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::TroopRecruited) {
        return EatResponse::NotEaten;
    }
    if (const Contract* contract = DeliveredContract(cookie)) {
        if (const TroopTypeVO* troop = TroopRecord(contract->ProductUid)) {
            // The cookie goes along with the amount, so the manager still has the contract's event
            // data when it decides whether the progress counts. The donation reports carry no such
            // data.
            RecordProgress(troop->Size(), cookie);
        }
    }
    return EatResponse::NotEaten;
}

// The goal's type is parsed and translated once, here, so handling an event needs only a
// comparison with the contract and no lookup of a troop record.
TrainTroopTypeGoalProcessor::TrainTroopTypeGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      deliveryType(DeliveryOfTroopType(
          EnumItemOrComplain<TroopType>(GoalItem(), "Troop Type not found for goal {0}", GetGoalUid()))) {
    Observe({EventId::TroopRecruited, EventId::HeroMobilized});
}

EatResponse TrainTroopTypeGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::TroopRecruited && id != EventId::HeroMobilized) {
        return EatResponse::NotEaten;
    }
    const Contract* contract = DeliveredContract(cookie);
    // The test for Invalid matters because a goal whose item is missing or has no delivery
    // counterpart holds that value, and it would otherwise match any contract that holds it too.
    if (contract && deliveryType != DeliveryType::Invalid && contract->DeliveryType == deliveryType) {
        RecordProgress(1, cookie);
    }
    return EatResponse::NotEaten;
}

TrainTroopIdGoalProcessor::TrainTroopIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      troopId(ItemOrComplain(GoalItem(), "Troop ID not found for goal {0}", GetGoalUid())) {
    Observe({EventId::TroopRecruited, EventId::HeroMobilized});
}

EatResponse TrainTroopIdGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if ((id != EventId::TroopRecruited && id != EventId::HeroMobilized) || !troopId) {
        return EatResponse::NotEaten;
    }
    if (const Contract* contract = DeliveredContract(cookie)) {
        // The contract knows only the uid of its product, while the goal names a TroopID, so the
        // record has to be looked up to compare them.
        if (const TroopTypeVO* troop = TroopRecord(contract->ProductUid); troop && troop->TroopID() == *troopId) {
            RecordProgress(1, cookie);
        }
    }
    return EatResponse::NotEaten;
}

ReceiveSquadUnitGoalProcessor::ReceiveSquadUnitGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent) {
    Observe({EventId::SquadTroopsReceived});
}

EatResponse ReceiveSquadUnitGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::SquadTroopsReceived) {
        return EatResponse::NotEaten;
    }
    // Troops are received outside the rules for battles, so IsEventValidForGoal is not asked and
    // the PvE flag has no effect on this goal. The call logs a warning, on each such event, if the
    // record sets the flag anyway.
    CheckUnusedPveFlag();
    if (const SquadTroopsReceivedCookie* received = cookie.TryAs<SquadTroopsReceivedCookie>()) {
        if (const TroopTypeVO* troop = TroopRecord(received->TroopUid)) {
            // Receiving 4 troops of size 2 adds 8, the same weighing as for donated troops.
            RecordProgress(received->Amount * troop->Size());
        }
    }
    return EatResponse::NotEaten;
}

DeploySpecialAttackGoalProcessor::DeploySpecialAttackGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent) {
    Observe({EventId::SpecialAttackSpawned});
}

EatResponse DeploySpecialAttackGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::SpecialAttackSpawned || !IsEventValidForGoal()) {
        return EatResponse::NotEaten;
    }
    const SpecialAttack* attack = cookie.TryAs<SpecialAttack>();
    // Both tests are needed: the attack must belong to the attacker and must have been deployed by
    // the player. It then counts by its size, not as one.
    if (attack && attack->VO && attack->TeamType == TeamType::Attacker && attack->PlayerDeployed) {
        RecordProgress(attack->VO->Size());
    }
    return EatResponse::NotEaten;
}

DeploySpecialAttackIdGoalProcessor::DeploySpecialAttackIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      specialAttackID(ItemOrComplain(GoalItem(), "Special Attack ID not found for goal {0}", GetGoalUid())) {
    Observe({EventId::SpecialAttackSpawned});
}

EatResponse DeploySpecialAttackIdGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::SpecialAttackSpawned || !IsEventValidForGoal() || !specialAttackID) {
        return EatResponse::NotEaten;
    }
    // No team test: the server counts the same way.
    const SpecialAttack* attack = cookie.TryAs<SpecialAttack>();
    // The ID comes last in the chain because it is read through VO, which may be null. A match
    // adds 1, while the general goal above adds the size.
    if (attack && attack->VO && attack->PlayerDeployed && attack->VO->SpecialAttackID() == *specialAttackID) {
        RecordProgress(1);
    }
    return EatResponse::NotEaten;
}

// Training is counted when StarshipMobilized arrives. The battle rules are not consulted, as in
// the other training goals, so a replay or a mission has no influence on it.
TrainSpecialAttackGoalProcessor::TrainSpecialAttackGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent) {
    Observe({EventId::StarshipMobilized});
}

EatResponse TrainSpecialAttackGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::StarshipMobilized) {
        return EatResponse::NotEaten;
    }
    if (const Contract* contract = DeliveredContract(cookie)) {
        if (const SpecialAttackTypeVO* starship = StarshipRecord(contract->ProductUid)) {
            // A starship of size 3 adds 3 here, but only 1 to a goal that names its
            // SpecialAttackID.
            RecordProgress(starship->Size(), cookie);
        }
    }
    return EatResponse::NotEaten;
}

TrainSpecialAttackIdGoalProcessor::TrainSpecialAttackIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      specialAttackID(ItemOrComplain(GoalItem(), "Special Attack ID not found for goal {0}", GetGoalUid())) {
    Observe({EventId::StarshipMobilized});
}

EatResponse TrainSpecialAttackIdGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::StarshipMobilized || !specialAttackID) {
        return EatResponse::NotEaten;
    }
    if (const Contract* contract = DeliveredContract(cookie)) {
        const SpecialAttackTypeVO* starship = StarshipRecord(contract->ProductUid);
        // An unknown product uid gives a null starship, so the pointer is tested before its ID is
        // compared.
        if (starship && starship->SpecialAttackID() == *specialAttackID) {
            RecordProgress(1, cookie);
        }
    }
    return EatResponse::NotEaten;
}

DonateTroopTypeGoalProcessor::DonateTroopTypeGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      troopType(EnumItemOrComplain<TroopType>(GoalItem(), "Troop type not found for goal {0}", GetGoalUid())) {
    Observe({EventId::SquadTroopsDonatedByCurrentPlayer});
}

EatResponse DonateTroopTypeGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::SquadTroopsDonatedByCurrentPlayer && troopType != TroopType::Invalid) {
        // ReportDonations calls the filter before it returns, so capturing this is enough. The
        // amount is the count times the size even though the goal names a type: 3 donated troops
        // of size 2 add 6, where training the same three would add 3.
        ReportDonations(*this, cookie, [this](const TroopTypeVO& troop) { return troop.Type() == troopType; });
    }
    return EatResponse::NotEaten;
}

DonateTroopIdGoalProcessor::DonateTroopIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent),
      troopId(ItemOrComplain(GoalItem(), "Troop ID not found for goal {0}", GetGoalUid())) {
    Observe({EventId::SquadTroopsDonatedByCurrentPlayer});
}

EatResponse DonateTroopIdGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::SquadTroopsDonatedByCurrentPlayer && troopId) {
        // The filter dereferences troopId for each donated troop, which relies on the test in the
        // condition just above.
        ReportDonations(*this, cookie, [this](const TroopTypeVO& troop) { return troop.TroopID() == *troopId; });
    }
    return EatResponse::NotEaten;
}

DonateTroopGoalProcessor::DonateTroopGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent) {
    Observe({EventId::SquadTroopsDonatedByCurrentPlayer});
}

EatResponse DonateTroopGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::SquadTroopsDonatedByCurrentPlayer) {
        // The filter takes everything, so what remains is the helper's own check that a record
        // exists for the uid.
        ReportDonations(*this, cookie, [](const TroopTypeVO&) { return true; });
    }
    return EatResponse::NotEaten;
}

// These four events must stay in step with the switch in RewardEpisodePointsForEvent: one added
// here without a case there is logged as unknown and earns nothing.
EpisodePointGoalProcessor::EpisodePointGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent)
    : BaseGoalProcessor(vo, parent) {
    Observe(
        {EventId::RaidComplete, EventId::PvpBattleWon, EventId::ObjectiveCompleted, EventId::TournamentTierReached});
}

EatResponse EpisodePointGoalProcessor::OnEvent(EventId id, const Cookie& cookie) {
    // The condition tests whether the cookie holds an integer, not whether that integer is
    // nonzero. A cookie holding 0 gets past it and is turned away by the range check in the method
    // called.
    if (const std::optional<int32_t> index = cookie.TryAs<int32_t>()) {
        RewardEpisodePointsForEvent(id, *index);
    }
    return EatResponse::NotEaten;
}

// Finds the points for an event in the current episode's scale and reports them together with the
// details of how they were earned. Each missing piece, be it the task, the scale or an entry for
// the index, ends the method without progress.
void EpisodePointGoalProcessor::RewardEpisodePointsForEvent(EventId id, int32_t pointIndex) {
    if (pointIndex < 1) {
        return;
    }
    const EpisodeTaskProgressInfo* task =
        Service::EpisodeTaskManager ? Service::EpisodeTaskManager->GetCurrentEpisodeTaskProgress() : nullptr;
    // The task comes from EpisodeTaskManager and not from this processor's goal record, so points
    // are reported only while the current task is itself of the episode point type.
    if (!task || task->type != EPISODE_POINT_TYPE) {
        return;
    }
    const EpisodePointScaleVO* scale =
        Service::EpisodeController ? Service::EpisodeController->GetCurrentEpisodePointScaleVO() : nullptr;
    if (!scale) {
        return;
    }
    const IntList* points = nullptr;
    // Each kind of event has its own list in the scale, so the same index can pay differently for
    // a raid and for an objective.
    switch (id) {
        case EventId::PvpBattleWon:
            points = &scale->PvP();
            break;
        case EventId::TournamentTierReached:
            points = &scale->Conflict();
            break;
        case EventId::RaidComplete:
            points = &scale->Raid();
            break;
        case EventId::ObjectiveCompleted:
            points = &scale->Objective();
            break;
        default:
            Service::Logger->Error(Format("Unknown event type {0} when awarding episode points", ToString(id)));
            return;
    }
    // The list may have no entry for this index; that is an ordinary outcome and is not logged.
    const std::optional<int32_t> paid = CellReaders::PointsAt(*points, pointIndex);
    if (!paid) {
        return;
    }
    const int32_t amount = *paid;
    const EpisodeProgressInfo* episode = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    // The parent is called directly with a data object as the cookie. It repeats the amount and
    // adds the episode and task uids, the task's count, the event and the index, so the manager
    // can tell what earned the points. Without episode progress, the episode uid is empty.
    parent->Progress(this, amount,
                     New<EpisodeProgressData>(episode ? episode->uid : std::string(), task->uid, amount, task->count,
                                              id, pointIndex));
}

// The type is asked of the manager, since reading it from the record depends on the kind of goal.
// A new processor registers for its events while being constructed, so it may be notified as soon
// as it is returned, and its Destroy must be called to end that.
BaseGoalProcessor* GoalFactory::GetProcessor(StaticRecord* vo, AbstractGoalManager* parent) {
    switch (parent->GetGoalType(vo)) {
        case GoalType::Invalid:
            Service::Logger->Error(Format("Goal type not found for goal {0}", vo->Uid()));
            // Even a goal without a type gets a processor, so the caller has an object for it. The
            // plain one observes no events and never reports.
            return New<BaseGoalProcessor>(vo, parent);
        case GoalType::Loot:
            return New<LootGoalProcessor>(vo, parent);
        case GoalType::DestroyBuilding:
            return New<DestroyBuildingGoalProcessor>(vo, parent);
        case GoalType::DestroyBuildingType:
            return New<DestroyBuildingTypeGoalProcessor>(vo, parent);
        case GoalType::DestroyBuildingID:
            return New<DestroyBuildingIdGoalProcessor>(vo, parent);
        case GoalType::DeployTroop:
            return New<DeployTroopGoalProcessor>(vo, parent);
        case GoalType::DeployTroopType:
            return New<DeployTroopTypeGoalProcessor>(vo, parent);
        case GoalType::DeployTroopID:
            return New<DeployTroopIdGoalProcessor>(vo, parent);
        case GoalType::TrainTroop:
            return New<TrainTroopGoalProcessor>(vo, parent);
        case GoalType::TrainTroopType:
            return New<TrainTroopTypeGoalProcessor>(vo, parent);
        case GoalType::TrainTroopID:
            return New<TrainTroopIdGoalProcessor>(vo, parent);
        case GoalType::ReceiveDonatedTroops:
            return New<ReceiveSquadUnitGoalProcessor>(vo, parent);
        case GoalType::DeploySpecialAttack:
            return New<DeploySpecialAttackGoalProcessor>(vo, parent);
        case GoalType::DeploySpecialAttackID:
            return New<DeploySpecialAttackIdGoalProcessor>(vo, parent);
        case GoalType::TrainSpecialAttack:
            return New<TrainSpecialAttackGoalProcessor>(vo, parent);
        case GoalType::TrainSpecialAttackID:
            return New<TrainSpecialAttackIdGoalProcessor>(vo, parent);
        case GoalType::DonateTroopType:
            return New<DonateTroopTypeGoalProcessor>(vo, parent);
        case GoalType::DonateTroopID:
            return New<DonateTroopIdGoalProcessor>(vo, parent);
        case GoalType::DonateTroop:
            return New<DonateTroopGoalProcessor>(vo, parent);
        case GoalType::EpisodePoint:
            return New<EpisodePointGoalProcessor>(vo, parent);
        default:
            // A type that is known but has no case above gets the same silent processor, without
            // an error in the log. A new GoalType therefore makes no progress until it is given a
            // case here.
            return New<BaseGoalProcessor>(vo, parent);
    }
}

}  // namespace kelvos
