/*
 * Drives three screens around attacks on the player's base: the raid briefing, the wait while an
 * attack runs, and the warning that protection will be lost. Each one registers with the view
 * clock at one tick per second and redraws its time text from the tick, and each must unregister
 * in OnDestroyElement. The briefing and the warning work their time out anew from the player and
 * server state on each tick, while the attack screen reads the server time once and then counts
 * ticks.
 */
#include "game/ui/screens/battle/DefenceScreens.h"

#include "game/battle/defense/RaidDefenseController.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/GameUtils.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/NotificationController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/SessionCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/RaidRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/CrateScreens.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

namespace {

// UnderAttackScreen takes one second off its counters per tick, so this value must stay at one
// second for its countdown to be right.
constexpr float SCREEN_CLOCK_SECONDS = 1.0f;

}  // namespace

// The raid briefing.

RaidInfoScreen::RaidInfoScreen() : ClosableScreen("gui_nightraids") {
    // Set in the constructor so that every way of closing the briefing reports to the same
    // handler, which tells them apart by the result.
    OnModalResult = Bind(this, &RaidInfoScreen::OnRaidInfoScreenClosed);
}

// Looks up all widgets before RefreshRaidView writes to them, and registers with the clock last,
// so that a tick finds a complete screen.
void RaidInfoScreen::OnScreenLoaded() {
    title = ui.Label("LabelDialogTitleNR");
    message = ui.Label("LabelTopMessageNR");
    messageBorderStroke = ui.Sprite("SpriteBGMessageStrokeNR");
    rewardSectionTitle = ui.Label("LabelRewardsTitleNR");
    leftContainerBtn = ui.Button("CrateContainerLeftNR");
    midContainerBtn = ui.Button("CrateContainerMiddleNR");
    rightContainerBtn = ui.Button("CrateContainerRightNR");
    leftCrateSprite = ui.Sprite("SpriteCrateLeftNR");
    midCrateSprite = ui.Sprite("SpriteCrateMiddleNR");
    rightCrateSprite = ui.Sprite("SpriteCrateRightNR");
    oneStarLabel = ui.Label("LabelRequirementsOneStarNR");
    twoStarLabel = ui.Label("LabelRequirementsTwoStarNR");
    threeStarLabel = ui.Label("LabelRequirementsThreeStarNR");
    rewardBGTexture = ui.Texture("TextureBGRewardsNR");
    raidTimer = ui.Label("TickerNR");
    okBtn = ui.Button("ButtonOneOptionNR");
    okLabel = ui.Label("LabelOneOptionNR");
    cancelBtn = ui.Button("ButtonTwoOptionLeftNR");
    cancelLabel = ui.Label("LabelTwoOptionLeftNR");
    confirmBtn = ui.Button("ButtonTwoOptionRightNR");
    confirmLabel = ui.Label("LabelTwoOptionRightNR");

    okLabel->SetText(lang->Get("s_Ok"));
    okBtn->OnClicked = Bind(this, &RaidInfoScreen::OnCloseLikeClicked);
    // The three crates share one handler; RefreshRaidView puts the crate's id in the button's tag
    // to tell them apart.
    for (UXButton* crate : {leftContainerBtn.Get(), midContainerBtn.Get(), rightContainerBtn.Get()}) {
        crate->OnClicked = Bind(this, &RaidInfoScreen::OnCrateClicked);
    }
    InitButtons();
    RefreshRaidView();
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, SCREEN_CLOCK_SECONDS);
}

// Rebuilds everything that depends on whether a raid is running. It runs once on loading and again
// from the clock when that state flips, so it must set both states in full and not rely on what
// was shown before.
void RaidInfoScreen::RefreshRaidView() {
    // The title is null until the layout has loaded, and this method is public, so an early call
    // does nothing.
    if (!title) {
        return;
    }
    const CurrentPlayer* player = Service::CurrentPlayer;
    raidPool = Service::StaticDataController->Get<RaidMissionPoolVO>(player->CurrentRaidPoolId);
    raidMission = player->CurrentRaid;
    // OnViewClockTime tests the same two conditions. If the two places differed, the comparison
    // there could fail on every tick and rebuild the screen each second.
    raidAvailable = player->RaidEndTime != 0 && Service::RaidDefenseController->IsRaidAvailable();

    if (raidMission && !raidMission->RaidBriefingBGTextureName().empty()) {
        rewardBGTexture->LoadTexture(raidMission->RaidBriefingBGTextureName());
    }
    // Holds the text's key, not the text, because UpdateRaidTimer formats it again with the new
    // time on each tick. It must be set before that call.
    raidTimerText = raidAvailable ? "RAID_TIME_REMAINING_ACTIVE" : "RAID_TIME_REMAINING_INACTIVE";
    UpdateRaidTimer();
    rewardSectionTitle->SetText(lang->Get("s_Rewards"));
    title->SetText(lang->Get(raidAvailable ? "RAID_TITLE_ACTIVE" : "RAID_TITLE_INACTIVE"));
    message->SetText(raidMission ? lang->Get(raidMission->RaidDescriptionID()) : std::string());

    const RaidDefenseController* raids = Service::RaidDefenseController;
    const Color& stateColor = raidAvailable ? raids->ActiveRaidColor : raids->InactiveColor;
    title->SetTextColor(raidAvailable ? raids->ActiveRaidColor : Color::White());
    raidTimer->SetTextColor(stateColor);
    messageBorderStroke->SetColor(stateColor);

    // Hiding all three first lets a refresh switch between the one-button and the two-button
    // layout without leaving a button of the old state behind.
    for (UXButton* button : {okBtn.Get(), cancelBtn.Get(), confirmBtn.Get()}) {
        button->SetVisible(false);
    }
    if (raidAvailable) {
        cancelBtn->SetVisible(true);
        confirmBtn->SetVisible(true);
        cancelLabel->SetText(lang->Get("RAID_WAIT"));
        cancelBtn->OnClicked = Bind(this, &RaidInfoScreen::OnWaitClicked);
        confirmLabel->SetText(lang->Get("RAID_START"));
        confirmBtn->OnClicked = Bind(this, &RaidInfoScreen::OnDefendButtonClicked);
    } else if (Service::NotificationController && Service::NotificationController->HasAgreedToNotifications()) {
        // No raid is running and notifications are already agreed to, so there is nothing to offer
        // but closing. The handler was bound in OnScreenLoaded, unlike those of the other two
        // buttons, whose meaning changes with the state.
        okBtn->SetVisible(true);
    } else {
        cancelBtn->SetVisible(true);
        confirmBtn->SetVisible(true);
        cancelLabel->SetText(lang->Get("s_Ok"));
        cancelBtn->OnClicked = Bind(this, &RaidInfoScreen::OnCloseLikeClicked);
        confirmLabel->SetText(lang->Get("RAID_NOTIFY_ME"));
        confirmBtn->OnClicked = Bind(this, &RaidInfoScreen::OnNotifyClicked);
    }

    oneStarLabel->SetText(lang->Get(raidPool->Condition1StarRewardStringId()));
    twoStarLabel->SetText(lang->Get(raidPool->Condition2StarRewardStringId()));
    threeStarLabel->SetText(lang->Get(raidPool->Condition3StarRewardStringId()));
    // Pairs the crates with one, two and three stars from left to right. The pool is read without
    // a null test, so the player's raid pool id must name a known pool.
    const std::tuple<UXSprite*, UXButton*, const std::string*> crates[] = {
        {leftCrateSprite, leftContainerBtn, &raidPool->Crate1StarRewardId()},
        {midCrateSprite, midContainerBtn, &raidPool->Crate2StarRewardId()},
        {rightCrateSprite, rightContainerBtn, &raidPool->Crate3StarRewardId()},
    };
    for (const auto& [sprite, button, crateUid] : crates) {
        auto* crate = Service::StaticDataController->Get<CrateVO>(*crateUid);
        ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(crate, sprite);
        // The state has to be in the config before SetupGeometryForIcon uses it.
        config->AnimState = AnimState::Closed;
        UXUtils::SetupGeometryForIcon(sprite, config);
        button->Tag = *crateUid;
    }
}

void RaidInfoScreen::UpdateRaidTimer() {
    const int32_t seconds = Service::RaidDefenseController->GetRaidTimeSeconds();
    raidTimer->SetText(lang->Get(raidTimerText, LangUtils::FormatTime(seconds)));
}

void RaidInfoScreen::OnViewClockTime(float) {
    if (!title) {
        return;
    }
    const CurrentPlayer* player = Service::CurrentPlayer;
    const bool available = player->RaidEndTime != 0 && Service::RaidDefenseController->IsRaidAvailable();
    // A raid has begun or ended while the screen was open, so texts, colours and buttons all
    // change, not just the timer.
    if (available != raidAvailable) {
        RefreshRaidView();
    }
    UpdateRaidTimer();
}

// Opens the crate's details over the briefing, which stays open. The id comes from the tag set in
// RefreshRaidView.
void RaidInfoScreen::OnCrateClicked(UXButton* button) {
    CrateInfoModalScreen* info =
        CrateInfoModalScreen::CreateForInfo(button->Tag.As<std::string>(), Service::CurrentPlayer->PlanetId());
    info->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(info, true, false);
}

void RaidInfoScreen::OnDefendButtonClicked(UXButton*) {
    Service::BILoggingController->TrackGameAction("UI_raid", "start", "briefing", "");
    // The result true makes OnRaidInfoScreenClosed return early, so starting the defence neither
    // asks for the wait confirmation nor logs a plain close.
    Close(true);
    Service::RaidDefenseController->StartCurrentRaidDefense();
}

void RaidInfoScreen::OnWaitClicked(UXButton*) {
    Close({});
}

void RaidInfoScreen::OnNotifyClicked(UXButton*) {
    // Sends the request first, then closes with an empty result, so this path also goes through
    // the wait confirmation in OnRaidInfoScreenClosed.
    Service::EventManager->SendEvent(EventId::RaidNotifyRequest);
    Close({});
}

void RaidInfoScreen::OnCloseLikeClicked(UXButton* button) {
    OnCloseButtonClicked(button);
}

// A non-empty result means that the player chose to defend. Waiting and asking for a notification
// close with an empty one and go on to the confirmation and the log entry.
void RaidInfoScreen::OnRaidInfoScreenClosed(const Cookie& result, const Cookie&) {
    if (result) {
        return;
    }
    Service::RaidDefenseController->AttemptToShowRaidWaitConfirmation();
    Service::BILoggingController->TrackGameAction("UI_raid_briefing", "close", "", "");
}

void RaidInfoScreen::OnDestroyElement() {
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    ClosableScreen::OnDestroyElement();
}

// Waiting out an attack.

int32_t UnderAttackScreen::StatusCheckInterval() {
    // An interval of 0 counts as not configured and becomes 15. Without this the screen would ask
    // the server on every tick.
    const int32_t interval = GameConstants::UNDER_ATTACK_STATUS_CHECK_INTERVAL;
    return interval == 0 ? DEFAULT_STATUS_CHECK_INTERVAL : interval;
}

UnderAttackScreen::UnderAttackScreen(uint32_t expiration) : ScreenBase("gui_battle_underattack") {
    Service::CameraManager->SetCameraOrderForPreloadScreens();
    intervalSecondsLeft = StatusCheckInterval();
    const uint32_t now = Service::ServerAPI->ServerTime();
    // The comparison comes first because both times are unsigned and a late clock would wrap the
    // difference. With an expiration of 1000 and a server time of 940 the countdown starts at 60;
    // from 1000 on it starts at the full match duration.
    totalSecondsLeft = now < expiration ? static_cast<int32_t>(expiration - now) : GameConstants::PVP_MATCH_DURATION;
}

void UnderAttackScreen::OnScreenLoaded() {
    ui.SetText("LabelTitle", lang->Get("PVP_YOU_ARE_UNDER_ATTACK"));
    // The text holds a backslash followed by the letter n, which is turned into a real line break
    // here.
    ui.SetText("LabelBody", Text::Replace(lang->Get("PVP_WAIT_MESSAGE"), "\\n", "\n"));
    ui.SetText("LabelTimeLeft", lang->Get("s_TimeRemaining"));
    timeCountLabel = ui.SetText("LabelTimeLeftCount", GameUtils::GetTimeLabelFromSeconds(totalSecondsLeft));
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, SCREEN_CLOCK_SECONDS);
}

// Every tick counts down, the one that asks the server too, so that the countdown keeps to the attack's end.
void UnderAttackScreen::OnViewClockTime(float) {
    // With an interval of 15 the fifteenth tick sends the request and the count starts over. The
    // request does not touch totalSecondsLeft here.
    if (--intervalSecondsLeft <= 0) {
        Service::ServerAPI->Sync(
            New<GetPlayerPvpStatusCommand>(New<PlayerIdRequest>(Service::CurrentPlayer->PlayerId)));
        intervalSecondsLeft = StatusCheckInterval();
    }
    if (--totalSecondsLeft <= 0) {
        // Stops the ticks before the reload, so that a finished countdown cannot trigger a second
        // one. The return below keeps the label from showing zero or less.
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        Service::Engine->Reload();
        Close({});
        return;
    }
    timeCountLabel->SetText(GameUtils::GetTimeLabelFromSeconds(totalSecondsLeft));
}

void UnderAttackScreen::OnDestroyElement() {
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    ScreenBase::OnDestroyElement();
}

// The protection warning.

DisableProtectionAlertScreen::DisableProtectionAlertScreen()
    : AlertScreen(false, std::nullopt, GetProtectionTimeRemaining(), UXUtils::GetCurrencyItemAssetName("protection", 3),
                  false) {
    // The clock starts before the layout has loaded, which is why OnViewClockTime checks for a
    // label.
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, SCREEN_CLOCK_SECONDS);
}

// The result handler and its cookie are set before the screen is added, so they are in place for
// any answer.
void DisableProtectionAlertScreen::ShowModal(OnScreenModalResult onModalResult, const Cookie& modalResultCookie) {
    auto* alert = New<DisableProtectionAlertScreen>();
    alert->OnModalResult = std::move(onModalResult);
    alert->ModalResultCookie = modalResultCookie;
    Service::ScreenController->AddScreen(alert);
}

// Static because the constructor needs the text as an argument for its base class, before the
// object exists. With protection until 1000 and a server time of 940 it gives the label for 60
// seconds, a line break and the warning.
std::string DisableProtectionAlertScreen::GetProtectionTimeRemaining() {
    const Lang* lang = Service::Lang;
    const uint32_t until = Service::CurrentPlayer->ProtectedUntil;
    const uint32_t now = Service::ServerAPI->ServerTime();
    std::string text;
    // Once protection has run out, the time line is dropped and the warning stands alone. The test
    // also keeps the unsigned subtraction from wrapping.
    if (until > now) {
        text = Concat(lang->Get("PROTECTION_REMAINING"),
                      GameUtils::GetTimeLabelFromSeconds(static_cast<int32_t>(until - now)), "\n");
    }
    return text + lang->Get("PROTECTION_INVALIDATE");
}

// The alert has two possible places for its message. The right one is used if it exists and is
// visible, otherwise the centre one, so the first text and the later updates land in the same
// label.
UXLabel* DisableProtectionAlertScreen::MessageLabel() const {
    return rightLabel && rightLabel->Visible() ? rightLabel.Get() : centerLabel.Get();
}

void DisableProtectionAlertScreen::SetupControls() {
    labelTimer->SetVisible(false);
    MessageLabel()->SetText(GetProtectionTimeRemaining());
    titleLabel->SetText(lang->Get("ALERT"));
    primary2Option->SetText(lang->Get("YES"));
    secondary2Option->SetText(lang->Get("NO"));
    // The tags are the results handed to Close: true for yes, and an empty one for no, which the
    // caller cannot tell from closing the alert.
    primary2OptionButton->Tag = true;
    secondary2OptionButton->Tag = nullptr;
    for (UXButton* button : {primary2OptionButton.Get(), secondary2OptionButton.Get()}) {
        ShowButton(button, Bind(this, &DisableProtectionAlertScreen::OnYesOrNoButtonClicked));
    }
}

void DisableProtectionAlertScreen::OnYesOrNoButtonClicked(UXButton* button) {
    // Disabled at once so that a second press on the same button cannot answer again while the
    // alert closes.
    button->SetEnabled(false);
    Close(button->Tag);
}

void DisableProtectionAlertScreen::OnViewClockTime(float) {
    if (UXLabel* label = centerLabel ? MessageLabel() : nullptr) {
        label->SetText(GetProtectionTimeRemaining());
    }
}

void DisableProtectionAlertScreen::OnDestroyElement() {
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    AlertScreen::OnDestroyElement();
}

}  // namespace kelvos
