#pragma once

#include "game/core/IEventObserver.h"
#include "game/squads/screens/AbstractSquadScreenViewModule.h"
#include "game/ui/hud/overlays/CurrencyTrayType.h"

namespace kelvos {

class JewelControl;
class SquadAdvancementBaseTab;
class UXButton;
class UXCheckbox;
class UXElement;
class UXLabel;
class UXSlider;

// The perks page of the squad screen: the squad's level and its progress in reputation, over two tabs, one where
// a member switches perks on for himself and one where members invest in the squad's perks. It also keeps the
// perk badge of the squad screen and tells the currency tray which currencies matter here.
class SquadScreenAdvancementView final : public AbstractSquadScreenViewModule, public virtual IEventObserver {
public:
    static constexpr const char* PERK_CONTAINER = "PerksContainer";
    static constexpr const char* PERK_TABS_GROUP = "TabGroupPerks";
    static constexpr const char* TITLE_LABEL = "LabelTitlePerks";
    static constexpr const char* SQUAD_LEVEL_LABEL = "LabelSquadLvlPerks";
    static constexpr const char* SQUAD_LEVEL_PROGRESS_LABEL = "LabelSquadLvlProgressPerks";
    static constexpr const char* SQUAD_LEVEL_PROGRESS_BAR = "PBarSquadLevelMainPerks";
    static constexpr const char* SQUAD_LEVEL_BUTTON = "SquadLevelMainGroupPerks";
    static constexpr const char* UPGRADE_GROUP = "UpgradeMainGroupPerks";
    static constexpr const char* CURRENCY_TRAY_GROUP = "PanelContainerCurrencyTrayPerks";
    static constexpr const char* MODAL_PANEL = "PanelContainerModalPerks";
    static constexpr const char* INVEST_PANEL = "UpgradeSelectedGroupPerks";
    static constexpr const char* TAB_BUTTON = "SocialPerksBtn";
    static constexpr const char* TAB_ACTIVATE = "TabActivatePerks";
    static constexpr const char* TAB_UPGRADE = "TabUpgradePerks";
    static constexpr const char* TAB_ACTIVATE_LABEL = "LabelTabActPerks";
    static constexpr const char* TAB_UPGRADE_LABEL = "LabelTabUpPerks";
    static constexpr const char* PERK_CONTEXT_ACTIVATE = "PERK_CONTEXT_ACTIVATE";
    static constexpr const char* PERK_CONTEXT_UPGRADE = "PERK_CONTEXT_UPGRADE";
    static constexpr const char* MAX_LEVEL = "MAX_LEVEL";
    static constexpr const char* PERK_MAIN_TITLE = "PERK_MAIN_TITLE";

    explicit SquadScreenAdvancementView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void ShowView() override;
    void HideView() override;
    void RefreshView() override;
    void OnDestroyElement() override;
    bool IsVisible() const override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // The count of the squad screen's perk badge, which it also shows.
    int32_t UpdateBadge();
    CurrencyTrayType GetDisplayCurrencyTrayType() const;
    SquadAdvancementBaseTab* ActiveTab() const { return activeAdvancementTab; }

private:
    void InitPerkTabs();
    void RefreshSquadLevel();
    void OnAdvancementTabSelected(UXCheckbox* checkbox, bool selected);
    void OnTabButtonSelected(UXCheckbox* checkbox, bool selected);
    void OnSquadLevelSelected(UXButton* button);
    void SetDefaultTabActive();
    void UpdateScreenBadges();
    SquadAdvancementBaseTab* TabOf(UXCheckbox* checkbox) const;

    Ref<UXElement> perkContainerGroup;
    Ref<UXElement> perkTabsGroup;
    Ref<UXLabel> squadTitleLabel;
    Ref<UXLabel> squadLevelLabel;
    Ref<UXLabel> squadLevelProgressLabel;
    Ref<UXSlider> squadLevelProgressBar;
    Ref<UXElement> perkUpgradeGroup;
    Ref<UXElement> perkCurrencyTrayGroup;
    Ref<UXCheckbox> tabButton;
    Ref<JewelControl> perkTabBadge;
    Ref<SquadAdvancementBaseTab> activeAdvancementTab;
    Ref<UXCheckbox> tabActivate;
    Ref<UXCheckbox> tabUpgrade;
    std::vector<Ref<SquadAdvancementBaseTab>> allAdvancementTabs;
};

}  // namespace kelvos
