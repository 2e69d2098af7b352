/*
 * Declares a squad screen page that its host loads, shows, refreshes, hides and destroys through
 * the overridden methods. OnScreenLoaded has to come first, since it finds the elements that the
 * others work on. While shown, the page also observes squad updates, and HideView or
 * OnDestroyElement ends that. The sort type and the same-faction choice are plain members, so they
 * outlast hiding and showing the page.
 */
#pragma once

#include "game/core/IEventObserver.h"
#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

class SquadMember;
class SquadMemberElements;
class UXButton;
class UXCheckbox;
class UXElement;
class UXGrid;
class UXLabel;
class UXSprite;

// Invalid has no label and no key of its own, so ChooseSort ignores it.
KELVOS_ENUM(SquadMemberSortType, Invalid, Medals, Attacks, Defenses, Donated, Received, Active);

// The members page of the squad screen: one row per member, sorted by one of six keys, with the promote,
// demote, remove and visit actions that the player's role allows. While the squad prepares a war the rows pick
// the war party instead, with the same-faction matchmaking option.
class SquadScreenMembersView final : public AbstractSquadScreenViewModule, public virtual IEventObserver {
public:
    // Put before a member's id to form the uid of the row, for example member_42.
    static constexpr const char* ITEM_PREFIX = "member_";
    static constexpr const char* ITEM_TEMPLATE = "MemberItem";
    static constexpr int32_t DEFAULT_GRID_BOTTOM_ANCHOR = 15;
    // Used while the war buttons are shown below the list; the default offset returns when
    // preparation ends.
    static constexpr int32_t WAR_SELECT_GRID_BOTTOM_ANCHOR = 120;

    explicit SquadScreenMembersView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void ShowView() override;
    void HideView() override;
    void RefreshView() override;
    void OnDestroyElement() override;
    bool IsVisible() const override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    SquadMemberSortType CurrentSortType() const { return curSortType; }
    bool AllowSameFaction() const { return allowSameFaction; }
    // Sorts by the type and re-ranks the rows, as a tap on its sort box does.
    void ChooseSort(SquadMemberSortType type);

private:
    void SetupMemberList();
    void OnTabButtonSelected(UXCheckbox* checkbox, bool selected);
    void OnSortSelected(UXCheckbox* checkbox, bool selected);
    void OnFilterButtonClicked(UXButton* button);
    void ApplySort(SquadMemberSortType type);
    // Gives 1 when the first row belongs after the second, -1 when before it, and 0 for equal keys
    // or a row without a record.
    int32_t CompareRows(UXElement* a, UXElement* b) const;
    void OnGridRepositioned();
    void UpdateMembers();
    SquadMemberElements* FetchElements(const std::string& itemUid);
    void UpdateSquadMember(SquadMember* member, UXElement* row);
    // With ownerOnly set, officers are refused as well.
    void SetupButtonBasedOnRole(UXButton* button, const SquadMember* member, bool ownerOnly) const;
    void UpdateWarPartyControls();

    void OnRowClicked(UXButton* button);
    void OnPromoteClicked(UXButton* button);
    void OnDemoteClicked(UXButton* button);
    void OnRemoveClicked(UXButton* button);
    void OnViewClicked(UXButton* button);
    void ConfirmRoleChange(const Cookie& result, const Cookie& cookie);
    void ConfirmRemove(const Cookie& result, const Cookie& cookie);
    void OnActionComplete(bool success, const Cookie& cookie);
    void ToggleWarPartyMember(UXButton* row, SquadMember* member);
    void OnStartWarConfirm(UXButton* button);
    void OnCancelStartWar(UXButton* button);
    void OnSameFactionClicked(UXButton* button);
    void OnSameFactionInfoClicked(UXButton* button);

    // Null before load and again after OnDestroyElement; methods that can run at those times test
    // it.
    Ref<UXGrid> squadMemberGrid;
    Ref<UXElement> memberSortBox;
    Ref<UXButton> memberSortBtn;
    Ref<UXLabel> memberSortLabel;
    Ref<UXCheckbox> memberSortMedalsBtn;
    Ref<UXCheckbox> memberSortAttacksBtn;
    Ref<UXCheckbox> memberSortDefensesBtn;
    Ref<UXCheckbox> memberSortDontatedBtn;
    Ref<UXCheckbox> memberSortReceivedBtn;
    Ref<UXCheckbox> memberSortActiveBtn;
    Ref<UXElement> memberPanel;
    Ref<UXElement> memberContainer;
    Ref<UXCheckbox> tabButton;
    Ref<UXElement> groupStartWarBtns;
    Ref<UXButton> btnStartWarConfirm;
    Ref<UXButton> btnSameFaction;
    Ref<UXButton> btnInfoSameFaction;
    Ref<UXButton> btnCancelStartWar;
    Ref<UXSprite> spriteCheckSameFaction;
    Ref<UXLabel> labelStartWarSelected;
    Ref<UXLabel> labelBtnStartWarConfirm;
    Ref<UXLabel> labelBtnCancelStartWar;
    Ref<UXLabel> labelSameFaction;
    // Read by CompareRows on each comparison, so it must be set before the grid is sorted.
    SquadMemberSortType curSortType = SquadMemberSortType::Medals;
    // The constructor replaces this value with the game constant's default.
    bool allowSameFaction = false;
    // True while registered for squad updates, which keeps registering and unregistering in pairs.
    bool observing = false;
};

}  // namespace kelvos
