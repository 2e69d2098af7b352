#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/squads/screens/SquadAdvancementBaseTab.h"

namespace kelvos {

class ActivatedPerkData;
class Lang;
class SquadScreenActivationInfoView;

// Where a member switches the squad's perks on for himself: the activation slots that the squad's level grants,
// with the time left of each active perk, and one card per perk group, locked, ready with its price, or cooling
// down with the crystal price of skipping the wait. A tap opens the activation view on the squad screen's panel.
class SquadAdvancementActivateTab final : public SquadAdvancementBaseTab, public virtual IViewClockTimeObserver {
public:
    static constexpr float TIME_DELAY_TO_SHOW_CELEB = 0.5f;
    static constexpr int32_t AVAILABLE_SORT_ORDER_REPUTATION_OFFSET = 10000;
    static constexpr int32_t AVAILABLE_SORT_ORDER_LOCK_OFFSET = 20000;
    static constexpr const char* PERK_ACTIVATE_GROUP = "ActivateGroupPerks";
    static constexpr const char* PERK_SLOT_PREFIX = "PerkSlot_";
    static constexpr const char* SLOT_GRID = "GridActSlotsPerks";
    static constexpr const char* SLOT_TEMPLATE = "TemplateActSlotPerks";
    static constexpr const char* CARD_GRID = "GridAvActPerks";
    static constexpr const char* CARD_TEMPLATE = "TemplateAvActCardPerks";

    SquadAdvancementActivateTab(SquadSlidingScreen* screen, const std::string& tabLabelName,
                                const std::string& tabLabelText);
    void OnCreated() override;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    bool CanShowGridItem(UXElement* card) const override;
    void RefreshPerkStates() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroyElement() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnViewClockTime(float dt) override;

    // Ascending by key; the key of a card is built from its perk's sort order and locks.
    static int SortAvailableList(UXElement* a, UXElement* b);
    SquadScreenActivationInfoView* ActivationView() const { return activationInfoView; }

private:
    static constexpr float TICK_SECONDS = 1.0f;

    void RefreshSlotGrid();
    void RefreshCardGrid();
    void SetupLockedSlot(UXElement* card, const std::string& itemId, int32_t level);
    void SetupOpenSlot(UXElement* card, const std::string& itemId);
    void SetupFilledSlot(UXElement* card, const std::string& itemId, ActivatedPerkData* activated);
    void UpdateLabelTimeRemaining(UXLabel* label, Lang* lang, const std::string& stringId, int64_t endTime);
    void UpdateGridItemCooldownSkipCost(UXLabel* label, const std::string& perkId);
    static int32_t GetPerkCooldownTimeLeft(const std::string& perkId);
    void ShowActivationView(PerkVO* perk, bool isActivation);
    void CleanUpActivationInfoView();
    void StopClock();
    void ClearLabelLists();
    void ShowCelebAfterDelay(uint32_t timerId, const Cookie& cookie);

    void OnPerkSlotButtonClicked(UXButton* button);
    void OnPerkButtonClicked(UXButton* button);
    void OnCooldownButtonClicked(UXButton* button);
    void OnRemoveButtonClicked(UXButton* button);

    Ref<UXGrid> activePerksGrid;
    Ref<UXGrid> perksGrid;
    std::vector<Ref<UXLabel>> activePerkTimerLabels;
    std::vector<Ref<UXLabel>> cooldownTimerLabels;
    std::vector<Ref<UXLabel>> cooldownCostLabels;
    bool needsPerkStatesRefresh = false;
    Ref<SquadScreenActivationInfoView> activationInfoView;
    bool observingClock = false;
    bool eventsRegistered = false;
    uint32_t celebTimerId = 0;
};

}  // namespace kelvos
