/*
 * Judges battle goals from events about killed entities, deployed troops and the damage
 * percentage. Constructors turn the arguments into a match and a target, Start subscribes, and
 * OnObserved moves the counter and has it judged. The destroy and deploy kinds leave that to the
 * inherited EvaluateAmount, while the retain kinds report a failure once the counter exceeds the
 * target. Building targets may depend on a count of the buildings on the board, so those must be
 * in place before construction.
 */
#include "game/combat/conditions/BattleConditions.h"

#include "game/battle/BattleController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/combat/conditions/AbstractCondition.h"
#include "game/core/Service.h"
#include "game/core/math/IntMath.h"
#include "game/economy/rules/BattleRules.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

BuildingLossCondition::BuildingLossCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType)
    : CountingCondition(vo, parent), match(MatchOf<BuildingTypeVO>(matchType)) {}

void BuildingLossCondition::Start() {
    // The derived constructors have set the flag by now. "50%" of any building follows the damage
    // percentage, while a plain "5" of any building still counts kills.
    Observe(any && PercentArg() ? EventId::DamagePercentUpdated : EventId::EntityKilled);
}

void BuildingLossCondition::OnObserved(EventId id, const Cookie& cookie) {
    if (id == EventId::DamagePercentUpdated) {
        // The event carries the percentage reached so far, so it replaces the counter instead of
        // adding to it.
        counter = cookie.As<int32_t>();
    } else if (IsBuildingValid(cookie.As<SmartEntity>()->BuildingComp)) {
        ++counter;
    } else {
        return;
    }
    EvaluateAmount();
}

bool BuildingLossCondition::IsBuildingValid(const BuildingComponent* building) const {
    // Killed troops arrive through the same event and have no building component.
    if (!building) {
        return false;
    }
    return any ? GameUtils::IsBuildingTypeValidForBattleConditions(building->BuildingType->Type())
               : match.Matches(building->BuildingType.Get());
}

// Counts what is on the board at the time of the call. The constructors use it, so later losses
// don't shift a target.
int32_t BuildingLossCondition::CountValidBuildings() const {
    const auto buildings = EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>());
    return static_cast<int32_t>(std::ranges::count_if(
        buildings, [this](const SmartEntity* entity) { return IsBuildingValid(entity->BuildingComp); }));
}

int32_t BuildingLossCondition::PercentToTarget(int32_t percent) const {
    // For any building the counter is itself a percentage, so the target stays one. Otherwise it
    // becomes a number of buildings: 50 percent of 8 matching ones is 4.
    return any ? percent : IntMath::GetPercent(percent, CountValidBuildings());
}

DestroyBuildingCondition::DestroyBuildingCondition(ConditionVO* vo, IConditionParent* parent,
                                                   ConditionMatchType matchType)
    : BuildingLossCondition(vo, parent, matchType) {
    match.IgnoreCase = true;
    // Must be settled, along with the case rule, before the target is computed, because
    // PercentToTarget depends on both.
    any = Text::ToLower(match.Name) == RecordMatch::ANY_STRING;
    const std::optional<int32_t> percent = PercentArg();
    target = percent ? PercentToTarget(*percent) : IntArg(AMOUNT_ARG);
}

RetainBuildingCondition::RetainBuildingCondition(ConditionVO* vo, IConditionParent* parent,
                                                 ConditionMatchType matchType)
    : BuildingLossCondition(vo, parent, matchType) {
    match.MinLevel = MinLevelOf<BuildingTypeVO>(match);
    any = match.IsAny();
    const std::optional<int32_t> percentToKeep = PercentArg();
    // The target is the number of losses allowed, not the number to keep. With 10 matching
    // buildings, keeping "4" allows 6 losses and the seventh fails; keeping "70%" allows 30
    // percent, or 3.
    target = percentToKeep ? PercentToTarget(100 - *percentToKeep) : CountValidBuildings() - IntArg(AMOUNT_ARG);
}

void RetainBuildingCondition::EvaluateAmount() {
    if (!IsConditionSatisfied()) {
        parent->ChildFailed(this);
    }
}

DestroyUnitCondition::DestroyUnitCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType)
    : CountingCondition(vo, parent), match(MatchOf<TroopTypeVO>(matchType)) {
    target = IntArg(AMOUNT_ARG);
}

void DestroyUnitCondition::Start() {
    // Read at the start and kept, so that each kill is compared with the same side.
    playerTeam = Service::CombatController->CurrentPlayerTeamType;
    Observe(EventId::EntityKilled);
}

void DestroyUnitCondition::OnObserved(EventId, const Cookie& cookie) {
    const SmartEntity* killed = cookie.As<SmartEntity>();
    if (killed->TroopComp && killed->TeamComp->TeamType != playerTeam &&
        match.Matches(killed->TroopComp->TroopType.Get())) {
        ++counter;
        EvaluateAmount();
    }
}

RetainUnitCondition::RetainUnitCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType)
    : CountingCondition(vo, parent), match(MatchWithLevel<TroopTypeVO>(matchType)) {
    target = IntArg(AMOUNT_ARG);
}

void RetainUnitCondition::Start() {
    playerTeam = Service::CombatController->CurrentPlayerTeamType;
    Observe(EventId::EntityKilled);
}

void RetainUnitCondition::OnObserved(EventId, const Cookie& cookie) {
    const SmartEntity* killed = cookie.As<SmartEntity>();
    if (!killed->TroopComp || killed->TeamComp->TeamType != playerTeam) {
        return;
    }
    // The counter rises only for a matching troop, since the match is tested first. With a target
    // of 2, the third loss fails, and so does each further one.
    if ((match.IsAny() || match.Matches(killed->TroopComp->TroopType.Get())) && ++counter > target) {
        parent->ChildFailed(this);
    }
}

DeployUnitCondition::DeployUnitCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType)
    : CountingCondition(vo, parent), match(MatchOf<TroopTypeVO>(matchType)) {
    target = IntArg(AMOUNT_ARG);
}

void DeployUnitCondition::OnObserved(EventId, const Cookie& cookie) {
    const SmartEntity* troop = cookie.As<SmartEntity>();
    // An event without an entity, or with one that is not a troop, is ignored.
    if (troop && troop->TroopComp && match.Matches(troop->TroopComp->TroopType.Get())) {
        ++counter;
        EvaluateAmount();
    }
}

}  // namespace kelvos
