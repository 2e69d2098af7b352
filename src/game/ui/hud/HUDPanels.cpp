/*
 * Fills the HUD's panels with resources, owner and opponent details, battle timers and Kobit
 * counts, and handles clicks on some of its buttons. The refresh methods pull current values from
 * the services and push them into widgets, so a display changes only when its method is called.
 * Resource counters are the exception: a refresh that leaves a view needing updates registers the
 * HUD for frame time, and OnViewFrameTime then drives the views until all are done. The flag
 * registeredFrameTimeObserver ties refresh, frame callback and StopTickingCounters together. The
 * Kobit purchase runs from button to modal to OnBuyKobit, with kobitMoment held in between.
 */
#include "game/ui/hud/HUD.h"

#include "game/battle/pvp/PvpManager.h"
#include "game/battle/pvp/PvpTarget.h"
#include "game/battle/record/BattleAttributes.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/battle/record/BattleRecord.h"
#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/FactionIconUpgradeController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/GamePlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/values/HudConfig.h"
#include "game/server/ServerAPI.h"
#include "game/startup/flow/HomeModeController.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/framework/screens/YesNoScreen.h"
#include "game/ui/hud/EventTickerView.h"
#include "game/ui/hud/HUDResourceView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/hud/overlays/UpgradeFlagManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/firsttime/FactionFlipScreen.h"
#include "game/views/fx/scenes/KobitMoment.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

// Preference key for the faction flip notice: "1" means it is still to be shown, and "0" is
// written once it has been.
constexpr const char* FACTION_FLIP_NOTICE_PREF = "ffv";

// Splits by whole minutes, so 125 seconds passes 2 and 5 to the text. Both go in as plain
// integers, which leaves any zero padding to the text's format.
std::string MinutesAndSeconds(int seconds) {
    return Service::Lang->Get("MINUTES_SECONDS", seconds / 60, seconds % 60);
}

// The layout tool state is not tested here, so a caller that wants to include it has to check it
// separately, as UpdateKobitCount does.
bool IsAtHomeOrEditing() {
    return Service::GameStateMachine->IsIn<HomeState>() || Service::GameStateMachine->IsIn<EditBaseState>();
}

}  // namespace

void HUD::RefreshAllResourceViews(bool animate) {
    for (const char* key : {"credits", "materials", "contraband", "crystals"}) {
        RefreshResourceView(key, animate);
    }
}

void HUD::RefreshResourceView(const std::string& resourceKey, bool animate) {
    // The crystals view stands for all four: once it exists, the code below uses the other three
    // without a check. They must therefore be in place before crystalsView is set.
    if (!crystalsView) {
        return;
    }
    const CurrentPlayer* player = Service::CurrentPlayer;
    if (resourceKey == "credits") {
        creditsView->SetAmount(player->CurrentCreditsAmount(), player->MaxCreditsAmount(), animate);
    } else if (resourceKey == "materials") {
        materialsView->SetAmount(player->CurrentMaterialsAmount(), player->MaxMaterialsAmount(), animate);
    } else if (resourceKey == "contraband") {
        contrabandView->SetAmount(player->CurrentContrabandAmount(), player->MaxContrabandAmount(), animate);
    } else if (resourceKey == "crystals") {
        // Crystals have no storage cap, so the view gets the NO_MAXIMUM marker in place of a
        // limit.
        crystalsView->SetAmount(player->CurrentCrystalsAmount(), HUDResourceView::NO_MAXIMUM, animate);
    }

    // All four views are checked, not just the one refreshed, because they share a single observer
    // registration. The flag keeps repeated refreshes during an animation from registering the HUD
    // again.
    const bool ticking = creditsView->NeedsUpdate || materialsView->NeedsUpdate || contrabandView->NeedsUpdate ||
                         crystalsView->NeedsUpdate;
    if (ticking && !registeredFrameTimeObserver) {
        registeredFrameTimeObserver = true;
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
}

void HUD::OnViewFrameTime(float dt) {
    bool ticking = false;
    for (HUDResourceView* view : {creditsView.Get(), materialsView.Get(), contrabandView.Get(), crystalsView.Get()}) {
        if (view->NeedsUpdate) {
            view->Update(dt);
            ticking = true;
        }
    }
    // Unregistering waits for a frame in which no view needed work. The frame that completes the
    // last animation still counts as ticking, so the observer leaves one frame later.
    if (!ticking) {
        registeredFrameTimeObserver = false;
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void HUD::StopTickingCounters() {
    if (!registeredFrameTimeObserver) {
        return;
    }
    // Refreshing without animation puts the final amounts on display. It runs while the flag is
    // still true, so the refresh cannot register the observer again; clearing the flag first would
    // allow that if a view still reported NeedsUpdate.
    RefreshAllResourceViews(false);
    registeredFrameTimeObserver = false;
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

// Exactly one set of sprites ends up visible: standard when not upgraded, otherwise the Empire or
// the Rovuz set. The empire argument has no effect unless upgraded is true, and any upgraded
// faction other than Empire gets the Rovuz sprites.
void HUD::FactionBadge::Show(const std::string& icon, bool upgraded, bool empire) const {
    const auto show = [&icon](UXSprite* sprite, bool visible) {
        sprite->SetVisible(visible);
        // Hidden sprites keep their previous name; they get the right icon when a later call makes
        // them visible.
        if (visible) {
            sprite->SetSpriteName(icon);
        }
    };
    show(standard, !upgraded);
    for (UXSprite* sprite : rovuzUpgrades) {
        show(sprite, upgraded && !empire);
    }
    for (UXSprite* sprite : empireUpgrades) {
        show(sprite, upgraded && empire);
    }
}

void HUD::RefreshPlayerSocialInformation() {
    GamePlayer* owner = GameUtils::GetWorldOwner();
    // Both panels receive the world owner's data whichever of them is on screen, so the visible
    // one is right both at home and on a visit. An owner without a squad gets an empty squad name,
    // which clears the one left from an earlier owner.
    for (const OwnerPanel* panel : {&playerPanel, &neighborPanel}) {
        panel->name->SetText(owner->PlayerName());
        panel->squadName->SetText(owner->Squad ? owner->Squad->SquadName : "");
    }

    const int rating = GameUtils::CalculatePlayerVictoryRating(owner);
    const FactionType faction = owner->Faction();
    // Icons are looked up only for the two playable factions; every other value falls back to the
    // plain "HudXpBg" background.
    const bool hasFactionIcon = faction == FactionType::Empire || faction == FactionType::Rovuz;
    const std::string icon =
        hasFactionIcon ? Service::FactionIconUpgradeController->GetIcon(faction, rating) : "HudXpBg";
    RefreshFactionIconVisibility(rating, icon, owner);
}

void HUD::RefreshFactionIconVisibility(int rating, const std::string& factionUpgradeIcon, GamePlayer* worldOwner) {
    const bool upgraded = Service::FactionIconUpgradeController->UseUpgradeImage(rating);
    const bool empire = worldOwner->Faction() == FactionType::Empire;
    playerPanel.badge.Show(factionUpgradeIcon, upgraded, empire);
    neighborPanel.badge.Show(factionUpgradeIcon, upgraded, empire);
}

void HUD::RefreshCurrentPlayerLevel() {
    const int rating = GameUtils::CalculatePlayerVictoryRating(GameUtils::GetWorldOwner());
    const std::string level = Concat(Service::FactionIconUpgradeController->RatingToDisplayLevel(rating));
    playerPanel.level->SetText(level);
    neighborPanel.level->SetText(level);
}

void HUD::RefreshPlayerMedals() {
    const std::string medals = Service::Lang->ThousandsSeparated(GameUtils::GetWorldOwner()->PlayerMedals());
    playerPanel.medals->SetText(medals);
    neighborPanel.medals->SetText(medals);
}

void HUD::RefreshCurrentPlayerBG() {
    const SmartEntity* hq = Service::BuildingLookupController->GetCurrentHQ();
    // Prestige needs a headquarters to read it from, so a world without one gets the standard
    // background. While delayPrestigeInfoSwitch is set, the standard look is kept even for a
    // prestige headquarters; RefreshBaseName honours the same flag.
    const bool prestige = hq && hq->BuildingComp->BuildingType->Prestige() && !delayPrestigeInfoSwitch;
    const bool anyPanel =
        playerPanel.group->Visible() || opponentPanel.group->Visible() || neighborPanel.group->Visible();
    // The two backgrounds exclude each other, and both are hidden when no panel is visible to sit
    // on them.
    playerBGGroup->SetVisible(anyPanel && !prestige);
    playerPrestigeBGGroup->SetVisible(anyPanel && prestige);
}

void HUD::RefreshBaseName() {
    const WorldTransitioner* world = Service::WorldTransitioner;
    opponentPanel.baseName->SetText(world->GetCurrentWorldName());
    // At home the opponent badge is left as it was; only the base name is written.
    if (!world->IsCurrentWorldHome()) {
        RefreshOpponentBadge();
    }

    const bool anyPanel =
        playerPanel.group->Visible() || opponentPanel.group->Visible() || neighborPanel.group->Visible();
    if (anyPanel && playerInfoAnim->Root()->ActiveInHierarchy()) {
        const bool prestige = !delayPrestigeInfoSwitch && world->IsCurrentWorldPrestige();
        // Reset is triggered before the booleans are set, and those are always opposites, so the
        // animator is never told to be both prestige and standard.
        playerInfoAnim->SetTrigger("Reset");
        playerInfoAnim->SetBoolean("IsPrestige", prestige);
        playerInfoAnim->SetBoolean("IsStandard", !prestige);
    }
}

void HUD::RefreshOpponentBadge() {
    // Having no PvP manager is treated the same as having no target.
    PvpTarget* target = Service::PvpManager ? Service::PvpManager->CurrentPvpTarget.Get() : nullptr;
    SetOpponentLevelVisibility(target != nullptr);
    if (!target) {
        // Without a PvP target there is no rating to derive a level from, so the level is hidden
        // and the world's own faction asset is shown. As upgraded is false, the final true plays
        // no part.
        opponentPanel.badge.Show(Service::WorldTransitioner->GetCurrentWorldFactionAssetName(), false, true);
        return;
    }
    FactionIconUpgradeController* icons = Service::FactionIconUpgradeController;
    const int rating = GameUtils::CalculatePvpTargetVictoryRating(target);
    opponentPanel.level->SetText(Concat(icons->RatingToDisplayLevel(rating)));
    opponentPanel.badge.Show(icons->GetIcon(target->PlayerFaction, rating), icons->UseUpgradeImage(rating),
                             target->PlayerFaction == FactionType::Empire);
}

void HUD::SetOpponentLevelVisibility(bool visible) {
    opponentPanel.level->SetVisible(visible);
    opponentPanel.levelBackground->SetVisible(visible);
}

void HUD::RefreshTimerView(int seconds, bool warning) {
    // With the warning on, even seconds blink and odd ones do not: 10 is red, 9 normal, 8 red.
    // Counting down thus alternates the colour once a second, and zero itself is red.
    const bool blinkRed = warning && seconds % 2 == 0;
    timeLeftLabel->SetText(MinutesAndSeconds(seconds));
    timeLeftLabel->SetTextColor(UXUtils::GetCostColor(timeLeftLabel, !blinkRed, false));
}

// A replay ends where the recorded battle did, which is seldom at zero.
void HUD::RefreshReplayTimerView(int seconds) {
    const BattleRecord* record = Service::BattlePlaybackController->CurrentBattleRecord;
    if (record && record->BattleAttributes) {
        // Subtracts the time that was left when the recorded battle ended. With 50 seconds on the
        // clock and TimeLeft at 30, the label shows 20, and the clamp keeps it at zero should the
        // clock run past that point. Without a record the label keeps its old text.
        replayTimeLeftLabel->SetText(MinutesAndSeconds(std::max(0, seconds - record->BattleAttributes->TimeLeft)));
    }
}

void HUD::ShowCountdown(bool enable) {
    preCombatGroup->SetVisible(enable);
}

void HUD::SetCountdownTime(float remaining, float duration) {
    // A zero duration gives an empty bar instead of a division by zero. The label rounds up, so
    // 2.3 seconds of 5 fills 0.46 of the bar and reads 3, and 0 appears only when no time remains.
    preCombatCountdownFill->SetFillAmount(duration > 0 ? remaining / duration : 0.0f);
    preCombatTimeLabel->SetText(Concat(CeilToInt(remaining)));
}

void HUD::UpdateProtectionTimeLabel() {
    const uint32_t now = Service::ServerAPI->ServerTime();
    const uint32_t until = Service::CurrentPlayer->ProtectedUntil;
    // Both times are unsigned, so the comparison must come before the subtraction: an expired time
    // would otherwise wrap round to a huge value. Protection ending exactly now counts as over.
    protectionLabel->SetText(until > now ? GameUtils::GetTimeLabelFromSeconds(static_cast<int>(until - now))
                                         : Service::Lang->Get("PROTECTION_NONE"));
}

void HUD::UpdateKobitCount() {
    // The layout tool shows the counter beside a selected building, whose buttons hire and set Kobits to work.
    const bool inLayoutTool = Service::GameStateMachine->IsIn<BaseLayoutToolState>();
    if (!(IsAtHomeOrEditing() || inLayoutTool) || !Service::HomeModeController ||
        !Service::HomeModeController->Enabled) {
        return;
    }
    const int total = Service::CurrentPlayer->CurrentKobitsAmount();
    // The first number is the idle Kobits, not the busy ones: with 5 owned and 3 on construction,
    // the text gets 2 and 5.
    const int idle = total - ContractUtils::CalculateKobitsInUse(KobitType::Construction);
    const std::string text = Service::Lang->Get("FRACTION", idle, total);
    const bool canHireMore = total < Service::CurrentPlayer->MaxKobitsAmount();

    const ElementScope ui(this);
    // Both variants get the same text, and only one is shown, depending on whether the player is
    // below the Kobit limit.
    ui.SetText("LabelKobitsAdd", text);
    ui.SetText("LabelKobitsMax", text);
    ui.Show("KobitsAdd", canHireMore);
    ui.Show("KobitsMax", !canHireMore);
}

// The event is sent on every click, even when the player is at the limit and no purchase screen
// opens.
void HUD::OnKobitButtonClicked() {
    ShowKobitPurchaseScreen();
    Service::EventManager->SendEvent(EventId::HUDKobitButtonClicked);
}

void HUD::ShowKobitPurchaseScreen() {
    const int owned = Service::CurrentPlayer->CurrentKobitsAmount();
    if (owned >= Service::CurrentPlayer->MaxKobitsAmount()) {
        return;
    }
    // The new scene first: it takes its hold on the model before the old one lets go.
    if (KobitMoment* previous = std::exchange(kobitMoment, New<KobitMoment>())) {
        previous->DestroyKobitMoment();
    }
    const std::string title = LangUtils::GetBuildingVerb(BuildingType::KobitHut);
    // The price depends on how many Kobits are already owned, so it is worked out afresh each time
    // the screen opens.
    const std::string message = Service::Lang->Get("PURCHASE_KOBIT", GameUtils::KobitCrystalCost(owned));
    YesNoScreen::ShowModal(title, message, /*textOnRight=*/true, /*centerTitle=*/true, /*allowFUEBackButton=*/false,
                           Bind(this, &HUD::OnBuyKobit), nullptr);
}

// A null result means the player declined. The short circuit then skips BuyNextKobit, so nothing
// is spent.
void HUD::OnBuyKobit(const Cookie& result, const Cookie&) {
    const bool bought = result && GameUtils::BuyNextKobit(false);
    if (kobitMoment) {
        // The scene is hidden whatever the outcome, and is told whether a Kobit was really bought.
        // An accepted purchase that fails passes false here but does not send the cancelled event
        // below.
        kobitMoment->HideKobitMoment(bought);
    }
    if (!result) {
        Service::EventManager->SendEvent(EventId::KobitPurchaseCancelled);
        return;
    }
    SmartEntity* selected = Service::BuildingController->SelectedBuilding();
    // A selected Kobit hut has its context buttons shown again, since the purchase may have
    // changed what they should offer.
    if (selected && selected->BuildingComp->BuildingType->Type() == BuildingType::KobitHut) {
        ShowContextButtons(selected);
    }
}

void HUD::OnTooltipButtonClicked(UXButton* button) {
    Service::UXController->MiscElementsManager->ShowHudTooltip(button);
}

void HUD::OnBaseScoreButtonClicked(UXButton* button) {
    if (GameConstants::ENABLE_FACTION_ICON_UPGRADES) {
        // The pending flip notice takes precedence over the tooltip, so a click shows one or the
        // other, never both.
        if (!AttemptToShowFactionFlipInfo()) {
            Service::UXController->MiscElementsManager->ShowHudFactionIconTooltip(button);
        }
    } else if (!GameUtils::HasUserFactionFlipped(Service::CurrentPlayer)) {
        // With icon upgrades off, players who have not flipped get the ordinary tooltip. Those who
        // have get the flip screen, but only at home or while editing; elsewhere the click does
        // nothing.
        OnTooltipButtonClicked(button);
    } else if (IsAtHomeOrEditing()) {
        Service::ScreenController->AddScreen(New<FactionFlipScreen>());
        Service::EventManager->SendEvent(EventId::UIFactionFlipOpened, "hud");
    }
}

// Returns true only if the alert was shown, which tells the caller to skip its tooltip. The
// preference goes to "0" before the alert opens, so the notice does not come back until something
// sets it to "1" again.
bool HUD::AttemptToShowFactionFlipInfo() {
    if (!GameUtils::HasUserFactionFlipped(Service::CurrentPlayer) ||
        Service::SharedPlayerPrefs->GetPref<std::string>(FACTION_FLIP_NOTICE_PREF) != "1") {
        return false;
    }
    Service::SharedPlayerPrefs->SetPref(FACTION_FLIP_NOTICE_PREF, "0");
    AlertScreen::ShowModal(false, Service::Lang->Get("FACTION_ICON_FACTION_FLIP_ALERT_TITLE"),
                           Service::Lang->Get("FACTION_ICON_FACTION_FLIP_ALERT_DESC"));
    return true;
}

void HUD::OnEditButtonClicked(UXButton* button) {
    // Disabled before the state change, so that a second click cannot ask for another
    // EditBaseState.
    button->SetEnabled(false);
    Service::GameStateMachine->SetState(New<EditBaseState>(false));
}

void HUD::ToggleExitEditModeButton(bool show) {
    // The HUD configuration, when there is one, is changed along with the button itself, so its
    // list of elements agrees with what is on screen.
    if (CurrentHudConfig && show) {
        CurrentHudConfig->Add("ButtonExitEdit");
    } else if (CurrentHudConfig) {
        CurrentHudConfig->Remove("ButtonExitEdit");
    }
    exitEditButton->SetVisible(show);
    if (show && exitEditAnimation) {
        exitEditAnimation->Play();
    }
}

void HUD::OnToggleWallUpgradeFlagsButtonClicked() {
    if (UpgradeFlagManager* flags = Service::UXController->UpgradeFlagManager) {
        // The caption names what the next click will do: when ToggleWallFlags returns true the
        // button offers to hide the flags, otherwise to show them.
        const char* caption = flags->ToggleWallFlags() ? "upgrade_flag_wall_hide" : "upgrade_flag_wall_show";
        toggleWallUpgradeFlagsButtonLabel->SetText(Service::Lang->Get(caption));
    }
}

}  // namespace kelvos
