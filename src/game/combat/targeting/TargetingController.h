#pragma once

#include "game/board/EntityElementPriorityPair.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class BuffEventData;
class IShooterVO;
class ShooterComponent;
class SmartEntity;

// Chooses what each shooter attacks, whom each healer follows, and where idle defenders patrol.
//
// A candidate's weight comes from the shooter's preference for its armour and from its nearness; on
// a tie the one met first wins. Searches are costly, so the systems allow one per step. Nothing here
// is random: the delays that keep troops from moving in lockstep come from a fixed table.
class TargetingController final : public Object, public virtual IEventObserver {
public:
    TargetingController();

    // Lets the troop search if it wants to and may; answers whether that used up the step's search.
    bool UpdateNode(SmartEntity* troop);
    // Lets a troop that is breaking through a wall look for a way that has opened since.
    bool UpdateWallBreakingTroops(SmartEntity* troop);
    // Marks the attackers around a fallen building for that.
    void UpdateNearbyTroops(int32_t radius, int32_t centerX, int32_t centerZ);

    // Turrets do not search: they are offered every troop in range and keep the best.
    void InformTurretsAboutTroop(const std::vector<EntityElementPriorityPair>& turretsInRange, SmartEntity* troop,
                                 std::vector<Ref<ShooterComponent>>& reevaluatedShooters);
    void StopSearchIfTargetFound(ShooterComponent* shooter) const;

    // Lets the shooter change to a better target at its next chance.
    void ReevaluateTarget(ShooterComponent* shooter);
    void InvalidateCurrentTarget(SmartEntity* entity) const;
    bool IsOffsensiveTroopAndTargetOnSameTeam(SmartEntity* attacker, SmartEntity* target) const;
    static bool CanBeHealed(const SmartEntity* target, const IShooterVO* healerWeapon);
    // The weapon's liking for an armour type; 0 or less means that it never shoots at it.
    static int32_t GetPreference(const IShooterVO* weapon, ArmorType armor);

    void SeedRandomNumberGenerator(int32_t seed);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // The best candidate so far.
    struct Choice {
        SmartEntity* entity = nullptr;
        int32_t weight = -1;

        void Offer(SmartEntity* candidate, int32_t candidateWeight);
    };

    bool FindTargetForTroopNode(SmartEntity* troop, bool onlyUpdateIfNewTargetFound);
    bool FindTargetForDefender(SmartEntity* troop, bool onlyUpdateIfNewTargetFound);
    bool UpdateShooterTarget(bool onlyUpdateIfNewTargetFound, SmartEntity* troop, SmartEntity* target) const;
    void OnTargetingDone(SmartEntity* troop) const;
    void OnPathingComplete(SmartEntity* troop) const;
    void UpdateAlterantiveTargets(SmartEntity* troop) const;
    void RandomizeTargetingDelay(ShooterComponent* shooter);
    void TroopWandering(SmartEntity* troop) const;
    void AddTurretTarget(SmartEntity* turret, SmartEntity* troop, int32_t nearness) const;
    void ApplyAggroBuff(const BuffEventData* data) const;

    // TargetingSearches.cpp
    SmartEntity* FindTargetForAttacker(SmartEntity* troop) const;
    void FindBuildingAsTarget(SmartEntity* troop, Choice& best) const;
    SmartEntity* FindOffensiveTroopAsTarget(SmartEntity* troop) const;
    SmartEntity* FindBestTargetForHealer(SmartEntity* healer) const;
    template <class TNode>
    void FindValidTargetFromNodeList(SmartEntity* troop, Choice& best) const;
    void CheckTarget(SmartEntity* troop, SmartEntity* target, Choice& best) const;
    static int32_t CalculateWeight(const SmartEntity* attacker, const SmartEntity* target, const IShooterVO* weapon,
                                   ArmorType armor, int32_t nearness);

    size_t delayIndex = 0;
};

}  // namespace kelvos
