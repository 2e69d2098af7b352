/*
 * Fills the details screen of one war participant and lets the player scout that participant or
 * step to the next in the same squad. Loading binds the buttons, collects the elements and ends in
 * RefreshView(), which each step to another participant runs again. RefreshView() first swaps the
 * held record for the latest one with the same member id, then writes the texts, emblem, scout
 * button and three rows of points from it. The arrows share one handler and differ in the number
 * tagged to the button.
 */
#include "game/squadwar/board/SquadWarPlayerDetailsScreen.h"

#include "game/core/Service.h"
#include "game/economy/FactionIconUpgradeController.h"
#include "game/economy/rules/BattleRules.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

// Needs the squad controller to exist, as it is not tested here.
SquadWarManager* DetailsWarManager() {
    return Service::SquadController->WarManager;
}

}  // namespace

// Just keeps the record; nothing can be drawn until OnScreenLoaded() has found the elements.
SquadWarPlayerDetailsScreen::SquadWarPlayerDetailsScreen(SquadWarParticipantState* participantState)
    : ClosableScreen(ASSET_NAME), participantState(participantState) {}

void SquadWarPlayerDetailsScreen::InitButtons() {
    ClosableScreen::InitButtons();
    const ElementScope ui(this);
    // The last argument is the step that OnPlayerChangeClicked() reads back from the button: 1 for
    // the next participant, -1 for the previous one.
    playerNextButton =
        ui.OnClick(BUTTON_PLAYER_NEXT, Bind(this, &SquadWarPlayerDetailsScreen::OnPlayerChangeClicked), 1);
    playerPrevButton =
        ui.OnClick(BUTTON_PLAYER_PREV, Bind(this, &SquadWarPlayerDetailsScreen::OnPlayerChangeClicked), -1);
    scoutButton = ui.OnClick(BUTTON_SCOUT, Bind(this, &SquadWarPlayerDetailsScreen::OnScoutClicked));
    scoutButtonLabel = ui.SetText(LABEL_BUTTON_SCOUT, lang->Get(SCOUT));
}

void SquadWarPlayerDetailsScreen::OnScreenLoaded() {
    // Has to come before RefreshView(), which uses the scout button and label found there.
    InitButtons();
    const ElementScope ui(this);
    playerNameLabel = ui.Label(LABEL_PLAYER_NAME);
    attacksRemainingLabel = ui.Label(LABEL_ATTACKS_REMAINING);
    uplinksAvailableLabel = ui.Label(LABEL_UPLINKS_AVAILABLE);
    factionSprite = ui.Sprite(SPRITE_FACTION);
    factionDefaultSprite = ui.Sprite(SPRITE_FACTION_DEFAULT);
    playerDetailTexture = ui.Texture(TEXTURE_PLAYER_DETAIL);
    // If the static data has no such record, the texture is left as the layout has it.
    if (const auto* background = Service::StaticDataController->GetOptional<TextureVO>(TEXTURE_PLAYER_DETAIL_BG)) {
        playerDetailTexture->LoadTexture(background->AssetName());
    }
    // Element names count from 1 and the vectors from 0, so "SpriteCheck1" ends up in checks[0].
    for (int32_t n = 1; n <= 3; ++n) {
        requirements.emplace_back(ui.Label(Format(LABEL_STAR_REQUIREMENT, n)));
        uplinks.emplace_back(ui.Sprite(Format(SPRITE_UPLINK, n)));
        checks.emplace_back(ui.Sprite(Format(SPRITE_CHECK, n)));
        stars.emplace_back(ui.Element(Format(GROUP_DAMAGE_STARS, n)));
    }
    RefreshView();
}

void SquadWarPlayerDetailsScreen::RefreshView() {
    // A refresh may be asked for before the screen has loaded; the missing name label shows that,
    // and the load does its own refresh later.
    if (!playerNameLabel || !participantState) {
        return;
    }
    SquadWarManager* war = DetailsWarManager();
    // Every war fetch brings new records; show the participant as the latest one has it.
    if (SquadWarParticipantState* latest = war->FindParticipantState(participantState->SquadMemberId)) {
        participantState = latest;
    }
    const SquadWarSquadData* squad = war->GetSquadData(war->GetParticipantSquad(participantState->SquadMemberId));
    // A participant whose squad is not found is shown with the Invalid faction rather than
    // skipped.
    const FactionType faction = squad ? squad->Faction : FactionType::Invalid;
    playerNameLabel->SetText(LangUtils::GetWarParticipantDetailsNameWithHQ(participantState, faction));
    attacksRemainingLabel->SetText(lang->Get(WAR_PLAYER_DETAILS_TURNS_LEFT, participantState->TurnsLeft));
    uplinksAvailableLabel->SetText(lang->Get(WAR_PLAYER_DETAILS_POINTS_LEFT, participantState->VictoryPointsLeft));

    FactionIconUpgradeController* icons = Service::FactionIconUpgradeController;
    const int32_t rating =
        GameUtils::CalculateVictoryRating(participantState->AttacksWon, participantState->DefensesWon);
    const std::string icon = icons->GetIcon(faction, rating);
    // Two sprites share the emblem's place, one for upgraded images that need their own atlas and
    // one for plain icons. Each branch sets both visibilities, as stepping to another participant
    // can change the case.
    if (icons->UseUpgradeImage(rating)) {
        factionSprite->SetVisible(true);
        UXUtils::SetAtlasAndSprite(factionSprite, icons->GetAtlas(participantState->HQLevel, faction), icon);
        factionDefaultSprite->SetVisible(false);
    } else {
        factionSprite->SetVisible(false);
        factionDefaultSprite->SetVisible(true);
        factionDefaultSprite->SetSpriteName(icon);
    }

    std::string reason;
    // Works out the look only; OnScoutClicked() asks again and shows the reason for a refusal.
    if (war->CanScoutWarMember(participantState->SquadMemberId, reason)) {
        scoutButton->VisuallyEnableButton();
        scoutButtonLabel->SetTextColor(scoutButtonLabel->OriginalTextColor);
    } else {
        scoutButton->VisuallyDisableButton();
        scoutButtonLabel->SetTextColor(UXUtils::COLOR_LABEL_DISABLED);
    }
    const int32_t points = participantState->VictoryPointsLeft;
    // The rows are completed from the first to the last as points are lost. With 3 points left all
    // three are active; with 1 left, rows 0 and 1 are complete and row 2 still shows its
    // requirement; with 0 all are complete.
    UpdateUplinkHelper(0, points > 2, WAR_PLAYER_DETAILS_REQ_1);
    UpdateUplinkHelper(1, points > 1, WAR_PLAYER_DETAILS_REQ_2);
    UpdateUplinkHelper(2, points > 0, WAR_PLAYER_DETAILS_REQ_3);
}

void SquadWarPlayerDetailsScreen::UpdateUplinkHelper(int32_t index, bool active, const std::string& reqKey) {
    UXUtils::UpdateUplinkHelper(uplinks[index], active, false);
    // An active row is a point still to be won: it shows what that takes and its stars. Any other
    // row shows the completed text and a check mark instead.
    requirements[index]->SetText(lang->Get(active ? reqKey : std::string(WAR_PLAYER_DETAILS_REQ_COMPLETE)));
    checks[index]->SetVisible(!active);
    stars[index]->SetVisible(active);
}

SquadWarParticipantState* SquadWarPlayerDetailsScreen::GetAdjacentParticipant(SquadWarParticipantState* start,
                                                                              int32_t direction) {
    const SquadWarData* war = DetailsWarManager()->CurrentSquadWar;
    if (!war) {
        // Without a current war there are no neighbours, so the participant on show stays.
        return start;
    }
    // Looking through both squads finds the one that holds the participant, and the step then
    // stays inside it. The order is that of the squad's own list, not the board's order by
    // headquarters level.
    for (const SquadWarSquadData* squad : war->Squads) {
        if (!squad) {
            continue;
        }
        const int32_t count = CountOf(squad->Participants);
        for (int32_t i = 0; i < count; ++i) {
            // The same participant, also when a war fetch has replaced its record since.
            if (squad->Participants[i] == start || squad->Participants[i]->SquadMemberId == start->SquadMemberId) {
                // Adding count after the first remainder is needed because C++ keeps the sign of a
                // negative dividend. In a squad of 5, a step of -1 from place 0 gives -1, then 4,
                // then 4; a step of 1 from place 4 gives 0. The loop runs only if count is above
                // 0, so there is no division by zero.
                return squad->Participants[((i + direction) % count + count) % count];
            }
        }
    }
    return start;
}

void SquadWarPlayerDetailsScreen::OnPlayerChangeClicked(UXButton* button) {
    if (!participantState) {
        return;
    }
    // A button without a whole number as its tag gives a step of 0, which leads back to the same
    // participant.
    const int32_t direction = button->Tag.Is<int64_t>() ? static_cast<int32_t>(button->Tag.As<int64_t>()) : 0;
    participantState = GetAdjacentParticipant(participantState, direction);
    RefreshView();
}

void SquadWarPlayerDetailsScreen::OnScoutClicked(UXButton*) {
    if (!participantState) {
        return;
    }
    SquadWarManager* war = DetailsWarManager();
    std::string reason;
    if (!war->CanScoutWarMember(participantState->SquadMemberId, reason)) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructions(reason);
        return;
    }
    // The screen closes only if the manager has started the scouting; otherwise it stays open for
    // another try.
    if (war->ScoutWarMember(participantState->SquadMemberId)) {
        Close({});
    }
}

void SquadWarPlayerDetailsScreen::OnDestroyElement() {
    // Drops the references to the row elements before the base class ends the screen; after this
    // UpdateUplinkHelper() has nothing to index.
    requirements.clear();
    uplinks.clear();
    checks.clear();
    stars.clear();
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
