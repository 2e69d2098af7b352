/*
 * Declares the class through which the game asks what the player's perks are doing and changes
 * them by investing, activating, cancelling or paying to skip a cooldown. The state queries run in
 * layers: the id and group forms look up an activation record and pass it to the form that takes a
 * pointer, which compares the answer of StateOf with one state. The list getters go through the
 * two InState methods in the same way. The economy methods are const, while the methods that
 * change perks are not. The private Banking type carries what an activation altered from
 * BankBeforeActivation to UndoActivation.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvos {

class ActivatedPerkData;
class BuildingTypeVO;
class IUpgradeableVO;
class Json;
class PerkEffectVO;
class PerkVO;
class PerksData;
class SmartEntity;

// Invalid matches none of the three predicates below, so a record in that state is neither active,
// nor cooling down, nor expired. Testing for "not active" therefore does not mean that the perk
// has expired.
KELVOS_ENUM(PerkState, Invalid, Active, Cooldown, Expired);

// The life of the player's squad perks: investing, activating, cooling down, and their effect on the economy.
// A perk's state follows from the server time alone; no timer fires when it changes.
// `availablePerks` is the squad's map of perk group to unlocked perk, `guildLevelUid` names its level's record.
class PerkManager final : public Object {
public:
    using AvailablePerks = OrderedMap<std::string, std::string>;

    // Being const and without a default here, it has to be set in the constructor's initializer
    // list and stays the same for the life of the manager.
    const int32_t SquadLevelMax;

    PerkManager();

    void UpdatePlayerPerksData(const Json& rawPerksData);
    // A reference and not a copy: a loop over it must not call anything that adds or removes
    // activations, or its iterators may dangle.
    const std::vector<Ref<ActivatedPerkData>>& GetPlayerActivatedPerks() const;
    const OrderedMap<std::string, uint32_t>& GetPlayerPerkGroupCooldowns() const;
    std::vector<ActivatedPerkData*> GetPlayerPerksInState(PerkState state) const;
    std::vector<std::string> GetPlayerPerkIdsInState(PerkState state) const;
    std::vector<ActivatedPerkData*> GetPlayerActivePerks() const { return GetPlayerPerksInState(PerkState::Active); }
    std::vector<ActivatedPerkData*> GetPlayerCooldownPerks() const {
        return GetPlayerPerksInState(PerkState::Cooldown);
    }
    std::vector<ActivatedPerkData*> GetPlayerExpiredPerks() const { return GetPlayerPerksInState(PerkState::Expired); }
    std::vector<std::string> GetPlayerActivePerkIds() const { return GetPlayerPerkIdsInState(PerkState::Active); }
    std::vector<std::string> GetPlayerCooldownPerkIds() const { return GetPlayerPerkIdsInState(PerkState::Cooldown); }
    std::vector<std::string> GetPlayerExpiredPerkIds() const { return GetPlayerPerkIdsInState(PerkState::Expired); }
    // Callers have to be ready for null. The view controller's cancel handler, for one, tests the
    // result before it reads EndTime.
    ActivatedPerkData* GetPlayerPerk(const std::string& perkId) const;
    ActivatedPerkData* GetPlayerPerkForGroup(const std::string& perkGroupId) const;

    // A perk that was never activated is in none of the states.
    bool IsPerkActive(ActivatedPerkData* perk) const { return StateOf(perk) == PerkState::Active; }
    bool IsPerkInCooldown(ActivatedPerkData* perk) const { return StateOf(perk) == PerkState::Cooldown; }
    bool IsPerkExpired(ActivatedPerkData* perk) const { return StateOf(perk) == PerkState::Expired; }
    // The result of the lookup is passed on untested in this and the next five methods, so StateOf
    // must accept a null record.
    bool IsPerkActive(const std::string& perkId) const { return IsPerkActive(GetPlayerPerk(perkId)); }
    bool IsPerkInCooldown(const std::string& perkId) const { return IsPerkInCooldown(GetPlayerPerk(perkId)); }
    bool IsPerkExpired(const std::string& perkId) const { return IsPerkExpired(GetPlayerPerk(perkId)); }
    bool IsPerkGroupActive(const std::string& group) const { return IsPerkActive(GetPlayerPerkForGroup(group)); }
    bool IsPerkGroupInCooldown(const std::string& group) const {
        return IsPerkInCooldown(GetPlayerPerkForGroup(group));
    }
    bool IsPerkGroupExpired(const std::string& group) const { return IsPerkExpired(GetPlayerPerkForGroup(group)); }

    bool HasPlayerActivatedFirstPerk() const;
    bool HasPlayerSeenPerkTutorial() const;
    bool WillShowPerkTutorial() const;

    // Unlocking.
    int32_t GetPerkInvestedProgress(PerkVO* perk, const OrderedMap<std::string, int32_t>& inProgress) const;
    bool IsPerkLevelLocked(PerkVO* perk, int32_t squadLevel) const;
    bool IsPerkReputationLocked(PerkVO* perk, int32_t squadLevel, const AvailablePerks& availablePerks) const;
    bool IsPerkMaxTier(PerkVO* perk) const;
    std::vector<PerkVO*> GetPerksUnlockedAtSquadLevel(int32_t level) const;
    bool HasPrerequistesUnlocked(PerkVO* perk, const AvailablePerks& availablePerks) const;
    bool IsPerkValidForInvestment(PerkVO* perk, const AvailablePerks& availablePerks,
                                  const std::string& guildLevelUid) const;
    void InvestInPerk(int32_t repToInvest, const std::string& targetPerkId, const AvailablePerks& availablePerks,
                      const std::string& guildLevelUid);

    // Activating. The caller has checked that the player can pay; the first activation is free.
    int32_t GetAvailableSlotsCount(const std::string& guildLevelUid) const;
    bool HasEmptyPerkActivationSlot(const std::string& guildLevelUid) const;
    bool ActivatePlayerPerk(const std::string& targetPerkId, const AvailablePerks& availablePerks,
                            const std::string& guildLevelUid);
    void CleanupExpiredPlayerPerks();
    // False tells the caller that nothing was cancelled; the view controller then leaves the
    // building highlights as they are.
    bool CancelPlayerPerk(const std::string& perkId);
    void ConfirmPurchaseCooldownSkip(const std::string& perkId, const std::string& perkTitle,
                                     const std::string& cooldownTime, const std::string& crystalCost);
    void PurchaseCooldownSkip(const std::string& perkId);
    void PurchaseCooldownSkipResponse(const Json& response);
    std::string GetPurchaseContextForActivationCost(PerkVO* perk) const;

    // Buildings.
    bool IsPerkEffectAppliedToBuilding(PerkEffectVO* effect, BuildingTypeVO* building) const;
    bool IsPerkAppliedToBuilding(BuildingTypeVO* building) const;
    std::vector<ActivatedPerkData*> GetPerksAppliedToBuilding(BuildingTypeVO* building) const;
    std::vector<ActivatedPerkData*> GetActiveNavCenterPerks() const;
    std::vector<std::string> GetPerkEffectIds(const std::vector<std::string>& perkIds) const;
    // Goes from active perks to their ids and then to effect ids, because the sums in PerkUtils
    // take effect ids. Perk ids handed to them would be looked up as effects.
    std::vector<std::string> GetPlayerActivePerkEffectIds() const { return GetPerkEffectIds(GetPlayerActivePerkIds()); }
    // By building type alone, whatever the currency, and with repeats.
    std::vector<SmartEntity*> GetBuildingsForPerk(PerkVO* perk) const;
    std::vector<SmartEntity*> GetBuildingsForActivePerks() const;
    // In seconds, since the view controller uses it as a timer delay. A building with 0 left is
    // passed over there, so 0 has to mean that there is nothing to wait for.
    uint32_t GetMaxActivationTimeRemaining(SmartEntity* building) const;

    // The economy. Generation counts each perk for the time that it was active, the rest counts those active now.
    int32_t GetAccruedCurrencyIncludingPerkAdjustedRate(BuildingTypeVO* building, uint32_t startTime,
                                                        uint32_t endTime) const;
    int32_t GetSecondsTillFullIncludingPerkAdjustedRate(BuildingTypeVO* building, float remainingAmountTillFull,
                                                        uint32_t currentTime) const;
    float GetContractCostMultiplier(BuildingTypeVO* building) const;
    float GetContractCostMultiplierForPerks(BuildingTypeVO* building, const std::vector<std::string>& perkIds) const;
    bool IsContractCostMultiplierAppliedToBuilding(BuildingTypeVO* building) const;
    float GetContractTimeReductionMultiplier(IUpgradeableVO* product) const;
    float GetContractTimeReductionMultiplierForPerks(IUpgradeableVO* product,
                                                     const std::vector<std::string>& perkIds) const;
    int32_t GetTroopRequestCooldownTime() const;
    int32_t GetRelocationCostDiscount() const;
    int32_t GetRelocationCostDiscountForPerks(const std::vector<std::string>& perkIds) const;

private:
    // Const, yet it returns a mutable reference: a const method of this class can still alter the
    // perk data, and the compiler will not object.
    PerksData& PlayerPerks() const;
    // The single place where a record becomes a state for the predicates above. As the answer
    // depends on the time of the call, two calls in a row may differ; keep the result when several
    // decisions must agree.
    PerkState StateOf(ActivatedPerkData* perk) const;
    bool AppliesTo(const std::vector<std::string>& effectIds, BuildingTypeVO* building) const;
    bool CanActivate(PerkVO* perk, const AvailablePerks& availablePerks) const;
    // What the banking of an activation changed: each generator that it rounded down, as it stood before and after,
    // and the perks that had run out, with their groups' cooldowns.
    struct Banking {
        // The first three fields have the names of those that
        // ProcessResouceGenPerkEffectsIntoStorage overwrites on a Building. The old collect time
        // cannot be worked out from the new one, so it has to be noted before banking.
        struct Generator {
            uint32_t lastCollectTime = 0;
            int32_t currentStorage = 0;
            int32_t accruedCurrency = 0;
            int32_t banked = 0;
        };
        uint32_t time = 0;
        std::map<std::string, Generator> generators;
        // Held as Ref, like the player's own list, and not as the plain pointers that the queries
        // return, since these records have left that list.
        std::vector<Ref<ActivatedPerkData>> dropped;
        OrderedMap<std::string, uint32_t> cooldowns;
    };
    // Keep the result until the activation is settled, because UndoActivation needs it to put
    // things back.
    Banking BankBeforeActivation();
    // An empty cooldownBefore says that the group had no cooldown entry, which a plain number
    // could not tell apart from an entry of 0.
    void UndoActivation(ActivatedPerkData* record, const Banking& banking, std::optional<uint32_t> cooldownBefore,
                        bool paid);
};

}  // namespace kelvos
