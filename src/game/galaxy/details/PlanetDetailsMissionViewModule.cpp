/*
 * Shows one campaign with its missions, and the details, action button and rewards of the mission
 * selected among them. SelectCampaign stores the campaign and builds the panel and the grid; on
 * the next frame OnViewFrameTime selects the furthest open mission. Taps and that automatic choice
 * both go through OnMissionItemSelected, which sets selectedMission and redraws the details.
 * Mission events rebuild the grid along the same path, and ReturnToMainSelect clears the whole
 * selection.
 */
#include "game/galaxy/details/PlanetDetailsMissionViewModule.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/galaxy/CampaignScreenSection.h"
#include "game/galaxy/Planet.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/values/ValueHolders.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/rewards/RewardComponentTag.h"
#include "game/store/rewards/RewardManager.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/story/CampaignController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

// Has to match the layout, where the star sprites are looked up by number from 1: SpriteStar1 to
// SpriteStar3 on a card, MissionSpriteStar1 to MissionSpriteStar3 in the details.
constexpr int STARS_PER_MISSION = 3;
constexpr const char* STAR_EARNED_SPRITE = "CampaignStarOn";

// A mini campaign is one mission at several difficulties, and has cards of its own.
struct MissionGridNames {
    const char* grid;
    const char* item;
    const char* card;
};
constexpr MissionGridNames CHAPTER_GRID = {"ObjectiveGrid", "ObjectiveTemplate", "ButtonObjectiveCard"};
constexpr MissionGridNames DIFFICULTY_GRID = {"ObjectiveGridDifficulty", "ObjectiveTemplateDifficulty",
                                              "ButtonObjectiveCardDifficulty"};

CampaignProgress* MissionProgress() {
    return Service::CurrentPlayer->CampaignProgress;
}

std::vector<CampaignMissionVO*> MissionsInOrder(const CampaignVO* campaign) {
    std::vector<CampaignMissionVO*> missions;
    std::ranges::copy_if(
        Service::StaticDataController->GetAll<CampaignMissionVO>(), std::back_inserter(missions),
        [campaign](const CampaignMissionVO* mission) { return mission->CampaignUid() == campaign->Uid(); });
    // The uid breaks ties, so missions with the same unlock order keep the same places however the
    // static data is ordered.
    std::ranges::stable_sort(missions, {}, [](const CampaignMissionVO* mission) {
        return std::pair(mission->UnlockOrder(), mission->Uid());
    });
    return missions;
}

// The order of the tests decides: a grind mission gets its icon even if it is also a challenge or
// a combat mission. A combat mission that is not an attack counts as a defence.
const char* MissionIconName(const CampaignMissionVO* mission) {
    if (mission->Grind()) {
        return "icoRecBattle";
    }
    if (mission->IsChallengeMission()) {
        return "IcoMissions";
    }
    if (mission->IsCombatMission()) {
        return mission->MissionType() == MissionType::Attack ? "IcoAttack" : "icoDefend";
    }
    return mission->HasPvpCondition() || mission->MissionType() == MissionType::Pvp ? "IcoWar" : "IcoBuild";
}

// A Pvp mission in progress counts as not running here, so it gets no progress bar and
// ShowMissionAction may still offer its button.
bool ShowsMissionProgress(CampaignMissionVO* mission) {
    return MissionProgress()->IsMissionInProgress(mission) && mission->MissionType() != MissionType::Pvp;
}

bool IsGrindDone(CampaignMissionVO* mission) {
    return mission->Grind() && MissionProgress()->IsGrindComplete(mission);
}

bool HasTroopsFor(const CampaignMissionVO* mission) {
    // A mission's battle may bring troops of its own.
    const bool hasOwnBattle = !mission->Map().empty() && !mission->Grind();
    // A grind mission passes null even when it names a map.
    return GameUtils::HasAvailableTroops(
        true, hasOwnBattle ? Service::StaticDataController->Get<BattleTypeVO>(mission->Map()) : nullptr);
}

void ReportPvESelection(const char* action, const char* message = "") {
    Service::EventManager->SendEvent(EventId::UIPvESelection, New<ActionMessageBIData>(action, message));
}

}  // namespace

PlanetDetailsMissionViewModule::PlanetDetailsMissionViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen) {}

void PlanetDetailsMissionViewModule::OnScreenLoaded() {
    using Self = PlanetDetailsMissionViewModule;
    ui.Hide("PanelCampaignDetails");
    screen->BackButtons.emplace_back(ui.OnClick("BtnCloseCampaignDetails", Bind(this, &Self::BackButtonClickedHelper)));
    ui.OnClick("BtnAllChapters", Bind(this, &Self::OnAllChaptersButtonClicked));
    ui.OnClick("BtnChapterInfo", Bind(this, &Self::OnCampaignInfoButtonClicked));
    ui.OnClick("BtnAction", Bind(this, &Self::OnActionButtonClicked));
    ui.OnClick("BtnCollect", Bind(this, &Self::OnCollectButtonClicked));
    Service::EventManager->RegisterObserver(this, {EventId::MissionCollected, EventId::MissionCompleted});
}

void PlanetDetailsMissionViewModule::Destroy() {
    // Either grid may be null if no campaign or no mission was ever shown. Emptying the members
    // first also makes a second call skip them.
    for (UXGrid* grid : {std::exchange(missionGrid, nullptr), std::exchange(rewardsGrid, nullptr)}) {
        if (grid) {
            grid->Clear();
        }
    }
    Service::EventManager->UnregisterObserver(this, {EventId::MissionCollected, EventId::MissionCompleted});
    // Matters when the screen goes away in the one frame between building the grid and selecting a
    // mission.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

void PlanetDetailsMissionViewModule::SelectCampaign(CampaignVO* campaignType) {
    Service::UXController->HUD->SetSquadScreenVisibility(false);
    screen->currentSection = CampaignScreenSection::Campaign;
    // The screen's back action and the panel's close button use the same helper, so both leave the
    // campaign in the same way.
    screen->CurrentBackDelegate = Bind(this, &PlanetDetailsMissionViewModule::BackButtonClickedHelper);
    // Has to be set before the two Init calls below, which both read it.
    selectedCampaign = campaignType;
    ui.HideAll({"PlanetDetailsTop", "PlanetDetailsBottom", "EventInfo"});
    ui.Show("PanelCampaignDetails");
    InitCampaignDetailScreen();
    InitMissionGrid();
}

void PlanetDetailsMissionViewModule::InitCampaignDetailScreen() {
    constexpr Color COMPLETION_COLOR = Color32(255, 222, 0).ToColor();
    CampaignVO* campaign = selectedCampaign;
    const int stars = MissionProgress()->GetTotalCampaignStarsEarned(campaign);
    const int missionsDone = MissionProgress()->GetTotalCampaignMissionsCompleted(campaign);

    ui.HideAll({"ContainerChapterDescription", "Countdown", "BtnViewCampaignRewards", "CampaignDetailsTimeLeft"});
    for (const char* name : {"MasteryProgress", "MasteryReward", "BtnAllChapters"}) {
        ui.Show(name);
    }
    Localize("LabelCampaigns", "s_ViewAllChapters");
    ui.SetText("LabelDetailsTitle", LangUtils::GetCampaignTitle(campaign));
    ui.SetText("LabelCampaignDescription", LangUtils::GetCampaignDescription(campaign));
    ui.SetText("LabelStarsCountDetails",
               Service::Lang->Get("LABEL_CAMPAIGN_STARS", stars, campaign->TotalMasteryStars()));
    ui.SetText("LabelObjectivesCount",
               Service::Lang->Get("LABEL_CAMPAIGN_DETAIL_MISSIONS", missionsDone, campaign->TotalMissions()));
    // The campaign's uid is also the name of its image.
    ui.Texture("SpriteCampaignImageLarge")->LoadTexture(campaign->Uid());
    ShowFirstRewardOf(campaign, ui.Sprite("SpriteMasteryReward"));

    // The first test keeps a campaign without missions from counting as mastered, since 0 of 0
    // would match. With 12 missions and 36 stars, 12 missions done and 35 stars earned is not
    // enough.
    const bool mastered =
        missionsDone > 0 && missionsDone == campaign->TotalMissions() && stars == campaign->TotalMasteryStars();
    UXLabel* reward = ui.SetText("LabelUnlocksDetails", Service::RewardManager->GetRewardString(campaign->Reward()));
    // The label is reused for each campaign, so the original colour has to be put back after a
    // mastered one.
    reward->SetTextColor(mastered ? COMPLETION_COLOR : reward->OriginalTextColor);
}

// Builds the whole grid anew, both for a newly chosen campaign and after a mission event. It
// leaves selectedMission alone, so the call at the end shows the details of the mission chosen
// before, if there is one.
void PlanetDetailsMissionViewModule::InitMissionGrid() {
    const bool mini = selectedCampaign->IsMiniCampaign();
    const MissionGridNames& names = mini ? DIFFICULTY_GRID : CHAPTER_GRID;
    // The former grid may be the other one of the two, so it is emptied before the pointer moves
    // on.
    if (missionGrid) {
        missionGrid->Clear();
    }
    ui.Show(CHAPTER_GRID.grid, !mini);
    ui.Show(DIFFICULTY_GRID.grid, mini);
    missionGrid = ui.Grid(names.grid, names.item);
    // The old cards are gone from the grid. A pointer kept here would make OnMissionItemSelected
    // compare new cards with a removed one and try to deselect it.
    selectedMissionCheckbox = nullptr;

    // The furthest mission that is open will be selected.
    const std::vector<CampaignMissionVO*> missions = MissionsInOrder(selectedCampaign);
    int furthest = NO_MISSION;
    for (int index = 0; index < CountOf(missions); ++index) {
        CampaignMissionVO* mission = missions[index];
        // The clone is named by the mission's uid, under which UpdateMissionItem and MissionCard
        // find it.
        UXElement* item = missionGrid->CloneTemplateItem(mission->Uid());
        item->Tag = mission;
        missionGrid->AddItem(item, index);
        UpdateMissionItem(mission);
        // Only a strictly higher unlock order replaces the choice, so the first of equals wins,
        // and a locked mission is passed over without ending the search. With orders 1, 2, 2, 3
        // and the last one locked, the result is index 1.
        const bool further = furthest == NO_MISSION || mission->UnlockOrder() > missions[furthest]->UnlockOrder();
        if (further && !MissionProgress()->IsMissionLocked(mission)) {
            furthest = index;
        }
    }
    missionGrid->RepositionItems();

    // A frame later, when the cards have found their places and report their changes.
    missionSelectIndexOnFrameDelay = furthest;
    // When all missions are locked, or there are none, nothing is scheduled and no card gets
    // selected.
    if (furthest != NO_MISSION) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
    InitMissionDetailGroup();
}

// The two templates name their card differently, so this needs selectedCampaign to be set.
UXCheckbox* PlanetDetailsMissionViewModule::MissionCard(const std::string& itemUid) const {
    return ui.Item(itemUid).Checkbox(selectedCampaign->IsMiniCampaign() ? DIFFICULTY_GRID.card : CHAPTER_GRID.card);
}

void PlanetDetailsMissionViewModule::UpdateMissionItem(CampaignMissionVO* mission) {
    const ElementScope item = ui.Item(mission->Uid());
    const bool locked = MissionProgress()->IsMissionLocked(mission);

    // In no radio group, so that a second tap deselects; OnMissionItemSelected keeps them exclusive.
    UXCheckbox* card = MissionCard(mission->Uid());
    card->Tag = mission;
    card->OnSelected = Bind(this, &PlanetDetailsMissionViewModule::OnMissionItemSelected);
    // If this reports a change, OnMissionItemSelected ignores it, because no card is the selected
    // one while the grid is being built.
    card->Selected(false);
    card->SetRadioGroup(0);
    if (selectedCampaign->IsMiniCampaign()) {
        item.SetText("LabelDifficulty", LangUtils::GetMissionDifficultyLabel(mission->Uid()));
        // A locked difficulty disappears altogether, while a locked chapter mission below stays
        // visible but disabled.
        card->SetVisible(!locked);
        return;
    }
    card->SetEnabled(!locked);
    item.SetText("LabelObjectiveNumber", Concat(mission->UnlockOrder()));
    item.Show("SpriteIcoMissionLocked", locked);

    const bool running = !locked && ShowsMissionProgress(mission);
    item.Show("MissionSelectPbar", running);
    if (running) {
        int current = 0;
        int goal = 0;
        MissionProgress()->GetMissionProgress(mission, current, goal);
        item.Slider("MissionSelectPbar")->SetValue(Share(current, goal));
    }

    item.Show("ObjectiveStars", !locked);
    // Only earned stars are set, as the freshly cloned card still has the template's look for the
    // others. With two stars, SpriteStar1 and SpriteStar2 change; the limit keeps a higher count
    // from asking for a fourth sprite.
    for (int star = 1; star <= std::min(MissionProgress()->GetMissionEarnedStars(mission), STARS_PER_MISSION); ++star) {
        item.Sprite(Concat("SpriteStar", star))->SetSpriteName(STAR_EARNED_SPRITE);
    }

    // A completed mission whose reward has not been collected is not finished yet, so it keeps its
    // own icon instead of the check mark.
    const bool collected =
        MissionProgress()->IsMissionCompleted(mission) && MissionProgress()->IsMissionCollected(mission);
    const bool finished = !locked && (IsGrindDone(mission) || collected);
    item.Show("SpriteMissionCheck", finished);
    item.Sprite("SpriteObjectiveImage")->SetSpriteName(MissionIconName(mission));
    // The picture and the check mark exclude each other, and a locked mission shows neither.
    item.Show("SpriteObjectiveImage", !locked && !finished);
}

// Runs once for each rebuilt grid: it unregisters itself and resets the stored index before
// selecting.
void PlanetDetailsMissionViewModule::OnViewFrameTime(float) {
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    OnMissionFrameDelayed(std::exchange(missionSelectIndexOnFrameDelay, NO_MISSION));
}

void PlanetDetailsMissionViewModule::OnMissionFrameDelayed(int index) {
    // The player may have gone back before this frame came, which clears selectedCampaign; the
    // grid is then left alone.
    const UXElement* item = selectedCampaign ? missionGrid->GetItem(index) : nullptr;
    if (!item) {
        return;
    }
    // The index counts from 0, so the first VISIBLE_MISSION_COUNT cards need no scrolling.
    if (index >= VISIBLE_MISSION_COUNT) {
        missionGrid->ScrollToItem(index);
    }
    UXCheckbox* card = MissionCard(item->Tag.As<CampaignMissionVO>()->Uid());
    card->Selected(true);
    // Called directly, so that the selection takes effect even if setting the card reports
    // nothing. If it did report, the check at the top of the handler ends this second call.
    OnMissionItemSelected(card, true);
}

void PlanetDetailsMissionViewModule::OnMissionItemSelected(UXCheckbox* card, bool selected) {
    // Nothing changes when the current card is selected again, or when a card that is not the
    // current one is deselected.
    if (selected == (card == selectedMissionCheckbox)) {
        return;
    }
    // The new card is stored before the old one is deselected. With A current and B tapped, B is
    // already stored when A reports its deselection, so the check above ignores it; in the other
    // order that report would clear the selection.
    UXCheckbox* previous = std::exchange(selectedMissionCheckbox, selected ? card : nullptr);
    if (selected && previous) {
        previous->Selected(false);
    }
    // A second tap on the current card leaves no mission, and the call below then hides the
    // details.
    selectedMission = selected ? card->Tag.As<CampaignMissionVO>() : nullptr;
    InitMissionDetailGroup();
}

void PlanetDetailsMissionViewModule::InitMissionDetailGroup() {
    CampaignMissionVO* mission = selectedMission;
    ui.Show("ObjectiveDetails", mission != nullptr);
    if (!mission) {
        return;
    }
    ui.SetText("LabelObjectiveName", LangUtils::GetMissionTitle(mission));
    ui.SetText("LabelObjectiveDetails", LangUtils::GetMissionDescription(mission));
    ui.Show("Countdown", mission->Grind());
    if (mission->Grind()) {
        ui.SetText("Countdown", Service::Lang->Get("ATTACKS_LEFT", MissionProgress()->GetRetriesLeft(mission)));
    }
    const int stars = MissionProgress()->GetMissionEarnedStars(mission);
    // These sprites are shared by all missions, so unearned stars have to be switched off too:
    // with two earned, 1 and 2 are on and 3 is off.
    for (int star = 1; star <= STARS_PER_MISSION; ++star) {
        ui.Sprite(Concat("MissionSpriteStar", star))
            ->SetSpriteName(star <= stars ? STAR_EARNED_SPRITE : "CampaignStarOff");
    }
    ShowMissionAction(IsGrindDone(mission));
    ShowMissionRewardState(IsGrindDone(mission));
    InitMissionRewardsGrid(mission->Rewards(), MissionProgress()->RemainingCampaignPointsForMission(mission));
}

// Shows either the progress bar or the action button, not both, and neither once a grind mission
// is done.
void PlanetDetailsMissionViewModule::ShowMissionAction(bool grindDone) {
    CampaignMissionVO* mission = selectedMission;
    const bool running = !grindDone && ShowsMissionProgress(mission);
    ui.Hide("LabelMissionStatus");
    ui.Show("LabelMissionProgress", running);
    ui.Show("MissionPbar", running);
    ui.Show("LabelMissionProgressDescription", running && !mission->ProgressString().empty());
    if (running) {
        int current = 0;
        int goal = 0;
        MissionProgress()->GetMissionProgress(mission, current, goal);
        ui.Slider("MissionPbar")->SetValue(Share(current, goal));
        if (!mission->ProgressString().empty()) {
            ui.SetText("LabelMissionProgressDescription", Service::Lang->Get(mission->ProgressString(), current, goal));
        }
    }

    UXButton* action = ui.Button("BtnAction");
    // Missions can be started only while the player is on the default planet. Elsewhere the button
    // stays visible, but disabled and tinted.
    const bool onCampaignPlanet = Service::CurrentPlayer->PlanetId() == Planet::DEFAULT_UID;
    action->SetVisible(!grindDone && !running && MissionProgress()->CanReplay(mission));
    // This also enables the button again after OnActionButtonClicked has disabled it.
    action->SetEnabled(onCampaignPlanet);
    if (action->Visible()) {
        ui.SetText("LabelBtnAction", LangUtils::GetMissionButtonDisplayText(mission->MissionType()));
    }
    if (!onCampaignPlanet && action->GetUIWidget()) {
        action->GetUIWidget()->SetColor(UXUtils::COLOR_COST_LOCKED);
    }
}

void PlanetDetailsMissionViewModule::ShowMissionRewardState(bool grindDone) {
    CampaignMissionVO* mission = selectedMission;
    // False for grind missions, so they never get the collect button; their rewarded state comes
    // from grindDone or from the collected flag.
    const bool completed = !mission->Grind() && MissionProgress()->IsMissionCompleted(mission);
    // These pay by the star, so there is nothing to collect and nothing more to earn after the third.
    const bool paidByStars = GameUtils::IsMissionSpecOps(mission->Uid()) && completed &&
                             MissionProgress()->GetMissionEarnedStars(mission) == STARS_PER_MISSION;
    const bool rewarded = grindDone || paidByStars || MissionProgress()->IsMissionCollected(mission);
    // A mission that gives campaign points has no collect button, even if it names a reward as
    // well.
    const bool hasItems = !mission->Rewards().empty() && mission->CampaignPoints() == 0;

    ui.Show("LabelRewarded", rewarded);
    ui.Show("PanelMissionRewards", !rewarded);
    ui.Show("BtnCollect", !rewarded && completed && hasItems);
}

// Campaign points take precedence: if any remain, they are the single entry and the reward is not
// looked up. With neither points nor a reward, the grid stays empty.
void PlanetDetailsMissionViewModule::InitMissionRewardsGrid(const std::string& rewardUid, int campaignPoints) {
    rewardsGrid = ui.Grid("MissionRewardsGrid", "MissionRewardsItem");
    rewardsGrid->Clear();
    const auto addItem = [this](const std::string& text) {
        const int index = rewardsGrid->Count();
        // Only supplies the name at first, RewardItem0, RewardItem1 and so on by the current
        // count. The label and the sprite are looked up after the clone has been added.
        const ElementScope item = ui.Item(Concat("RewardItem", index));
        rewardsGrid->AddItem(rewardsGrid->CloneTemplateItem(item.Uid()), index);
        item.SetText("LabelMissionReward", text);
        return item.Sprite("SpriteMissionReward");
    };

    if (campaignPoints > 0) {
        addItem(Service::Lang->Get("CAMPAIGN_POINTS", campaignPoints))->SetSpriteName("icoCampaignPoints");
    } else if (!rewardUid.empty()) {
        for (const RewardComponentTag& part :
             RewardUtils::GetRewardComponents(Service::StaticDataController->Get<RewardVO>(rewardUid))) {
            UXSprite* icon = addItem(Service::Lang->Get("CURRENCY_VALUE_NAME", part.Quantity, part.RewardName));
            RewardUtils::SetRewardIcon(icon, part.RewardGeometryConfig, AnimationPreference::NoAnimation);
        }
    }
    rewardsGrid->RepositionItems();
    rewardsGrid->Scroll(0.5f);
}

void PlanetDetailsMissionViewModule::OnActionButtonClicked(UXButton* button) {
    // The local copy keeps the same mission for the events sent after the start, even if
    // selectedMission changes meanwhile.
    CampaignMissionVO* mission = selectedMission;
    const MissionType type = mission->MissionType();
    // Only attacks need troops. Without them the attempt is still reported, but the mission is not
    // started and the button stays enabled.
    if (type == MissionType::Attack && !HasTroopsFor(mission)) {
        AlertScreen::ShowModal(false, Service::Lang->Get("NOT_ENOUGH_TROOPS_TITLE"),
                               Service::Lang->Get("NOT_ENOUGH_TROOPS_FOR_ATTACK"));
        ReportPvESelection("start", "no_troops");
        return;
    }
    // Keeps a second tap from starting the mission again; the next redraw of the details sets the
    // state anew.
    button->SetEnabled(false);
    Service::CampaignController->StartMission(mission);
    Service::EventManager->SendEvent(EventId::MissionActionButtonClicked, mission);
    ReportPvESelection("start");
    // The other kinds report their start with their battle's.
    if (type == MissionType::Own || type == MissionType::Collect) {
        Service::EventManager->SendEvent(
            EventId::UIPvEMissionStart,
            Text::Join({mission->BIChapterId(), mission->BIMissionId(), mission->BIMissionName(), mission->Uid()},
                       "|"));
    }
}

void PlanetDetailsMissionViewModule::OnCollectButtonClicked(UXButton* button) {
    Service::CampaignController->CollectMission(selectedMission);
    // Prevents a second tap from collecting again before the details are redrawn.
    button->SetVisible(false);
}

void PlanetDetailsMissionViewModule::OnCampaignInfoButtonClicked() {
    UXElement* description = ui.Element("ContainerChapterDescription");
    // Works as a toggle; InitCampaignDetailScreen hides the description again whenever a campaign
    // is opened.
    description->SetVisible(!description->Visible());
}

void PlanetDetailsMissionViewModule::OnAllChaptersButtonClicked() {
    screen->currentSection = CampaignScreenSection::AllChapters;
    ui.Hide("PanelCampaignDetails");
    screen->GoToAllCampaigns();
    ReportPvESelection("chapter");
}

// The event goes out last, so its observers find the main section already restored and the planet
// refreshed.
void PlanetDetailsMissionViewModule::BackButtonClickedHelper() {
    ReturnToMainSelect();
    screen->UpdateCurrentPlanet(screen->CurrentPlanet);
    Service::EventManager->SendEvent(EventId::BackButtonClicked);
}

void PlanetDetailsMissionViewModule::ReturnToMainSelect() {
    screen->currentSection = CampaignScreenSection::Main;
    // Clearing these makes a selection still due on the next frame do nothing, and makes OnEvent
    // ignore missions until one is selected again.
    selectedMissionCheckbox = nullptr;
    selectedCampaign = nullptr;
    selectedMission = nullptr;
    ui.Hide("ContainerJewelChapter");
    ui.Show("EventInfo");
    ui.Show("BtnCloseCampaignDetails");
    screen->GoToMainSelectScreen();
    screen->AnimateShowUI();
    // Replaces the back action that SelectCampaign had pointed at this module.
    screen->InitDefaultBackDelegate();
}

// A completion rebuilds the grid whichever mission it concerns, as it may unlock another one,
// while a collection does so only for the selected mission. With no mission selected, neither does
// anything.
EatResponse PlanetDetailsMissionViewModule::OnEvent(EventId id, const Cookie& cookie) {
    // The rebuilt list keeps the mission's details until the next frame selects the one just unlocked.
    if (selectedMission && (id == EventId::MissionCompleted || cookie.TryAs<CampaignMissionVO>() == selectedMission)) {
        InitMissionGrid();
    }
    // Leaves the event to its other observers.
    return EatResponse::NotEaten;
}

}  // namespace kelvos
