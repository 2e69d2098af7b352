#pragma once

#include "game/core/IEventObserver.h"

namespace kelvos {

class AbstractUXList;
class JewelControl;
class PerkVO;
class SquadScreenUpgradeCelebPerkInfoView;
class SquadSlidingScreen;
class UXButton;
class UXCheckbox;
class UXElement;
class UXGrid;
class UXLabel;

// What the two perk tabs of the squad screen share: filter tabs over the tab's grid of perk cards, one card per
// perk group kept from refresh to refresh, the badges of newly unlocked perks, their celebration, the info button,
// and the refusal of taps while a modal view lies over the tab.
//
// Made in two steps: a subclass's first refresh runs in OnCreated.
class SquadAdvancementBaseTab : public Object, public virtual IEventObserver {
public:
    static constexpr const char* FILTER_STRING_ID_PREFIX = "PERK_FILTER_NAME_";
    static constexpr const char* PERK_INFO_BTN = "BtnInfoPerks";
    // A perk card is this followed by its perk group.
    static constexpr const char* PERK_GRID_ITEM_PREFIX = "PerkCard_";

    SquadAdvancementBaseTab(SquadSlidingScreen* screen, const std::string& baseViewName,
                            const std::string& tabLabelName, const std::string& tabLabelText);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    virtual bool Visible() const;
    virtual void SetVisible(bool visible);
    virtual bool ShouldBlockTabChanges() const { return openedModalOnTop; }
    virtual void FilterGridBasedOnId(const std::string& filterId);
    virtual bool CanShowGridItem(UXElement* item) const;
    virtual void RefreshPerkStates();
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnDestroyElement();
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

    bool ShouldBlockInput() const { return openedModalOnTop; }
    // For the advancement view, which closes what lies over a tab when the squad screen closes.
    void ClearModalFlag() { openedModalOnTop = false; }
    const std::optional<std::string>& LastFilterId() const { return lastFilterId; }
    UXGrid* FilterGrid() const { return filterGrid; }

protected:
    void InitFilterGrid(const std::string& filterGridName, const std::string& filterGridTemplateName,
                        const std::string& buttonName, const std::string& labelName, UXGrid* grid);
    // The card of an item id, kept from an earlier refresh or cloned anew.
    UXElement* FetchPerkGridItem(UXGrid* grid, const std::string& itemUid);
    static std::string PerkItemId(PerkVO* perk);
    void SetupPerkBadge(PerkVO* perk, const std::string& itemId, const std::string& jewelId);
    void ShowPerkCelebration(PerkVO* perk);
    void CleanUpPerkUpgradeCeleb();
    void RefreshFilterGrid();
    void OnRepositionComplete(AbstractUXList* list);
    void UpdateScreenBadges();
    SquadSlidingScreen* Screen() const;

    Ref<UXElement> baseView;
    Ref<UXLabel> tabLabel;
    Ref<UXGrid> filterGrid;
    Ref<UXGrid> gridToFilter;
    std::string filterGridButtonName;
    std::string filterGridLabelName;
    OrderedMap<std::string, std::vector<Ref<UXElement>>> filterMap;
    OrderedMap<std::string, Ref<JewelControl>> perkBadgeMap;
    Weak<SquadSlidingScreen> screen;
    std::optional<std::string> lastFilterId;
    Ref<UXButton> perkInfoBtn;
    bool openedModalOnTop = false;
    float lastGridPosition = 0.0f;
    Ref<SquadScreenUpgradeCelebPerkInfoView> celebPerkInfoView;

private:
    UXElement* CreateFilterTab(const std::string& filterId);
    void OnFilterClicked(UXCheckbox* checkbox, bool selected);
    void OnPerkInfoButtonClicked(UXButton* button);
};

}  // namespace kelvos
