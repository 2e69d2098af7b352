/*
 * Runs the searches that pick a target for an attacker, a defender and a healer. The attacker and
 * defender searches pass one Choice through several candidate lists: a candidate goes through
 * filters, gets a weight from preference and nearness, and replaces the held one when it weighs
 * more. The order in which the lists are walked therefore decides ties. The healer search weighs
 * nothing and takes the first fit troop it meets, near cells first. Each search returns null when
 * nobody passes.
 */
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/SpatialIndexController.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardItem.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/Service.h"
#include "game/core/containers/PriorityList.h"
#include "game/core/entities/NodeList.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

template <class TNode>
const NodeList<TNode>& CandidateNodes() {
    return *Service::EntityController->GetNodeList<TNode>();
}

// The first entity that passes the test, looking outward from the troop as far as it can see.
template <class Test>
SmartEntity* TraverseSpiralToFindTarget(const SmartEntity* troop, Test test) {
    const auto radius = static_cast<int32_t>(troop->ShooterComp->ShooterVO->ViewRange());
    const TransformComponent* transform = troop->TransformComp;
    for (const BoardCell* cell :
         GameUtils::TraverseSpiral(radius, transform->CenterGridX(), transform->CenterGridZ())) {
        for (const BoardItem* item : cell->Children) {
            if (test(item->Data)) {
                return item->Data;
            }
        }
    }
    return nullptr;
}

// The component tests come before the reads that rely on them, so a building or an entity without
// a team is turned down rather than dereferenced. Healers heal neither themselves nor one another,
// and the weapon has the last word through CanBeHealed.
bool IsHealable(const SmartEntity* target, const SmartEntity* healer) {
    return target != healer && target->HealthComp && target->TroopComp && target->TeamComp &&
           target->TeamComp->TeamType == healer->TeamComp->TeamType && !TroopController::IsEntityPhantom(target) &&
           !TroopController::IsEntityHealer(target) &&
           TargetingController::CanBeHealed(target, healer->ShooterComp->ShooterVO);
}

// Takes the first match in list order, with no regard to distance; FindBestTargetForHealer falls
// back on it when the spiral finds nobody.
template <class TNode>
SmartEntity* FindFirstHealable(const SmartEntity* healer) {
    for (const TNode* node : CandidateNodes<TNode>()) {
        if (IsHealable(node->Owner(), healer)) {
            return node->Owner();
        }
    }
    return nullptr;
}

// Both sides are squared, which spares a root. The comparison is strict: with a squared minimum of
// 9, a target at 9 can be shot and one at 8 is too close.
bool IsTooCloseToShoot(SmartEntity* troop, SmartEntity* target) {
    return std::cmp_less(GameUtils::GetSquaredDistanceToTarget(troop->ShooterComp, target),
                         troop->ShooterComp->MinAttackRangeSquared);
}

// These troops are under trial with a taste of their own for the buildings that train units.
bool UsesBetaTargeting(const SmartEntity* attacker, const SmartEntity* target) {
    static constexpr std::array<std::string_view, 4> BETA_TROOP_IDS = {"EmpireBetaTroop", "RovuzBetaTroop",
                                                                       "EmpireBetaTroopSample", "RovuzBetaTroopSample"};
    // The names are compared last, just for troops facing a barracks, factory or cantina while the
    // flag is on.
    return GameConstants::BETA_UNIT_TARGETING_ENABLED && attacker->TroopComp &&
           (target->BarracksComp || target->FactoryComp || target->CantinaComp) &&
           Contains(BETA_TROOP_IDS, attacker->TroopComp->TroopType->TroopID());
}

// Whether a building of this type is of a kind already seen. The buildings of one type are of one kind, so a type
// seen before answers without comparing the kinds' names; a type of a kind seen under another joins them.
bool IsKindSeen(const BuildingTypeVO* type, std::vector<const BuildingTypeVO*>& typesSeen,
                const std::vector<std::string_view>& kindsSeen) {
    if (Contains(typesSeen, type)) {
        return true;
    }
    // An unseen kind is not recorded here: the caller may still turn the building down, and adds
    // the kind itself once the building has passed.
    if (!Contains(kindsSeen, type->BuildingID())) {
        return false;
    }
    typesSeen.push_back(type);
    return true;
}

}  // namespace

void TargetingController::Choice::Offer(SmartEntity* candidate, int32_t candidateWeight) {
    if (candidateWeight > weight) {
        entity = candidate;
        weight = candidateWeight;
    }
}

// The preference and the nearness are each multiplied by a percentile of the weapon, then added.
// If the scale were 100, a preference of 50, percentiles of 60 and 40 and a nearness of 2000 would
// give 1 + 50 * 100 * 60 + 2000 * 40 = 380001. The sum is held in an int32_t, so larger scales or
// percentiles must leave room for it.
int32_t TargetingController::CalculateWeight(const SmartEntity* attacker, const SmartEntity* target,
                                             const IShooterVO* weapon, ArmorType armor, int32_t nearness) {
    // Brings a preference, which is a percentage, to the scale of nearness.
    constexpr int32_t PREFERENCE_SCALE = SpatialIndexController::MAX_NEARNESS / 100;
    // The beta weighting replaces the preference in the sum but not in the callers' filter: a
    // building whose armour the weapon has no liking for is dropped before it gets here.
    const int32_t preference = UsesBetaTargeting(attacker, target) ? GameConstants::BETA_UNIT_TARGETING_WEIGHTING
                                                                   : GetPreference(weapon, armor);
    return 1 + preference * PREFERENCE_SCALE * weapon->PreferencePercentile() + nearness * weapon->NearnessPercentile();
}

// Offers the living entities of a list, newest first.
template <class TNode>
void TargetingController::FindValidTargetFromNodeList(SmartEntity* troop, Choice& best) const {
    // Walking back from the tail means that of two equal weights the newer entity wins.
    for (const TNode* node = CandidateNodes<TNode>().Tail(); node; node = node->Previous()) {
        if (!GameUtils::IsEntityDead(node->Owner())) {
            CheckTarget(troop, node->Owner(), best);
        }
    }
}

void TargetingController::CheckTarget(SmartEntity* troop, SmartEntity* target, Choice& best) const {
    const ShooterComponent* shooter = troop->ShooterComp;
    const TransformComponent* place = target->TransformComp;
    if (!place || !(target->TroopComp || target->BuildingComp) || IsTooCloseToShoot(troop, target) ||
        TroopController::IsEntityPhantom(target) || target->TeamComp->TeamType == troop->TeamComp->TeamType) {
        return;
    }
    if (shooter->OriginalShooterVO->NewTargetOnReload() && !shooter->IsPotentialTargetNew(target->ID)) {
        return;
    }
    const ArmorType armor = GameUtils::DeduceArmorType(target);
    if (GetPreference(shooter->ShooterVO, armor) <= 0) {
        return;
    }
    // Troops have their nearness worked out here from the squared distance between centres,
    // whereas buildings come from the spatial index with theirs ready.
    const int32_t nearness = Service::SpatialIndexController->CalcNearness(
        GameUtils::SquaredDistance(troop->TransformComp->CenterGridX(), troop->TransformComp->CenterGridZ(),
                                   place->CenterGridX(), place->CenterGridZ()));
    best.Offer(target, CalculateWeight(troop, target, shooter->ShooterVO, armor, nearness));
}

// Buildings go first, so a troop must weigh strictly more than the best building to be chosen, and
// a healer more than both.
SmartEntity* TargetingController::FindTargetForAttacker(SmartEntity* troop) const {
    Choice best;
    FindBuildingAsTarget(troop, best);
    FindValidTargetFromNodeList<DefensiveTroopNode>(troop, best);
    FindValidTargetFromNodeList<DefensiveHealerNode>(troop, best);
    return best.entity;
}

void TargetingController::FindBuildingAsTarget(SmartEntity* troop, Choice& best) const {
    const ShooterComponent* shooter = troop->ShooterComp;
    const IShooterVO* weapon = shooter->ShooterVO;
    const SmartEntityPriorityList* buildings = Service::SpatialIndexController->GetBuildingsToAttack(
        troop->TransformComp->CenterGridX(), troop->TransformComp->CenterGridZ());
    // Without a list the choice stays as it was, and the attacker's search goes on with the
    // troops.
    if (!buildings) {
        return;
    }

    // The list runs from near to far, so of each kind only the first can win.
    std::vector<std::string_view> kindsSeen;
    std::vector<const BuildingTypeVO*> typesSeen;
    const bool newTargetOnReload = weapon->NewTargetOnReload();
    for (const auto& [building, nearness] : *buildings) {
        // This skip comes before the kind is recorded, so a dead or already attacked building does
        // not hide a farther one of the same kind.
        if (GameUtils::IsEntityDead(building) || (newTargetOnReload && !shooter->IsPotentialTargetNew(building->ID))) {
            continue;
        }
        const BuildingTypeVO* type = building->BuildingComp->BuildingType;
        const bool isSprungTrap = building->TrapComp && building->TrapComp->CurrentState() != TrapState::Armed;
        // The tests only read, or remember what they read, so their order decides nothing; a kind already seen
        // needs no look at the team.
        if (type->Type() == BuildingType::Blocker || isSprungTrap || IsKindSeen(type, typesSeen, kindsSeen) ||
            IsOffsensiveTroopAndTargetOnSameTeam(troop, building)) {
            continue;
        }
        kindsSeen.emplace_back(type->BuildingID());
        typesSeen.push_back(type);
        if (GetPreference(weapon, type->ArmorType()) > 0) {
            best.Offer(building, CalculateWeight(troop, building, weapon, type->ArmorType(), nearness));
        }
    }
}

SmartEntity* TargetingController::FindOffensiveTroopAsTarget(SmartEntity* troop) const {
    // Unlike the other lists this one is walked oldest first, which decides ties.
    Choice best;
    for (const OffensiveTroopNode* node : CandidateNodes<OffensiveTroopNode>()) {
        CheckTarget(troop, node->Owner(), best);
    }
    // These lists share the Choice filled above, so at equal weight a troop from the first list
    // keeps its place.
    FindValidTargetFromNodeList<OffensiveHealerNode>(troop, best);
    FindValidTargetFromNodeList<CorruptedEntityNode>(troop, best);
    return best.entity;
}

// Looks within view first and then through the team's whole troop list, so a healer can also
// follow a troop beyond its view range. The healer lists are left out because IsHealable refuses
// healers.
SmartEntity* TargetingController::FindBestTargetForHealer(SmartEntity* healer) const {
    const auto isPatient = [&](const SmartEntity* entity) { return IsHealable(entity, healer); };
    if (SmartEntity* nearby = TraverseSpiralToFindTarget(healer, isPatient)) {
        return nearby;
    }
    return healer->TeamComp->IsDefender() ? FindFirstHealable<DefensiveTroopNode>(healer)
                                          : FindFirstHealable<OffensiveTroopNode>(healer);
}

}  // namespace kelvos
