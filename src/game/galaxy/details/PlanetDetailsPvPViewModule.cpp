/*
 * Runs the card that finds an opponent, from its prices and medals to the purchase of the battle.
 * A tap passes through checks for troops, credits and protection, in that order, and the first
 * that fails shows its own dialog. The answers come back through callbacks, which either start the
 * checks again or go straight to the purchase. The tournament part of the card is filled
 * separately, through UpdatePvpPanel.
 */
#include "game/galaxy/details/PlanetDetailsPvPViewModule.h"

#include "game/battle/pvp/PvpManager.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/TournamentController.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/screens/battle/DefenceScreens.h"

namespace kelvos {
namespace {

constexpr const char* FIND_MATCH_BUTTON = "BtnBattleAction";
constexpr const char* PVP_CARD_ART = "MeshPVPImage";

}  // namespace

PlanetDetailsPvPViewModule::PlanetDetailsPvPViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen) {}

void PlanetDetailsPvPViewModule::OnScreenLoaded() {
    Localize("LabelBattleCost", "s_Cost");
    Localize("LabelBtnBattleAction", "s_FindMatch");
    ui.SetText("LabelBattleCostAmount", Service::Lang->ThousandsSeparated(Service::PvpManager->GetPvpMatchCost()));
    ui.SetText("LabelMedalCount", Concat(Service::CurrentPlayer->PlayerMedals()));
    ui.OnClick(FIND_MATCH_BUTTON, Bind(this, &PlanetDetailsPvPViewModule::OnPvpButtonClicked));
    ui.Show(PVP_CARD_ART);
    RefreshScreenForPlanetChange();
}

void PlanetDetailsPvPViewModule::RefreshScreenForPlanetChange() {
    // A battle starts from the planet that the base is on; on others the button and the cost give
    // way to the locked notice.
    const bool canBattle = IsViewingOwnPlanet();
    ui.Button(FIND_MATCH_BUTTON)->SetEnabled(canBattle);
    ui.Show(FIND_MATCH_BUTTON, canBattle);
    ui.Label("LabelBtnBattleAction")->SetTextColor(canBattle ? UXUtils::COLOR_ENABLED : UXUtils::COLOR_LABEL_DISABLED);
    ui.Show("LabelBattleLocked", !canBattle);
    ui.Show("BattleCost", canBattle);
    // For a planet with the abbreviation "abc" the art is "PlanetPVP-abc".
    ShowPanelArt(PVP_CARD_ART, canBattle ? "PlanetPVP-" + ViewedPlanet()->Abbreviation() : LOCKED_PANEL_TEXTURE);
}

void PlanetDetailsPvPViewModule::UpdatePvpPanel(bool showTournamentRating, TournamentVO* tournamentVO) {
    ui.Show("TournamentMedalCount", showTournamentRating);
    // Set before the early return, so the general title replaces that of an earlier tournament
    // even when there is none to show now.
    Localize("LabelBattleTitle", "s_AttackRival");
    if (!showTournamentRating || !tournamentVO || tournamentVO->PlanetId().empty()) {
        return;
    }
    ui.SetText("LabelTournamentMedalCount", Concat(Service::TournamentController->GetTournamentRating(tournamentVO)));
    ui.Sprite("SpriteTournamentMedalCount")
        ->SetSpriteName(GameUtils::GetTournamentPointIconName(tournamentVO->PlanetId()));
    // The rating is shown without regard to participation, but the tournament's name becomes the
    // title only for a player who takes part.
    if (Service::TournamentController->IsPlayerInTournament(tournamentVO)) {
        ui.SetText("LabelBattleTitle", LangUtils::GetTournamentTitle(tournamentVO));
    }
}

void PlanetDetailsPvPViewModule::OnPvpButtonClicked() {
    const TournamentVO* conflict = Service::TournamentController->CurrentPlanetActiveTournament;
    // The log entry begins with the tournament's Uid, or "no_tournament"; lacking troops then
    // makes it "no_tournament|no_troops", for example.
    std::string outcome = conflict ? conflict->Uid() : "no_tournament";
    const int cost = Service::PvpManager->GetPvpMatchCost();

    if (!GameUtils::HasAvailableTroops(false, nullptr)) {
        AlertScreen::ShowModal(false, Service::Lang->Get("NOT_ENOUGH_TROOPS_TITLE"),
                               Service::Lang->Get("NOT_ENOUGH_TROOPS_FOR_ATTACK"));
        outcome += "|no_troops";
    } else if (!GameUtils::CanAffordCredits(cost)) {
        PayMeScreen::ShowIfNotEnoughCurrency(cost, 0, 0, "PvP_battle",
                                             Bind(this, &PlanetDetailsPvPViewModule::OnNotEnoughCreditsModalResult));
        // Returns without logging, since the tap isn't settled yet. If the player gets the
        // credits, the callback runs this method again, and that run can log.
        return;
    } else if (Service::ServerAPI->ServerTime() < Service::CurrentPlayer->ProtectedUntil) {
        // Protection is compared with the server's time, not the device's. The battle waits for
        // the player's consent, which leads to OnConfirmInvalidation.
        DisableProtectionAlertScreen::ShowModal(Bind(this, &PlanetDetailsPvPViewModule::OnConfirmInvalidation));
        return;
    } else {
        PurchaseNextBattle();
    }
    Service::EventManager->SendEvent(EventId::UIAttackScreenSelection, New<ActionMessageBIData>("PvP", outcome));
}

void PlanetDetailsPvPViewModule::OnNotEnoughCreditsModalResult(const Cookie& result, const Cookie& cookie) {
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        // Starting over repeats the checks, so a player who now has the credits is still asked
        // about an active protection.
        OnPvpButtonClicked();
    }
}

void PlanetDetailsPvPViewModule::OnConfirmInvalidation(const Cookie& result, const Cookie&) {
    // An empty result means that the player declined, and the protection stays untouched.
    if (result) {
        PurchaseNextBattle();
    }
}

void PlanetDetailsPvPViewModule::PurchaseNextBattle() {
    // A dialog's answer may arrive after the screen has begun to close; nothing may be bought
    // then.
    if (screen->IsClosing()) {
        return;
    }
    // Both ways into a battle are shut before the purchase starts, so a second tap can't buy
    // another match or open the campaign meanwhile.
    ui.Button(FIND_MATCH_BUTTON)->SetEnabled(false);
    ui.Button("BtnChapterAction")->SetEnabled(false);
    Service::PvpManager->PurchaseNextBattle();
}

void PlanetDetailsPvPViewModule::OnClose() {
    ui.Hide(PVP_CARD_ART);
}

}  // namespace kelvos
