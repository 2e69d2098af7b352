#pragma once

#include "game/core/IEventObserver.h"

namespace kelvos {

class BuildingTypeVO;
class PerkEffectVO;
class PerkVO;
class UXButton;
class UXElement;
class UXGrid;
class UXTexture;

// Presents squad perks: their names, pictures and effect grids, the highlight of the buildings that an active
// perk affects, the badges of newly unlocked perks, when the player last looked at perk news, the confirmation
// before a perk is cancelled, and the squad level-up celebrations not yet seen.
class PerkViewController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* PERK_BADGES_PREF = "perk_badges";
    // The server's number of the newest squad message up to which the player has been shown perk and level news.
    static constexpr const char* PERKS_LAST_VIEW_PREF = "perks_last_view_id";
    static constexpr const char* PERK_TITLE_PREFIX = "perk_title_";
    static constexpr const char* PERK_DESC_PREFIX = "perk_desc_";
    static constexpr const char* PERK_CANCEL_POPUP_TITLE = "PERK_CANCEL_POPUP_TITLE";
    static constexpr const char* PERK_CANCEL_POPUP_DESC = "PERK_CANCEL_POPUP_DESC";
    static constexpr const char* PERK_ENDED_BEFORE_CANCEL = "PERK_ENDED_BEFORE_CANCEL";
    static constexpr const char* LANG_PERK_UPGRADE_LVL_REQ = "PERK_UPGRADE_LVL_REQ";
    static constexpr const char* EFFECT_GENERATOR = "generator";
    static constexpr const char* EFFECT_CONTRACT_COST = "contractCost";
    static constexpr const char* EFFECT_CONTRACT_TIME = "contractTime";
    static constexpr const char* EFFECT_RELOCATION = "relocation";
    static constexpr const char* EFFECT_TROOP_REQUEST_AMOUNT = "troopRequestAmount";
    static constexpr const char* EFFECT_TROOP_REQUEST_TIME = "troopRequestTime";

    PerkViewController();

    std::string GetPerkNameForGroup(const std::string& perkGroup) const;
    std::string GetPerkDescForGroup(const std::string& perkGroup) const;
    void SetPerkImage(UXTexture* texture, PerkVO* perk) const;
    // One row per effect of the target tier, with the change from the tier before when upgrading.
    void SetupStatGridForPerk(PerkVO* targetPerk, UXGrid* statGrid, const std::string& templateElement,
                              const std::string& descriptionElement, const std::string& valueElement,
                              bool useUpgrade) const;
    std::string GetFormattedValueBasedOnEffectType(PerkEffectVO* current, PerkEffectVO* previous) const;
    std::string GetDisplayValueForPerk(PerkEffectVO* effect) const;

    void ShowActivePerksScreen(BuildingTypeVO* building);
    void OnPerksButtonClicked(UXButton* button);
    void ShowCancelPerkAlert(const std::string& perkId, const std::string& perkGroup);
    void ShowSquadLevelUpIfPending();

    void AddToPerkBadgeList(const std::string& perkId);
    void RemovePerkGroupFromBadgeList(const std::string& perkGroup);
    // Absent without a squad or without badges; only groups that still deserve one.
    std::optional<std::vector<std::string>> GetListOfBadgedPerkGroups() const;
    int32_t GetBadgedPerkCount() const;
    bool IsPerkGroupBadged(const std::string& perkGroup) const;
    static void TrimPerkBadgeList(std::vector<std::string>& list, int32_t count);
    void SetPerkBadgeList(const std::optional<std::vector<std::string>>& list);

    // Perk and level news up to this number of the server's has been shown: a look at the perks shows what the
    // squad that the game holds tells of everything that the login and the polls have brought.
    int64_t GetPerkNewsSeenUpTo() const;
    void UpdatePerkNewsSeen();

    void HighlightActivePerkBuildings();
    void RefreshPerkBuildingHighlightTimer();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    uint32_t PerkBuildingHighlightTimerId() const { return perkBuildingHighlightTimerID; }

private:
    void OnCancelPerkModalResult(const Cookie& result, const Cookie& cookie);
    void BuildingActivePerkEndTimer(uint32_t timerId, const Cookie& cookie);

    uint32_t perkBuildingHighlightTimerID = 0;
};

}  // namespace kelvos
