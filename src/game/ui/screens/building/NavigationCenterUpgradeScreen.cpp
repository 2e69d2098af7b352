/*
 * Lets the player choose the planet that a new navigation center level unlocks, either for an
 * upgrade or, in tutorial mode, for a center that was just placed. The confirming buttons start
 * disabled, and PlanetSelected stores selectedPlanet and enables them; the later steps read
 * selectedPlanet without a check, so this order matters. A timed upgrade and the tutorial both go
 * through AskToUnlockPlanet to OnConfirmation, while an instant upgrade has its own dialog and
 * ends in HandleInstantUpgradeRequest. Meanwhile a frame observer keeps the conflict timer of the
 * chosen planet current.
 */
#include "game/ui/screens/building/NavigationCenterUpgradeScreen.h"

#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/GameRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/events/TournamentController.h"
#include "game/galaxy/Planet.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/FinishNowScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/building/NavigationCenterInfoScreen.h"
#include "game/ui/screens/building/SliderControl.h"

namespace kelvos {

NavigationCenterUpgradeScreen::NavigationCenterUpgradeScreen(SmartEntity* selectedBuilding)
    : BuildingInfoScreen(selectedBuilding, true) {}

// Tutorial mode: the base is not told that this is an upgrade, and buildingTypeVO is the level
// being placed. The callback receives true and the planet on confirmation, or two empty cookies if
// the player closes the screen.
NavigationCenterUpgradeScreen::NavigationCenterUpgradeScreen(SmartEntity* selectedBuilding,
                                                             BuildingTypeVO* buildingTypeVO,
                                                             Delegate<void(const Cookie&, const Cookie&)> callback)
    : BuildingInfoScreen(selectedBuilding),
      tutorialMode(true),
      placedLevel(buildingTypeVO),
      callback(std::move(callback)) {}

void NavigationCenterUpgradeScreen::OnCreated() {
    BuildingInfoScreen::OnCreated();
    if (tutorialMode) {
        // Set after the base's OnCreated, so that it replaces whatever level the base picked. The
        // labels and the planet bar then read the placed level from buildingInfo.
        buildingInfo = placedLevel;
    }
}

void NavigationCenterUpgradeScreen::InitGroups() {
    BuildingInfoScreen::InitGroups();
    ui.Show("NavigationCenter");
    // From here on OnViewFrameTime can be called. It writes to labelUnlockPlanetTimer, which
    // InitLabels sets, so both must be done before the next frame. OnDestroyElement ends the
    // registration.
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void NavigationCenterUpgradeScreen::InitLabels() {
    BuildingInfoScreen::InitLabels();
    labelViewGalaxyMap->SetText(lang->Get("s_ViewGalaxyMap"));
    ui.Hide("LowLayoutGroup");
    ui.SetText("LabelUpgradeUnlockPlanet", "");
    // If no planet can be picked, the heading names the headquarters level that is required, or
    // stays blank when there is no such requirement.
    if (CanPickPlanet()) {
        ui.SetText("LabelSelectPlanet",
                   lang->Get(tutorialMode ? "PLANETS_GNC_SELECT_UNLOCK" : "PLANETS_GNC_SELECT_UPGRADE"));
    } else {
        ui.SetText("LabelSelectPlanet",
                   reqBuildingInfo ? lang->Get("PLANETS_GNC_HQ_UPGRADE_REQUIRED", reqBuildingInfo->Lvl()) : "");
        labelHQUpgradeDesc->SetVisible(false);
    }

    // In the tutorial the placed level is itself the one to build, so its own time is shown. An
    // upgrade shows the next level's time, and the whole group is hidden if there is none.
    BuildingTypeVO* levelToBuild = tutorialMode ? buildingInfo : nextBuildingInfo;
    ui.Show("UpgradeTime", levelToBuild != nullptr);
    if (levelToBuild) {
        ui.SetText("LabelUpgrade", lang->Get("PLANETS_GNC_CONSTR_TIME"));
        ui.SetText("LabelUpgradeTime", GameUtils::GetTimeLabelFromSeconds(levelToBuild->Time()));
    }
    // Stays disabled until PlanetSelected has a planet to confirm; InitButtons does the same for
    // the tutorial and instant buttons.
    buttonPrimaryAction->SetEnabled(false);
    ui.SetText("CostLabelConfirm", lang->Get("PLANETS_GNC_UNLOCK_MODAL_BUTTON_CONFIRM"));
    // Kept in a member because the text is rewritten on each frame.
    labelUnlockPlanetTimer = ui.SetText("LabelUnlockPlanetTimer", "");
}

void NavigationCenterUpgradeScreen::InitButtons() {
    BuildingInfoScreen::InitButtons();
    UXButton* confirm =
        ui.OnClick("ButtonTutorialConfirm", Bind(this, &NavigationCenterUpgradeScreen::OnTutorialConfirmClicked));
    confirm->SetVisible(tutorialMode);
    confirm->SetEnabled(false);
    // The caption is a separate label, so it is greyed by hand; PlanetSelected gives it the
    // enabled colour together with the button.
    ui.Label("CostLabelConfirm")->SetTextColor(UXUtils::COLOR_LABEL_DISABLED);
    // Leaving for the galaxy map would abandon the tutorial's choice, so the button works only for
    // an upgrade.
    buttonViewGalaxyMap->SetEnabled(!tutorialMode);
    buttonViewGalaxyMap->OnClicked = Bind(this, &NavigationCenterUpgradeScreen::ViewGalaxyMapClicked);
    buttonInstantBuy->SetEnabled(false);
}

void NavigationCenterUpgradeScreen::OnLoaded() {
    constexpr int SLIDER_PLANETS = 1;
    constexpr int SLIDER_COUNT = 2;
    ui.Hide("SpriteHighlightPlanetPanel");
    InitControls(SLIDER_COUNT);
    InitPlanetSlots();
    InitUpgradePlanetSlider(SLIDER_PLANETS);

    // Switched on just for the hitpoints, which are thereby shown as a comparison in tutorial mode
    // too. It comes after the other set-up calls so that they still see the screen's own value.
    const ScopedValue asComparison(useUpgradeGroup, true);
    InitHitpoints(INFO_SLIDER_HITPOINTS);
}

void NavigationCenterUpgradeScreen::InitPlanetSlots() {
    selectPlanetGrid = ui.Grid("SelectPlanetGrid");
    ui.Show("SelectPlanetTemplate");
    selectPlanetGrid->SetTemplateItem("SelectPlanetCard");
    ui.Hide("SelectPlanetTemplate");
    // PlanetSelected walks this list to group the cards, so it must hold only cards of the current
    // grid.
    unlockablePlanetList.clear();

    CurrentPlayer* player = Service::CurrentPlayer;
    for (PlanetVO* planet : Service::StaticDataController->GetAll<PlanetVO>()) {
        // A planet gets a card only if the rules allow choosing it, the player has not unlocked it
        // yet and it is not the player's current planet.
        if (Rules::CanChoosePlanet(GameRules::Content(), planet->Uid()) &&
            !Contains(player->UnlockedPlanets, planet->Uid()) && !player->IsCurrentPlanet(planet)) {
            AddPlanetCard(planet);
        }
    }
    // With no planet left to offer there is nothing to confirm, so all three confirming buttons
    // go.
    if (unlockablePlanetList.empty()) {
        ui.HideAll({"ButtonPrimary", "BtnInstantBuy", "ButtonTutorialConfirm"});
    }
    selectPlanetGrid->RepositionItems();
    selectPlanetGrid->SetIsScrollable(true);
    selectPlanetGrid->ScrollToItem(0);
}

void NavigationCenterUpgradeScreen::AddPlanetCard(PlanetVO* planet) {
    auto* checkbox = Cast<UXCheckbox>(selectPlanetGrid->CloneTemplateItem(planet->Uid()));
    // A radio group always has one member selected, so the cards join theirs only with the first pick.
    checkbox->SetRadioGroup(NO_RADIO_GROUP);
    // If picking is not allowed, the planets are still shown but their cards cannot be selected.
    if (!CanPickPlanet()) {
        checkbox->SetSelectable(false);
        checkbox->SetSelected(false);
    }
    checkbox->OnSelected = Bind(this, &NavigationCenterUpgradeScreen::PlanetSelected);
    // PlanetSelected receives only the checkbox and reads the planet back from this tag.
    checkbox->Tag = planet;
    checkbox->DelayedSelect(false);

    const ElementScope card = ui.Item(planet->Uid());
    card.Texture("SpriteSelectPlanetImagePlanet")->LoadTexture(NavigationCenterInfoScreen::PlanetTextureName(planet));
    card.SetText("LabelSelectPlanetName", LangUtils::GetPlanetDisplayName(planet));
    // The planet's own order decides its place in the grid, not the order in which the static data
    // lists it.
    selectPlanetGrid->AddItem(checkbox, planet->Order());
    unlockablePlanetList.emplace_back(checkbox);
}

void NavigationCenterUpgradeScreen::InitUpgradePlanetSlider(int sliderIndex) {
    // One planet per level, and the home planet. In the tutorial the level is not built yet.
    const int planets = tutorialMode ? buildingInfo->Lvl() : buildingInfo->Lvl() + 1;
    const int mostPlanets = maxBuildingInfo->Lvl() + 1;
    SliderControl& bar = *sliders[sliderIndex];
    bar.ShowAll();
    bar.DescLabel->SetText(lang->Get("PLANETS_GNC_SLOTS"));
    bar.CurrentLabel->SetText(Concat(planets));
    bar.NextLabel->SetText(ScreenHelpers::GainText(1));
    bar.CurrentSlider->SetValue(ScreenHelpers::Fraction(planets, mostPlanets));
    bar.NextSlider->SetValue(ScreenHelpers::Fraction(planets + 1, mostPlanets));
    prestigeSliders[sliderIndex]->HideAll();
}

void NavigationCenterUpgradeScreen::PlanetSelected(UXCheckbox* card, bool selected) {
    // When the player switches planets, the card that loses its selection may report here as well.
    // It is ignored, so selectedPlanet keeps the latest pick and does not fall back to null.
    if (!selected || !CanPickPlanet()) {
        return;
    }
    selectedPlanet = card->Tag.As<PlanetVO>();
    const char* captionId = tutorialMode ? "PLANETS_GNC_TUT_UNLOCK_MODAL_TITLE" : "PLANETS_GNC_UPGRADE_MODAL_DESC";
    ui.SetText("LabelUpgradeUnlockPlanet", lang->Get(captionId, LangUtils::GetPlanetDisplayName(selectedPlanet)));
    // Only the buttons of the current mode are enabled, and this is the point from which
    // selectedPlanet can be relied on.
    if (tutorialMode) {
        ui.Button("ButtonTutorialConfirm")->SetEnabled(true);
        ui.Label("CostLabelConfirm")->SetTextColor(UXUtils::COLOR_ENABLED);
    } else {
        buttonPrimaryAction->SetEnabled(true);
        buttonInstantBuy->SetEnabled(true);
    }
    // Now that one card is selected, the group's demand for a selected member is met and all cards
    // can join.
    for (UXCheckbox* other : unlockablePlanetList) {
        other->SetRadioGroup(PLANET_RADIO_GROUP);
    }
}

void NavigationCenterUpgradeScreen::OnViewFrameTime(float) {
    labelUnlockPlanetTimer->SetText(ConflictTimerText());
}

// Gives an empty text if no planet is chosen, if the planet has no active tournament, or if that
// tournament is neither upcoming nor live. Otherwise the caption says whether the remaining time
// runs to its start or its end.
std::string NavigationCenterUpgradeScreen::ConflictTimerText() const {
    TournamentVO* conflict =
        selectedPlanet ? TournamentController::GetActiveTournamentOnPlanet(selectedPlanet->Uid()) : nullptr;
    const TimedEventState state = conflict ? TimedEventUtils::GetState(conflict) : TimedEventState::Invalid;
    if (state != TimedEventState::Upcoming && state != TimedEventState::Live) {
        return "";
    }
    const char* id = state == TimedEventState::Live ? "PLANETS_GNC_UPGRADE_CONFLICT_ENDS"
                                                    : "PLANETS_GNC_UPGRADE_NEXT_CONFLICT_BEGINS";
    return lang->Get(id, LangUtils::FormatTime(TimedEventUtils::GetSecondsRemaining(conflict)));
}

// Whatever the player had to buy first, the flow starts over so that it ends in the planet's confirmation.
void NavigationCenterUpgradeScreen::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie) && !NeedsKobit()) {
        OnUpgradeButtonClicked(nullptr);
    }
}

void NavigationCenterUpgradeScreen::OnPayMeForKobitResult(const Cookie& result, const Cookie&) {
    if (result) {
        OnUpgradeButtonClicked(nullptr);
    }
}

// Does not call the base, so the upgrade does not start yet. It starts in ConfirmUpgrade, after
// the player has agreed to the planet.
void NavigationCenterUpgradeScreen::OnPostUpgradeButtonClicked() {
    AskToUnlockPlanet("PLANETS_GNC_UNLOCK_MODAL_DESC");
}

AlertScreen* NavigationCenterUpgradeScreen::AskToUnlockPlanet(const std::string& messageId) {
    const std::string message = lang->Get(messageId, LangUtils::GetPlanetDisplayName(selectedPlanet));
    // The planet travels with the dialog as its cookie and comes back as the second argument of
    // OnConfirmation.
    AlertScreen* alert =
        AlertScreen::ShowModal(false, lang->Get("PLANETS_GNC_UNLOCK_MODAL_TITLE"), message,
                               Bind(this, &NavigationCenterUpgradeScreen::OnConfirmation), selectedPlanet);
    alert->SetPrimaryLabelText(lang->Get("s_Confirm"));
    alert->SetTextureInset(NavigationCenterInfoScreen::PlanetTextureName(selectedPlanet));
    return alert;
}

void NavigationCenterUpgradeScreen::OnTutorialConfirmClicked() {
    // Stores the key of the name, not the translated text, so the stored value does not depend on
    // the language. Both prefs are written when the button is pressed, before the dialog is
    // answered; pressing it again for another planet overwrites them.
    Service::SharedPlayerPrefs->SetPref("1stPlaName", LangUtils::GetPlanetDisplayNameKey(selectedPlanet->Uid()));
    Service::SharedPlayerPrefs->SetPref("1stPlaUid", selectedPlanet->Uid());
    AlertScreen* alert = AskToUnlockPlanet("PLANETS_GNC_TUTORIAL_MESSAGE");
    alert->AllowFUEBackButton = true;
    alert->Tag = "Tutorial";
}

void NavigationCenterUpgradeScreen::OnConfirmation(const Cookie& result, const Cookie& cookie) {
    // An empty result means the player declined, and the screen stays open for another choice. The
    // second test ignores an answer that arrives while the screen is already closing.
    if (!result || IsClosing()) {
        return;
    }
    // A copy, because ConfirmUpgrade closes the screen and the event below still needs the uid.
    const std::string planetUid = cookie.As<PlanetVO>()->Uid();
    // The member is emptied before the call, so the callback is no longer stored here if the call
    // leads back into this screen.
    std::exchange(callback, nullptr)(true, cookie);
    // The tutorial has no upgrade to start, so the planet is unlocked for the player directly. For
    // an upgrade the uid is handed over with the request instead.
    if (tutorialMode) {
        Service::CurrentPlayer->AddUnlockedPlanet(planetUid);
    } else {
        ConfirmUpgrade();
    }
    Service::EventManager->SendEvent(EventId::PlanetScoutingStart, planetUid);
    Close({});
}

void NavigationCenterUpgradeScreen::ConfirmUpgrade() {
    StartUpgradeAndClose(selectedPlanet->Uid());
}

void NavigationCenterUpgradeScreen::OnInstantUpgradeButtonClicked(UXButton*) {
    // Checked before the dialog opens, so the player is not asked to confirm a price for an
    // upgrade that the storage rules out.
    if (WarnIfStorageTooSmall()) {
        return;
    }
    // Asks whatever the price, because the choice of the planet is final.
    const int price = GameUtils::CrystalCostToInstantUpgrade(nextBuildingInfo);
    const std::string message = lang->Get("PLANETS_GNC_INSTANT_MODAL_DESC", lang->ThousandsSeparated(price),
                                          LangUtils::GetPlanetDisplayName(selectedPlanet));
    FinishNowScreen* dialog = FinishNowScreen::ShowModalWithNoContract(
        selectedBuilding, Bind(this, &NavigationCenterUpgradeScreen::ConfirmInstantUpgrade), {}, price,
        lang->Get("PLANETS_GNC_UNLOCK_MODAL_TITLE"), message, true);
    dialog->SetTextureInset(NavigationCenterInfoScreen::PlanetTextureName(selectedPlanet));
}

void NavigationCenterUpgradeScreen::HandleInstantUpgradeRequest() {
    // Acts only if an instant upgrade is pending and a planet is chosen. The planet is added to
    // the player's unlocked ones first, then the request is sent with the same uid.
    if (HasPendingInstantUpgrade() && selectedPlanet) {
        Service::CurrentPlayer->AddUnlockedPlanet(selectedPlanet->Uid());
        SendInstantUpgrade(selectedPlanet->Uid());
    }
}

void NavigationCenterUpgradeScreen::ViewGalaxyMapClicked() {
    NavigationCenterInfoScreen::ViewGalaxyMap(this);
}

void NavigationCenterUpgradeScreen::HandleClose(UXButton*) {
    // While closing is not allowed, the press has no effect and the callback is kept for later.
    if (!allowClose) {
        return;
    }
    // Two empty cookies tell the caller that no planet was confirmed, in contrast to the true that
    // OnConfirmation passes.
    std::exchange(callback, nullptr)({}, {});
    Close({});
}

void NavigationCenterUpgradeScreen::ActivateHighlight() {
    ui.Show("SpriteHighlightPlanetPanel");
    // The arrow belongs to the shared UI, not to this screen, so it does not vanish with the
    // screen and DeactivateHighlight has to hide it.
    Service::UXController->MiscElementsManager->AlignArrow(ui.Element("SelectPlanetArrowPlaceholder")->Position());
}

void NavigationCenterUpgradeScreen::DeactivateHighlight() {
    ui.Hide("SpriteHighlightPlanetPanel");
    Service::UXController->MiscElementsManager->HideArrow();
}

void NavigationCenterUpgradeScreen::OnDestroyElement() {
    // Without a grid the planet cards were not set up, so there is nothing to clear. Setting it to
    // null also makes a second call skip this block.
    if (selectPlanetGrid) {
        selectPlanetGrid->Clear();
        selectPlanetGrid = nullptr;
        DeactivateHighlight();
    }
    unlockablePlanetList.clear();
    selectedPlanet = nullptr;
    callback = nullptr;
    // Ends the frame callbacks before the base destroys the elements, since OnViewFrameTime writes
    // to one of the labels.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    BuildingInfoScreen::OnDestroyElement();
}

}  // namespace kelvos
