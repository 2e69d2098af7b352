/*
 * Loads the HUD's asset, binds its elements to fields and handlers, and then shows the controls
 * that the current HudConfig names. OnCreated starts the load, and OnAssetLoaded binds everything,
 * moves the controls out and announces the HUD with HudComplete. From then on ConfigureControls
 * applies a config: it switches the generic elements first, lets the battle, home and war steps
 * adjust them, and finally animates the controls in. While that animation runs SetVisible only
 * notes the wish, and OnAnimationComplete carries it out.
 */
#include "game/ui/hud/HUD.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/events/TournamentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/values/HudConfig.h"
#include "game/squads/SquadController.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUDBaseLayoutToolView.h"
#include "game/ui/hud/HUDResourceView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/CameraManager.h"
#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

constexpr const char* HUD_ASSET_NAME = "gui_hud";

// The groups whose clips bring the controls in and take them out.
constexpr std::array<std::string_view, 4> ANIMATION_TRANSITION_WHITE_LIST = {"PlayerBottomLeft", "PlayerBottomRight",
                                                                             "PlayerInfo", "Currency"};

// ShowGenericElements compares these with the names in the config: an element listed here is
// hidden by a config that does not name it. An element left out of the list keeps its visibility
// unless other code changes it.
constexpr std::array GENERIC_ELEMENT_NAMES = {
    "Currency",        "Kobits",         "Crystals",          "OpponentInfo",          "MedalInfo",
    "PlayerInfo",      "Shield",         "SpecialPromo",      "LabelBaseNameOpponent", "ButtonHome",
    "ButtonEdit",      "ButtonExitEdit", "BtnToggleWalls",    "ButtonStore",           "ButtonBattle",
    "ButtonWar",       "ButtonLog",      "ButtonLeaderboard", "ButtonSettings",        "ButtonClans",
    "ButtonEndBattle", "DamageStars",    "ReplayControls",    "ButtonNextBattle",      "LabelDeployInstructions",
    "FriendInfo",      "Newspaper",
};

// Heard from the first change of visibility on, shown or not.
constexpr std::initializer_list<EventId> HUD_LASTING_EVENTS = {
    EventId::NumInventoryItemsNotViewedUpdated,
    EventId::MissionActionButtonClicked,
    EventId::SquadJoinInviteReceived,
    EventId::SquadJoinInvitesReceived,
    EventId::SquadJoinInviteRemoved,
    EventId::SquadUpdated,
    EventId::SquadTroopsReceived,
    EventId::WarPhaseChanged,
};

// Dropped on each hide, so changes made meanwhile go unheard; a handler must not count on having
// seen every one. Put an event that has to be heard while hidden into the lasting list instead.
constexpr std::initializer_list<EventId> HUD_EVENTS_WHILE_SHOWN = {
    EventId::ContractStarted,
    EventId::BuildingConstructed,
    EventId::BuildingLevelUpgraded,
    EventId::BuildingReplaced,
    EventId::TroopDeployed,
    EventId::SpecialAttackDeployed,
    EventId::HeroDeployed,
    EventId::ChampionDeployed,
    EventId::CreatureDeployed,
    EventId::SquadTroopsDeployedByPlayer,
    EventId::GameStateChanged,
    EventId::InventoryResourceUpdated,
    EventId::LootEarnedUpdated,
    EventId::TroopLevelUpgraded,
    EventId::StarshipLevelUpgraded,
    EventId::EquipmentUpgraded,
    EventId::ChampionRepaired,
    EventId::InventoryUnlockUpdated,
    EventId::PlayerNameChanged,
    EventId::PvpRatingChanged,
    EventId::ScreenClosing,
    EventId::SquadTroopsRequestedByCurrentPlayer,
    EventId::SquadTroopsReceivedFromDonor,
    EventId::SquadJoinApplicationAccepted,
    EventId::SquadLeft,
    EventId::WarAttackPlayerStarted,
    EventId::WarAttackPlayerCompleted,
    EventId::WarAttackBuffBaseStarted,
    EventId::WarAttackBuffBaseCompleted,
    EventId::TargetedBundleContentPrepared,
    EventId::TargetedBundleRewardRedeemed,
    EventId::EnterEditMode,
};

}  // namespace

HUD::HUD() : UXFactory(Service::CameraManager->UXCamera()) {}

void HUD::OnCreated() {
    UXFactory::OnCreated();
    Service::EventManager->RegisterObserver(
        this,
        {EventId::TelvaneContentPrepared, EventId::TelvaneContentPrepareStarted, EventId::TargetedBundleContentPrepared,
         EventId::HUDVisibilityChanged, EventId::HQCelebrationScreenClosed});
    // Made before the load starts, because OnAssetLoaded initializes it and hands it the generic
    // elements.
    BaseLayoutToolView = New<HUDBaseLayoutToolView>(this);
    // Start-up takes anything but the HUD itself for a failure.
    const auto reportFailure = [] { Service::EventManager->SendEvent(EventId::HudComplete); };
    Load(assetHandle, HUD_ASSET_NAME, Bind(this, &HUD::OnAssetLoaded), reportFailure);
}

void HUD::OnDestroyElement() {
    // The handle is cleared as it is handed over, so a second pass through here finds it invalid
    // and does not unload the asset twice.
    if (assetHandle != AssetHandle::Invalid) {
        Unload(std::exchange(assetHandle, AssetHandle::Invalid), HUD_ASSET_NAME);
    }
    UXFactory::OnDestroyElement();
}

// The order matters: the jewels must exist before the squad count is written to one, and the
// fields must be bound before anything configures the HUD. HudComplete goes out last, so whoever
// receives the HUD with it gets one that is fully bound.
void HUD::OnAssetLoaded() {
    constexpr float AT_ONCE = 100.0f;

    BindPanels();
    BindJewels();
    BindButtons();
    BindBattleElements();
    for (engine::ClipPlayer* player : Root()->GetComponentsInChildren<engine::ClipPlayer>(true)) {
        // Only the groups on the list take part in AnimateControls. Other clip players, such as
        // the one on the exit button's holder, are played on their own.
        if (Contains(ANIMATION_TRANSITION_WHITE_LIST, player->Name())) {
            animations.emplace_back(player);
        }
    }
    UpdateSquadJewelCount();
    BaseLayoutToolView->Initialize();
    BuildGenericElementList();

    const ElementScope ui(this);
    creditsView = New<HUDResourceView>("credits", ui.Slider("PBarCurrency"), ui.Label("LabelCurrencyValueHome"),
                                       ui.Element("Credits"));
    materialsView = New<HUDResourceView>("materials", ui.Slider("PBarMaterial"), ui.Label("LabelMaterialValueHome"),
                                         ui.Element("Materials"));
    contrabandView = New<HUDResourceView>("contraband", ui.Slider("PBarContraband"),
                                          ui.Label("LabelContrabandValueHome"), ui.Element("Contraband"));
    // Crystals have no storage bar in this layout, hence no slider.
    crystalsView =
        New<HUDResourceView>("crystals", nullptr, ui.Label("LabelCrystalsValueHome"), ui.Element("Crystals"));

    // Played backwards at this speed, a one-second clip is over in a hundredth of a second. The
    // controls thus start out of view, and the first ConfigureControls has something to bring in.
    AnimateControls(false, AT_ONCE);
    Service::EventManager->SendEvent(EventId::HudComplete, this);
}

void HUD::BindPanels() {
    const ElementScope ui(this);
    // One base name gives five sprites: "TrophiesBkg" also looks up "TrophiesBkgFactionUp",
    // "TrophiesBkgFactionUpPrestige", "TrophiesBkgFactionUpEmp" and
    // "TrophiesBkgFactionUpEmpPrestige". Renaming a badge in the asset means renaming all five.
    const auto badge = [&ui](const std::string& name) {
        return FactionBadge{ui.Sprite(name),
                            {ui.Sprite(name + "FactionUp"), ui.Sprite(name + "FactionUpPrestige")},
                            {ui.Sprite(name + "FactionUpEmp"), ui.Sprite(name + "FactionUpEmpPrestige")}};
    };
    playerPanel = {ui.Element("PlayerInfo"),  ui.Label("LabelPlayerName"), ui.Label("LabelClanName"),
                   ui.Label("LabelTrophies"), ui.Label("LabelMedals"),     badge("TrophiesBkg")};
    neighborPanel = {ui.Element("FriendInfo"),        ui.Label("LabelFriendName"),   ui.Label("LabelFriendClanName"),
                     ui.Label("LabelFriendTrophies"), ui.Label("LabelFriendMedals"), badge("TrophiesBkgFriend")};
    opponentPanel = {ui.Element("OpponentInfo"), ui.Label("LabelBaseNameOpponent"), ui.Label("LabelTrophiesOpponent"),
                     ui.Sprite("BaseScoreBkgOpponent"), badge("SpriteSymbolOpponent")};

    playerInfoAnim = ui.Element("TopLeft");
    playerInfoAnim->InitAnimator();
    playerBGGroup = ui.Element("PlayerInfoBg");
    playerPrestigeBGGroup = ui.Element("PlayerInfoPrestigeBg");
    protectionLabel = ui.Label("LabelShield");
    currencyGroup = ui.Element("Currency");

    contextButtonTemplate = ui.Button("ButtonContext");
    contextButtonParentTemplate = ui.Element("ButtonContextParent");
    contextButtonParentTemplate->SetVisible(false);
    contextDescLabel = ui.SetText("LabelContextDescription", "");
}

void HUD::BindJewels() {
    jewels.clans = JewelControl::Create(this, JewelControl::JEWEL_ID_CLANS);
    jewels.log = JewelControl::Create(this, JewelControl::JEWEL_ID_LOG);
    jewels.store = JewelControl::Create(this, JewelControl::JEWEL_ID_STORE);
    jewels.leiSticker = JewelControl::Create(this, JewelControl::JEWEL_ID_LEI);
    jewels.battle = JewelControl::Create(this, JewelControl::JEWEL_ID_BATTLE);
    jewels.telvane = JewelControl::Create(this, JewelControl::JEWEL_ID_TELVANE);
    jewels.war = JewelControl::Create(this, JewelControl::JEWEL_ID_WAR);
    jewels.warPrep = JewelControl::Create(this, JewelControl::JEWEL_ID_WAR_PREP);
    // Nothing counts on these; making them hides them.
    JewelControl::Create(this, JewelControl::JEWEL_ID_LEADERBOARD);
    JewelControl::Create(this, JewelControl::JEWEL_ID_SETTINGS);
    // No JewelControl is made for these two here, so their containers are hidden directly.
    ElementScope(this).HideAll({"ContainerJewelBaseRating", "ContainerJewelToggleWalls"});
}

void HUD::BindButtons() {
    const ElementScope ui(this);
    ui.OnClick("Medals", Bind(this, &HUD::OnTooltipButtonClicked));
    ui.OnClick("BaseRating", Bind(this, &HUD::OnBaseScoreButtonClicked));
    ui.OnClick("Crystals", Bind(this, &HUD::OnCrystalButtonClicked));
    ui.OnClick("Kobits", Bind(this, &HUD::OnKobitButtonClicked));
    ui.OnClick("Shield", Bind(this, &HUD::OnShieldButtonClicked));
    ui.OnClick("ButtonBattle", Bind(this, &HUD::OnBattleButtonClicked));
    ui.OnClick("ButtonLog", Bind(this, &HUD::OnLogButtonClicked));
    ui.OnClick("ButtonLeaderboard", Bind(this, &HUD::OnLeaderboardButtonClicked));
    ui.OnClick("ButtonSettings", Bind(this, &HUD::OnSettingsButtonClicked));
    ui.OnClick("ButtonHome", Bind(this, &HUD::OnHomeButtonClicked));
    // Hidden only until a config names it: the button is among the generic elements, so
    // ShowGenericElements turns it on.
    ui.OnClick("ButtonEdit", Bind(this, &HUD::OnEditButtonClicked))->SetVisible(false);
    warButton = ui.OnClick("ButtonWar", Bind(this, &HUD::OnWarButtonClicked));
    telvaneButton = ui.OnClick("Newspaper", Bind(this, &HUD::OnTelvaneButtonClicked));
    storeButton = ui.OnClick("ButtonStore", Bind(this, &HUD::OnStoreButtonClicked));

    joinSquadButton = ui.OnClick("ButtonClans", Bind(this, &HUD::OnSquadsButtonClicked));
    ui.SetText("LabelClans", Service::Lang->Get("s_Clans"));

    // Leaving edit mode runs the same handler as the home button, so a change to
    // OnHomeButtonClicked affects both.
    exitEditButton = ui.OnClick("ButtonExitEdit", Bind(this, &HUD::OnHomeButtonClicked));
    // The clip player sits on the holder, not on the button, and may be missing; ConfigureControls
    // checks for that before it plays.
    exitEditAnimation = ui.Element("ButtonExitEditHolder")->Root()->GetComponent<engine::ClipPlayer>();
    toggleWallUpgradeFlagsButton =
        ui.OnClick("BtnToggleWalls", Bind(this, &HUD::OnToggleWallUpgradeFlagsButtonClicked));
    toggleWallUpgradeFlagsButtonLabel = ui.Label("LabelToggleWalls");

    targetedBundleButton = ui.OnClick("SpecialPromo", Bind(this, &HUD::OnSpecialPromotionButtonClicked));
    // Added when the asset has none, so the field is set either way.
    targetedBundleButtonGlowAnim = targetedBundleButton->Root()->GetOrAddComponent<engine::Animator>();
}

void HUD::BindBattleElements() {
    const ElementScope ui(this);
    // The two holders are switched on once here. The config then switches ButtonNextBattle and
    // DamageStars themselves, as generic elements.
    ui.Show("ButtonNextBattleHolder");
    ui.Show("DamageStarsHolder");
    ui.HideAll({"HeroAbilityActive", "LabelDeployInstructions", "AvailableLoot", "PrecombatCountdown", "LabelGoal"});

    troopGrid = ui.Grid("TroopsGrid");
    deployInstructionsLabel = ui.Label("LabelDeployInstructions");
    timeLeftLabel = ui.Label("LabelTimeLeft");
    // The loot labels are bound before any config can call ShowLootElements or RefreshLoot.
    BindLootLabels();
    ui.OnClick("ButtonEndBattle", Bind(this, &HUD::OnEndBattleButtonClicked));
    nextBattleButton = ui.OnClick("ButtonNextBattle", Bind(this, &HUD::OnNextBattleButtonClicked));
    ui.OnClick("ContainerBuffsYoursSquadWars", Bind(this, &HUD::OnYourBuffsButtonClicked));
    ui.OnClick("ContainerBuffsOpponentSquadWars", Bind(this, &HUD::OnOpponentBuffsButtonClicked));

    damageStarGroup = ui.Element("DamageStars");
    damageStarAnchor = ui.Element("BattleStarsRewards");
    damageStarAnimator = ui.Element("RewardStarHolder");
    damageStarLabel = ui.Label("LabelRewardStar");

    ui.OnClick("ButtonReplaySpeed", Bind(this, &HUD::OnReplaySpeedChangeButtonClicked));
    ui.SetText("LabelReplayEndsIn", Service::Lang->Get("replay_ends_in"));
    replayTimeLeftLabel = ui.Label("LabelReplayTime");

    preCombatGroup = ui.Element("PrecombatCountdown");
    preCombatCountdownFill = ui.Sprite("CountdownFill");
    preCombatTimeLabel = ui.SetText("LabelCount", Concat(RoundToInt(GameConstants::PVP_MATCH_COUNTDOWN)));
    ui.SetText("LabelBattleBegins", Service::Lang->Get("PRECOMBAT_BATTLE_BEGINS_IN"));
}

// Runs once per load, since it appends to the list without clearing it. The layout tool is given
// the same elements, so a name added to the list above reaches it too.
void HUD::BuildGenericElementList() {
    for (const char* name : GENERIC_ELEMENT_NAMES) {
        genericConfigElements.emplace_back(GetElement<UXElement>(name));
    }
    BaseLayoutToolView->AddHUDBaseLayoutToolElements(genericConfigElements);
}

// Applies the present config again from the top, and does nothing before the first one has been
// set. The controls do not slide in a second time, because AnimateControls returns when they are
// already in.
void HUD::RefreshView() {
    if (CurrentHudConfig) {
        ConfigureControls(CurrentHudConfig);
    }
}

void HUD::ConfigureControls(HudConfig* config) {
    // A config that comes before the asset is loaded is not stored, so the caller has to hand it
    // over again after HudComplete.
    if (!IsLoaded()) {
        return;
    }
    CurrentHudConfig = config;

    // Has to come first. The steps below read the visibility it sets, as for the currency group
    // and the exit button, and some overrule it, as for the squad, war and wall buttons.
    ShowGenericElements();
    if (currencyGroup->Visible()) {
        PlaceCounters();
    }
    if (exitEditButton->Visible() && exitEditAnimation) {
        exitEditAnimation->Play();
    }
    ConfigureBattleControls();
    ConfigureHomeControls();
    ConfigureWarControls();
    ConfigureBuffPanels();
    // ShowGenericElements has just switched the promotion on because the config names it; this
    // call then settles whether it really shows.
    if (config->Has("SpecialPromo")) {
        UpdateTargetedBundleButtonVisibility();
    }

    RefreshAllResourceViews(true);
    RefreshBaseName();
    RefreshPlayerSocialInformation();
    RefreshCurrentPlayerLevel();
    RefreshCurrentPlayerBG();
    RefreshPlayerMedals();
    UpdateProtectionTimeLabel();
    if (persistentSquadScreen) {
        persistentSquadScreen->RefreshVisibility();
    }
    // Comes last, so that the controls slide in already filled. From here until the clips end
    // SetVisible is put off.
    AnimateControls(true, 1.0f);
}

void HUD::ShowGenericElements() {
    for (UXElement* element : genericConfigElements) {
        if (!CurrentHudConfig->Has(element->RootName())) {
            element->SetVisible(false);
            continue;
        }
        // Naming a control is enough for all but the wall button, which also needs a wall that is
        // not prestige. On a base without one the button stays hidden and disabled even if the
        // config names it.
        const bool usable = element != toggleWallUpgradeFlagsButton || DoesBaseContainNonPrestigeWalls();
        element->SetVisible(usable);
        // Enabling here also undoes an earlier disabling. ButtonNextBattle is therefore disabled
        // again later, in ConfigureBattleControls, and that order must stay.
        element->SetEnabled(usable);
    }
}

bool HUD::DoesBaseContainNonPrestigeWalls() {
    // A base without walls gives false, as any_of does for an empty list.
    return std::ranges::any_of(Service::BuildingLookupController->GetBuildingListByType(BuildingType::Wall),
                               [](SmartEntity* wall) { return !wall->BuildingComp->BuildingType->Prestige(); });
}

// Crystals and Kobits move up to close the gap while there is no contraband counter.
void HUD::PlaceCounters() {
    const ElementScope ui(this);
    const bool hasContraband = Service::CurrentPlayer->IsContrabandUnlocked;
    contrabandView->SetVisible(hasContraband);
    // The gap between the first two counters is taken from the layout and used as the height of
    // one row. With a step of (0, -40, 0) the crystals and Kobits go to (0, -120, 0) below a
    // contraband counter and to (0, -80, 0) without one.
    const Vec3 step = ui.Element("Materials")->LocalPosition() - ui.Element("Credits")->LocalPosition();
    ui.Element("CrystalsKobits")->SetLocalPosition(step * (hasContraband ? 3.0f : 2.0f));
}

void HUD::ConfigureBattleControls() {
    const HudConfig* config = CurrentHudConfig;

    // The battle is looked up only when the config names the timer, so a home config works with no
    // battle running. A config that does name it needs a current battle.
    const int secondsLeft = config->Has("LabelTimeLeft") ? Service::CombatController->GetCurrentBattle()->TimeLeft : 0;
    timeLeftLabel->SetVisible(secondsLeft > 0);
    if (secondsLeft > 0) {
        RefreshTimerView(secondsLeft, false);
    }

    // This one name decides for the loot display as a whole. The other branch is needed because
    // the loot elements are not generic ones and would stay on from the config before.
    if (config->Has("LabelCurrencyValueOpponent")) {
        ShowLootElements();
        RefreshLoot();
    } else {
        HideLootElements();
    }

    if (config->Has("TroopsGrid")) {
        SetupDeployableTroops();
    } else {
        // Clears what an earlier battle config set up; it also runs for configs that never had
        // troops.
        CleanupDeployableTroops();
    }

    // The label was already shown as a generic element; only its text is brought up to date here.
    if (config->Has("LabelDeployInstructions")) {
        UpdateDeployInstructionLabel();
    }
    if (config->Has("ReplayControls")) {
        UpdateCurrentReplaySpeedUI();
        replayTimeLeftLabel->SetVisible(false);
    }
    if (config->Has("ButtonNextBattle")) {
        // The PvP service enables it once the opponent is ready.
        nextBattleButton->SetEnabled(false);
        UXUtils::SetupSingleCostElement(this, "CostNextBattle", Service::PvpManager->GetPvpMatchCost(), 0, 0, 0, 0,
                                        false);
    }
}

void HUD::ConfigureHomeControls() {
    const bool inTutorial = Service::CurrentPlayer->CampaignProgress->FueInProgress;

    // The badge adds two counts: two tournaments not yet viewed and three completed objectives
    // show 5. During the tutorial it is not touched and keeps its last value.
    if (CurrentHudConfig->Has("ButtonBattle") && !inTutorial && jewels.battle) {
        jewels.battle->SetValue(Service::TournamentController->NumberOfTournamentsNotViewed() +
                                Service::ObjectiveManager->GetCompletedObjectivesCount());
    }

    // A squad member has no use for the join button, so it is hidden again even where the config
    // names ButtonClans. The squad screen is created only at home or when the config asks for it;
    // elsewhere an existing one is left alone rather than destroyed.
    if (Service::SquadController->StateManager->GetCurrentSquad()) {
        joinSquadButton->SetVisible(false);
        if (Service::GameStateMachine->IsIn<HomeState>() || CurrentHudConfig->Has("SquadScreen")) {
            CreateSquadScreen();
        }
    } else {
        DestroySquadScreen();
    }

    // Overrules the config, which may have switched the war button on through the generic elements
    // a moment ago.
    if (inTutorial) {
        warButton->SetVisible(false);
    } else {
        UpdateWarButton();
    }

    if (CurrentHudConfig->Has("ButtonStore")) {
        UpdateStoreJewel();
    }
}

// During the bring-in only the latest wish is kept: a hide followed by a show leaves the HUD
// visible. No event is sent and no observer changes until OnAnimationComplete calls this again.
void HUD::SetVisible(bool visible) {
    if (isAnimating) {
        setInvisibleAfterAnimating = !visible;
        return;
    }
    // HUDVisibilityChanging goes out only for a real change and before it happens, so listeners
    // still find the old state. HUDVisibilityChanged follows every call that gets this far, even
    // one that changes nothing.
    if (visible != Visible()) {
        Service::EventManager->SendEvent(EventId::HUDVisibilityChanging, visible);
    }
    UXFactory::SetVisible(visible);
    Service::EventManager->SendEvent(EventId::HUDVisibilityChanged);

    if (visible) {
        // Reached again with the HUD already visible, since each bring-in ends in SetVisible, so
        // registering has to bear repetition. The same holds for UpdateObservers.
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    } else {
        StopTickingCounters();
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
    Service::UXController->MiscElementsManager->SetEventTickerViewVisible(visible);
    UpdateObservers(visible);
}

void HUD::UpdateObservers(bool visible) {
    // Registered on a hide as well, which is what keeps these events coming when the very first
    // call hides the HUD.
    Service::EventManager->RegisterObserver(this, HUD_LASTING_EVENTS);
    if (!visible) {
        Service::EventManager->UnregisterObserver(this, HUD_EVENTS_WHILE_SHOWN);
        return;
    }
    Service::EventManager->RegisterObserver(this, HUD_EVENTS_WHILE_SHOWN);
    // Worlds load behind a hidden HUD, so this one is never dropped again.
    Service::EventManager->RegisterObserver(this, EventId::WorldLoadComplete);
    BaseLayoutToolView->RegisterObservers();
}

// The HUD never waits in the screen stack's queue.
bool HUD::HiddenInQueue() const {
    return false;
}

// The request is dropped, in keeping with HiddenInQueue, which always answers false.
void HUD::SetHiddenInQueue(bool) {}

bool HUD::ReadyToToggleVisiblity() const {
    // Two conditions must hold: the flag set from outside, and a squad screen that is closed or
    // does not exist. With the flag true and the squad screen open the answer is still false.
    return readyToToggleVisibility && (!persistentSquadScreen || persistentSquadScreen->IsClosed());
}

void HUD::SetReadyToToggleVisiblity(bool ready) {
    readyToToggleVisibility = ready;
}

void HUD::AnimateControls(bool bringIn, float speed) {
    // A repeated request must not restart the clips, or each RefreshView would make the controls
    // slide in anew.
    if (broughtIn == bringIn) {
        return;
    }
    broughtIn = bringIn;

    float longest = 0;
    for (engine::ClipPlayer* player : animations) {
        for (engine::ClipState* state : player->States()) {
            state->Speed = bringIn ? speed : -speed;
            // Playing backwards has to begin at the end: a clip of half a second taken out starts
            // at 0.5 and runs down to 0. Started at 0 it would have nothing left to play.
            state->Time = bringIn ? 0.0f : state->Length();
            // The slowest group sets the wait: clips of 0.3, 0.5 and 0.4 seconds give 0.5. The
            // speed is not counted in, which fits the bring-in from ConfigureControls at speed 1.
            longest = std::max(longest, state->Length());
        }
        player->Play();
    }
    // Taking the controls out sets no timer and does not hold up SetVisible. Without any clips
    // isAnimating stays unset too, as no callback would come to clear it.
    if (bringIn && longest > 0) {
        isAnimating = true;
        Service::ViewTimerManager->CreateViewTimer(longest, false, Bind(this, &HUD::OnAnimationComplete));
    }
}

void HUD::OnAnimationComplete() {
    // A clip stops where it is when its group is switched off, which would strand the group off screen.
    for (engine::ClipPlayer* player : animations) {
        // Stopped first, so that a clip still playing cannot move the group away from the pose
        // sampled next. The clip's end is the right pose because only a bring-in leads here.
        player->Stop();
        if (const engine::AnimationClip* clip = player->DefaultClip()) {
            clip->Sample(*player->GetSceneObject(), clip->Length);
        }
    }
    // Must be cleared before SetVisible, which would otherwise just store the wish again and
    // return.
    isAnimating = false;
    // The exchange takes the pending hide and clears it for the next animation. With none pending
    // this shows the HUD, so a bring-in ends visible unless a hide was asked for meanwhile.
    SetVisible(!std::exchange(setInvisibleAfterAnimating, false));
}

}  // namespace kelvos
