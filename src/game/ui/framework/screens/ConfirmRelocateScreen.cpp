/*
 * Asks the player to confirm moving to another planet and sends the request. The constructor fixes
 * which of three offers applies: free, earned by stars, or paid in crystals; OnScreenLoaded then
 * shows the button that fits. While a perk discount counts, SetupPerkDiscount watches the perks
 * and starts a timer for the first one to end, and either signal replaces the dialog through
 * RefreshScreen. Both confirm handlers first ask TermsStillHold, then close, then call Relocate.
 */
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/GameRules.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/shared/RelocationRules.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadServices.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

// Both flags are read once, so the title, message and buttons agree even if the player's state
// changes while the dialog is open; RefreshScreen gets new values by building a new dialog.
ConfirmRelocateScreen::ConfirmRelocateScreen(PlanetVO* planetVO)
    : AlertScreen(false, "", "", "", false),
      planetVO(planetVO),
      relocationFree(Service::CurrentPlayer->IsRelocationFree()),
      relocationReqMet(Service::CurrentPlayer->IsRelocationRequirementMet()) {
    const std::string name = LangUtils::GetPlanetDisplayName(planetVO);
    const bool possible = relocationFree || relocationReqMet;
    title = lang->Get(possible ? "PLANETS_RELOCATE_CONFIRM_TITLE" : "PLANETS_RELOCATE_STARS_REQUIRED", name);
    // Only the free move has its text here; the other offers get theirs from SetRelocationStarText
    // once the labels exist.
    if (relocationFree) {
        message = lang->Get("PLANETS_RELOCATE_CONFIRM_FIRST", name);
    }
}

void ConfirmRelocateScreen::ShowModal(PlanetVO* planetVO, OnScreenModalResult onModalResult,
                                      const Cookie& modalResultCookie) {
    const CurrentPlayer& player = *Service::CurrentPlayer;
    // The server takes the move by the same rule.
    if (!planetVO || !Rules::CanChooseRelocation(GameRules::Content(), GameRules::Holdings(), planetVO->Uid())) {
        return;
    }
    Service::EventManager->SendEvent(
        EventId::PlanetRelocateButtonPressed,
        Format("{0}|{1}|{2}|{3}", player.GetRawRelocationStarsCount(), player.IsRelocationRequirementMet(),
               planetVO->PlanetBIName(), player.Planet()->PlanetBIName()));

    auto* dialog = New<ConfirmRelocateScreen>(planetVO);
    dialog->OnModalResult = std::move(onModalResult);
    dialog->ModalResultCookie = modalResultCookie;
    dialog->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(dialog);
}

void ConfirmRelocateScreen::InitButtons() {
    AlertScreen::InitButtons();
    perkTitleGroup->SetVisible(false);
    GetElement<UXElement>("PerkEffectRelocation")->SetVisible(false);
    GetElement<UXLabel>("LabelPerkMsg")->SetVisible(false);
    SetupPerkDiscount();
}

void ConfirmRelocateScreen::SetupPerkDiscount() {
    const std::vector<ActivatedPerkData*> perks = Service::PerkManager->GetActiveNavCenterPerks();
    const int discount = Service::PerkManager->GetRelocationCostDiscount();
    // Leaving here keeps discountEnd at 0, so TermsStillHold never refuses and no timer runs.
    if (perks.empty() || discount < 1) {
        return;
    }
    GetElement<UXButton>("btnPerksDlgSmall")->OnClicked = Bind(this, &ConfirmRelocateScreen::OnShowPerksButtonClicked);
    perkTitleGroup->SetVisible(true);
    GetElement<UXElement>("PerkEffectRelocation")->SetVisible(true);
    titleLabel->SetVisible(false);
    GetElement<UXLabel>("LabelTitlePerks")->SetText(title.value_or(""));
    auto* benefit = GetElement<UXLabel>("LabelPerkMsg");
    benefit->SetVisible(true);
    benefit->SetText(lang->Get("perkEffect_desc_Rlo") + lang->Get("perkEffect_descMod_Rlo", discount));

    Service::EventManager->RegisterObserver(this, EventId::ActivePerksUpdated);
    discountEnd = perks.front()->EndTime;
    // The earliest end counts, since the offer changes as soon as one perk stops. With perks
    // ending at 900 and 700, discountEnd becomes 700.
    for (const ActivatedPerkData* perk : perks) {
        discountEnd = std::min<int64_t>(discountEnd, perk->EndTime);
    }
    // A perk can run for longer than a timer can wait; the dialog is then merely rebuilt early.
    const int64_t secondsLeft =
        std::min<int64_t>(TimerManager::MAX_DELAY_SECONDS, discountEnd - Service::ServerAPI->ServerTime());
    // At server time 640 an end of 700 is 60 seconds away. An end already past gives a negative
    // value, which is raised to 0 so the dialog is rebuilt without a wait.
    perkRefreshTimer =
        Service::ViewTimerManager->CreateViewTimer(static_cast<float>(std::max<int64_t>(secondsLeft, 0)), false,
                                                   Bind(this, &ConfirmRelocateScreen::OnPerkExpired));
}

void ConfirmRelocateScreen::OnScreenLoaded() {
    AlertScreen::OnScreenLoaded();
    primaryButton->SetVisible(false);
    ShowButton(secondary2OptionButton, Bind(this, &ConfirmRelocateScreen::OnCancel));
    secondary2Option->SetText(lang->Get("CANCEL"));
    buttonOption2->SetVisible(true);
    primary2Option->SetText(lang->Get("Planets_Relocate_Button"));
    requirementLabel->SetVisible(true);
    requirementLabel->SetText(lang->Get("PLANET_RELOCATE_EQUIPMENT_DEACTIVATE_WARNING"));

    const std::string target = LangUtils::GetPlanetDisplayName(planetVO);
    // Neither offer costs crystals, so both share one handler; the star progress is left out of
    // the free one.
    if (relocationFree || relocationReqMet) {
        ShowButton(primary2OptionButton, Bind(this, &ConfirmRelocateScreen::OnConfirmWithoutCrystals));
        if (!relocationFree) {
            SetRelocationStarText(lang->Get("PLANETS_RELOCATE_MSG_REQ_MET", target));
        }
        return;
    }
    const std::string home = LangUtils::GetPlanetDisplayName(Service::CurrentPlayer->Planet());
    SetRelocationStarText(lang->Get("PLANETS_RELOCATE_CONFIRM_STARS", home, target));
    ShowButton(option2ButtonSkip, Bind(this, &ConfirmRelocateScreen::OnConfirmPayCrystals));
    // The price is kept so that OnConfirmPayCrystals spends exactly the amount shown on the label.
    totalCrystalCost = Service::CurrentPlayer->GetCrystalRelocationCost();
    labelSkipCost->SetText(Concat(totalCrystalCost));
}

void ConfirmRelocateScreen::SetRelocationStarText(const std::string& text) {
    const int earned = Service::CurrentPlayer->GetDisplayRelocationStarsCount();
    const int required = Service::CurrentPlayer->GetRequiredRelocationStars();
    costRequirement->SetVisible(true);
    labelBodyRequirement->SetVisible(true);
    labelBodyRequirement->SetText(text);
    // The casts keep the fraction: 3 stars of 4 fill the slider to 0.75, where integer division
    // would give 0.
    requirementSlider->SetValue(static_cast<float>(earned) / static_cast<float>(required));
    labelStarProgress->SetText(lang->Get("PLANETS_RELOCATE_STARS_ACHIEVED", earned, required));
}

void ConfirmRelocateScreen::Relocate(bool payWithCrystals) {
    // The stars are reset for every kind of move, a crystal one included.
    Service::CurrentPlayer->ResetRelocationStars();
    Service::PlanetRelocationController->SendRelocationRequest(planetVO, payWithCrystals);
}

// The server judges the move by the perks active when the player confirmed it, by the game's clock. The timer that
// rebuilds the dialog at the discount's end falls up to a second after it, in which the dialog still offers the terms
// of the discount: a confirmation then is told that the perk has ended, where the move went out and was refused.
bool ConfirmRelocateScreen::TermsStillHold() {
    if (discountEnd == 0 || PlayerWindow::IsOpen(discountEnd)) {
        return true;
    }
    // The caller gets false only after the dialog is closed and the player told, so all it has to
    // do is return.
    Close(nullptr);
    PlayerWindow::TellClosed("RELOCATION_PERK_ENDED_BEFORE_MOVE");
    return false;
}

void ConfirmRelocateScreen::OnConfirmWithoutCrystals() {
    if (!TermsStillHold()) {
        return;
    }
    // Calls the base directly, because this class's Close also sends the event for leaving without
    // a move.
    AlertScreen::Close(nullptr);
    Relocate(false);
}

void ConfirmRelocateScreen::OnConfirmPayCrystals() {
    if (!TermsStillHold()) {
        return;
    }
    AlertScreen::Close(nullptr);
    // No request goes out when the spend fails; the dialog is closed by then either way.
    if (GameUtils::SpendCrystals(totalCrystalCost)) {
        Relocate(true);
    }
}

void ConfirmRelocateScreen::OnCancel() {
    Close(nullptr);
}

void ConfirmRelocateScreen::OnShowPerksButtonClicked() {
    const SmartEntity* center = Service::BuildingLookupController->GetCurrentNavigationCenter();
    Service::PerkViewController->ShowActivePerksScreen(center->BuildingComp->BuildingType);
}

void ConfirmRelocateScreen::OnPerkExpired() {
    RefreshScreen();
}

// The id and cookie are not needed: this class registers for ActivePerksUpdated alone, and the new
// dialog reads the perks afresh.
EatResponse ConfirmRelocateScreen::OnEvent(EventId, const Cookie&) {
    RefreshScreen();
    return EatResponse::NotEaten;
}

void ConfirmRelocateScreen::RefreshScreen() {
    // A timer or event that arrives while the dialog is closing must not open another one.
    if (!IsClosing()) {
        // The callback is copied, not moved, since this dialog still has to close after it.
        // ShowModal shows nothing if the move is no longer allowed; the old dialog closes all the
        // same.
        ShowModal(planetVO, OnModalResult, ModalResultCookie);
        AlertScreen::Close(nullptr);
    }
}

// The result passed in is ignored and the base gets nullptr, because the relocation is sent from
// here and the opener has nothing to act on.
void ConfirmRelocateScreen::Close(const Cookie&) {
    Service::EventManager->SendEvent(EventId::GalaxyNotEnoughRelocateStarsClose);
    AlertScreen::Close(nullptr);
}

void ConfirmRelocateScreen::OnDestroyElement() {
    // Either manager may already be gone during teardown. Without a discount nothing was
    // registered and perkRefreshTimer is still 0.
    if (Service::EventManager && Service::ViewTimerManager) {
        Service::EventManager->UnregisterObserver(this, EventId::ActivePerksUpdated);
        Service::ViewTimerManager->EnsureTimerKilled(perkRefreshTimer);
    }
    AlertScreen::OnDestroyElement();
}

}  // namespace kelvos
