#pragma once

#include "game/squads/screens/AbstractLeaderboardScreen.h"

namespace kelvos {

class JewelControl;
class SquadInvite;
class UXInput;

// Finds a squad to join: featured squads under a row that founds one, the player's friends, a search by name,
// and the invitations that the player has received.
class SquadJoinScreen final : public AbstractLeaderboardScreen {
public:
    static constexpr int32_t MIN_SEARCH_STRING_LENGTH = 3;
    // The list's top, below the tabs, as the leaderboards have it: this layout keeps their buttons on the tabs' line.
    static constexpr int32_t ANCHOR_OFFSET = -76;
    static constexpr const char* JOIN_A_SQUAD = "JOIN_A_SQUAD";
    static constexpr const char* SEARCH_INSTRUCTIONS = "SEARCH_INSTRUCTIONS";
    static constexpr const char* SEARCH_LENGTH_ISSUE = "SEARCH_LENGTH_ISSUE";
    static constexpr const char* SEARCH_NO_RESULTS = "SEARCH_NO_RESULTS";
    static constexpr const char* GENERIC_SEARCH_ISSUE = "GENERIC_SEARCH_ISSUE";

    SquadJoinScreen();

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnScreenLoaded() override;
    void InitButtons() override;
    void InitTabInfo() override;
    void InitIndividualGrids(UXGrid* templateGrid) override;
    FactionToggle GetSelectedFaction() const override;
    std::string GetSelectedPlanetId() const override;
    void OnVisitClicked(UXButton* button) override;

    void RefreshCurrentTab();
    // The squads whose details the invitations tab still waits for.
    const std::vector<std::string>& SquadIdsRequiringDetails() const { return squadIdsRequiringDetails; }
    // Whether the spinner over the invitations tab is this screen's to take down, as it is when the screen goes
    // before the invitations arrive.
    bool showsInvitesSpinner = false;

private:
    void FeaturedTabClicked(UXCheckbox* toggle, bool selected);
    void SquadFriendsTabClicked(UXCheckbox* toggle, bool selected);
    void SearchTabClicked(UXCheckbox* toggle, bool selected);
    void InvitesTabClicked(UXCheckbox* toggle, bool selected);
    void SearchClicked(UXButton* button);
    void OnChange();

    void LoadFeatureSquads();
    void OnGetFeaturedSquads(bool success);
    void AddCreateSquadItem();
    void LoadSearchTab();
    void AddEmptySpacingItem();
    void InitSearch();
    void OnSquadsSearched(bool success);
    void LoadSquadInvites();
    void UpdateSquadDataForInvites(const std::vector<Ref<SquadInvite>>& invites);
    void UpdateSquadDataForInvite(SquadInvite* invite);
    void OnSquadDataUpdated(const std::string& requestedSquadId, bool success);
    void LoadInvitesWhenNothingPending();
    void HideInvitesSpinner();
    void LeaveInvitesTab(bool anotherTabSelected);
    void UpdateInvitesJewel();
    void UnregisterInviteEvents();

    Ref<UXLabel> searchInstructionsLabel;
    Ref<UXInput> searchInput;
    Ref<UXButton> searchBtnOverlay;
    Ref<JewelControl> invitesJewel;
    std::vector<std::string> squadIdsRequiringDetails;
};

}  // namespace kelvos
