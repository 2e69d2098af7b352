/*
 * Answers the HUD's buttons and keeps their jewels, stickers, promotion glow and squad screen up
 * to date. A click handler typically opens a screen through ScreenController and then sends an
 * event that announces the click. The jewels are recomputed from the controllers and can be left
 * out of a layout, so the jewel helpers accept null. The squad screen is one object held in
 * persistentSquadScreen: it is created once, slid in and out, and the pointer is cleared when the
 * screen is destroyed. The promotion button shares a timer and a shown flag among the methods that
 * start and stop its glow.
 */
#include "game/ui/hud/HUD.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/combat/damage/ShieldController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/time/TimerManager.h"
#include "game/events/TelvaneController.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/values/HudConfig.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/LeaderboardsScreen.h"
#include "game/squads/screens/SquadJoinScreen.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/offers/LimitedEditionItems.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/account/SettingsScreen.h"
#include "game/ui/screens/battle/BattleLogScreen.h"
#include "game/ui/screens/battle/ExpendedUnits.h"
#include "game/ui/screens/building/NavigationCenterUpgradeScreen.h"
#include "runtime/engine/animation/Animator.h"

namespace kelvos {
namespace {

// The war whose preparation badge the player has seen.
constexpr const char* WAR_PREP_BADGE_PREF = "WarPrepBadge";

// A null jewel is skipped, so callers need not know whether the layout has it. Callers clear a
// jewel by passing 0.
void SetJewel(JewelControl* jewel, int count) {
    if (jewel) {
        jewel->SetValue(count);
    }
}

// Marks a jewel with an exclamation text instead of a number. Passing false writes an empty text,
// so a flag set earlier is removed.
void FlagJewel(JewelControl* jewel, bool flagged) {
    if (jewel) {
        jewel->SetText(flagged ? Service::Lang->Get("WAR_EXCLAMATION") : "");
    }
}

// The screen is handed over before the event is sent, so observers of the announcement run when
// ScreenController already has it.
void OpenFromHud(ScreenBase* screen, EventId announcement) {
    Service::ScreenController->AddScreen(screen);
    Service::EventManager->SendEvent(announcement);
}

// The tab is chosen before the store is added to ScreenController, so the store is not first put
// up on another tab.
StoreScreen* StoreOnTab(StoreTab tab) {
    StoreScreen* store = New<StoreScreen>();
    store->OpenStoreTab(tab);
    return store;
}

int HighestHQLevelOrZero() {
    return Service::BuildingLookupController ? Service::BuildingLookupController->GetHighestLevelHQ() : 0;
}

// Gives back whatever was reserved for a battle that the player has only looked at.
void AbandonScoutedBattle(BattleType type) {
    // Triggers, the event and the shield effects are dealt with for a battle of any type; only a
    // buff base and a PvP target have something to release. A PvpAttackSquadWar battle, for
    // example, passes both type tests and releases nothing.
    Service::CombatTriggerManager->UnregisterAllTriggers();
    Service::EventManager->SendEvent(EventId::BattleLeftBeforeStarting);
    if (type == BattleType::PveBuffBase) {
        Service::SquadController->WarManager->ReleaseCurrentlyScoutedBuffBase();
    } else if (type == BattleType::Pvp) {
        Service::PvpManager->ReleasePvpTarget();
    }
    Service::ShieldController->StopAllEffects();
}

}  // namespace

void HUD::OnBattleButtonClicked() {
    OpenPlanetViewScreen();
}

// Open screens are closed before the view moves to the player's own planet, so none is left over
// it.
void HUD::OpenPlanetViewScreen(CampaignScreenSection setSection) {
    Service::ScreenController->CloseAll();
    Service::GalaxyViewController->GoToPlanetView(Service::CurrentPlayer->PlanetId(), setSection);
    Service::EventManager->SendEvent(EventId::HUDBattleButtonClicked);
}

void HUD::OnLogButtonClicked() {
    OpenBattleLog();
    Service::EventManager->SendEvent(EventId::HUDBattleLogButtonClicked);
}

// Opening the log counts as having seen it, so the jewel is cleared. Since UpdateLogJewel fills it
// only once, it stays cleared afterwards.
void HUD::OpenBattleLog() {
    HideLogJewel();
    Service::ScreenController->AddScreen(New<BattleLogScreen>());
}

void HUD::OnLeaderboardButtonClicked() {
    OpenLeaderBoard();
    Service::EventManager->SendEvent(EventId::HUDLeaderboardButtonClicked);
}

void HUD::OpenLeaderBoard() {
    // An empty planet id means that no particular planet is asked for.
    OpenConflictLeaderBoardWithPlanet({});
}

void HUD::OpenConflictLeaderBoardWithPlanet(const std::string& planetId) {
    Service::ScreenController->AddScreen(New<LeaderboardsScreen>(true, planetId));
}

void HUD::OnTelvaneButtonClicked() {
    Service::TelvaneController->OpenTelvane();
    Service::EventManager->SendEvent(EventId::HUDTelvaneButtonClicked);
}

void HUD::OnSettingsButtonClicked() {
    OpenFromHud(New<SettingsScreen>(), EventId::HUDSettingsButtonClicked);
}

void HUD::OnSquadsButtonClicked() {
    OpenJoinSquadPanel();
    Service::EventManager->SendEvent(EventId::HUDSquadsButtonClicked);
}

void HUD::OpenJoinSquadPanel() {
    Service::ScreenController->AddScreen(New<SquadJoinScreen>());
}

// The HUD is hidden at once and the panel follows after one second, through a timer that does not
// repeat. Nothing here shows the HUD again.
void HUD::OpenJoinSquadPanelAfterDelay() {
    constexpr float DELAY_SECONDS = 1.0f;
    SetVisible(false);
    Service::ViewTimerManager->CreateViewTimer(DELAY_SECONDS, false, Bind(this, &HUD::OpenJoinSquadPanel));
}

void HUD::OnStoreButtonClicked() {
    OpenFromHud(New<StoreScreen>(), EventId::HUDStoreButtonClicked);
}

void HUD::OnCrystalButtonClicked() {
    OpenFromHud(StoreOnTab(StoreTab::Crystals), EventId::HUDCrystalButtonClicked);
}

void HUD::OnShieldButtonClicked() {
    OpenFromHud(StoreOnTab(StoreTab::Protection), EventId::HUDShieldButtonClicked);
}

// The button may be null when the call does not come from a press. Otherwise it is disabled first,
// so that a second press cannot leave the same battle twice. A replay is only told to end, and
// this method does not go home itself in that case.
void HUD::OnHomeButtonClicked(UXButton* button) {
    if (button) {
        button->SetEnabled(false);
    }
    if (Service::GameStateMachine->IsIn<BattlePlaybackState>()) {
        Service::CombatController->EndBattleRightAway();
        return;
    }
    if (Service::GameStateMachine->IsIn<BattleStartState>()) {
        // The type is read before the battle is abandoned, because it also decides where to go
        // next: a buff base or a squad war attack returns to the war board, while a scouted PvP
        // target is released and the player goes home.
        const BattleType type = Service::CombatController->GetCurrentBattle()->Type;
        AbandonScoutedBattle(type);
        if (type == BattleType::PveBuffBase || type == BattleType::PvpAttackSquadWar) {
            Service::SquadController->WarManager->StartTranstionFromWarBaseToWarBoard();
            return;
        }
    }
    HomeState::GoToHomeState(nullptr, false);
}

// The server makes the next move free once the navigation center is bought; a choice that is given up buys none,
// and takes the free move back.
void HUD::InitialNavigationCenterPlanetSelect(SmartEntity* entity, BuildingTypeVO* buildingTypeVO,
                                              Delegate<void(const Cookie&, const Cookie&)> callback) {
    // Has to be read before SetFreeRelocation at the end changes the count. The lambda keeps a
    // copy, since it runs long after this method has returned: with 3 stars before, giving up the
    // choice sets the count to 3 again.
    const int32_t starsBefore = Service::CurrentPlayer->GetRawRelocationStarsCount();
    const auto onChoice = [callback, starsBefore](const Cookie& result, const Cookie& planet) {
        // A result of nothing means that the choice was given up. The stars are restored before
        // the callback runs, so the callback sees the old count.
        if (result.IsNothing()) {
            Service::CurrentPlayer->SetRelocationStartsCount(starsBefore);
        }
        if (callback) {
            callback(result, planet);
        }
    };
    Service::ScreenController->AddScreen(
        New<NavigationCenterUpgradeScreen>(entity, buildingTypeVO, Bind(this, onChoice)));
    Service::CurrentPlayer->SetFreeRelocation();
}

void HUD::UpdateSquadJewelCount() {
    if (!GameConstants::SQUAD_INVITES_ENABLED) {
        return;
    }
    const SquadStateManager* squadState = Service::SquadController->StateManager;
    // Invitations matter only to a player without a squad. For a member the jewel is not touched
    // at all.
    if (!squadState->GetCurrentSquad()) {
        SetJewel(jewels.clans, CountOf(squadState->SquadInvites));
    }
}

void HUD::UpdateStoreJewel() {
    // Cleared first because UpdateStoreSticker returns early when there is no sticker, and an old
    // one would otherwise stay.
    SetJewel(jewels.leiSticker, 0);
    UpdateStoreSticker();

    // While the map reloads, the buildings that would be counted are not there.
    const auto* home = Service::GameStateMachine->CurrentStateAs<HomeState>();
    const bool baseIsShown = (home && !home->ForceReloadMap) || Service::GameStateMachine->IsIn<EditBaseState>();
    // When the base is not shown or has no HQ, the store jewel keeps its last number.
    // WorldLoadComplete and later building events count again.
    if (baseIsShown && Service::BuildingLookupController->GetCurrentHQ()) {
        SetJewel(jewels.store, GetBadgeCount());
    }
}

int HUD::GetBadgeCount() const {
    return StoreScreen::CountUnlockedUnbuiltBuildings();
}

void HUD::UpdateStoreSticker() {
    const StickerVO* sticker = Service::StickerController
                                   ? Service::StickerController->GetStoreStickerToDisplay(StickerType::ShopButton)
                                   : nullptr;
    JewelControl* jewel = jewels.leiSticker;
    if (!sticker || !jewel) {
        return;
    }
    jewel->SetText(Service::Lang->Get(sticker->LabelText()));
    jewel->SetIcon(sticker->IconAsset());
    // Switches the jewel between its two looks: true when the sticker has an icon, false when it
    // has only a label.
    jewel->SetAnimParamBool("SwapJewels", !sticker->IconAsset().empty());
    // Both colours are optional in the record. An empty one leaves the jewel's colour unchanged.
    if (!sticker->LabelColor().empty()) {
        jewel->SetColor(sticker->LabelColor());
    }
    if (!sticker->GradientColor().empty()) {
        jewel->SetGradientColor(sticker->GradientColor());
    }
}

void HUD::HideStoreJewel() {
    SetJewel(jewels.store, 0);
}

void HUD::UpdateLogJewel() {
    // The count of battles fought while the player was away is taken once. The test of the jewel
    // comes first, so a call made before it exists does not use up that one time; later calls
    // change nothing.
    if (jewels.log && !logVisited) {
        logVisited = true;
        jewels.log->SetValue(CountOf(Service::PvpManager->GetBattlesThatHappenOffline()));
    }
}

void HUD::HideLogJewel() {
    SetJewel(jewels.log, 0);
}

void HUD::UpdateTelvaneJewel() {
    SetJewel(jewels.telvane, Service::TelvaneController->CalculateBadgeCount());
}

// While its content is prepared the button leaves the generic list, so that no set can show it.
void HUD::UpdateTelvaneButtonVisibility(bool visible) {
    // The set of controls for the present state decides whether the button belongs on screen. If
    // it does not, hiding changes nothing, neither the button nor the list.
    const bool wanted = CurrentHudConfig && CurrentHudConfig->Has("Newspaper");
    if (wanted) {
        telvaneButton->SetVisible(visible);
    }
    UXElement* button = telvaneButton;
    // The check keeps the button from being listed twice. RemoveFirst takes out a single entry, so
    // a second one would survive and let a set show the button during preparation.
    if (visible && !Contains(genericConfigElements, button)) {
        genericConfigElements.emplace_back(button);
    } else if (!visible && wanted) {
        RemoveFirst(genericConfigElements, button);
    }
}

// Brings the war button in line with the phase of the war. The grace phases share the look and the
// caption of the phase they belong to but get no jewel: in PhasePrepGrace the prep element shows
// and both jewels stay cleared.
void HUD::UpdateWarButton() {
    const ElementScope ui(this);
    const SquadWarManager* war = Service::SquadController->WarManager;
    const SquadWarStatusType phase = war->GetCurrentStatus();
    const bool preparing = phase == SquadWarStatusType::PhasePrep || phase == SquadWarStatusType::PhasePrepGrace;
    const bool fighting = phase == SquadWarStatusType::PhaseAction || phase == SquadWarStatusType::PhaseActionGrace;
    const bool coolingDown = phase == SquadWarStatusType::PhaseCooldown;

    const bool tutorialSeen = Service::SharedPlayerPrefs->GetPref<int32_t>("WarTut") >= 1;
    // Shown until the preference reaches 1, and only from the HQ level at which a player can take
    // part in wars.
    ui.Show("WarTutorial", !tutorialSeen && Service::BuildingLookupController &&
                               HighestHQLevelOrZero() >= GameConstants::WAR_PARTICIPANT_MIN_LEVEL);
    // OnWarButtonClicked disables the button, and this gives it back.
    warButton->SetEnabled(true);
    ui.Show("WarPrep", preparing);
    ui.Show("WarAction", fighting);
    ui.Show("WarReward", coolingDown);

    // Both are cleared before the phase is looked at, so a number from the action phase does not
    // remain in cooldown.
    SetJewel(jewels.war, 0);
    SetJewel(jewels.warPrep, 0);
    if (phase == SquadWarStatusType::PhasePrep) {
        const std::string seenWarId = Service::SharedPlayerPrefs->GetPref<std::string>(WAR_PREP_BADGE_PREF);
        // The badge shows until the player has pressed the button during this war's preparation,
        // which stores the WarId. A new war has another id and brings the badge back; while there
        // is no war data it shows too.
        FlagJewel(jewels.warPrep, !war->CurrentSquadWar || war->CurrentSquadWar->WarId != seenWarId);
    } else if (phase == SquadWarStatusType::PhaseAction) {
        const SquadWarParticipantState* participant = war->GetCurrentParticipantState();
        // Shows the attacks the player has left, so 2 turns give a 2. A squad member who is not a
        // participant gets 0.
        SetJewel(jewels.war, participant ? participant->TurnsLeft : 0);
    } else if (coolingDown) {
        FlagJewel(jewels.warPrep, war->GetCurrentPlayerCurrentWarReward() != nullptr);
    }

    const char* caption = preparing     ? "WAR_BUTTON_PREP_PHASE"
                          : fighting    ? "WAR_BUTTON_ACTION_PHASE"
                          : coolingDown ? "WAR_BUTTON_COOLDOWN_PHASE"
                                        : "WAR_BUTTON_OPEN_PHASE";
    ui.SetText("LabelWar", Service::Lang->Get(caption));
}

// The button is disabled until UpdateWarButton runs again, so the launch flow is not started
// twice. Pressing it in the prep phase records the war as seen, which is what clears the prep
// badge at the next update.
void HUD::OnWarButtonClicked() {
    warButton->SetEnabled(false);
    const SquadWarManager* war = Service::SquadController->WarManager;
    if (war->GetCurrentStatus() == SquadWarStatusType::PhasePrep && war->CurrentSquadWar) {
        Service::SharedPlayerPrefs->SetPref(WAR_PREP_BADGE_PREF, war->CurrentSquadWar->WarId);
    }

    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    // The squad id and the server time are joined by a bar. A player without a squad at time 5000
    // gives "NULL|5000".
    const std::string message = Concat(squad ? squad->SquadID : "NULL", "|", Service::ServerAPI->ServerTime());
    Service::BILoggingController->TrackGameAction(Concat(HighestHQLevelOrZero()), "UI_squadwar_HUD", message);
    Service::EventManager->SendEvent(EventId::WarLaunchFlow);
}

void HUD::UpdateTargetedBundleButtonVisibility() {
    const TargetedBundleController* offers = Service::TargetedBundleController;
    // An offer may come in any state, but the button shows only where the state's controls include it, as the
    // news feed's does: otherwise it would stand over the war board or a battle.
    const bool wanted = CurrentHudConfig && CurrentHudConfig->Has("SpecialPromo");
    targetedBundleButton->SetVisible(wanted && offers && offers->CanDisplaySPDButton());
    // A visible button implies that offers is not null, since SetVisible above got false
    // otherwise. That is why offers is used here without a test of its own.
    if (!UXUtils::IsVisibleInHierarchy(targetedBundleButton) || !offers->CurrentTargetedOffer) {
        return;
    }
    const TargetedBundleVO* offer = offers->CurrentTargetedOffer;
    const ElementScope ui(this);
    ui.SetText("LabelSpecialPromo", Service::Lang->Get(offer->IconString()));
    // Fills the timer label at once instead of leaving it empty or out of date until the next
    // clock tick.
    UpdateTargetedBundleViewTimer();
    if (const auto* texture = Service::StaticDataController->GetOptional<TextureVO>(offer->IconImage())) {
        ui.Texture("TextureSpecialPromo")->LoadTexture(texture->AssetName());
    } else {
        Service::Logger->ErrorFormat(
            "HUD::UpdateTargetedBundleButtonVisibility Could Not find texture vo for {0} in offer {1}",
            offer->IconImage(), offer->Uid());
    }
    RestartPromoButtonGlow();
}

void HUD::UpdateTargetedBundleViewTimer() {
    TargetedBundleController* offers = Service::TargetedBundleController;
    if (!offers || !offers->CurrentTargetedOffer) {
        return;
    }
    // Widened to 64 bits before the subtraction, so an offer that has run out gives a negative
    // number. With an expiry of 1000 and a server time of 940 the label shows 60 seconds.
    const int64_t remaining = int64_t{offers->OfferExpiresAt} - Service::ServerAPI->ServerTime();
    if (remaining > 0) {
        ElementScope(this).SetText("LabelSpecialPromoTimer",
                                   Service::Lang->Get("expires_in", LangUtils::FormatTime(remaining)));
    } else if (!offers->FetchingNewOffer) {
        offers->GetNewOffer();
    }
}

// Follows the HUD as it is shown and hidden. A button hidden on its own account is left alone;
// otherwise the glow starts again with the HUD, and the display is logged each time. When the HUD
// is hidden, a glow that has been started is stopped.
void HUD::UpdatePromoGlowForVisibility() {
    if (!UXUtils::IsVisibleInHierarchy(targetedBundleButton)) {
        return;
    }
    TargetedBundleController* offers = Service::TargetedBundleController;
    if (offers && offers->CurrentTargetedOffer && Visible()) {
        RestartPromoButtonGlow();
        offers->LogTargetedBundleBI("icon_display");
    } else if (targetedBundleGlowShown) {
        StopPromoButtonGlowEffect();
    }
}

// The effect is cleared first so that it can start from the beginning. Unless the constant allows
// repeats, it is shown only while targetedBundleGlowShown is false; stopping the glow does not
// reset that flag.
void HUD::RestartPromoButtonGlow() {
    targetedBundleButtonGlowAnim->SetTrigger("ClearEffect");
    if (GameConstants::PROMO_BUTTON_RESHOW_GLOW || !targetedBundleGlowShown) {
        ShowPromoButtonGlowEffect();
    }
}

// A duration of 0 means no glow, a negative one a glow without end.
void HUD::ShowPromoButtonGlowEffect() {
    const int seconds = GameConstants::PROMO_BUTTON_GLOW_DURATION;
    if (seconds == 0) {
        return;
    }
    targetedBundleButtonGlowAnim->SetTrigger("ShowEffect");
    targetedBundleGlowShown = true;
    if (seconds > 0) {
        // The timer of an earlier glow has to go first. With a duration of 10 seconds and a
        // restart after 6, the old timer would stop the new glow after only 4.
        Service::ViewTimerManager->EnsureTimerKilled(targetedBundleGlowTimerID);
        targetedBundleGlowTimerID = Service::ViewTimerManager->CreateViewTimer(
            static_cast<float>(seconds), false, Bind(this, &HUD::StopPromoButtonGlowEffect));
    }
}

void HUD::StopPromoButtonGlowEffect() {
    // A hidden animator is back in its first state already and would only keep the trigger for later.
    if (Visible()) {
        targetedBundleButtonGlowAnim->SetTrigger("StopEffect");
    }
    // Needed when the glow is stopped early, as when the HUD is hidden: otherwise the timer would
    // fire later and stop a glow started since.
    Service::ViewTimerManager->EnsureTimerKilled(targetedBundleGlowTimerID);
}

void HUD::OnSpecialPromotionButtonClicked() {
    TargetedBundleController* offers = Service::TargetedBundleController;
    TargetedBundleVO* offer = offers->CurrentTargetedOffer;
    if (!offer) {
        return;
    }
    // An offer that holds a crate is shown in the crate's own info screen, other offers in the
    // general bundle screen. Both send the same event, so observers need not tell them apart.
    if (CrateVO* crate = offers->GetCrateVOFromTargetedOffer(offer)) {
        OpenFromHud(CrateInfoModalScreen::CreateForTargetedOffer(offer, crate),
                    EventId::HUDSpecialPromotionButtonClicked);
    } else {
        OpenFromHud(New<TargetedBundleScreen>(), EventId::HUDSpecialPromotionButtonClicked);
    }
    offers->LogTargetedBundleBI("icon_tap");
}

// Does nothing while a screen exists, so there is at most one. It is added without being modal,
// which lets the HUD be used beside it.
void HUD::CreateSquadScreen() {
    if (!persistentSquadScreen) {
        persistentSquadScreen = New<SquadSlidingScreen>();
        Service::ScreenController->AddScreen(persistentSquadScreen, /*modal=*/false, /*visibleScrim=*/true);
    }
}

// Ends the squad screen in one of three ways, depending on where it is. When open, it slides shut
// and the pointer stays set until the slide has ended, so CreateSquadScreen makes no second one in
// the meantime. When sliding or closed, it is gone at once and the pointer is cleared here.
void HUD::DestroySquadScreen() {
    if (!persistentSquadScreen) {
        return;
    }
    if (persistentSquadScreen->IsOpen()) {
        // It calls PrepForSquadScreenCreate when the slide has ended.
        persistentSquadScreen->AnimateClosed(true, nullptr);
        return;
    }
    // One caught sliding is put at rest at once: its slide hid the HUD and denied input, and only the end of a
    // slide gives them back.
    if (persistentSquadScreen->IsOpening() || persistentSquadScreen->IsAnimClosing()) {
        persistentSquadScreen->InstantClose(true, nullptr);
    } else {
        persistentSquadScreen->Close(nullptr);
    }
    persistentSquadScreen = nullptr;
}

// Only forgets the pointer; the screen has closed itself by then. After this, CreateSquadScreen
// can make a new one.
void HUD::PrepForSquadScreenCreate() {
    persistentSquadScreen = nullptr;
}

void HUD::SetSquadScreenVisibility(bool visible) {
    if (persistentSquadScreen) {
        persistentSquadScreen->SetVisible(visible);
    }
}

void HUD::SetSquadScreenAlwaysOnTop(bool onTop) {
    if (persistentSquadScreen) {
        persistentSquadScreen->IsAlwaysOnTop = onTop;
    }
}

void HUD::SlideSquadScreenOpen() {
    if (persistentSquadScreen) {
        persistentSquadScreen->AnimateOpen();
    }
}

// The false keeps the screen for the next opening, where DestroySquadScreen passes true to be rid
// of it.
void HUD::SlideSquadScreenClosed() {
    if (persistentSquadScreen) {
        persistentSquadScreen->AnimateClosed(false, nullptr);
    }
}

void HUD::SlideSquadScreenClosedInstantly() {
    if (persistentSquadScreen) {
        persistentSquadScreen->InstantClose(false, nullptr);
    }
}

// False while the screen is still sliding open; the method below counts that time as open too.
bool HUD::IsSquadScreenOpenAndCloseable() const {
    return persistentSquadScreen && persistentSquadScreen->IsOpen();
}

bool HUD::IsSquadScreenOpenOrOpeningAndCloseable() const {
    return persistentSquadScreen && (persistentSquadScreen->IsOpen() || persistentSquadScreen->IsOpening());
}

// The state is set before the slide begins, so the screen opens on the chat. Without a squad
// screen only the state changes, and it holds for a later opening.
void HUD::OpenSquadMessageScreen() {
    Service::SquadController->StateManager->SquadScreenState = SquadScreenState::Chat;
    SlideSquadScreenOpen();
}

void HUD::OpenSquadAdvancementScreen() {
    Service::SquadController->StateManager->SquadScreenState = SquadScreenState::Advancement;
    SlideSquadScreenOpen();
}

// The battle and editing states in which the home interface has no place. OnGameStateChanged tests
// for the war base editor before it asks here, so for that state this answer does not decide what
// happens there.
bool HUD::ShouldDestroyOrHideHomeStateUI(IState* state) {
    return Cast<BattleStartState>(state) || Cast<BattlePlaybackState>(state) || Cast<EditBaseState>(state) ||
           Cast<WarBaseEditorState>(state);
}

}  // namespace kelvos
