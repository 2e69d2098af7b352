/*
 * Runs the common part of battle result screens: it waits for two loads, builds the view once,
 * plays the stars and handles leaving or replaying. The layout and the stars may arrive in either
 * order, and each arrival calls TryInit, which holds back until both are settled. Init attaches
 * the stars before the derived screen's hooks, so these can look up the star elements. Timers and
 * animators are recorded as they start, for OnDestroyElement to stop.
 */
#include "game/ui/screens/battle/AbstractBattleEndScreen.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/FactionDecal.h"
#include "game/ui/framework/controls/TroopTooltipHelper.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/battle/ExpendedUnits.h"
#include "game/views/camera/CameraShake.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

AbstractBattleEndScreen::AbstractBattleEndScreen(const std::string& assetName, bool isReplay)
    : ScreenBase(assetName),
      isReplay(isReplay),
      faction(Service::CurrentPlayer->Faction()),
      cameraShake(New<CameraShake>()),
      troopTooltipHelper(New<TroopTooltipHelper>()) {
    const BattleEntry* battle = Service::CombatController->GetCurrentBattle();
    // Without a current battle, a replay counts as the attacker's own view.
    isNonAttackerReplayView = isReplay && battle && battle->AttackerID() != Service::CurrentPlayer->PlayerId;
}

void AbstractBattleEndScreen::OnCreated() {
    ScreenBase::OnCreated();
    // Counted before the request, so that a callback arriving during Load finds the counter
    // already raised.
    ++numAssetsPendingLoad;
    Service::AssetManager->Load(starsHandle, "gui_battle_stars",
                                Bind(this, &AbstractBattleEndScreen::OnStarsLoadSuccess),
                                Bind(this, &AbstractBattleEndScreen::OnAssetLoadFail));
}

bool AbstractBattleEndScreen::WantTransitions() const {
    return !IsClosing();
}

void AbstractBattleEndScreen::OnStarsLoadSuccess(engine::EngineObject* asset, const Cookie&) {
    // Only kept for now: the layout with its placeholder may still be on its way.
    starsAsset = Cast<engine::SceneObject>(asset);
    --numAssetsPendingLoad;
    TryInit();
}

// A failed load counts as finished too: the screen opens without stars instead of staying hidden.
void AbstractBattleEndScreen::OnAssetLoadFail() {
    --numAssetsPendingLoad;
    TryInit();
}

void AbstractBattleEndScreen::OnScreenLoaded() {
    TryInit();
}

void AbstractBattleEndScreen::RefreshView() {
    TryInit();
}

// Several callbacks lead here in no fixed order, and setup lets Init run only once. While the
// stars are pending, or after destruction, a loaded root that was not yet set up is kept inactive.
void AbstractBattleEndScreen::TryInit() {
    if (!IsLoaded() || setup) {
        return;
    }
    if (destroyed || numAssetsPendingLoad > 0) {
        Root()->SetActive(false);
        return;
    }
    setup = true;
    Init();
}

void AbstractBattleEndScreen::Init() {
    Root()->SetActive(true);
    AttachStars();
    InitElements();
    InitButtons();
    InitLabels();
    SetupView();
    // This class overrides SetupRootCollider with an empty body, so the base version has to be
    // named explicitly, once the view is complete.
    ScreenBase::SetupRootCollider();
}

void AbstractBattleEndScreen::AttachStars() {
    if (!starsAsset) {
        return;
    }
    starsObject = AssetManager::CloneSceneObject(starsAsset);
    UXCamera::SetParent(starsObject, ui.Element(StarsPlaceHolderName())->Root());
    // Makes the clone's objects known as elements of this screen, which the star lookups by name
    // depend on.
    CreateElements(starsObject);
}

void AbstractBattleEndScreen::InitButtons() {
    primaryActionButton =
        ui.OnClick("ButtonPrimaryAction", Bind(this, &AbstractBattleEndScreen::OnPrimaryActionButtonClicked));
    replayBattleButton =
        ui.OnClick("ButtonReplayBattle", Bind(this, &AbstractBattleEndScreen::OnReplayBattleButtonClicked));
    EnableButtons(true);
    CurrentBackButton = primaryActionButton;
    CurrentBackDelegate = primaryActionButton->OnClicked;
    AllowFUEBackButton = true;
}

void AbstractBattleEndScreen::InitLabels() {
    ui.SetText("LabelPrimaryAction", lang->Get("CONTINUE"));
}

// Joins an optional replay prefix, the star number and a style suffix. Outside such a replay, star
// 2 of a faction without a style of its own is StarAnim2; Empire and Rovuz add an underscore and
// the style.
std::string AbstractBattleEndScreen::StarName(int star, FactionType style) const {
    const bool styled = style == FactionType::Empire || style == FactionType::Rovuz;
    return Concat(isNonAttackerReplayView ? ReplayPrefix() : "", "StarAnim", star, styled ? Concat("_", style) : "");
}

void AbstractBattleEndScreen::InitStars() {
    for (int star = 1; star <= MAX_STARS; ++star) {
        for (const FactionType style : {FactionType::Neutral, FactionType::Empire, FactionType::Rovuz}) {
            if (UXElement* element = ui.OptionalElement(StarName(star, style))) {
                // Names are compared, not factions, so a faction without its own style matches the
                // Neutral name and shows the plain star.
                element->SetVisible(StarName(star, style) == StarName(star, faction));
            }
        }
    }
}

// Keeps the timer's id, so that OnDestroyElement can cancel a callback that has not fired.
void AbstractBattleEndScreen::StartTimer(float delay, TimerDelegate callback) {
    viewTimers.push_back(Service::ViewTimerManager->CreateViewTimer(delay, false, std::move(callback)));
}

// Three stars begin at 0, 1 and 2 seconds, and OnAllStarsComplete follows at 2.35. With no stars
// it still comes, after 0.35 seconds. A star without an animator is skipped but keeps its slot in
// the timing.
void AbstractBattleEndScreen::AnimateStars(int stars) {
    float delay = 0.0f;
    for (int star = 1; star <= stars; ++star) {
        delay = static_cast<float>(star - 1) * STAR_ANIM_DELAY;
        UXElement* element = ui.OptionalElement(StarName(star, faction));
        const Ref<engine::Animator> starAnimator =
            element ? element->Root()->GetComponent<engine::Animator>() : nullptr;
        if (!starAnimator) {
            Service::Logger->WarnFormat("Unable to play end star anim #{0}", star);
            continue;
        }
        viewAnimators.push_back(starAnimator);
        StartTimer(delay, Bind(this, [this, star, starAnimator] { PlayStar(star, starAnimator); }));
    }
    StartTimer(delay + STAR_ANIM_DURATION, Bind(this, &AbstractBattleEndScreen::OnAllStarsComplete));
}

void AbstractBattleEndScreen::PlayStar(int star, engine::Animator* starAnimator) {
    starAnimator->SetEnabled(true);
    starAnimator->SetTrigger("Show");
    // The shake comes when the star has landed.
    StartTimer(STAR_ANIM_DURATION,
               Bind(this, [this] { cameraShake->Shake(CameraShake::DURATION_SMALL, CameraShake::MAGNITUDE_LARGE); }));
    Service::EventManager->SendEvent(EventId::BattleEndVictoryStarDisplayed, star);
}

void AbstractBattleEndScreen::InitTroopGrid(const std::string& troopGridName, const std::string& troopTemplateName,
                                            BattleEntry* battleEntry) {
    troopGrid = ui.Grid(troopGridName, troopTemplateName);
    // Different units can share an order value, and each still needs its own card.
    troopGrid->DupeOrdersAllowed = true;
    if (isNonAttackerReplayView) {
        // The entry's expended troops have to be set up before ListExpendedUnits reads them.
        battleEntry->SetupExpendedTroops();
    }
    for (const ExpendedUnit& expended : ListExpendedUnits(battleEntry)) {
        CreateDeployableUXElement(expended.unit, expended.count, battleEntry);
    }
    troopGrid->RepositionItems();
    troopGrid->Scroll(0.5f);
}

void AbstractBattleEndScreen::CreateDeployableUXElement(IDeployableVO* unit, int count, BattleEntry* battle) {
    // The card is cloned under the unit's uid first, since the scope on the next line finds its
    // elements by that uid.
    UXElement* item = troopGrid->CloneTemplateItem(unit->Uid());
    const ElementScope card = ui.Item(unit->Uid());
    ShowExpendedUnitModel(unit, card.Sprite(TroopCardIconName()), battle);
    card.SetText(TroopCardAmountName(), LangUtils::GetMultiplierText(count));
    card.ShowLevel(TroopCardLevelName(), TroopCardLevelPlateName(), LangUtils::GetLevelText(unit));
    FactionDecal::UpdateDeployableDecal(card.Uid(), troopGrid, unit, TroopHeroDecalName());
    const int quality =
        UXUtils::GetItemQuality(unit, battle->AttackerEquipment, Service::DeployableShardUnlockController);
    UXUtils::SetCardQuality(this, troopGrid, card.Uid(), quality, TroopCardQualityName(), TroopCardDefaultName());
    card.Show(TroopPrestigeGroupName(), unit->Prestige());
    troopTooltipHelper->RegisterButtonTooltip(card.Button(TroopCardName()), unit, battle);
    troopGrid->AddItem(item, unit->Order());
}

void AbstractBattleEndScreen::EnableButtons(bool enabled) {
    primaryActionButton->SetEnabled(enabled);
    replayBattleButton->SetEnabled(enabled);
}

void AbstractBattleEndScreen::OnPrimaryActionButtonClicked() {
    // The back key comes here too, whatever the state of the button.
    if (!primaryActionButton->Enabled()) {
        return;
    }
    // Disabled at the first press, so that a second click or the back key cannot leave twice.
    EnableButtons(false);
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // Only a PveDefend battle reloads the home map; having no current battle takes the ordinary
    // way home.
    if (battle && battle->Type == BattleType::PveDefend) {
        HomeState::GoToHomeStateAndReloadMap();
        Close({});
    } else {
        HomeState::GoToHomeState(nullptr, false);
    }
    Service::BattlePlaybackController->DiscardLastReplay();
}

void AbstractBattleEndScreen::OnReplayBattleButtonClicked() {
    EnableButtons(false);
    Service::EventManager->SendEvent(EventId::BattleReplayRequested);
}

void AbstractBattleEndScreen::OnDestroyElement() {
    // The exchange empties the member list before the loop, so a repeated call finds nothing left
    // to stop.
    for (engine::Animator* starAnimator : std::exchange(viewAnimators, {})) {
        starAnimator->SetEnabled(false);
    }
    for (const uint32_t id : std::exchange(viewTimers, {})) {
        Service::ViewTimerManager->KillViewTimer(id);
    }
    troopTooltipHelper->Destroy();
    Service::AssetManager->Release(starsHandle);
    engine::Destroy(starsObject);
    starsAsset = nullptr;
    ScreenHelpers::ClearList(troopGrid);
    // The buttons exist only if Init got as far as InitButtons; a screen destroyed while still
    // loading has none to enable.
    if (primaryActionButton) {
        EnableButtons(true);
    }
    cameraShake = nullptr;
    // From here on TryInit no longer builds the view, even if a load callback still arrives.
    destroyed = true;
    ScreenBase::OnDestroyElement();
}

}  // namespace kelvos
