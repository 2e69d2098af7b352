/*
 * Runs the two squad lists of the war screen, with their totals, scores, filter buttons and
 * dropdowns. InitSquadLists finds the grids and panels and hooks up the clicks, and
 * InitDynamicElements picks the elements that fit each squad's faction. UpdateWarElements then
 * refills both grids from the participants and writes the names and scores. Element names are put
 * together from a prefix, the side's word and often a faction suffix, so one set of methods serves
 * both sides. A click on a row leads from the participant id in its tag to the war board, which
 * shows that side and centres on the participant.
 */
#include "game/squadwar/screens/SquadWarScreen.h"

#include "game/core/Service.h"
#include "game/economy/FactionIconUpgradeController.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/board/WarBoardBuildingController.h"
#include "game/squadwar/board/WarBoardViewController.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/fx/audio/AudioManager.h"

namespace kelvos {
namespace {

// Some of these prefixes are completed with the side's word alone, like LabelPlayerName, others
// with the word and a faction suffix, like LabelName. The code that uses a prefix has to add the
// matching ending.
constexpr const char* LABEL_SCORE_PREFIX = "LabelScore";
constexpr const char* LABEL_NAME_PREFIX = "LabelName";
constexpr const char* LABEL_FILTER_PREFIX = "LabelBtnFilter";
constexpr const char* SPRITE_WINNING_PREFIX = "SpriteWinning";
constexpr const char* SPRITE_SQUAD_ICON_PREFIX = "SpriteScoreIcon";
constexpr const char* SPRITE_SQUAD_BG_GLOW_PREFIX = "SpriteBgGlow";
constexpr const char* SPRITE_BG_BTN_FILTER_PREFIX = "SpriteBgBtnFilter";
constexpr const char* BTN_FILTER_PREFIX = "BtnFilter";
constexpr const char* LABEL_DROPDOWN_ATTACKS_PREFIX = "LabelDropdownAttacks";
constexpr const char* LABEL_SIDE_CAPTURED_PREFIX = "LabelCaptured";
constexpr const char* LABEL_PLAYER_STATS_TOTAL_ATTACKS_PREFIX = "LabelPlayerStatsTotalAttacks";
constexpr const char* LABEL_PLAYER_STATS_TOTAL_STARS_PREFIX = "LabelPlayerStatsTotalStars";
constexpr const char* LABEL_LIST_STARS_AVAILABLE_PREFIX = "LabelListAvailableStars";
constexpr const char* LABEL_LIST_ATTACKS_REMAINING_PREFIX = "LabelListAttacksRemaining";
constexpr const char* LABEL_PLAYER_NAME_PREFIX = "LabelPlayerName";
constexpr const char* LABEL_ATTACKS_REMAINING_PREFIX = "LabelAttacksRemaining";
constexpr const char* LABEL_STARS_AVAILABLE_PREFIX = "LabelStarsAvailable";
constexpr const char* SPRITE_HIGHLIGHT_PREFIX = "SpritePlayerHighlight";
constexpr const char* FACTION_ICON_SPRITE_PREFIX = "SpriteIcon";
constexpr const char* FACTION_ICON_DEFAULT_SPRITE_PREFIX = "SpriteIconZero";
// These are animator triggers. The state that ToggleList asks about is "Show" with a capital
// letter, a different string.
constexpr const char* SHOW = "show";
constexpr const char* HIDE = "hide";
constexpr const char* WAR_BOARD_DROPDOWN_TOTALS = "WAR_BOARD_DROPDOWN_TOTALS";
constexpr const char* WAR_BOARD_TOTAL_ATTACKS_REMAINING = "WAR_BOARD_TOTAL_ATTACKS_REMAINING";
constexpr const char* LANG_POINTS_LEFT = "WAR_PLAYER_DETAILS_POINTS_LEFT";
constexpr const char* LANG_LIST_TURNS_LEFT = "WAR_PLAYER_DETAILS_TURNS_LEFT";

// The prefixes whose faction variant follows each side's faction.
constexpr const char* FACTION_DEPENDENT_PREFIXES[] = {
    LABEL_SCORE_PREFIX,          SPRITE_WINNING_PREFIX, LABEL_DROPDOWN_ATTACKS_PREFIX, SPRITE_SQUAD_ICON_PREFIX,
    SPRITE_SQUAD_BG_GLOW_PREFIX, LABEL_NAME_PREFIX,     SPRITE_BG_BTN_FILTER_PREFIX,   LABEL_SIDE_CAPTURED_PREFIX};

SquadWarManager* ListsWarManager() {
    return Service::SquadController->WarManager;
}

// Checked before a name is built with FactionSuffix, so a squad of any other faction gets no rows
// and no texts.
bool IsKnownFaction(FactionType faction) {
    return faction == FactionType::Empire || faction == FactionType::Rovuz;
}

}  // namespace

void SquadWarScreen::InitSquadLists() {
    const ElementScope ui(this);
    playerGrid = ui.Grid("GridPlayerList", "ItemPlayerList");
    opponentGrid = ui.Grid("GridOpponentList", "ItemOpponentList");
    // Three elements per side share one handler, so a click on the score or the collapsed
    // container does the same as the dropdown button.
    for (const char* name : {"DropdownButtonPlayer", "GroupPlayerScore", "ContainerPlayerCollapsed"}) {
        ui.OnClick(name, Bind(this, &SquadWarScreen::TogglePlayerList));
    }
    for (const char* name : {"DropdownButtonOpponent", "GroupOpponentScore", "ContainerOpponentCollapsed"}) {
        ui.OnClick(name, Bind(this, &SquadWarScreen::ToggleOpponentList));
    }
    dropdownPlayerGroup = ui.Element("DropdownPlayerGroup");
    dropdownOpponentGroup = ui.Element("DropdownOpponentGroup");
    // The animators are set up here because ToggleList later asks them for their state.
    dropdownPlayerGroup->InitAnimator();
    dropdownOpponentGroup->InitAnimator();
    ui.SetText("LabelPlayerStatsTotalPlayer", lang->Get(WAR_BOARD_DROPDOWN_TOTALS));
    ui.SetText("LabelPlayerStatsTotalOpponent", lang->Get(WAR_BOARD_DROPDOWN_TOTALS));
    panelPlayerList = ui.Element("PanelPlayerList");
    panelOpponentList = ui.Element("PanelOpponentList");
    // The lists stay hidden until the first click, when ToggleList makes the panel visible.
    panelPlayerList->SetVisible(false);
    panelOpponentList->SetVisible(false);
}

// Every side other than PLAYER_SQUAD gives the opponent's grid. The result can be null, which
// PopulateSquadMemberGrid checks.
UXGrid* SquadWarScreen::GridOf(SquadWarSquadType side) const {
    return side == SquadWarSquadType::PLAYER_SQUAD ? playerGrid.Get() : opponentGrid.Get();
}

// Without a loaded screen or a current war nothing is touched, so earlier rows and texts stay as
// they are.
void SquadWarScreen::UpdateWarElements() {
    if (!loaded || !ListsWarManager()->CurrentSquadWar) {
        return;
    }
    PopulateSquadMemberGrid(SquadWarSquadType::PLAYER_SQUAD);
    PopulateSquadMemberGrid(SquadWarSquadType::OPPONENT_SQUAD);
    UpdateSquadWarStats(SquadWarSquadType::PLAYER_SQUAD);
    UpdateSquadWarStats(SquadWarSquadType::OPPONENT_SQUAD);
}

void SquadWarScreen::UpdateDynamicElements(const std::string& sideAndSuffix, bool visible) {
    const ElementScope ui(this);
    for (const char* prefix : FACTION_DEPENDENT_PREFIXES) {
        ui.Show(prefix + sideAndSuffix, visible);
    }
}

// Shows the elements of the squad's faction and hides their counterparts. Score and winning sprite
// are among those shown, so UpdateSquadWarStats has to run afterwards to hide them again where the
// phase or the score calls for it.
void SquadWarScreen::InitDynamicElements(SquadWarSquadType side) {
    const SquadWarSquadData* squad = ListsWarManager()->GetSquadData(side);
    if (!squad) {
        return;
    }
    // Any faction but Empire is treated as Rovuz here, so one of the two variants is always shown.
    const bool empire = squad->Faction == FactionType::Empire;
    const std::string word = SideWord(side);
    UpdateDynamicElements(word + FACTION_EMPIRE_SUFFIX, empire);
    UpdateDynamicElements(word + FACTION_ROVUZ_SUFFIX, !empire);
    const ElementScope ui(this);
    UXCheckbox* shown = ui.Checkbox(BTN_FILTER_PREFIX + word + (empire ? FACTION_EMPIRE_SUFFIX : FACTION_ROVUZ_SUFFIX));
    UXCheckbox* hidden =
        ui.Checkbox(BTN_FILTER_PREFIX + word + (empire ? FACTION_ROVUZ_SUFFIX : FACTION_EMPIRE_SUFFIX));
    shown->SetVisible(true);
    hidden->SetVisible(false);
    // Only the visible checkbox is remembered and given a handler, so
    // RefreshFilterCheckboxForSquad never works on the hidden variant.
    if (side == SquadWarSquadType::PLAYER_SQUAD) {
        buttonFilterPlayer = shown;
        shown->OnSelected = Bind(this, &SquadWarScreen::OnFilterPlayerCheckboxSelected);
    } else {
        buttonFilterOpponent = shown;
        shown->OnSelected = Bind(this, &SquadWarScreen::OnFilterOpponentCheckboxSelected);
    }
}

void SquadWarScreen::RefreshFilterCheckboxForSquad(SquadWarSquadType side) {
    // Both checkboxes are needed, because selecting one goes with deselecting the other. They are
    // set once InitDynamicElements has run for each side with its squad present.
    if (!buttonFilterPlayer || !buttonFilterOpponent) {
        return;
    }
    const bool player = side == SquadWarSquadType::PLAYER_SQUAD;
    buttonFilterPlayer->SetSelected(player);
    buttonFilterOpponent->SetSelected(!player);
}

// Rebuilds one side's list and adds up what its participants have left. If the squad, the grid or
// a known faction is missing, it returns before Clear and the old rows remain.
void SquadWarScreen::PopulateSquadMemberGrid(SquadWarSquadType side) {
    const SquadWarSquadData* squad = ListsWarManager()->GetSquadData(side);
    UXGrid* grid = GridOf(side);
    if (!squad || !grid || !IsKnownFaction(squad->Faction)) {
        return;
    }
    grid->Clear();
    // Two participants can arrive at the same order value, so the grid has to accept duplicates.
    grid->DupeOrdersAllowed = true;
    const std::string word = SideWord(side);
    int32_t attacks = 0;
    int32_t points = 0;
    for (int32_t i = 0; i < CountOf(squad->Participants); ++i) {
        SquadWarParticipantState* participant = squad->Participants[i];
        attacks += participant->TurnsLeft;
        points += participant->VictoryPointsLeft;
        // A higher HQ level gives a smaller quotient, and i separates equal levels. Were
        // SORT_FACTOR 1000, level 10 at index 3 would get 100 + 3 = 103 and level 5 at index 0
        // would get 200. Level 0 skips the division, which would otherwise be by zero, and gets
        // just i.
        const int32_t order = (participant->HQLevel != 0 ? SORT_FACTOR / participant->HQLevel : 0) + i;
        CreateSquadMemberGridItem(grid, participant, squad->Faction, word, order);
    }
    // The rows are laid out once, after all of them have been added with their orders.
    grid->RepositionItems();
    const ElementScope ui(this);
    // Participants with 3, 2 and 0 turns left make 5 here, and the same sum goes into the dropdown
    // text below. That label has a variant per faction, while these two have one per side.
    ui.SetText(LABEL_PLAYER_STATS_TOTAL_ATTACKS_PREFIX + word, Concat(attacks));
    ui.SetText(LABEL_PLAYER_STATS_TOTAL_STARS_PREFIX + word, Concat(points));
    ui.SetText(LABEL_DROPDOWN_ATTACKS_PREFIX + word + FactionSuffix(squad->Faction),
               lang->Get(WAR_BOARD_TOTAL_ATTACKS_REMAINING, attacks));
}

// Clones a row named after the participant's id and fills it in. The id is also the scope for
// finding the row's parts, so it has to be unique within the squad.
void SquadWarScreen::CreateSquadMemberGridItem(UXGrid* grid, SquadWarParticipantState* participant, FactionType faction,
                                               const std::string& side, int32_t order) {
    const std::string& id = participant->SquadMemberId;
    UXElement* row = grid->CloneTemplateItem(id);
    // OnSquadMemberItemButtonClicked reads the id back from the tag, and it expects a std::string
    // there.
    row->Tag = id;
    grid->AddItem(row, order);
    const ElementScope item = ElementScope(this).Item(id);
    item.SetText(LABEL_PLAYER_NAME_PREFIX + side, LangUtils::GetWarBoardPlayerNameWithHQ(participant, faction));
    item.SetText(LABEL_ATTACKS_REMAINING_PREFIX + side, Concat(participant->TurnsLeft));
    item.SetText(LABEL_STARS_AVAILABLE_PREFIX + side, Concat(participant->VictoryPointsLeft));
    // Marks the row of the player who is looking at the screen.
    item.Show(SPRITE_HIGHLIGHT_PREFIX + side, id == Service::CurrentPlayer->PlayerId);

    FactionIconUpgradeController* icons = Service::FactionIconUpgradeController;
    // The icon follows from the faction and from a rating made of attacks and defenses won, so it
    // can differ between members of one squad.
    const int32_t rating = GameUtils::CalculateVictoryRating(participant->AttacksWon, participant->DefensesWon);
    const std::string icon = icons->GetIcon(faction, rating);
    UXSprite* upgraded = item.Sprite(FACTION_ICON_SPRITE_PREFIX + side);
    UXSprite* plainEmpire = item.Sprite(FACTION_ICON_DEFAULT_SPRITE_PREFIX + side + FACTION_EMPIRE_SUFFIX);
    UXSprite* plainRovuz = item.Sprite(FACTION_ICON_DEFAULT_SPRITE_PREFIX + side + FACTION_ROVUZ_SUFFIX);
    // Exactly one of the three sprites ends up visible: the upgraded one, or the plain one of the
    // faction. Each branch sets all three, so nothing depends on how the template had them.
    if (icons->UseUpgradeImage(rating)) {
        upgraded->SetVisible(true);
        upgraded->SetSpriteName(icon);
        plainEmpire->SetVisible(false);
        plainRovuz->SetVisible(false);
    } else {
        upgraded->SetVisible(false);
        plainEmpire->SetVisible(faction == FactionType::Empire);
        plainRovuz->SetVisible(faction != FactionType::Empire);
        plainEmpire->SetSpriteName(icon);
        plainRovuz->SetSpriteName(icon);
    }
    if (auto* button = dynamic_cast<UXButton*>(row)) {
        button->OnClicked = Bind(this, &SquadWarScreen::OnSquadMemberItemButtonClicked);
    }
}

// Writes a squad's name, score and winning mark. The score is worked out before any text is
// written, so an early return leaves the labels as they were.
void SquadWarScreen::UpdateSquadWarStats(SquadWarSquadType side) {
    SquadWarManager* war = ListsWarManager();
    const SquadWarSquadData* squad = war->GetSquadData(side);
    if (!squad) {
        return;
    }
    int32_t score = 0;
    bool showScore = false;
    bool leads = false;
    switch (war->GetCurrentStatus()) {
        case SquadWarStatusType::PhasePrep:
        case SquadWarStatusType::PhaseAction:
        case SquadWarStatusType::PhaseCooldown: {
            const SquadWarSquadType other = side == SquadWarSquadType::PLAYER_SQUAD ? SquadWarSquadType::OPPONENT_SQUAD
                                                                                    : SquadWarSquadType::PLAYER_SQUAD;
            // Who leads can only be told with both squads present, so in these phases a missing
            // one ends the update.
            if (!war->GetSquadData(other)) {
                return;
            }
            score = war->GetCurrentSquadScore(side);
            // The comparison is strict: 12 against 9 marks the first side, while 12 against 12
            // marks neither.
            leads = score > war->GetCurrentSquadScore(other);
            showScore = true;
            break;
        }
        // In every other phase, the grace phases included, the score stays hidden and neither side
        // is marked as winning.
        default:
            break;
    }
    if (!IsKnownFaction(squad->Faction)) {
        return;
    }
    const ElementScope ui(this);
    const std::string word = SideWord(side);
    const std::string variant = word + FactionSuffix(squad->Faction);
    ui.SetText(LABEL_NAME_PREFIX + variant, squad->SquadName);
    ui.SetText(LABEL_FILTER_PREFIX + variant, squad->SquadName);
    ui.ShowText(LABEL_SCORE_PREFIX + variant, Concat(score), showScore);
    ui.Show(SPRITE_WINNING_PREFIX + variant, leads);
    ui.SetText(LABEL_LIST_STARS_AVAILABLE_PREFIX + word, lang->Get(LANG_POINTS_LEFT, ""));
    ui.SetText(LABEL_LIST_ATTACKS_REMAINING_PREFIX + word, lang->Get(LANG_LIST_TURNS_LEFT, ""));
}

void SquadWarScreen::TogglePlayerList(UXButton*) {
    ToggleList(panelPlayerList, dropdownPlayerGroup);
}

void SquadWarScreen::ToggleOpponentList(UXButton*) {
    ToggleList(panelOpponentList, dropdownOpponentGroup);
}

// Opens or closes a list by its animator. The panel is made visible in both cases, because
// InitSquadLists hid it, and closing is left to the hide trigger.
void SquadWarScreen::ToggleList(UXElement* panel, UXElement* dropdown) {
    panel->SetVisible(true);
    // Any state other than "Show" counts as closed, so the click opens the list. Without an
    // animator this always takes the opening branch, and the panel just stays visible.
    if (dropdown->IsAnimatorSet() && dropdown->IsCurrentAnimatorState("Show")) {
        Service::AudioManager->PlayAudio("sfx_ui_squadwar_dropdown_close");
        dropdown->SetTrigger(HIDE);
    } else {
        Service::AudioManager->PlayAudio("sfx_ui_squadwar_dropdown_open");
        if (dropdown->IsAnimatorSet()) {
            dropdown->SetTrigger(SHOW);
        }
    }
}

void SquadWarScreen::OnFilterPlayerCheckboxSelected(UXCheckbox*, bool) {
    Service::WarBoardBuildingController->ShowWarBuildings(SquadWarSquadType::PLAYER_SQUAD, true);
}

void SquadWarScreen::OnFilterOpponentCheckboxSelected(UXCheckbox*, bool) {
    Service::WarBoardBuildingController->ShowWarBuildings(SquadWarSquadType::OPPONENT_SQUAD, true);
}

// One handler serves both lists, since the side comes from the participant's id and not from the
// grid that was clicked.
void SquadWarScreen::OnSquadMemberItemButtonClicked(UXButton* row) {
    const std::string id = row->Tag.Is<std::string>() ? row->Tag.As<std::string>() : "";
    Service::AudioManager->PlayAudio("sfx_button_next");
    const SquadWarSquadType side = ListsWarManager()->GetParticipantSquad(id);
    RefreshFilterCheckboxForSquad(side);
    // The board is switched to the participant's side before SelectAndCenterOn is called for that
    // participant.
    Service::WarBoardBuildingController->ShowWarBuildings(side, false);
    Service::WarBoardViewController->SelectAndCenterOn(id);
}

}  // namespace kelvos
