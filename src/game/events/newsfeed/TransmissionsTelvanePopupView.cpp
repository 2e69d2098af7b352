/*
 * Shows incoming transmissions one at a time in a popup over the feed. RefreshView receives a
 * transmission, stores it as the current one, and picks a view by its type; the views share one
 * set of widgets, so they reset visibility and buttons before filling them in. The next and
 * previous handlers change currentIndex and pass it to the TelvaneController, while the other
 * buttons close the popup. Closing runs CleanUp once and then gives the screen back its default
 * tabs, but keeps currentTransmission, which the handlers still read afterwards.
 */
#include "game/events/newsfeed/TransmissionsTelvanePopupView.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/TelvaneScreen.h"
#include "game/events/TournamentController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/TournamentRank.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/ui/framework/GameUtilsInterface.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/fx/scenes/HoloCharacter.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Shared by the opened event, the closed event and the tab name for reports, so that the three
// agree.
constexpr const char* INCOMING_TRANSMISSION = "incoming_transmission";

// Medals are worked out from both ratings together, so a change in medals is the difference of two
// totals. With attack 300 (+20) and defence 200 (-5), the total after the battle is taken from 320
// and 195, the one before it from 300 and 200.
int32_t MedalsOf(const BattleParticipant* side, bool after) {
    return after ? GameUtils::CalcuateMedals(side->AttackRating + side->AttackRatingDelta,
                                             side->DefenseRating + side->DefenseRatingDelta)
                 : GameUtils::CalcuateMedals(side->AttackRating, side->DefenseRating);
}

}  // namespace

TransmissionsTelvanePopupView::TransmissionsTelvanePopupView(TelvaneScreen* screen)
    : telvaneScreen(screen), lang(Service::Lang), eventManager(Service::EventManager) {
    InitView();
}

// Looks up the widgets and binds the fixed buttons. Action buttons in buttonGrid are not bound
// here, since the views make them anew for the transmission they show.
void TransmissionsTelvanePopupView::InitView() {
    TelvaneScreen* screen = telvaneScreen.Get();
    screen->HideAllTabs();

    const ElementScope ui(screen);
    popupGroup = ui.Element("IncomingTransmissionsGroup");
    holoPositioner = ui.Element("TransmissionHoloHolder");
    previousArrow =
        ui.OnClick("BtnTransmissionPrev", Bind(this, &TransmissionsTelvanePopupView::OnPreviousTransmission));
    nextArrow = ui.OnClick("BtnTransmissionNext", Bind(this, &TransmissionsTelvanePopupView::OnNextTransmission));
    headerLabel = ui.Label("CurrentTransmissionLabel");
    genericGroup = ui.Element("TransmissionGenericGroup");
    messageTitle = ui.Label("TransmissionMessageTitle");
    messageBody = ui.Label("TransmissionMessageBody");
    messageText = ui.Element("TransmissionMessageText");
    buttonMessage = ui.Label("LabelBtnMessage");
    celebrationMessage = ui.Label("LabelCelebrationMessage");
    buttonGrid = ui.Grid("TransmissionButtonGrid", "TransmissionButtonTableItem");
    conflictEndContainer = ui.Element("EndConflictContainer");
    conflictEndMessage = ui.Label("EndConflictLabelMessage");
    finalTierIcon = ui.Sprite("SpriteFinalTierIcon");
    finalTierTitle = ui.Label("LabelFinalTierTitle");
    finalTier = ui.Label("LabelFinalTier");
    finalTierPercent = ui.Label("LabelFinalTierPercent");
    rewardTitle = ui.Label("LabelRewardTitle");
    rewardLabel = ui.Label("LabelReward");
    rewardSprite = ui.Sprite("SpriteReward");
    battleGroup = ui.Element("TransmissionBattleLogGroup");
    battleTitle = ui.Label("TransmissionBattleLogTitle");
    battleBody = ui.Label("TransmissionBattleLogBody");
    battleGrid = ui.Grid("GridBattleList", "ItemBattleResult");
    medalResult = ui.Label("LabelMedalResult");
    conflictResult = ui.Element("ConflictResult1");
    conflictResultLabel = ui.Label("LabelConflictResult1");
    conflictResultSprite = ui.Sprite("SpriteConflictResult1");
    battlePrimaryButton = ui.OnClick("TransmissionBattlelogBtnPrimary",
                                     Bind(this, &TransmissionsTelvanePopupView::OnDismissTransmissionClicked));
    battlePrimaryLabel = ui.Label("TransmissionBattlelogLabelBtnPrimary");
    battleSecondaryButton =
        ui.OnClick("TransmissionBattlelogBtnSecondary", Bind(this, &TransmissionsTelvanePopupView::OnBattleLog));
    battleSecondaryLabel = ui.Label("TransmissionBattlelogLabelBtnSecondary");
    warEndedContainer = ui.Element("EndSquadWarContainer");
    warEndedMessage = ui.Label("EndSquadWarLabelMessage");
    warEndedTitle = ui.Label("EndSquadWarLabelTitle");
    warEndedButtonMessage = ui.Label("EndSquadWarLabelButtonMessage");

    // Comes after the lookups, so that a call back into the popup from here finds its widgets set.
    // CleanUp makes the matching closed call and sends the matching closed event.
    Service::TelvaneController->TransmissionsController->OnTransmissionPopupIntialized(this);
    eventManager->SendEvent(EventId::TelvaneTabOpened, std::string(INCOMING_TRANSMISSION));
}

// Expects currentIndex and maxIndex to be up to date, as the header, the arrows and the choice
// between Next and Dismiss depend on them. The current transmission is stored before a view is
// chosen because the views read it from the member.
void TransmissionsTelvanePopupView::RefreshView(TransmissionVO* transmission) {
    if (!transmission) {
        // A preparation emptied the list while the popup was open.
        if (!cleanedUp) {
            CloseTransmission();
        }
        return;
    }
    popupGroup->SetVisible(true);
    currentTransmission = transmission;
    headerLabel->SetText(lang->Get("tq_inc_trans_header", currentIndex, maxIndex));

    const CurrentPlayer* player = Service::CurrentPlayer;
    // A transmission without a character gets one that suits the player's faction and planet. It
    // is written into the transmission itself, so the choice is already there when the player
    // steps back to it.
    if (transmission->CharacterID().empty()) {
        transmission->SetCharacterID(GameUtils::GetTransmissionHoloId(player->Faction(), player->PlanetId()));
    }

    // Counting starts at 1: at 1 of 3 just the next arrow shows, at 2 of 3 both, at 3 of 3 just
    // the previous one, and at 1 of 1 neither.
    previousArrow->SetVisible(maxIndex > 1 && currentIndex > 1);
    nextArrow->SetVisible(maxIndex > 1 && currentIndex < maxIndex);
    // The arrows stay disabled until OnCharacterLoaded enables them. Disabling them after
    // ShowCharacter instead could undo a load that had already finished.
    SetArrowsEnabled(false);
    ShowCharacter(transmission->CharacterID());

    switch (transmission->Type()) {
        case TransmissionType::Generic:
            ShowGenericView(lang->Get(transmission->TitleText()), lang->Get(transmission->BodyText()));
            break;
        case TransmissionType::Battle:
            ShowBattleView();
            break;
        case TransmissionType::Conflict:
            ShowConflictEndView();
            break;
        // The two war announcements before the end of a war reuse the generic view, with texts
        // that depend on the player's faction instead of keys from the transmission.
        case TransmissionType::WarPreparation:
            ShowGenericView(lang->Get(LangUtils::AppendPlayerFactionToKey("transm_war_prep_title")),
                            lang->Get(LangUtils::AppendPlayerFactionToKey("transm_war_prep_body")));
            break;
        case TransmissionType::WarStart:
            ShowGenericView(lang->Get(LangUtils::AppendPlayerFactionToKey("transm_war_start_title")),
                            lang->Get(LangUtils::AppendPlayerFactionToKey("transm_war_start_body")));
            break;
        case TransmissionType::WarEnded:
            ShowWarEndedView();
            break;
        case TransmissionType::GuildLevelUp:
            ShowSquadLevelUpView();
            break;
        case TransmissionType::DailyCrateReward:
            ShowDailyCrateRewardView();
            break;
        default:
            Service::Logger->ErrorFormat("Unkown Transmission Type {0}", ToString(transmission->Type()));
            break;
    }
}

// One hologram serves the whole popup. The first call creates it and later calls swap its
// character, which keeps the OnDoneLoading callback set at creation.
void TransmissionsTelvanePopupView::ShowCharacter(const std::string& characterId) {
    if (currentCharacter) {
        currentCharacter->ChangeCharacter(characterId);
        return;
    }
    TelvaneScreen* screen = telvaneScreen.Get();
    // The hologram is placed in viewport coordinates, so the holder's world position is converted
    // by the interface camera. Without a camera it starts at the zero position.
    Vec3 at{};
    if (screen && screen->uxCamera && screen->uxCamera->Camera()) {
        at = screen->uxCamera->Camera()->WorldToViewportPoint(holoPositioner->WorldPosition());
    }
    currentCharacter = New<HoloCharacter>(characterId, at);
    currentCharacter->OnDoneLoading = Bind(this, &TransmissionsTelvanePopupView::OnCharacterLoaded);
}

void TransmissionsTelvanePopupView::OnCharacterLoaded() {
    SetArrowsEnabled(true);
}

void TransmissionsTelvanePopupView::SetArrowsEnabled(bool enabled) {
    previousArrow->SetEnabled(enabled);
    nextArrow->SetEnabled(enabled);
}

// Sets the visibility of the shared widgets for the views other than the battle report, so nothing
// from the previous transmission stays on screen. It turns the title on, so a view that wants no
// title must hide it after this call, not before.
void TransmissionsTelvanePopupView::ShowGroups(bool withButtonMessage, bool conflictEnd, bool warEnded, bool text) {
    battleGroup->SetVisible(false);
    genericGroup->SetVisible(true);
    messageTitle->SetVisible(true);
    buttonMessage->SetVisible(withButtonMessage);
    celebrationMessage->SetVisible(false);
    conflictEndContainer->SetVisible(conflictEnd);
    warEndedContainer->SetVisible(warEnded);
    messageText->SetVisible(text);
}

void TransmissionsTelvanePopupView::ShowGenericView(const std::string& title, const std::string& body) {
    ShowGroups(false, false, false, true);
    SetupStandardButtons();
    messageTitle->SetText(title);
    messageBody->SetText(body);
}

// Clones a button into the grid under the given id, which also serves to find its label and
// background. The ids must differ within one filling of the grid, which is why callers add a
// postfix for the button's role.
void TransmissionsTelvanePopupView::AddButton(const std::string& id, int32_t position, const char* colour,
                                              const std::string& text,
                                              void (TransmissionsTelvanePopupView::*handler)(UXButton*)) {
    UXElement* item = buttonGrid->CloneTemplateItem(id);
    buttonGrid->GetSubElement<UXLabel>(id, "LabelBtnPrimary")->SetText(text);
    buttonGrid->GetSubElement<UXSprite>(id, "SpriteBkgPrimary")->SetSpriteName(colour);
    // The click handler goes on the cloned item itself, so it is bound just when that item is a
    // button.
    if (auto* button = dynamic_cast<UXButton*>(item)) {
        button->OnClicked = Bind(this, handler);
    }
    // The caller repositions the grid once its buttons are in.
    buttonGrid->AddItem(item, position);
}

// Clears the grid first, since the buttons of the last transmission would otherwise remain beside
// the new ones. At 2 of 3 the player gets Next, at 3 of 3 Dismiss; both use the same id postfix
// because they are alternatives.
void TransmissionsTelvanePopupView::SetupStandardButtons() {
    buttonGrid->Clear();
    const std::string& uid = currentTransmission->Uid();
    if (currentIndex < maxIndex) {
        AddButton(uid + DISMISS_BTN_ID_POSTFIX, 1, BTN_GOLD, lang->Get("s_Next"),
                  &TransmissionsTelvanePopupView::OnNextTransmission);
    } else {
        AddButton(uid + DISMISS_BTN_ID_POSTFIX, 1, BTN_GOLD, lang->Get("s_Dismiss"),
                  &TransmissionsTelvanePopupView::OnDismissTransmissionClicked);
    }
    // The action button is optional and takes position 0, ahead of the step button's position 1,
    // though it is added second.
    if (!currentTransmission->Btn1Action().empty()) {
        AddButton(uid + CTA_BTN_ID_POSTFIX, 0, BTN_BLUE, GetCTAButtonText(currentTransmission),
                  &TransmissionsTelvanePopupView::OnGenericCTA);
    }
    buttonGrid->RepositionItems();
}

// Makes the same choice between Next and Dismiss as SetupStandardButtons, but for a fixed button
// of the battle group. Assigning OnClicked replaces the handler from InitView or from an earlier
// visit at another index.
void TransmissionsTelvanePopupView::SetPrimaryStepButton(UXButton* button, UXLabel* label) {
    if (currentIndex < maxIndex) {
        label->SetText(lang->Get("s_Next"));
        button->OnClicked = Bind(this, &TransmissionsTelvanePopupView::OnNextTransmission);
    } else {
        label->SetText(lang->Get("s_Dismiss"));
        button->OnClicked = Bind(this, &TransmissionsTelvanePopupView::OnDismissTransmissionClicked);
    }
}

void TransmissionsTelvanePopupView::ShowBattleView() {
    battleGroup->SetVisible(true);
    genericGroup->SetVisible(false);
    // Stays ahead of the early return below, because the step button depends on the current index
    // even when the report is already built.
    SetPrimaryStepButton(battlePrimaryButton, battlePrimaryLabel);
    // The report is built once for each popup.
    if (battleGrid->Count() > 0) {
        return;
    }
    const TransmissionVO* vo = currentTransmission;
    conflictResult->SetVisible(false);
    battleTitle->SetText(LangUtils::GetTelvaneTransmissionCharacterName(vo));
    battleBody->SetText(LangUtils::GetTelvaneBattleTransmissionDescText(vo));
    // The overall medal result comes from the transmission and is not a sum of the rows below.
    medalResult->SetText(std::to_string(vo->TotalPvpRatingDelta()));

    const int64_t now = Service::ServerAPI->ServerTime();
    const TournamentController* conflicts = Service::TournamentController;
    int32_t conflictPoints = 0;
    std::string pointsPlanet;
    bool anyPoints = false;
    const std::vector<Ref<BattleEntry>> battles = vo->AttackerData();
    for (size_t position = 0; position < battles.size(); ++position) {
        BattleEntry* battle = battles[position];
        // The position keeps several attacks by one player apart: attacker "p7" at positions 0 and
        // 2 gives "p70" and "p72".
        const std::string id = battle->Attacker->PlayerId + std::to_string(position);
        UXElement* item = battleGrid->CloneTemplateItem(id);
        const ElementScope row(telvaneScreen.Get(), id);
        row.Hide("LabelOpponentLevel");
        row.SetText("LabelOpponentName", battle->Attacker->PlayerName);
        const BattleParticipant* defender = battle->Defender;
        row.SetText("LabelMedalCount", LangUtils::GetDeltaString(MedalsOf(defender, true) - MedalsOf(defender, false)));
        // The cast keeps the subtraction in signed 64-bit numbers: with now at 1000, an end at 940
        // gives 60, and an end at 1030 gives -30 instead of wrapping round.
        row.SetText(
            "LabelBattleTime",
            lang->Get("TIME_AGO", LangUtils::FormatTime(now - static_cast<int64_t>(battle->EndBattleServerTime))));
        const int32_t change = defender->TournamentRatingDelta;
        // Conflict points appear for a battle that changed the defender's rating and belongs to a
        // current tournament; a missing tournament controller counts as no.
        const bool showPoints = change != 0 && conflicts && conflicts->IsBattleInCurrentTournament(battle);
        row.Show("CampaignPoints", showPoints);
        // The icon is chosen by planet, so a battle without one adds nothing to the total.
        if (showPoints && !battle->PlanetId.empty()) {
            row.SetText("LabelCampaignPoints", LangUtils::GetDeltaString(change));
            conflictPoints += change;
            pointsPlanet = battle->PlanetId;
            anyPoints = true;
            row.Sprite("SpriteCampaignPoints")->SetSpriteName(GameUtils::GetTournamentPointIconName(battle->PlanetId));
        }
        battleGrid->AddItem(item, static_cast<int32_t>(position));
    }
    // The flag is kept apart from the sum because points can cancel out: +10 and -10 still show a
    // total of 0. The total has a single icon, taken from the planet of the last battle counted.
    if (anyPoints) {
        conflictResult->SetVisible(true);
        conflictResultLabel->SetText(LangUtils::GetDeltaString(conflictPoints));
        conflictResultSprite->SetSpriteName(GameUtils::GetTournamentPointIconName(pointsPlanet));
    }
    battleGrid->RepositionItems();
    battleSecondaryLabel->SetText(lang->Get("s_BattleLog"));
}

void TransmissionsTelvanePopupView::ShowConflictEndView() {
    ShowGroups(false, true, false, false);
    // The container has a message of its own; the title would still be the last transmission's.
    messageTitle->SetVisible(false);
    SetupStandardButtons();
    StaticDataController* data = Service::StaticDataController;
    // The transmission carries the tournament's uid in its data and the tier's uid in its first
    // button's data. If either record is unknown, the rest of the view is left unfilled.
    conflictEndVO = data->GetOptional<TournamentVO>(currentTransmission->TransData());
    TournamentTierVO* tier = data->GetOptional<TournamentTierVO>(currentTransmission->Btn1Data());
    if (!conflictEndVO || !tier) {
        return;
    }
    const Tournament* progress = Service::CurrentPlayer->TournamentProgress->GetTournament(conflictEndVO->Uid());
    if (!progress) {
        Service::Logger->ErrorFormat("Tournament doesn't exist for player. tournament {0}", conflictEndVO->Uid());
        conflictEndMessage->SetVisible(false);
        finalTierIcon->SetVisible(false);
        return;
    }
    // Shown again explicitly, as an earlier pass without progress may have hidden them.
    conflictEndMessage->SetVisible(true);
    finalTierIcon->SetVisible(true);
    conflictEndMessage->SetText(lang->Get(LangUtils::AppendPlayerFactionToKey("tq_conflict_end_message"),
                                          LangUtils::GetPlanetDisplayName(conflictEndVO->PlanetId())));
    finalTierIcon->SetSpriteName(Service::TournamentController->GetTierIconName(tier));
    finalTierTitle->SetText(lang->Get("s_YourTier"));
    finalTier->SetText(
        lang->Get("CONFLICT_LEAGUE_AND_DIVISION", lang->Get(tier->RankName()), lang->Get(tier->DivisionSmall())));
    // The server may not have ranked the player yet: the percentile then stays empty.
    const TournamentRank* finalRank = progress->FinalRank.Get();
    // A rank counts when its tier is also known to the static data. The percentile is rounded to
    // two decimals with halves going to the even digit: 12.125 becomes 1212.5, then 1212, and is
    // passed on as 12.12.
    const bool ranked = finalRank && data->GetOptional<TournamentTierVO>(finalRank->TierUid);
    finalTierPercent->SetText(
        ranked ? lang->Get("CONFLICT_TIER_PERCENTILE", RoundHalfEven(finalRank->Percentile * 100.0) / 100.0)
               : std::string());
    // The call fills in the reward label and sprite itself; its result decides between setting the
    // heading and logging that no reward was found.
    if (TimedEventPrizeUtils::TrySetupConflictEndedRewardView(progress->RedeemedRewards, rewardLabel, rewardSprite)) {
        rewardTitle->SetText(lang->Get("CONFLICT_END_PRIZE"));
    } else {
        Service::Logger->ErrorFormat("There is no reward given to player for tournament {0}", conflictEndVO->Uid());
    }
    // Stepping away and back within the delay would otherwise leave two timers running, so the
    // earlier one is ended before its id is overwritten.
    GameUtils::EnsureTimerKilled(showConflictEndTimerId);
    showConflictEndTimerId =
        Service::ViewTimerManager->CreateViewTimer(ANIM_DELAY, false, Bind(this, [this] { OnShowConflictEnd(); }));
}

// Starts the closing animation after the delay. The timer has fired, so its id is cleared first
// and CleanUp has no spent timer to end. If the player has moved on to a generic transmission
// meanwhile, ShowGroups has hidden the container and the trigger is skipped.
void TransmissionsTelvanePopupView::OnShowConflictEnd() {
    showConflictEndTimerId = 0;
    engine::SceneObject* container = conflictEndContainer->Root();
    if (!container || !conflictEndContainer->Visible()) {
        return;
    }
    if (auto* animator = container->GetComponent<engine::Animator>()) {
        animator->SetTrigger(SHOW_CONFLICT_END);
    }
}

// Offers a single action button and no Next or Dismiss, so stepping to other transmissions is left
// to the arrows.
void TransmissionsTelvanePopupView::ShowWarEndedView() {
    buttonGrid->Clear();
    ShowGroups(false, false, true, false);
    messageTitle->SetVisible(false);
    const TransmissionVO* vo = currentTransmission;
    // The higher score names the winning squad: 12 to 9 for the Empire gives its victory text with
    // its squad's name, while 9 to 9 falls through to the draw, which names no squad.
    if (vo->EmpireScore() > vo->RovuzScore()) {
        warEndedMessage->SetText(lang->Get("WAR_END_RESULTS_EMPIRE_WIN", vo->EmpireSquadName()));
    } else if (vo->RovuzScore() > vo->EmpireScore()) {
        warEndedMessage->SetText(lang->Get("WAR_END_RESULTS_ROVUZ_WIN", vo->RovuzSquadName()));
    } else {
        warEndedMessage->SetText(lang->Get("WAR_END_RESULTS_DRAW"));
    }
    warEndedTitle->SetText(lang->Get("WAR_END_TRANSMISSION_TITLE"));
    warEndedButtonMessage->SetText(lang->Get("WAR_END_TRANSMISSION_CTA_DESC"));
    AddButton(vo->Uid() + CTA_BTN_ID_POSTFIX, 0, BTN_GOLD, GetCTAButtonText(vo),
              &TransmissionsTelvanePopupView::OnGenericCTA);
    buttonGrid->RepositionItems();
}

// Uses the extra message beside the button, which the other views keep hidden. The title is hidden
// after ShowGroups, which has just turned it on.
void TransmissionsTelvanePopupView::ShowSquadLevelUpView() {
    buttonGrid->Clear();
    ShowGroups(true, false, false, true);
    const TransmissionVO* vo = currentTransmission;
    AddButton(vo->Uid() + CTA_BTN_ID_POSTFIX, 0, BTN_GOLD, GetCTAButtonText(vo),
              &TransmissionsTelvanePopupView::OnGenericCTA);
    buttonGrid->RepositionItems();
    messageTitle->SetVisible(false);
    messageBody->SetText(lang->Get("tq_perks_squad_level_up_body", vo->SquadLevel()));
    buttonMessage->SetText(lang->Get("tq_perks_squad_level_up_cta_desc"));
}

void TransmissionsTelvanePopupView::ShowDailyCrateRewardView() {
    buttonGrid->Clear();
    ShowGroups(false, false, false, true);
    const TransmissionVO* vo = currentTransmission;
    // The button's id is built from a constant here, not from the transmission's uid; clearing the
    // grid beforehand keeps it from meeting an earlier one.
    AddButton(Concat(DAILY_CRATE_REWARD_CTA_BTN_ID, CTA_BTN_ID_POSTFIX), 0, BTN_GOLD, GetCTAButtonText(vo),
              &TransmissionsTelvanePopupView::OnGenericCTA);
    buttonGrid->RepositionItems();
    messageTitle->SetText(lang->Get("tq_daily_crate_reward_title"));
    // A crate that this content does not know has no name, rather than no feed.
    const CrateVO* crate = Service::StaticDataController->GetOptional<CrateVO>(vo->CrateId());
    messageBody->SetText(
        lang->Get("tq_daily_crate_reward_body", crate ? LangUtils::GetCrateDisplayName(crate) : std::string()));
}

// The report goes out before the index changes, so it names the transmission being left. This
// method moves the index and leaves it to the controller to supply the transmission for it.
void TransmissionsTelvanePopupView::OnNextTransmission(UXButton*) {
    eventManager->SendEvent(EventId::TelvaneIncomingTransmission, Concat("next|", GetBiUid()));
    // Besides ending the step when there is nowhere to go, this keeps the bounds of the clamp in
    // order: std::clamp is undefined when its upper bound is below its lower one, as with a
    // maxIndex of 0.
    if (maxIndex <= 1) {
        return;
    }
    eventManager->SendEvent(EventId::TelvaneNextPrevTransmision);
    currentIndex = std::clamp(currentIndex + 1, 1, maxIndex);
    Service::TelvaneController->UpdateIncomingTransmission(currentIndex);
}

void TransmissionsTelvanePopupView::OnPreviousTransmission(UXButton*) {
    eventManager->SendEvent(EventId::TelvaneIncomingTransmission, Concat("previous|", GetBiUid()));
    if (maxIndex <= 1) {
        return;
    }
    eventManager->SendEvent(EventId::TelvaneNextPrevTransmision);
    // At the first transmission 1 - 1 gives 0, which the clamp brings back to 1.
    currentIndex = std::clamp(currentIndex - 1, 1, maxIndex);
    Service::TelvaneController->UpdateIncomingTransmission(currentIndex);
}

// Reporting after closing works because CleanUp leaves currentTransmission in place for GetBiUid.
void TransmissionsTelvanePopupView::OnDismissTransmissionClicked(UXButton*) {
    CloseTransmission();
    eventManager->SendEvent(EventId::TelvaneIncomingTransmission, Concat("dismiss|", GetBiUid()));
}

// The popup is closed and the default tabs are back before the action runs, so whatever the action
// opens comes after that change of tabs.
void TransmissionsTelvanePopupView::OnGenericCTA(UXButton*) {
    CloseTransmission();
    const TransmissionVO* vo = currentTransmission;
    // Lower case makes the comparison with REWARD independent of how the data spells the action,
    // and the same form goes to the handler and the report.
    const std::string action = Text::ToLower(vo->Btn1Action());
    // A reward is identified by the transmission's uid; other actions get the transmission's data
    // as context.
    const std::string context = action == TelvaneController::REWARD ? vo->Uid() : vo->TransData();
    Service::TelvaneController->HandleCallToActionButton(action, vo->Btn1Data(), context);
    eventManager->SendEvent(EventId::TelvaneIncomingTransmission, Concat(action, "|", GetBiUid(), "|cta_button"));
}

// Uses the fixed BATTLE action with the transmission's button data, whatever action the
// transmission itself names.
void TransmissionsTelvanePopupView::OnBattleLog(UXButton*) {
    CloseTransmission();
    Service::TelvaneController->HandleCallToActionButton(BATTLE, currentTransmission->Btn1Data());
    eventManager->SendEvent(EventId::TelvaneIncomingTransmission, Concat("battle_log|", GetBiUid(), "|cta_button"));
}

// Closes without the dismiss report that the Dismiss button sends.
void TransmissionsTelvanePopupView::DismissTransmission() {
    CloseTransmission();
}

// CleanUp comes before ReturnToTelvane, so the controller and the listeners hear of the closing
// before the default tabs are shown.
void TransmissionsTelvanePopupView::CloseTransmission() {
    eventManager->SendEvent(EventId::HoloEvent, std::string("sfx_ui_hologram_off"));
    CleanUp();
    ReturnToTelvane();
}

// Runs its body once, however often the popup is closed. The flag is set before anything else
// happens, so a call that comes back here from the controller or an event listener returns at
// once.
void TransmissionsTelvanePopupView::CleanUp() {
    if (std::exchange(cleanedUp, true)) {
        return;
    }
    GameUtils::EnsureTimerKilled(showConflictEndTimerId);
    Service::TelvaneController->TransmissionsController->OnTransmissionPopupClosed();
    eventManager->SendEvent(EventId::TelvaneTabClosed, std::string(INCOMING_TRANSMISSION));
    if (currentCharacter) {
        // Detached before the hologram is destroyed, so that a load ending late cannot call back
        // into this popup.
        currentCharacter->OnDoneLoading = nullptr;
        currentCharacter->Destroy();
        currentCharacter = nullptr;
    }
    if (battleGrid) {
        battleGrid->Clear();
        battleGrid = nullptr;
    }
}

// Letting go of the screen at the end turns a second call into a no-op, so closing twice does not
// show the default tabs again.
void TransmissionsTelvanePopupView::ReturnToTelvane() {
    TelvaneScreen* screen = telvaneScreen.Get();
    if (!screen) {
        return;
    }
    popupGroup->SetVisible(false);
    screen->ShowDefaultTabs();
    telvaneScreen = nullptr;
}

// Generic transmissions are told apart by uid in reports, while the others are grouped under their
// type's name in lower case. With no current transmission the result is empty, and GetBITabName
// then gives "incoming_transmission|".
std::string TransmissionsTelvanePopupView::GetBiUid() const {
    if (!currentTransmission) {
        return {};
    }
    if (currentTransmission->Type() == TransmissionType::Generic) {
        return currentTransmission->Uid();
    }
    return Text::ToLower(ToString(currentTransmission->Type()));
}

std::string TransmissionsTelvanePopupView::GetBITabName() const {
    return Concat(INCOMING_TRANSMISSION, "|", GetBiUid());
}

// Types with a fixed purpose have fixed button texts, the three war types sharing one. The rest,
// such as generic transmissions, take the text key from their own data.
std::string TransmissionsTelvanePopupView::GetCTAButtonText(const TransmissionVO* transmission) const {
    switch (transmission->Type()) {
        case TransmissionType::Conflict:
            return lang->Get("tq_conflict_reward_cta");
        case TransmissionType::WarPreparation:
        case TransmissionType::WarStart:
        case TransmissionType::WarEnded:
            return lang->Get("WAR_END_TRANSMISSION_CTA");
        case TransmissionType::GuildLevelUp:
            return lang->Get("tq_perks_squad_level_up_cta");
        case TransmissionType::DailyCrateReward:
            return lang->Get("tq_daily_crate_reward_cta");
        default:
            return lang->Get(transmission->Btn1());
    }
}

}  // namespace kelvos
