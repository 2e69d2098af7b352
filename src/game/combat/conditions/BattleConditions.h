#pragma once

#include "game/board/TeamType.h"
#include "game/combat/conditions/CountingCondition.h"
#include "game/combat/conditions/RecordMatch.h"
#include "game/core/EventId.h"

namespace kelvos {

class BuildingComponent;
class ConditionVO;
class IConditionParent;

// Counts the losses among some of the base's buildings, or follows the damage percentage.
class BuildingLossCondition : public CountingCondition {
public:
    void Start() final;

protected:
    BuildingLossCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType);

    void OnObserved(EventId id, const Cookie& cookie) final;
    int32_t CountValidBuildings() const;
    // A percentage of all buildings is one of the battle's damage.
    int32_t PercentToTarget(int32_t percent) const;

    RecordMatch match;
    bool any = false;

private:
    bool IsBuildingValid(const BuildingComponent* building) const;
};

// Met once a number or a percentage of the matching buildings is destroyed.
class DestroyBuildingCondition final : public BuildingLossCondition {
public:
    DestroyBuildingCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType);
};

// Fails once fewer than a number or a percentage of the matching buildings are left.
class RetainBuildingCondition final : public BuildingLossCondition {
public:
    RetainBuildingCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType);

    bool IsConditionSatisfied() const override { return counter <= target; }

private:
    void EvaluateAmount() override;
};

// Met once enough matching enemy troops are killed.
class DestroyUnitCondition final : public CountingCondition {
public:
    DestroyUnitCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType);

    void Start() override;

private:
    void OnObserved(EventId id, const Cookie& cookie) override;

    RecordMatch match;
    TeamType playerTeam = TeamType::Undefined;
};

// Fails once the player has lost more matching troops than are allowed.
class RetainUnitCondition final : public CountingCondition {
public:
    RetainUnitCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType);

    void Start() override;
    bool IsConditionSatisfied() const override { return counter <= target; }

private:
    void OnObserved(EventId id, const Cookie& cookie) override;

    RecordMatch match;
    TeamType playerTeam = TeamType::Undefined;
};

// Met once enough matching troops are deployed, by either side.
class DeployUnitCondition final : public CountingCondition {
public:
    DeployUnitCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType);

    void Start() override { Observe(EventId::TroopDeployed); }

private:
    void OnObserved(EventId id, const Cookie& cookie) override;

    RecordMatch match;
};

}  // namespace kelvos
