/*
 * Fills an overlay with one squad's details, using elements that belong to a leaderboard screen.
 * OnScreenLoaded looks these elements up and has to run first, because DisplaySquadInfo uses them
 * unchecked. DisplaySquadInfo rewrites the header texts, adds a grid row for each member and hands
 * the squad to the join module, so that a later click on the button acts on the squad last shown.
 */
#include "game/squads/screens/SquadInfoView.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/AbstractLeaderboardScreen.h"
#include "game/squads/screens/SquadJoinActionModule.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"

namespace kelvos {

SquadInfoView::SquadInfoView(AbstractLeaderboardScreen* screen) : screen(screen) {}

// Needs a live screen, since the owner is used unchecked. The container starts hidden and nothing
// here shows it again; that is left to whoever holds Container().
void SquadInfoView::OnScreenLoaded() {
    AbstractLeaderboardScreen* owner = screen.Get();
    squadInfoOverlay = owner->GetElement<UXElement>("ContainerSquadInfo");
    squadInfoOverlay->SetVisible(false);
    squadDetailsAlertLabel = owner->GetElement<UXLabel>("LabelSquadUserDetails");
    squadDetailsAlertLabel->SetVisible(true);
    squadMemberGrid = owner->GetElement<UXGrid>("SquadInfoGrid");
    squadMemberGrid->SetTemplateItem("SquadInfoItem");
    requestBtn = owner->GetElement<UXButton>("BtnJoinSquad");
    requestBtnLabel = owner->GetElement<UXLabel>("LabelBtnJoinSquad");
    // The module starts without a squad, and JoinSquad returns at once in that state, so a click
    // does nothing until DisplaySquadInfo has supplied one.
    joinModule = New<SquadJoinActionModule>(nullptr, owner, requestBtn);
    requestBtn->OnClicked = Bind(this, &SquadInfoView::OnJoinClicked);
    squadNameLabel = owner->GetElement<UXLabel>("LabelSquadNameTop");
    squadRankLabel = owner->GetElement<UXLabel>("LabelSquadRankTop");
    squadScoreLabel = owner->GetElement<UXLabel>("LabelSquadScoreTop");
    squadDescLabel = owner->GetElement<UXLabel>("LabelSquadInfoDescription");
    squadToJoinLabel = owner->GetElement<UXLabel>("LabelSquadInfoJoin");
    squadSymbolSprite = owner->GetElement<UXSprite>("SpriteSquadIcon");
}

void SquadInfoView::ToggleInfoVisibility(bool visible) {
    // The sprite is the last element that OnScreenLoaded fetches, so a null here means that the
    // others may not be set either.
    if (!squadSymbolSprite) {
        return;
    }
    // The container is not in this list: hiding these elements empties the overlay but leaves its
    // frame as it is.
    for (UXElement* element : std::initializer_list<UXElement*>{squadSymbolSprite, squadNameLabel, squadDescLabel,
                                                                squadRankLabel, squadScoreLabel, squadDetailsAlertLabel,
                                                                squadToJoinLabel, requestBtn, squadMemberGrid}) {
        element->SetVisible(visible);
    }
}

void SquadInfoView::DisplaySquadInfo(Squad* squad, bool isJoinButtonVisible, const std::string& alertText) {
    Lang* texts = Service::Lang;
    // Rows are numbered from the grid's count, so the old ones have to go before the new squad's
    // members are added.
    squadMemberGrid->Clear();
    // This also shows the join button and its hint, so isJoinButtonVisible has to be applied after
    // it, further down.
    ToggleInfoVisibility(true);
    squadSymbolSprite->SetSpriteName(squad->Symbol);
    squadNameLabel->SetText(squad->SquadName);
    squadDescLabel->SetText(squad->Description);
    squadRankLabel->SetText(texts->Get("SQUAD_RANK", texts->ThousandsSeparated(squad->Rank)));
    squadScoreLabel->SetText(Concat(texts->Get("SQUAD_BATTLESCORE"), texts->ThousandsSeparated(squad->BattleScore)));
    // Type 1 lets a player join directly; any other value means applying.
    // SquadJoinActionModule::JoinSquad makes the same test, so the two must agree or the button's
    // text would promise the wrong action.
    if (squad->InviteType == 1) {
        requestBtnLabel->SetText(texts->Get("JOIN"));
        squadToJoinLabel->SetText("");
        requestBtn->SetEnabled(true);
    } else {
        requestBtnLabel->SetText(texts->Get("APPLY"));
        squadToJoinLabel->SetText(texts->Get("APPLY_TO_JOIN"));
        const auto& pending = Service::SquadController->StateManager->SquadJoinRequestsPending;
        // A squad that still has the player's request pending cannot be asked again.
        requestBtn->SetEnabled(!pending.contains(squad->SquadID));
    }
    squadDetailsAlertLabel->SetVisible(true);
    squadDetailsAlertLabel->SetText(alertText);
    requestBtn->SetVisible(isJoinButtonVisible);
    squadToJoinLabel->SetVisible(isJoinButtonVisible);
    joinModule->SetSquad(squad);
    // Walks a copy of the pointers, so a change to the squad's own list during the loop cannot
    // upset it. Null entries are skipped and use up no rank number.
    for (SquadMember* member : std::vector<SquadMember*>(squad->MemberList.begin(), squad->MemberList.end())) {
        if (member) {
            AddSquadMember(member);
        }
    }
    squadMemberGrid->RepositionItemsFrameDelayed();
}

// The rank shown is the row's position, not something worked out from the score, so it is only as
// good as the order of MemberList. With two rows in the grid, the next member gets index 3, the
// item ID "member_3" and the rank text "3".
void SquadInfoView::AddSquadMember(SquadMember* member) {
    Lang* texts = Service::Lang;
    const int index = squadMemberGrid->Count() + 1;
    const std::string itemId = Concat("member_", index);
    UXElement* item = squadMemberGrid->CloneTemplateItem(itemId);
    auto* visit = squadMemberGrid->GetSubElement<UXButton>(itemId, "BtnVisit");
    // The player's own row gets no visit button. The others share one handler on the screen, and
    // the Tag carries the ID of the member to visit.
    if (member->MemberID != Service::CurrentPlayer->PlayerId) {
        visit->OnClicked = Bind(screen.Get(), &AbstractLeaderboardScreen::OnVisitClicked);
        visit->Tag = member->MemberID;
        squadMemberGrid->GetSubElement<UXLabel>(itemId, "LabelBtnVisit")->SetText(texts->Get("s_Visit"));
    } else {
        visit->SetVisible(false);
    }
    squadMemberGrid->GetSubElement<UXLabel>(itemId, "LabelSquadInfoMemberName")->SetText(member->MemberName);
    squadMemberGrid->GetSubElement<UXLabel>(itemId, "LabelSquadInfoMemberRank")->SetText(Concat(index));
    squadMemberGrid->GetSubElement<UXLabel>(itemId, "LabelSquadInfoMemberType")
        ->SetText(LangUtils::GetSquadRoleDisplayName(member->Role));
    squadMemberGrid->GetSubElement<UXLabel>(itemId, "LabelSquadInfoMemberScore")
        ->SetText(texts->ThousandsSeparated(member->Score));
    squadMemberGrid->GetSubElement<UXLabel>(itemId, "LabelSquadInfoTroopsDonated")
        ->SetText(texts->Get("TROOPS_DONATED", texts->ThousandsSeparated(member->TroopsDonated)));
    squadMemberGrid->GetSubElement<UXLabel>(itemId, "LabelSquadInfoTroopsReceived")
        ->SetText(texts->Get("TROOPS_RECEIVED", texts->ThousandsSeparated(member->TroopsReceived)));
    squadMemberGrid->AddItem(item, index);
}

// The screen's current tab goes along as the source, which the module sends with a join message.
void SquadInfoView::OnJoinClicked(UXButton*) {
    if (AbstractLeaderboardScreen* owner = screen.Get()) {
        joinModule->JoinSquad(owner->GetTabString());
    }
}

void SquadInfoView::Destroy() {
    // The grid is null if the screen was never loaded.
    if (squadMemberGrid) {
        squadMemberGrid->Clear();
    }
}

}  // namespace kelvos
