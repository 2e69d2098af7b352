/*
 * Builds the member list's controls once when the screen loads, then keeps one grid row per member
 * in step with the current squad. Rows are refreshed when the page is shown, when a squad update
 * arrives while it is observed, and after a sort choice or a completed action. A row's Tag holds
 * the member's record, which the comparison, the click handlers and the confirm dialogs read back.
 * Role changes and removals run from a row button through a dialog to SquadController and end in
 * OnActionComplete. The war manager's MatchMakingPrepMode decides whether a tap on a row opens its
 * actions or toggles the member in the war party.
 */
#include "game/squads/screens/SquadScreenMembersView.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/chat/ChatTimeConversionUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/SquadMemberElements.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/world/GameUtilsViews.h"

namespace kelvos {

namespace {

// The planet whose background a row shows when its member's record names no planet, or one that
// static data does not hold.
constexpr const char* DEFAULT_PLANET_UID = "planet1";

// Read anew on each call, so a change of squad is seen at once. The result can be null, and
// callers test it before reading the squad.
Squad* MembersViewSquad() {
    return Service::SquadController->StateManager->GetCurrentSquad();
}

SquadWarManager* MembersViewWar() {
    return Service::SquadController->WarManager;
}

bool IsCurrentPlayer(const SquadMember* member) {
    return member->MemberID == Service::CurrentPlayer->PlayerId;
}

// Either source is enough: the war manager's hold on the id, or the status carried by the member's
// record. The answer blocks removal in OnRemoveClicked and allows the war suffix after the role.
bool IsInOrChosenForWar(const SquadMember* member) {
    return MembersViewWar()->IsMemberHeldByWarParty(member->MemberID) ||
           member->WarParty == SquadWarManager::IN_WAR_OR_MATCHMAKING;
}

// A null result means the type cannot be sorted by, and ChooseSort and ApplySort then return
// without changing anything. A new sort type needs a case here as well as in SortKey, or choosing
// it has no effect.
const char* SortNameId(SquadMemberSortType type) {
    switch (type) {
        case SquadMemberSortType::Medals:
            return "s_Medals";
        case SquadMemberSortType::Attacks:
            return "s_AttacksWon";
        case SquadMemberSortType::Defenses:
            return "s_DefensesWon";
        case SquadMemberSortType::Donated:
            return "s_Donated";
        case SquadMemberSortType::Received:
            return "s_Received";
        case SquadMemberSortType::Active:
            return "s_LastActive";
        default:
            return nullptr;
    }
}

// Keys are 64 bits wide, which leaves room for the donation sum here and for the subtraction in
// CompareRows. For Active a later login is the larger key, so the most recent visitors come first.
int64_t SortKey(SquadMemberSortType type, const SquadMember* member) {
    switch (type) {
        case SquadMemberSortType::Medals:
            return member->Score;
        case SquadMemberSortType::Attacks:
            return member->AttacksWon;
        case SquadMemberSortType::Defenses:
            return member->DefensesWon;
        case SquadMemberSortType::Donated:
            // The player's own row counts this session's donations too, so that it sorts by the
            // figure UpdateSquadMember prints. With 120 on the record and 15 given this session
            // the key is 135, which ranks above a mate with 130.
            return int64_t{member->TroopsDonated} +
                   (IsCurrentPlayer(member) ? Service::SquadController->StateManager->NumTroopDonationsInSession : 0);
        case SquadMemberSortType::Received:
            return member->TroopsReceived;
        case SquadMemberSortType::Active:
            return member->LastLoginTime;
        default:
            return 0;
    }
}

}  // namespace

// The game constant replaces the false that the header gives allowSameFaction. From then on only a
// tap on the option changes it.
SquadScreenMembersView::SquadScreenMembersView(SquadSlidingScreen* screen)
    : AbstractSquadScreenViewModule(screen), allowSameFaction(GameConstants::SAME_FACTION_MATCHMAKING_DEFAULT) {}

// Has to run before ShowView, which uses memberContainer and tabButton without a null test.
// HideView and IsVisible do test them and may come earlier.
void SquadScreenMembersView::OnScreenLoaded() {
    const ElementScope ui(screen.Get());
    memberPanel = ui.Element("MemberPanel");
    memberContainer = ui.Element("MemberContainer");
    tabButton = ui.Checkbox("SocialMembersBtn");
    tabButton->OnSelected = Bind(this, &SquadScreenMembersView::OnTabButtonSelected);
    SetupMemberList();
}

void SquadScreenMembersView::SetupMemberList() {
    const ElementScope ui(screen.Get());
    squadMemberGrid = ui.Grid("MemberGrid", ITEM_TEMPLATE);
    squadMemberGrid->BypassLocalPositionOnAdd = true;
    // UpdateMembers adds its rows with order 0, so equal orders must be accepted. The ranking
    // comes from CompareRows, not from that number.
    squadMemberGrid->DupeOrdersAllowed = true;
    squadMemberGrid->SetSortModeCustom();
    // Each reposition ends in OnGridRepositioned, which scrolls the list back to its start.
    squadMemberGrid->SetRepositionCallback(Bind(this, &SquadScreenMembersView::OnGridRepositioned));
    ui.SetText("LabelMemberTitle", lang->Get("SQUAD_MEMBERS"));

    // Pairs the address of each field with its checkbox name and sort type, so that one loop can
    // wire them alike. A new sort box needs an entry here and a larger array size.
    const std::array<std::pair<Ref<UXCheckbox>*, std::pair<const char*, SquadMemberSortType>>, 6> sortBoxes = {{
        {&memberSortMedalsBtn, {"BtnMedals", SquadMemberSortType::Medals}},
        {&memberSortAttacksBtn, {"BtnAttacksWon", SquadMemberSortType::Attacks}},
        {&memberSortDefensesBtn, {"BtnDefensesWon", SquadMemberSortType::Defenses}},
        {&memberSortDontatedBtn, {"BtnDonated", SquadMemberSortType::Donated}},
        {&memberSortReceivedBtn, {"BtnReceived", SquadMemberSortType::Received}},
        {&memberSortActiveBtn, {"BtnLastActive", SquadMemberSortType::Active}},
    }};
    for (const auto& [field, box] : sortBoxes) {
        UXCheckbox* checkbox = ui.Checkbox(box.first);
        checkbox->SetSelected(false);
        // The Tag is the only link from a checkbox to its sort type: OnSortSelected reads it back,
        // so all six boxes can share one handler.
        checkbox->Tag = box.second;
        checkbox->OnSelected = Bind(this, &SquadScreenMembersView::OnSortSelected);
        *field = checkbox;
    }

    memberSortBox = ui.Element("MemberFilterOptions");
    // The sort options start closed. BtnFilterMembers toggles them, and a choice among them
    // toggles them again.
    memberSortBox->SetVisible(false);
    memberSortBtn = ui.OnClick("BtnFilterMembers", Bind(this, &SquadScreenMembersView::OnFilterButtonClicked));
    memberSortLabel = ui.Label("LabelBtnFilterMembers");

    groupStartWarBtns = ui.Element("GroupStartWarBtns");
    btnStartWarConfirm = ui.OnClick("BtnStartWarConfirm", Bind(this, &SquadScreenMembersView::OnStartWarConfirm));
    labelBtnStartWarConfirm = ui.SetText("LabelBtnStartWarConfirm", lang->Get("WAR_LOOK_FOR_MATCH"));
    btnCancelStartWar = ui.OnClick("BtnCancelStartWar", Bind(this, &SquadScreenMembersView::OnCancelStartWar));
    labelBtnCancelStartWar = ui.SetText("LabelBtnCancelStartWar", lang->Get("CANCEL"));
    labelStartWarSelected = ui.Label("LabelStartWarSelected");

    // Only the type and its label are set here. The grid gets its comparison from ApplySort, which
    // ShowView calls before it fills the rows.
    curSortType = SquadMemberSortType::Medals;
    memberSortLabel->SetText(lang->Get(SortNameId(curSortType)));

    btnSameFaction = ui.OnClick("BtnSameFactionMM", Bind(this, &SquadScreenMembersView::OnSameFactionClicked));
    btnInfoSameFaction =
        ui.OnClick("BtnInfoSameFactionMM", Bind(this, &SquadScreenMembersView::OnSameFactionInfoClicked));
    labelSameFaction = ui.Label("LabelSameFactionMM");
    const Squad* squad = MembersViewSquad();
    // With no squad at load time this is false, so the label takes the same text as for a faction
    // other than Empire.
    const bool empire = squad && squad->Faction == FactionType::Empire;
    labelSameFaction->SetText(lang->Get(empire ? "WAR_SAME_FACTION_CHECK_E" : "WAR_SAME_FACTION_CHECK_R"));
    spriteCheckSameFaction = ui.Sprite("SpriteCheckBtnSameFactionMM");
    // The check mark is the visible form of allowSameFaction, so it is set here and again on each
    // tap in OnSameFactionClicked.
    spriteCheckSameFaction->SetVisible(allowSameFaction);
    // This hides the control and nothing more: allowSameFaction keeps its starting value and is
    // still passed to StartMatchMaking.
    if (!GameConstants::WAR_ALLOW_SAME_FACTION_MATCHMAKING) {
        ui.Hide("GroupSameFactionMM");
    }
}

// Deselection is ignored, because HideView also clears the tab button and that must not bring this
// page back.
void SquadScreenMembersView::OnTabButtonSelected(UXCheckbox*, bool selected) {
    if (!selected) {
        return;
    }
    // The new state is stored before the host refreshes, so that the refresh finds this page as
    // the current one.
    Service::SquadController->StateManager->SquadScreenState = SquadScreenState::Members;
    if (SquadSlidingScreen* host = screen.Get()) {
        host->RefreshViews();
    }
}

void SquadScreenMembersView::ShowView() {
    memberContainer->SetVisible(true);
    Service::EventManager->SendEvent(EventId::SquadSelect);
    Service::EventManager->SendEvent(EventId::UISquadScreenTabShown, std::string("members"));
    // The comparison is set before RefreshView, because UpdateMembers may reposition the grid as
    // it adds rows and needs the chosen order by then.
    ApplySort(curSortType);
    RefreshView();
    // The flag keeps a second ShowView from registering twice. Registration comes before the squad
    // update requested below, so that an update event it leads to reaches OnEvent.
    if (!observing) {
        Service::EventManager->RegisterObserver(this, EventId::SquadDetailsUpdated);
        observing = true;
    }
    tabButton->SetSelected(true);
    // What the mates won, gave and were given since the squad was last fetched comes with the squad's record, and the
    // rows follow it as it comes.
    if (Service::SquadController->StateManager->GetCurrentSquad()) {
        Service::SquadController->UpdateCurrentSquad();
    }
}

// Can be called before the screen has loaded and more than once: the elements are tested for null,
// and the observer is removed only if it was registered.
void SquadScreenMembersView::HideView() {
    if (memberContainer) {
        memberContainer->SetVisible(false);
    }
    if (observing) {
        Service::EventManager->UnregisterObserver(this, EventId::SquadDetailsUpdated);
        observing = false;
    }
    if (tabButton) {
        tabButton->SetSelected(false);
    }
    // Choosing a war party belongs to this page, so leaving the page while the choice is still
    // open gives it up.
    if (MembersViewWar()->MatchMakingPrepMode) {
        MembersViewWar()->CancelEnteringMatchmaking();
    }
}

// Before OnScreenLoaded there is no container, and the page counts as hidden.
bool SquadScreenMembersView::IsVisible() const {
    return memberContainer && memberContainer->Visible();
}

// Covers the case where the screen goes away without HideView. The event manager is tested as
// well, since it may already be gone at that point.
void SquadScreenMembersView::OnDestroyElement() {
    if (observing && Service::EventManager) {
        Service::EventManager->UnregisterObserver(this, EventId::SquadDetailsUpdated);
        observing = false;
    }
    if (squadMemberGrid) {
        squadMemberGrid->Clear();
        // The callback is bound to this view, so it is taken off before the grid is let go. With
        // squadMemberGrid null, ChooseSort, ApplySort and UpdateMembers return early if they are
        // called later.
        squadMemberGrid->SetRepositionCallback(nullptr);
        squadMemberGrid = nullptr;
    }
}

// Returns NotEaten even for the event it handles, so this view does not claim the update for
// itself.
EatResponse SquadScreenMembersView::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::SquadDetailsUpdated) {
        RefreshView();
    }
    return EatResponse::NotEaten;
}

void SquadScreenMembersView::OnFilterButtonClicked(UXButton*) {
    memberSortBox->SetVisible(!memberSortBox->Visible());
}

// The box is cleared again at once, so it acts as a button and the same sort can be tapped twice
// in a row. Should clearing it call this handler again, the call arrives with selected false and
// stops at the first test.
void SquadScreenMembersView::OnSortSelected(UXCheckbox* checkbox, bool selected) {
    if (!selected) {
        return;
    }
    checkbox->SetSelected(false);
    ChooseSort(checkbox->Tag.As<SquadMemberSortType>());
    // The options are open when one of their boxes is tapped, so toggling closes them.
    memberSortBox->SetVisible(!memberSortBox->Visible());
}

// A type without a label leaves the current sort as it is. The type is stored first because
// CompareRows reads curSortType and not an argument. UpdateMembers repositions only when rows come
// or go, so the explicit reposition is what moves the rows here, and the update after it rewrites
// their rank numbers.
void SquadScreenMembersView::ChooseSort(SquadMemberSortType type) {
    if (!SortNameId(type) || !squadMemberGrid) {
        return;
    }
    curSortType = type;
    ApplySort(type);
    squadMemberGrid->RepositionItems(false);
    UpdateMembers();
}

// Sets the label and the comparison but moves no rows. The caller has to reposition the grid
// afterwards, as ChooseSort does, or refresh the members, as ShowView does.
void SquadScreenMembersView::ApplySort(SquadMemberSortType type) {
    const char* nameId = SortNameId(type);
    if (!nameId || !squadMemberGrid) {
        return;
    }
    memberSortLabel->SetText(lang->Get(nameId));
    squadMemberGrid->SetSortComparisonCallback(Bind(this, &SquadScreenMembersView::CompareRows));
}

// Reads the records from the rows' Tags, so a row must carry the latest record before the grid is
// sorted. A row without a record compares equal to any other.
int32_t SquadScreenMembersView::CompareRows(UXElement* a, UXElement* b) const {
    const auto* first = a->Tag.TryAs<SquadMember>();
    const auto* second = b->Tag.TryAs<SquadMember>();
    if (!first || !second) {
        return 0;
    }
    // Larger keys first; equal keys compare equal, with no second key.
    const int64_t difference = SortKey(curSortType, second) - SortKey(curSortType, first);
    // Only the sign is returned, since cutting a 64-bit difference down to 32 bits could lose it.
    // With 300 medals in the first row and 500 in the second the difference is 200 and the result
    // 1, which puts the first row after the second.
    return difference > 0 ? 1 : (difference < 0 ? -1 : 0);
}

// Since each reposition jumps the list to its start, UpdateMembers avoids one when no row was
// added or removed.
void SquadScreenMembersView::OnGridRepositioned() {
    if (squadMemberGrid) {
        squadMemberGrid->ResetScrollViewPosition();
    }
}

void SquadScreenMembersView::RefreshView() {
    UpdateMembers();
    UpdateWarPartyControls();
}

// Follows MatchMakingPrepMode alone, so it can run at any time after load. Before load there is no
// button group and it returns.
void SquadScreenMembersView::UpdateWarPartyControls() {
    if (!groupStartWarBtns) {
        return;
    }
    if (!MembersViewWar()->MatchMakingPrepMode) {
        groupStartWarBtns->SetVisible(false);
        // Without the war buttons the panel returns to its normal bottom edge. Leaving this out
        // would keep the gap of the selection mode after a cancel.
        memberPanel->SetPanelUnifiedAnchorBottomOffset(DEFAULT_GRID_BOTTOM_ANCHOR);
        return;
    }
    groupStartWarBtns->SetVisible(true);
    // The offset grows from 15 to 120, which keeps the list clear of the war buttons while they
    // are shown.
    memberPanel->SetPanelUnifiedAnchorBottomOffset(WAR_SELECT_GRID_BOTTOM_ANCHOR);
    const int32_t partyCount = MembersViewWar()->GetWarPartyCount();
    labelStartWarSelected->SetText(lang->Get("WAR_MEMBERS_SELECTED", partyCount, GameConstants::WAR_PARTICIPANT_COUNT));
    const bool full = partyCount >= GameConstants::WAR_PARTICIPANT_COUNT;
    // Dimmed while the party is short, and still touched, to say why it cannot look for a match.
    btnStartWarConfirm->SetEnabled(true);
    // This changes only how the button looks. OnStartWarConfirm counts the party again and refuses
    // a short one with an alert.
    if (full) {
        btnStartWarConfirm->VisuallyEnableButton();
    } else {
        btnStartWarConfirm->VisuallyDisableButton();
    }
}

// Works in three passes: rows whose member has left are dropped, each current member gets a row
// with the newest record, and the rows are filled once the grid is in order. Does nothing without
// a squad or a grid, so the old rows stay in place when the squad is null.
void SquadScreenMembersView::UpdateMembers() {
    Squad* squad = MembersViewSquad();
    if (!squad || !squadMemberGrid) {
        return;
    }
    SquadSlidingScreen* host = screen.Get();
    bool changed = false;
    for (UXElement* row : squadMemberGrid->GetElementList()) {
        const auto* member = row->Tag.TryAs<SquadMember>();
        // A row that carries no record cannot be matched to a member, so it goes as well.
        if (!member || !SquadUtils::IsPlayerInSquad(member->MemberID, squad)) {
            squadMemberGrid->RemoveItem(row);
            if (host) {
                host->DestroyElement(row);
            }
            changed = true;
        }
    }
    const ElementScope ui(host);
    // The pairs wait for the last pass, because a row's rank is known only after all rows are in
    // and sorted.
    std::vector<std::pair<Ref<SquadMember>, Ref<UXElement>>> rows;
    // A copy of the list, so that a change to the squad's own list during the loop does not
    // disturb it, and the Refs keep the records alive.
    const std::vector<Ref<SquadMember>> members = squad->MemberList;
    for (const Ref<SquadMember>& member : members) {
        // A member with id 42 gets the row uid member_42. UpdateSquadMember, OnRowClicked and
        // ToggleWarPartyMember build the same string to find the row's elements, so the form must
        // not differ between them.
        const std::string uid = Concat(ITEM_PREFIX, member->MemberID);
        UXElement* row = nullptr;
        for (UXElement* existing : squadMemberGrid->GetElementList()) {
            const auto* shown = existing->Tag.TryAs<SquadMember>();
            // Matched by id and not by pointer, because the row may still hold the record of an
            // earlier fetch.
            if (shown && shown->MemberID == member->MemberID) {
                row = existing;
                break;
            }
        }
        if (!row) {
            row = squadMemberGrid->CloneTemplateItem(uid);
            // If the template gives no row the member is left out this time. It has no row on the
            // next update either, so the clone is tried again then.
            if (!row) {
                continue;
            }
            squadMemberGrid->AddItem(row, 0);
            row->Tag = member.Get();
            if (auto* button = Cast<UXButton>(row)) {
                button->OnClicked = Bind(this, &SquadScreenMembersView::OnRowClicked);
            }
            UXElement* buttons = ui.Item(uid).Element("ButtonContainer");
            // The action buttons stay closed until OnRowClicked shows them and plays the tween
            // that is prepared here.
            buttons->SetVisible(false);
            buttons->InitTweenComponent();
            changed = true;
        }
        // Every squad fetch makes new member records: the row follows the latest, for sorting and the war party.
        row->Tag = member.Get();
        rows.emplace_back(member, row);
    }
    // Runs after the loop has renewed the Tags, since the comparison reads its keys from them. An
    // update that only changes figures skips this and leaves the scroll position alone.
    if (changed) {
        squadMemberGrid->RepositionItems(false);
    }
    // Each row is refilled even when none came or went, because names, roles, scores and war
    // status may have changed in the records.
    for (const auto& [member, row] : rows) {
        UpdateSquadMember(member, row);
    }
}

// Looks the row's parts up by name on each call and keeps nothing between calls. The row must
// already be cloned under this uid, and the names must match those in the row template.
SquadMemberElements* SquadScreenMembersView::FetchElements(const std::string& itemUid) {
    const ElementScope row = ElementScope(screen.Get()).Item(itemUid);
    auto* elements = New<SquadMemberElements>();
    elements->ButtonContainer = row.Element("ButtonContainer");
    elements->ButtonOne = row.Button("Btn1");
    elements->ButtonOneLabel = row.Label("LabelBtn1");
    elements->ButtonTwo = row.Button("Btn2");
    elements->ButtonTwoLabel = row.Label("LabelBtn2");
    elements->ButtonThree = row.Button("Btn3");
    elements->ButtonThreeLabel = row.Label("LabelBtn3");
    elements->MemberInfoGroup = row.Element("MemberInfo");
    elements->MemberNameLabel = row.Label("LabelMemberName");
    elements->MemberRankLabel = row.Label("LabelMemberRank");
    elements->MemberRoleLabel = row.Label("LabelMemberRole");
    elements->MemberScoreLabel = row.Label("LabelMemberScore");
    elements->TroopsDonatedLabel = row.Label("LabelTroopsDonated");
    elements->TroopsReceivedLabel = row.Label("LabelTroopsReceived");
    elements->RepInvestedLabel = row.Label("LabelMemberRepAmt");
    elements->VictoriesLabel = row.Label("LabelVictories");
    elements->TroopsLabel = row.Label("LabelTroops");
    elements->AttacksWonLabel = row.Label("LabelAttacksWon");
    elements->DefensesWonLabel = row.Label("LabelDefensesWon");
    elements->LastLoginTimeLabel = row.Label("LabelMemberLastLogin");
    elements->ConflictMedalsGroup = row.Element("MedalInfo");
    elements->TournamentScoreLabel1 = row.Label("LabelMemberTournamentScore01");
    elements->TournamentScoreSprite1 = row.Sprite("SpriteMemberTournamentMedalIcon01");
    elements->TournamentScoreLabel2 = row.Label("LabelMemberTournamentScore02");
    elements->TournamentScoreSprite2 = row.Sprite("SpriteMemberTournamentMedalIcon02");
    elements->TournamentScoreLabel3 = row.Label("LabelMemberTournamentScore03");
    elements->TournamentScoreSprite3 = row.Sprite("SpriteMemberTournamentMedalIcon03");
    elements->PlanetBackgroundTexture = row.Texture("TexturePlanetBg");
    elements->GroupMemberSelect = row.Element("BtnSelectMember");
    elements->SpriteMemberSelect = row.Sprite("SpriteCheckBtnSelectMember");
    elements->SpriteMoreOptions = row.Sprite("SpriteMoreOptions");
    elements->SpriteWarIcon = row.Sprite("SpriteWarIcon");
    return elements;
}

// Nobody can act on their own row or on the owner's. The owner may act on all others, an officer
// only on plain members and only when ownerOnly is false. So for an officer looking at a plain
// member, Remove is enabled and Promote is not.
void SquadScreenMembersView::SetupButtonBasedOnRole(UXButton* button, const SquadMember* member, bool ownerOnly) const {
    const SquadRole viewer = Service::SquadController->StateManager->Role;
    const bool enabled = !IsCurrentPlayer(member) && member->Role != SquadRole::Owner &&
                         (viewer == SquadRole::Owner ||
                          (!ownerOnly && viewer == SquadRole::Officer && member->Role == SquadRole::Member));
    button->SetEnabled(enabled);
}

// Rewrites the whole row from the record, including what an earlier state may have left visible,
// since rows are kept from one update to the next. The row must already be in its sorted place,
// because the rank is taken from the grid.
void SquadScreenMembersView::UpdateSquadMember(SquadMember* member, UXElement* row) {
    const Squad* squad = MembersViewSquad();
    const FactionType faction = squad ? squad->Faction : FactionType::Invalid;
    const SquadStateManager* state = Service::SquadController->StateManager;
    SquadWarManager* war = MembersViewWar();
    const SquadMemberElements* elements = FetchElements(Concat(ITEM_PREFIX, member->MemberID));

    UXButton* promote = elements->ButtonOne;
    // One button serves both directions: on an officer's row it demotes, on others it promotes.
    // Text and handler are set together so that they cannot disagree after a role change.
    if (member->Role == SquadRole::Officer) {
        elements->ButtonOneLabel->SetText(lang->Get("s_Demote"));
        promote->OnClicked = Bind(this, &SquadScreenMembersView::OnDemoteClicked);
    } else {
        elements->ButtonOneLabel->SetText(lang->Get("s_Promote"));
        promote->OnClicked = Bind(this, &SquadScreenMembersView::OnPromoteClicked);
    }
    promote->SetEnabled(true);
    promote->Tag = member;
    if (member->Role == SquadRole::Owner) {
        promote->SetEnabled(false);
    } else {
        // The last argument limits promotion and demotion to the owner, while the Remove button
        // below passes false and so lets officers through.
        SetupButtonBasedOnRole(promote, member, true);
    }

    const bool own = IsCurrentPlayer(member);
    elements->ButtonTwoLabel->SetText(lang->Get("s_View"));
    // What the player gave this session is added to the record's totals on the player's own row
    // alone. A record of 120 donated troops with 15 more this session shows as 135.
    int32_t donationExtra = 0;
    int32_t reputationExtra = 0;
    if (own) {
        // The player cannot visit their own base from the list, so the button gets no handler or
        // record here.
        elements->ButtonTwo->SetEnabled(false);
        donationExtra = state->NumTroopDonationsInSession;
        reputationExtra = state->NumRepDonatedInSession;
    } else {
        elements->ButtonTwo->SetEnabled(true);
        elements->ButtonTwo->OnClicked = Bind(this, &SquadScreenMembersView::OnViewClicked);
        elements->ButtonTwo->Tag = member;
    }

    elements->ButtonThreeLabel->SetText(lang->Get("s_Remove"));
    elements->ButtonThree->OnClicked = Bind(this, &SquadScreenMembersView::OnRemoveClicked);
    elements->ButtonThree->Tag = member;
    SetupButtonBasedOnRole(elements->ButtonThree, member, false);

    elements->MemberInfoGroup->SetVisible(true);

    // The chosen text id wraps both the name and the role, so a prestige member stands out in both
    // labels.
    const char* colorId = SquadUtils::IsSquadMemeberPrestige(member->MemberID, squad) ? "SQUAD_PRESTIGE_MEMBER_COLORIZE"
                                                                                      : "SQUAD_MEMBER_COLORIZE";
    elements->MemberNameLabel->SetText(lang->Get(colorId, LangUtils::GetSquadMemberNameWithHQ(member, faction)));
    // The sorted index counts from zero, so the first row shows rank 1. It follows the current
    // sort and not always the medals.
    elements->MemberRankLabel->SetText(std::to_string(squadMemberGrid->GetSortedIndex(row) + 1));

    // An Invalid role gives an empty text instead of being looked up. The war suffix may still be
    // appended to it.
    std::string role = member->Role == SquadRole::Invalid
                           ? std::string()
                           : lang->Get(colorId, LangUtils::GetSquadRoleDisplayName(member->Role));
    if (IsInOrChosenForWar(member)) {
        // A sign-up time other than zero means the squad is still searching, and that wins over an
        // existing war. If neither holds, the role stays without a suffix.
        if (squad && squad->WarSignUpTime != 0) {
            role += lang->Get("WAR_IN_MATCHMAKING");
        } else if (war->WarExists()) {
            role += lang->Get("WAR_IN_WAR");
        }
    }
    elements->MemberRoleLabel->SetText(role);

    // The player's own medals come from the live player data, while the others' come from their
    // record, which is only as new as the last fetch.
    const int32_t medals = own ? Service::CurrentPlayer->PlayerMedals() : member->Score;
    elements->MemberScoreLabel->SetText(lang->ThousandsSeparated(medals));
    elements->TroopsDonatedLabel->SetText(
        lang->Get("TROOPS_DONATED", lang->ThousandsSeparated(int64_t{member->TroopsDonated} + donationExtra)));
    elements->TroopsReceivedLabel->SetText(
        lang->Get("TROOPS_RECEIVED", lang->ThousandsSeparated(member->TroopsReceived)));
    elements->RepInvestedLabel->SetText(lang->Get(
        "REPUTATION_INVESTED", lang->ThousandsSeparated(int64_t{member->ReputationInvested} + reputationExtra)));
    elements->VictoriesLabel->SetText(lang->Get("s_Victories"));
    elements->TroopsLabel->SetText(lang->Get("s_Troops"));
    elements->AttacksWonLabel->SetText(lang->Get("ATTACKS_WON", lang->ThousandsSeparated(member->AttacksWon)));
    elements->DefensesWonLabel->SetText(lang->Get("DEFENSES_WON", lang->ThousandsSeparated(member->DefensesWon)));

    elements->LastLoginTimeLabel->SetText(
        ChatTimeConversionUtils::GetFormattedAgeSinceLogin(member->LastLoginTime, lang));
    // An age since last login says nothing useful about the player who is looking, so their own
    // label is hidden.
    elements->LastLoginTimeLabel->SetVisible(!own);

    if (!member->TournamentScore.empty()) {
        elements->ConflictMedalsGroup->SetVisible(true);
        const std::array<std::pair<UXLabel*, UXSprite*>, 3> pairs = {{
            {elements->TournamentScoreLabel1, elements->TournamentScoreSprite1},
            {elements->TournamentScoreLabel2, elements->TournamentScoreSprite2},
            {elements->TournamentScoreLabel3, elements->TournamentScoreSprite3},
        }};
        // All three slots are hidden first, because the row may still show scores from an earlier
        // update with more planets.
        for (const auto& [label, icon] : pairs) {
            label->SetVisible(false);
            icon->SetVisible(false);
        }
        size_t filled = 0;
        for (const auto& [planetUid, score] : member->TournamentScore) {
            // There are three slots. With two planet scores the third stays hidden, and from the
            // fourth on scores are left out. Which ones show follows the iteration order of
            // TournamentScore, not their size.
            if (filled == pairs.size()) {
                break;
            }
            const auto& [label, icon] = pairs[filled++];
            label->SetText(lang->ThousandsSeparated(score));
            icon->SetSpriteName(GameUtils::GetTournamentPointIconName(planetUid));
            label->SetVisible(true);
            icon->SetVisible(true);
        }
    } else {
        elements->ConflictMedalsGroup->SetVisible(false);
    }

    const PlanetVO* planet =
        member->Planet.empty() ? nullptr : Service::StaticDataController->GetOptional<PlanetVO>(member->Planet);
    // Reached both when the record names no planet and when static data does not know the name. If
    // the default is missing too, the background is left as it is.
    if (!planet) {
        planet = Service::StaticDataController->GetOptional<PlanetVO>(DEFAULT_PLANET_UID);
    }
    if (planet && elements->PlanetBackgroundTexture) {
        elements->PlanetBackgroundTexture->LoadTexture(planet->LeaderboardTileTexture());
    }

    if (war->MatchMakingPrepMode) {
        if (member->HQLevel < GameConstants::WAR_PARTICIPANT_MIN_LEVEL) {
            // The Tag on the check mark records whether the member's HQ level is high enough.
            // ToggleWarPartyMember reads it to decide whether a refused pick needs an explanation.
            elements->SpriteMemberSelect->Tag = false;
            elements->SpriteMemberSelect->SetVisible(false);
        } else {
            elements->SpriteMemberSelect->Tag = true;
            // The mark follows the war manager's party, so it stays right when the row is refilled
            // during the selection.
            elements->SpriteMemberSelect->SetVisible(war->IsMemberInWarParty(member->MemberID));
        }
        elements->GroupMemberSelect->SetVisible(true);
        elements->SpriteMoreOptions->SetVisible(false);
    } else {
        // Undoes the selection look, which matters for rows that live on after the selection is
        // cancelled or confirmed.
        elements->GroupMemberSelect->SetVisible(false);
        elements->SpriteMemberSelect->SetVisible(false);
        elements->SpriteMoreOptions->SetVisible(true);
    }
    // Shown for any status other than not being in a war or matchmaking, so it does not depend on
    // the war manager's own hold on the member.
    elements->SpriteWarIcon->SetVisible(member->WarParty != SquadWarManager::NOT_IN_WAR_OR_MATCHMAKING);
    elements->ButtonContainer->ResetPlayTweenTarget();
}

// A tap means two things. During war preparation it adds or removes the member and returns, so the
// action buttons do not open; otherwise it shows them.
void SquadScreenMembersView::OnRowClicked(UXButton* button) {
    Service::EventManager->SendEvent(EventId::SquadMore);
    auto* member = button->Tag.TryAs<SquadMember>();
    if (!member) {
        return;
    }
    if (MembersViewWar()->MatchMakingPrepMode) {
        ToggleWarPartyMember(button, member);
        return;
    }
    UXElement* buttons =
        ElementScope(screen.Get()).Item(Concat(ITEM_PREFIX, member->MemberID)).Element("ButtonContainer");
    buttons->SetVisible(true);
    buttons->PlayTween(true);
}

// The record travels as the dialog's cookie and comes back in ConfirmRoleChange. Nothing is sent
// until the player confirms.
void SquadScreenMembersView::OnPromoteClicked(UXButton* button) {
    auto* member = button->Tag.TryAs<SquadMember>();
    if (!member) {
        return;
    }
    Service::EventManager->SendEvent(EventId::SquadNext);
    AlertScreen::ShowModal(false, std::nullopt,
                           lang->Get("PROMOTE_SQUAD_MEMBER_ALERT", member->MemberName, lang->Get("SQUAD_OFFICER")),
                           Bind(this, &SquadScreenMembersView::ConfirmRoleChange), member, true);
}

// Uses the same confirm method as a promotion. The two differ only in the text of the dialog.
void SquadScreenMembersView::OnDemoteClicked(UXButton* button) {
    auto* member = button->Tag.TryAs<SquadMember>();
    if (!member) {
        return;
    }
    Service::EventManager->SendEvent(EventId::SquadNext);
    AlertScreen::ShowModal(false, std::nullopt,
                           lang->Get("DEMOTE_SQUAD_MEMBER_ALERT", member->MemberName, lang->Get("SQUAD_MEMBER")),
                           Bind(this, &SquadScreenMembersView::ConfirmRoleChange), member, true);
}

// The direction is taken from the role on the record and not from the button that was tapped: an
// officer is demoted, anyone else promoted. An empty result means the player did not confirm.
void SquadScreenMembersView::ConfirmRoleChange(const Cookie& result, const Cookie& cookie) {
    auto* member = cookie.TryAs<SquadMember>();
    if (!result || !member) {
        return;
    }
    const SquadController::ActionCallback callback = Bind(this, &SquadScreenMembersView::OnActionComplete);
    SquadMsg* message = member->Role == SquadRole::Officer
                            ? SquadMsgUtils::CreateDemoteMemberMessage(member->MemberID, callback, member)
                            : SquadMsgUtils::CreatePromoteMemberMessage(member->MemberID, callback, member);
    Service::SquadController->TakeAction(message);
    // The processing screen stays up until OnActionComplete hides it, so the callback in the
    // message must lead there.
    ProcessingScreen::Show();
}

void SquadScreenMembersView::OnRemoveClicked(UXButton* button) {
    auto* member = button->Tag.TryAs<SquadMember>();
    if (!member) {
        return;
    }
    Service::EventManager->SendEvent(EventId::SquadNext);
    // A member who is in a war or chosen for one cannot be removed. This alert carries no
    // callback, so the path ends here.
    if (IsInOrChosenForWar(member)) {
        AlertScreen::ShowModal(false, std::nullopt, lang->Get("CANT_REMOVE_MEMBER_IN_WAR"));
        return;
    }
    AlertScreen::ShowModal(false, std::nullopt, lang->Get("REMOVE_SQUAD_MEMBER_ALERT", member->MemberName),
                           Bind(this, &SquadScreenMembersView::ConfirmRemove), member, true);
}

// Same course as ConfirmRoleChange: without a result or a record nothing is sent, and otherwise
// the processing screen waits for OnActionComplete.
void SquadScreenMembersView::ConfirmRemove(const Cookie& result, const Cookie& cookie) {
    auto* member = cookie.TryAs<SquadMember>();
    if (!result || !member) {
        return;
    }
    Service::SquadController->TakeAction(SquadMsgUtils::CreateRemoveMemberMessage(
        member->MemberID, Bind(this, &SquadScreenMembersView::OnActionComplete), member));
    ProcessingScreen::Show();
}

// The processing screen is hidden on failure too, or the player would be stuck behind it. On
// success the rows are brought in line with the squad, which drops a member who is no longer in
// it.
void SquadScreenMembersView::OnActionComplete(bool success, const Cookie&) {
    ProcessingScreen::Hide();
    if (success) {
        UpdateMembers();
    }
}

// UpdateSquadMember enables this button only on other members' rows, so the visit is not to the
// player's own base.
void SquadScreenMembersView::OnViewClicked(UXButton* button) {
    const auto* member = button->Tag.TryAs<SquadMember>();
    if (!member) {
        return;
    }
    // Destroying the squad screen below takes this view's elements with it; only the id goes on.
    const std::string memberId = member->MemberID;
    GameUtils::ExitEditState();
    Service::EventManager->SendEvent(EventId::SquadNext);
    SquadUtils::ForceCloseSquadWarScreen();
    Service::UXController->HUD->DestroySquadScreen();
    Service::NeighborVisitManager->VisitNeighbor(memberId);
    Service::EventManager->SendEvent(EventId::VisitPlayer, New<PlayerVisitTag>(true, false, "SQUAD_MEMBERS", memberId));
}

// The visible check mark stands for being in the party: a marked member is removed, an unmarked
// one added. The mark changes only if the war manager accepts the change.
void SquadScreenMembersView::ToggleWarPartyMember(UXButton*, SquadMember* member) {
    SquadWarManager* war = MembersViewWar();
    UXSprite* check =
        ElementScope(screen.Get()).Item(Concat(ITEM_PREFIX, member->MemberID)).Sprite("SpriteCheckBtnSelectMember");
    bool changed = false;
    if (check->Visible()) {
        if (war->WarPartyRemove(member->MemberID)) {
            check->SetVisible(false);
            changed = true;
        }
    } else if (war->WarPartyAdd(member)) {
        check->SetVisible(true);
        changed = true;
    }
    // The alert names the HQ level, so it appears only for members tagged as too low. A refusal
    // for another reason changes nothing and shows no alert.
    if (!changed && check->Tag.TryAs<bool>() == false) {
        AlertScreen::ShowModal(false, std::nullopt,
                               lang->Get("WAR_START_HQ_INELIGIBLE", GameConstants::WAR_PARTICIPANT_MIN_LEVEL));
    }
    // The refresh also brings the selected count and the look of the confirm button up to date.
    if (SquadSlidingScreen* host = screen.Get()) {
        host->RefreshViews();
    }
}

void SquadScreenMembersView::OnStartWarConfirm(UXButton*) {
    // Tested here because the confirm button stays enabled while the party is short. If 15 were
    // needed and 14 chosen, the alert would show and no search would start.
    if (MembersViewWar()->GetWarPartyCount() < GameConstants::WAR_PARTICIPANT_COUNT) {
        AlertScreen::ShowModal(false, std::nullopt,
                               lang->Get("WAR_PARTY_TOO_SMALL", GameConstants::WAR_PARTICIPANT_COUNT,
                                         GameConstants::WAR_PARTICIPANT_MIN_LEVEL));
        return;
    }
    MembersViewWar()->StartMatchMaking(allowSameFaction);
    HUD* hud = Service::UXController->HUD;
    if (Service::GameStateMachine->IsIn<WarBoardState>()) {
        // On the war board the squad screen closes without its slide, as the war screen behind it
        // is closed right after.
        hud->SlideSquadScreenClosedInstantly();
        // The board holds no war once the search begins: the screen takes the player home as it goes.
        if (auto* warScreen = Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>()) {
            warScreen->CloseSquadWarScreen({});
        }
    } else {
        hud->SlideSquadScreenClosed();
    }
}

// Once preparation is cancelled, the refresh is what hides the war buttons and gives the rows
// their normal look back.
void SquadScreenMembersView::OnCancelStartWar(UXButton*) {
    MembersViewWar()->CancelEnteringMatchmaking();
    if (SquadSlidingScreen* host = screen.Get()) {
        host->RefreshViews();
    }
}

// Changes only this view's choice and its mark. The value is used when OnStartWarConfirm starts
// the search.
void SquadScreenMembersView::OnSameFactionClicked(UXButton*) {
    allowSameFaction = !allowSameFaction;
    spriteCheckSameFaction->SetVisible(allowSameFaction);
}

// Reads the faction at the time of the tap, while the option's label was set once at load. Without
// a squad there is no tooltip.
void SquadScreenMembersView::OnSameFactionInfoClicked(UXButton* button) {
    const Squad* squad = MembersViewSquad();
    if (!squad) {
        return;
    }
    const bool empire = squad->Faction == FactionType::Empire;
    Service::UXController->MiscElementsManager->ShowSameFactionMatchMakingTooltip(
        button, lang->Get(empire ? "WAR_SAME_FACTION_DESC_E" : "WAR_SAME_FACTION_DESC_R"));
}

}  // namespace kelvos
