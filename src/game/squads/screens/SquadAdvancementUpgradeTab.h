#pragma once

#include "game/squads/screens/SquadAdvancementBaseTab.h"

namespace kelvos {

class SquadScreenConfirmPerkUpgradeView;

// Where squad members pool reputation into the squad's perks: one card per perk group with the next tier to
// unlock, its price and what the squad has put into it. A tap opens the investment view in the grid's place.
class SquadAdvancementUpgradeTab final : public SquadAdvancementBaseTab {
public:
    static constexpr int32_t UPGRADE_SORT_ORDER_LOCK_OFFSET = 10000;
    static constexpr int32_t UPGRADE_SORT_ORDER_MAX_TIER_OFFSET = 20000;
    static constexpr int32_t UPGRADE_SORT_ORDER_INVISIBLE_OFFSET = 40000;
    static constexpr const char* PERK_UPGRADE_GROUP = "UpgradeMainGroupPerks";
    static constexpr const char* CARD_GRID = "GridUpPerks";
    static constexpr const char* CARD_TEMPLATE = "TemplateUpCardPerks";

    SquadAdvancementUpgradeTab(SquadSlidingScreen* screen, const std::string& tabLabelName,
                               const std::string& tabLabelText);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void FilterGridBasedOnId(const std::string& filterId) override;
    void RefreshPerkStates() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroyElement() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    static int SortUpgradeList(UXElement* a, UXElement* b);
    void ShowConfirmUpgradeView(PerkVO* perk);
    void OnConfirmClosed();
    void CleanUpConfirmInfoView();
    SquadScreenConfirmPerkUpgradeView* ConfirmView() const { return confirmInfoView; }

private:
    void OnPerkClicked(UXButton* button);
    void AddCardsInOrder(std::vector<UXElement*>& cards);

    Ref<UXLabel> tabTitle;
    Ref<UXGrid> perkGrid;
    Ref<SquadScreenConfirmPerkUpgradeView> confirmInfoView;
    bool showPerkUpgradeAfterCelebration = false;
    bool eventsRegistered = false;
};

}  // namespace kelvos
