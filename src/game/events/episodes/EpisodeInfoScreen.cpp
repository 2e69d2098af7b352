/*
 * Shows the running episode: a progress bar with its significant rewards, and the current task's
 * stages of work, research and claim. UpdateEpisodeStateData reads the player's progress and
 * static records into members, and RefreshUI redraws the stages from them, on a timer after
 * loading, on data events and after a crate closes. The buttons send requests to EpisodeController
 * and put up a processing screen; OnEvent takes that down when the answer arrives. Spending
 * crystals takes two steps, a price question and a callback that checks the state again. The
 * tables of significant tasks are built once in the constructor and index the bars and reward
 * widgets.
 */
#include "game/events/episodes/EpisodeInfoScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/EpisodeController.h"
#include "game/events/episodes/EpisodePointsHelpScreen.h"
#include "game/events/episodes/EpisodeTaskManager.h"
#include "game/events/episodes/TaskViewState.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetLootRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/CountdownControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/FinishNowScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/hud/HUDResourceView.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {
namespace {

// Tasks with this action type get no projected goal icon in RefreshTaskSection.
constexpr const char* EPISODE_POINT_TYPE = "EpisodePoint";
constexpr const char* ENDED_TEXT = "EPISODE_HAS_ENDED";

int32_t PlayerHq() {
    return Service::CurrentPlayer->Map->FindHighestHqLevel();
}

// Server time in seconds, on the same scale as UnixSeconds and the gate's end time, so differences
// of them are seconds left.
int64_t Now() {
    return ServerTime::Time();
}

EpisodeController* Episodes() {
    return Service::EpisodeController;
}

}  // namespace

// The state is read before the tables are built, since those walk the task list of episodeDataVO
// and ask for headers by faction. Both are ready before the layout loads.
EpisodeInfoScreen::EpisodeInfoScreen()
    : ClosableScreen("gui_episodes"),
      previousViewState(Service::EpisodeController->PreviousViewState),
      faction(Service::CurrentPlayer->Faction()) {
    InitDefaultBackDelegate();
    UpdateEpisodeStateData();
    BuildSignificantTaskTables();
    overlapsEpisodeWidget = true;
    canRefresh = true;
}

// Reads the progress and the records that hang on it anew, for the constructor and for each
// RefreshUI. It also destroys both countdowns, so a caller that wants them must start them again.
void EpisodeInfoScreen::UpdateEpisodeStateData() {
    progressInfo = Service::CurrentPlayer->EpisodeProgressInfo;
    taskProgressInfo = progressInfo ? progressInfo->currentTask.Get() : nullptr;
    episodeDataVO = Service::StaticDataController->Get<EpisodeDataVO>(progressInfo->uid);
    expirationDate = episodeDataVO->EndTime();
    panelVO = Service::StaticDataController->Get<EpisodePanelVO>(episodeDataVO->Panel());
    widgetVO = Episodes()->CurrentWidgetData;
    widgetStateVO =
        widgetVO ? Service::StaticDataController->GetOptional<EpisodeWidgetStateVO>(widgetVO->StateId()) : nullptr;
    // Cleared first, so that an episode without a current task does not keep the records of the
    // last one. The task and reward sections test these for null before drawing.
    taskVO = nullptr;
    taskActionVO = nullptr;
    taskCrateRewardVO = nullptr;
    currentViewState = nullptr;
    if (taskProgressInfo && !taskProgressInfo->uid.empty()) {
        taskVO = Service::StaticDataController->Get<EpisodeTaskVO>(taskProgressInfo->uid);
        taskActionVO = Service::StaticDataController->Get<EpisodeTaskActionVO>(taskProgressInfo->actionUID);
        taskCrateRewardVO = Service::StaticDataController->Get<CrateVO>(taskVO->CrateId());
        auto* state = New<TaskViewState>();
        state->CurrentTaskInfo = taskVO;
        // The grind task is recognised by its uid, and its count comes from separate grind data,
        // which may be absent and then counts as 0.
        state->IsGrind = taskProgressInfo->uid == episodeDataVO->GrindTask();
        state->GrindCount = progressInfo->grindInfo ? progressInfo->grindInfo->Started : 0;
        state->TaskComplete = Episodes()->IsCurrentTaskProgressMarkedComplete();
        state->ResearchComplete = Episodes()->IsTaskTimeGateComplete();
        state->IsTimeGated = Episodes()->IsCurrentTaskTimeGated();
        state->TaskIndex = progressInfo->currentTaskIndex;
        state->Reset = freshScreen;
        currentViewState = state;
    }
    // Destroyed before the pointer is dropped, so that an old countdown does not go on writing to
    // a label that a new one takes over.
    if (expirationCC) {
        expirationCC->Destroy();
        expirationCC = nullptr;
    }
    if (taskTimeGateCC) {
        taskTimeGateCC->Destroy();
        taskTimeGateCC = nullptr;
    }
}

// Every task of the episode has an entry, so that the tables line up with the task indexes; one without a
// record is an ordinary task.
void EpisodeInfoScreen::BuildSignificantTaskTables() {
    // With five tasks, 0 to 4, of which 1 and 4 are significant, taskIndexToSignificantTask
    // becomes 0, 0, 1, 1, 1, significantTaskToTaskIndex 1, 4 and significantTaskToTaskCount 1, 2.
    // The last counts the ordinary tasks before each significant one, without that one itself.
    std::string lastHeader;
    int32_t sectionStart = 0;
    const StringList& tasks = episodeDataVO->Tasks();
    for (int32_t i = 0; i < CountOf(tasks); ++i) {
        // Pushed before the record is looked up, so a missing task still has its entry. A task
        // after the last significant one gets an index equal to the size of significantTaskUids,
        // which is out of range.
        taskIndexToSignificantTask.push_back(CountOf(significantTaskUids));
        const auto* task = Service::StaticDataController->GetOptional<EpisodeTaskVO>(tasks[i]);
        if (!task) {
            Service::Logger->WarnFormat("No episode task data found for {0}", tasks[i]);
            taskIndexToNewChapterTitle.push_back(false);
            continue;
        }
        const std::string header = task->GetHeaderString(faction);
        // A chapter begins where the header differs from that of the task before. The start value
        // is empty, so a first task with a header opens one; a task without a record leaves
        // lastHeader as it was.
        taskIndexToNewChapterTitle.push_back(header != lastHeader);
        lastHeader = header;
        if (task->IsSignificant()) {
            significantTaskUids.push_back(task->Uid());
            significantTaskToTaskIndex.push_back(i);
            significantTaskToTaskCount.push_back(i - sectionStart);
            // The next section starts after the significant task, which is why that task is not
            // counted in either section.
            sectionStart = i + 1;
        }
    }
}

void EpisodeInfoScreen::OnScreenLoaded() {
    SetStyleDefinitions(panelVO->EpisodeColorPalette());
    InitAnimator();
    // The bars come first: they prepare the animators of the rewards, which the buttons' setup sets the quality on.
    InitBars();
    InitButtons();
    InitLabels();
    InitTextures();
    ui.OnClick("BtnEPHelp", Bind(this, &EpisodeInfoScreen::OnHelpClicked));
    ui.Hide("WidgetProgressIndicator");
    // Set once the widgets are ready. UpdateTopPrizeParticles tests it before it touches the
    // layout.
    loaded = true;
    // The stages are not filled here but by the first RefreshUI, one second later.
    delayedInitTimerId =
        Service::ViewTimerManager->CreateViewTimer(1.0f, false, Bind(this, &EpisodeInfoScreen::OnDelayedInit));
    // The widget's state record is optional, so the logged icon may be empty.
    const std::string icon = widgetStateVO ? widgetStateVO->GetIconTextureId(faction) : std::string();
    LogBI(EventId::EpisodeInfoScreenOpened, icon);
    // Registered after the setup above, so a refresh event cannot reach RefreshUI before the bars
    // and buttons are prepared.
    Service::EventManager->RegisterObserver(this, {EventId::EpisodeDataRefreshed, EventId::NewTopScreen});
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void EpisodeInfoScreen::OnDelayedInit(uint32_t, const Cookie&) {
    delayedInitTimerId = 0;
    RefreshUI();
}

// Joins the episode's uid and the addition with a bar: for the episode "ep1" and "store" the event
// carries "ep1|store".
void EpisodeInfoScreen::LogBI(EventId id, const std::string& addition) const {
    Service::EventManager->SendEvent(id, Concat(episodeDataVO ? episodeDataVO->Uid() : std::string(), "|", addition));
}

void EpisodeInfoScreen::InitLabels() {
    // An episode whose every task is done has no task, yet its screen keeps its title, its help and its end.
    if (!taskVO) {
        Service::Logger->Warn("No Episode Task data found for UI labels");
    }
    ui.SetText("LabelTitle", lang->Get(panelVO->GetTitleString(faction)));
    ui.SetText("LabelEPHelp", lang->Get("gui_event_points_help"));
    StartExpirationCountdown();
    // Kept for UpdateTimeGateCost, which rewrites this label on each tick while research runs.
    timeGateCostLabel = ui.Label("LabelBtnSkipResearch");
    const int64_t left = expirationDate.UnixSeconds() - Now();
    // A timer is set only when the end is near enough. Time already past gives a delay of 0
    // instead of a negative one, so the screen closes right away.
    if (left < CLOSE_TIMER_LIMIT_SECONDS) {
        expirationTimerId = Service::ViewTimerManager->CreateViewTimer(
            static_cast<float>(std::max<int64_t>(left, 0)), false, Bind(this, &EpisodeInfoScreen::OnExpired));
    }
}

// Each refresh reads the episode again and lets its countdowns go, so it starts this one anew.
void EpisodeInfoScreen::StartExpirationCountdown() {
    if (expirationCC) {
        expirationCC->Destroy();
    }
    expirationCC =
        New<CountdownControl>(ui.Label("LabelExpiration"), lang->Get("EPISODE_ENDS_IN"), expirationDate.UnixSeconds());
}

// With its question of a price, and in words, where it left the question up and said nothing.
void EpisodeInfoScreen::OnExpired(uint32_t, const Cookie&) {
    expirationTimerId = 0;
    // The question's callback is dropped before it is closed, so closing it does not call back
    // into this screen. One that is already closing is left alone.
    if (FinishNowScreen* price = priceDialog.Get(); price && !price->IsClosing()) {
        price->OnModalResult = nullptr;
        price->Close(nullptr);
    }
    // The screen goes first and the message comes after it.
    Close({});
    PlayerWindow::TellClosed(ENDED_TEXT);
}

// Each significant task has its bar, delta bar, thumb, reward and, but the last, a container; the layout has room
// for seven numbered ones, and those beyond get no elements.
void EpisodeInfoScreen::InitBars() {
    const int32_t n = CountOf(significantTaskUids);
    for (int32_t k = 0; k < n; ++k) {
        const bool last = k == n - 1;
        if (!last && k >= MAX_TASK_REWARDS_SHOWN) {
            // The nulls keep these lists as long as significantTaskUids, so one index serves them
            // all. The container list has no such entries, and its indexes still match, since the
            // gap comes after its last one.
            significantTaskToView.emplace_back(nullptr);
            significantTaskToDelta.emplace_back(nullptr);
            significantTaskToThumb.emplace_back(nullptr);
            rewardAnimators.emplace_back(nullptr);
            significantTaskToReward.emplace_back(nullptr);
            continue;
        }
        const std::string suffix = Concat(k + 1);
        const auto bar = [this](const std::string& name) {
            // The optional lookup comes first, so a bar that the layout lacks gives null and does
            // not reach the slider lookup.
            UXSlider* slider = ui.OptionalElement(name) ? ui.Slider(name) : nullptr;
            return slider ? New<HUDResourceView>(name, slider, nullptr, nullptr) : nullptr;
        };
        significantTaskToView.emplace_back(
            bar(last ? std::string("pBarEpisodeProgress_Final") : "pBarEpisodeProgress_" + suffix));
        significantTaskToDelta.emplace_back(
            bar(last ? std::string("pBarEpisodeProgress_Delta_Final") : "pBarEpisodeProgress_Delta_" + suffix));
        significantTaskToThumb.emplace_back(ui.OptionalElement(last ? std::string("SpriteBarEpisodeProgressThumb_Final")
                                                                    : "SpriteBarEpisodeProgressThumb_" + suffix));
        UXElement* reward = ui.OptionalElement(last ? "WidgetFinalReward" : "WidgetComplexReward_" + suffix);
        if (reward) {
            // SetupReward sets the quality on this animator, and logs an error when it has not
            // been prepared.
            reward->InitAnimator();
        }
        rewardAnimators.emplace_back(reward);
        const std::string sprite = last ? "SpriteTroopSelectedItemImage" : "SpriteComplexSelectedItemImage_" + suffix;
        significantTaskToReward.emplace_back(ui.OptionalElement(sprite) ? ui.Sprite(sprite) : nullptr);
        if (!last) {
            significantTaskToContainer.emplace_back(ui.OptionalElement("Container_" + suffix));
        }
    }
    // The layout has room for seven numbered stretches; those that the episode does not use stay out of sight.
    for (int32_t slot = 1; slot <= MAX_TASK_REWARDS_SHOWN; ++slot) {
        if (UXElement* stretch = ui.OptionalElement(Concat("Stretch_", slot))) {
            // Of n significant tasks the last has its own final elements, so n - 1 stretches are
            // used: with n = 4, the slots 1 to 3 show and 4 to 7 are hidden.
            stretch->SetVisible(slot <= n - 1);
        }
    }
    if (UXElement* marker = ui.OptionalElement("WidgetProgress")) {
        marker->InitAnimator();
    }
}

// Without a background id or its record the method ends early, and the stage and currency textures
// below are not loaded either. A missing stage texture is logged and does not stop the others.
void EpisodeInfoScreen::InitTextures() {
    const std::string backgroundId = panelVO->GetBackgroundTextureId(faction);
    if (backgroundId.empty()) {
        return;
    }
    const auto* background = Service::StaticDataController->GetOptional<TextureVO>(backgroundId);
    if (!background) {
        Service::Logger->Warn("EpisodeInfoScreen: Could not find TextureVO: " + backgroundId);
        return;
    }
    ui.Texture("TextureTheme")->LoadTexture(background->AssetName());
    const auto stage = [this](const std::string& id, const char* element, const char* missingId,
                              const char* missingData) {
        if (id.empty()) {
            Service::Logger->Warn(missingId);
            return;
        }
        if (const auto* texture = Service::StaticDataController->GetOptional<TextureVO>(id)) {
            ui.Texture(element)->LoadTexture(texture->AssetName());
        } else {
            Service::Logger->Warn(missingData + id);
        }
    };
    stage(panelVO->ResearchTextureId(), "TextureResearchBkg",
          "EpisodeInfoScreen: Could not find research background texture id",
          "EpisodeInfoScreen: Could not find research background texture data: ");
    stage(panelVO->RewardTextureId(), "TextureRewardBkg",
          "EpisodeInfoScreen: Could not find reward background texture id",
          "EpisodeInfoScreen: Could not find reward background texture data: ");
    // One currency icon serves three places: the task bar, the cost and the help button.
    if (const auto* icon = Service::StaticDataController->GetOptional<TextureVO>(panelVO->EpisodeCurrencyIcon())) {
        for (const char* element : {"TexturepBarTaskIcon", "TextureCostTaskCurrency", "TextureEPHelp"}) {
            ui.Texture(element)->LoadTexture(icon->AssetName());
        }
    }
}

// Runs on loading and again each time a claimed crate has closed, so that the rewards show what is
// now finished. It can be repeated because handlers are assigned anew and SetupReward skips a
// picture it has already made.
void EpisodeInfoScreen::InitButtons() {
    ClosableScreen::InitButtons();
    ui.OnClick("BtnRewardPrimary", Bind(this, &EpisodeInfoScreen::OnCrateInfoClicked));
    ui.OnClick("BtnReplayIntro", Bind(this, &EpisodeInfoScreen::OnReplayClicked));
    const int32_t n = CountOf(significantTaskUids);
    if (n == 0) {
        Service::Logger->WarnFormat("Have no significant rewards for episode {0}", episodeDataVO->Uid());
        return;
    }
    const auto isFinished = [this](const std::string& uid) {
        return std::ranges::find(progressInfo->finishedTasks, uid) != progressInfo->finishedTasks.end();
    };
    // The last significant task is left to the final reward below. With one significant task the
    // loop does not run, and with more than the limit the surplus ones have no button.
    for (int32_t k = 0; k < std::min(n - 1, MAX_TASK_REWARDS_SHOWN); ++k) {
        auto* task = Service::StaticDataController->GetOptional<EpisodeTaskVO>(significantTaskUids[k]);
        if (!task) {
            Service::Logger->WarnFormat("Missing task data for {0}", significantTaskUids[k]);
        }
        const std::string suffix = Concat(k + 1);
        // A task without a record is still passed on: SetupReward binds the click, sets no tag and
        // returns, and OnRewardInfoClicked then logs the failure.
        SetupReward(ui.Button("BtnInfoComplexReward_" + suffix), ui.Sprite("SpriteComplexSelectedItemImage_" + suffix),
                    ui.Element("WidgetComplexReward_" + suffix), task, isFinished(significantTaskUids[k]));
    }
    auto* last = Service::StaticDataController->GetOptional<EpisodeTaskVO>(significantTaskUids.back());
    if (!last) {
        Service::Logger->WarnFormat("Missing task data for {0}", significantTaskUids.back());
    }
    SetupReward(ui.Button("BtnInfoFinalReward"), ui.Sprite("SpriteTroopSelectedItemImage"),
                ui.Element("WidgetFinalReward"), last, isFinished(significantTaskUids.back()));
}

// Puts a reward's picture on its button and its quality on the widget's animator. The picture is
// the first featured item of the task's loot, or the crate itself when nothing is featured.
void EpisodeInfoScreen::SetupReward(UXButton* button, UXSprite* sprite, UXElement* widget, EpisodeTaskVO* task,
                                    bool complete) {
    button->OnClicked = Bind(this, &EpisodeInfoScreen::OnRewardInfoClicked);
    if (!task) {
        return;
    }
    // The tag holds the task whose picture is already in place. On a repeated setup this prevents
    // a second projector on the same sprite, while the quality below is still set again.
    const bool tagged = button->Tag.TryAs<std::string>() == task->Uid();
    const std::vector<PlanetLootEntryVO*> featured =
        Service::InventoryCrateRewardController->GetFeaturedLootEntriesForEpisodeTask(task, 1);
    if (featured.empty()) {
        if (!tagged) {
            if (auto* crate = Service::StaticDataController->GetOptional<CrateVO>(task->CrateId())) {
                RewardUtils::SetCrateIcon(sprite, crate, complete ? AnimState::Idle : AnimState::Closed);
            }
            button->Tag = task->Uid();
        }
        return;
    }
    auto* supply = Service::StaticDataController->GetOptional<CrateSupplyVO>(featured.front()->SupplyDataUid());
    if (!supply) {
        Service::Logger->ErrorFormat("EpisodeInfoScreen: Failed to populate reward UI, CrateSupplyVO is null for :{0}",
                                     featured.front()->SupplyDataUid());
        return;
    }
    if (!tagged) {
        if (const IGeometryVO* icon = GameUtils::GetIconVOFromCrateSupply(supply, PlayerHq())) {
            ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(icon, sprite);
            config->AnimPreference = AnimationPreference::AnimationPreferred;
            // Kept for OnDestroyElement, which destroys these projectors.
            projectors.emplace_back(ProjectorUtils::GenerateProjector(config));
        } else {
            Service::Logger->ErrorFormat("EpisodeInfoScreen: Could not generate geometry for crate supply {0}",
                                         supply->Uid());
        }
        button->Tag = task->Uid();
    }
    // A finished reward keeps these values: quality 0 and no equipment grid.
    int32_t quality = 0;
    bool equipment = false;
    if (!complete) {
        switch (supply->Type()) {
            case SupplyType::ShardTroop:
            case SupplyType::ShardSpecialAttack:
                if (const auto* shard = Service::StaticDataController->GetOptional<ShardVO>(supply->RewardUid())) {
                    quality = ToInt(shard->Quality());
                }
                break;
            case SupplyType::Shard:
                if (const EquipmentVO* item = ArmoryUtils::GetCurrentEquipmentDataByID(supply->RewardUid())) {
                    quality = ToInt(item->Quality());
                }
                // Set even when the equipment record is not found, in which case the quality stays
                // 0.
                equipment = true;
                break;
            case SupplyType::Troop:
            case SupplyType::Hero:
            case SupplyType::SpecialAttack:
                quality =
                    Service::DeployableShardUnlockController->GetUpgradeQualityForDeployableUID(supply->RewardUid());
                break;
            default:
                break;
        }
    }
    // The parameters below need an animator, which InitBars prepares; InitBars therefore has to
    // run before InitButtons.
    if (!widget->IsAnimatorSet()) {
        Service::Logger->Error(
            "EpisodeInfoScreen: Failed to show reward quality and equipment grid UI. Animator not set!");
        return;
    }
    widget->SetInteger("Quality", quality);
    widget->SetBoolean("Equipment", equipment);
}

// Reads the state again and redraws what depends on it. The sections use the members filled by
// UpdateEpisodeStateData, and the countdown that it destroyed is started again before them.
void EpisodeInfoScreen::RefreshUI() {
    Service::EventManager->SendEvent(EventId::EpisodeInfoScreenRefreshing);
    UpdateEpisodeStateData();
    StartExpirationCountdown();
    const int32_t numbered = CountOf(significantTaskUids) - 1;
    // Counts the numbered rewards without the final one, held between 0 and the limit: four
    // significant tasks give 3, and none gives -1, raised to 0.
    SetParam("Tasks", std::max(0, std::min(numbered, MAX_TASK_REWARDS_SHOWN)));
    if (numbered > MAX_TASK_REWARDS_SHOWN) {
        Service::Logger->WarnFormat("Too many task rewards for episode {0} to be shown", episodeDataVO->Uid());
    }
    const bool complete = Episodes()->IsEpisodeComplete();
    ui.Show("WidgetTaskStages", !complete);
    // A complete episode has its stages hidden, so they are not filled.
    if (!complete) {
        RefreshTaskSection();
        RefreshTimeGateSection();
        RefreshRewardSection();
    }
    // The index starts at 0 and people count from 1: index 0 of 12 tasks is shown as 1 of 12.
    ui.SetText("LabelEpisodeProgress",
               lang->Get("FRACTION", progressInfo->currentTaskIndex + 1, CountOf(episodeDataVO->Tasks())));
    RenderTaskViewState();
}

// Fills the work stage and gives its one button the meaning that fits the progress: skip, complete
// or nothing.
void EpisodeInfoScreen::RefreshTaskSection() {
    if (!taskProgressInfo || !taskActionVO) {
        return;
    }
    const int32_t count = taskProgressInfo->count;
    const int32_t target = taskProgressInfo->target;
    ui.SetText("LabelTaskProgress", lang->Get("FRACTION", count, target));
    // Progress of 3 out of 12 fills a quarter. A target of 0 gives an empty bar instead of a
    // division by zero.
    ui.Slider("pBarTask")->SetValue(target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 0.0f);
    ui.SetText("LabelChapter", lang->Get(taskActionVO->ActionName()));
    ui.SetText("LabelTask", lang->Get(taskActionVO->ActionDesc(), target));
    ui.SetText("LabelTaskComplete", lang->Get("FINISHED_REWARD_BUTTON"));
    ui.SetText("LabelResearchComplete", lang->Get("FINISHED_REWARD_BUTTON"));
    if (taskActionVO->Type() != EPISODE_POINT_TYPE) {
        const GoalType goal = Service::EpisodeTaskManager->GetGoalType(taskVO.Get());
        // This runs on each refresh, so the old projector goes before a new one takes the same
        // sprite. The pointer stays null when no icon is found.
        if (taskIconProjector) {
            taskIconProjector->Destroy();
            taskIconProjector = nullptr;
        }
        if (const IGeometryVO* icon =
                GameUtils::GetIconVOFromGoalType(goal, taskActionVO->ActionIcon(), taskProgressInfo->hq)) {
            taskIconProjector = ProjectorUtils::GenerateProjector(
                ProjectorUtils::GenerateGeometryConfig(icon, ui.Sprite("SpriteComplexTaskIcon")));
        }
    }
    // Marked complete is not the same as reaching the target: the count may be full while the
    // player has yet to press the button.
    const bool marked = taskProgressInfo->completed;
    ui.ShowText("LabelTaskButtonDesc", lang->Get("EPISODE_START_RESEARCH_CTA"),
                Episodes()->IsCurrentTaskTimeGated() && !marked);
    UXLabel* price = ui.SetText("LabelBtnTask", lang->ThousandsSeparated(target));
    // The target is shown like a price, in the colour for affordable once the count has reached
    // it.
    price->SetTextColor(UXUtils::GetCostColor(price, count >= target, false));
    UXButton* button = ui.Button("BtnTask");
    // At 7 of 10, three are missing and the button offers a skip, if the action allows one. At 10
    // of 10 it completes the task, and once the task is marked it is hidden.
    if (target - count > 0) {
        button->SetVisible(taskActionVO->IsSkippable());
        button->OnClicked = Bind(this, &EpisodeInfoScreen::OnSkipTaskClicked);
    } else {
        button->SetVisible(!marked);
        button->OnClicked = Bind(this, &EpisodeInfoScreen::OnCompleteTaskClicked);
    }
}

// Draws the research stage in one of three states: over, running or not yet started. The optional
// parts are reset first, and each branch shows what it needs.
void EpisodeInfoScreen::RefreshTimeGateSection() {
    const EpisodeController* episodes = Episodes();
    // A task without research goes from its own stage to its crate: a research stage would show a gate of 0s.
    ui.Show("ResearchStage", episodes->IsCurrentTaskTimeGated());
    ui.SetText("LabelResearch", lang->Get("RESEARCH_TITLE"));
    const bool running = episodes->IsTaskTimeGateActive() && !episodes->IsTaskTimeGateComplete();
    ui.ShowText("LabelFinishInstant", lang->Get("context_Finish_Now"), running);
    ui.Show("LabelResearchTimer");
    ui.Hide("BtnSkipResearch");
    ui.Hide("BtnTimer");
    if (taskTimeGateCC) {
        taskTimeGateCC->Destroy();
        taskTimeGateCC = nullptr;
    }
    const int32_t gate = episodes->GetCurrentTaskTimeGate();
    if (episodes->IsTaskTimeGateActive()) {
        // Over, the stage says Done: the time left that the countdown last wrote would stand still beside it.
        if (episodes->IsTaskTimeGateComplete()) {
            ui.Hide("LabelResearchTimer");
            // A full bar stands for finished research; no countdown or clock observer is started
            // in this state.
            ui.Slider("pBarTimer")->SetValue(1.0f);
            return;
        }
        const int64_t end = episodes->GetTaskTimeGateEndTime();
        UpdateTimeGateBar(gate, end, Now());
        // The countdown writes the time left by itself. The bar and the price are set here once
        // and then by OnViewClockTime.
        taskTimeGateCC = New<CountdownControl>(ui.Label("LabelResearchTimer"), lang->Get("RESEARCH_ENDS_IN"), end);
        UpdateTimeGateCost(static_cast<int32_t>(end - Now()));
        ui.OnClick("BtnSkipResearch", Bind(this, &EpisodeInfoScreen::OnSkipTimeGateClicked))->SetVisible(true);
        // Refreshes may come many times during one gate; the flag keeps the clock observer from
        // being registered again.
        if (!watchingGate) {
            watchingGate = true;
            Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
        }
        return;
    }
    // Not started yet: the bar is empty and the label gives the full length of the gate instead of
    // the time left.
    ui.Slider("pBarTimer")->SetValue(0.0f);
    ui.SetText("LabelResearchTimer", GameUtils::GetTimeLabelFromSeconds(gate));
    ui.SetText("LabelBtnTimer", lang->Get("BUTTON_MISSION_EVENT"));
    // A task without a gate goes straight to its reward: a start button there would begin nothing.
    ui.OnClick("BtnTimer", Bind(this, &EpisodeInfoScreen::OnStartTimeGateClicked))
        ->SetVisible(taskProgressInfo && taskProgressInfo->completed && episodes->IsCurrentTaskTimeGated());
}

void EpisodeInfoScreen::UpdateTimeGateBar(int32_t gate, int64_t end, int64_t now) {
    // The share of the gate that has passed. For a gate of 3600 seconds with 900 left it is (3600
    // - 900) / 3600 = 0.75. A gate of 0 gives 0, and the minimum slice then keeps the bar from
    // looking empty.
    const float done = gate > 0 ? static_cast<float>(gate + now - end) / static_cast<float>(gate) : 0.0f;
    ui.Slider("pBarTimer")->SetValue(std::max(MINIMUM_RESEARCH_PIE_SLICE, done));
}

void EpisodeInfoScreen::UpdateTimeGateCost(int32_t seconds) {
    if (!timeGateCostLabel) {
        Service::Logger->Error("EpisodeInfoScreen: Cannot update time gate cost label, label not set!");
        return;
    }
    // With no time left there is nothing to price, so the label keeps its last text.
    if (seconds <= 0) {
        Service::Logger->Error("EpisodeInfoScreen: Cannot update time gate cost label, seconds remaining is 0!");
        return;
    }
    // The price follows the seconds left, and its colour tells whether the player's crystals cover
    // it at this moment.
    const int32_t crystals = GameUtils::SecondsToCrystalsForEpisodeTaskTimeGate(seconds);
    timeGateCostLabel->SetText(lang->ThousandsSeparated(crystals));
    timeGateCostLabel->SetTextColor(
        UXUtils::GetCostColor(timeGateCostLabel, Service::CurrentPlayer->CurrentCrystalsAmount() >= crystals, false));
}

void EpisodeInfoScreen::OnViewClockTime(float) {
    const int64_t remaining = int64_t{Episodes()->GetTaskTimeGateEndTime()} - Now();
    // The gate has run out. The flag is cleared together with the registration, so that the gate
    // of a later task can be watched; if just one of them changed, that gate would get no ticks or
    // a second registration.
    if (remaining < 1) {
        watchingGate = false;
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        // The controller is asked to work out the state again; this method does not redraw the
        // stage itself.
        Episodes()->ForceRefreshState();
        return;
    }
    UpdateTimeGateCost(static_cast<int32_t>(remaining));
    UpdateTimeGateBar(Episodes()->GetCurrentTaskTimeGate(), Episodes()->GetTaskTimeGateEndTime(), Now());
}

void EpisodeInfoScreen::RefreshRewardSection() {
    if (!taskCrateRewardVO) {
        return;
    }
    ui.SetText("LabelReward", lang->Get("s_Rewards"));
    ui.SetText("LabelRewardName", LangUtils::GetCrateDisplayName(taskCrateRewardVO.Get()));
    UXSprite* icon = ui.Sprite("SpriteRewardIcon");
    // The tag remembers which crate is drawn, so a refresh within the same task does not set the
    // icon again.
    if (icon->Tag.TryAs<std::string>() != taskCrateRewardVO->Uid()) {
        RewardUtils::SetCrateIcon(icon, taskCrateRewardVO, AnimState::Closed);
        icon->Tag = taskCrateRewardVO->Uid();
    }
    ui.SetText("LabelBtnPrimary", lang->Get("CRATE_FLYOUT_OPEN_CTA"));
    const EpisodeController* episodes = Episodes();
    // The reward can be claimed once the task is marked complete and its research, if it has one,
    // is over. A task without a gate does not wait.
    const bool claimable = episodes->IsCurrentTaskProgressMarkedComplete() &&
                           (!episodes->IsCurrentTaskTimeGated() || episodes->IsTaskTimeGateComplete());
    ui.OnClick("BtnPrimary", Bind(this, &EpisodeInfoScreen::OnClaimClicked))->SetVisible(claimable);
}

// Checks that a skip makes sense and asks for the price. Nothing is spent here:
// OnSkipTaskConfirmed does that, with a price it works out again.
void EpisodeInfoScreen::OnSkipTaskClicked(UXButton*) {
    if (!taskActionVO || !taskActionVO->IsSkippable()) {
        Service::Logger->ErrorFormat("Trying to skip a non skippable task action with uid: {0}, isSkippable: {1} ",
                                     taskActionVO ? taskActionVO->Uid() : std::string(),
                                     taskActionVO && taskActionVO->IsSkippable());
        return;
    }
    if (taskProgressInfo->count >= taskProgressInfo->target) {
        Service::Logger->Warn("Trying to skip an already completed task.");
        return;
    }
    const int32_t price =
        GameUtils::EpisodeTaskProgressToCrystals(taskProgressInfo->count, taskProgressInfo->target, taskActionVO);
    // The task's uid goes along as the cookie, so the answer can be matched with the task it was
    // asked for. The dialog is remembered so that OnExpired can close it.
    priceDialog = FinishNowScreen::ShowModalEpisodeTask(
        taskVO, Bind(this, &EpisodeInfoScreen::OnSkipTaskConfirmed), taskProgressInfo->uid, price,
        lang->Get("EPISODE_SKIP_PROGRESS_TITLE"), lang->Get("EPISODE_SKIP_PROGRESS_BODY"), true);
}

// The dialog may have stayed open while the episode ended or the task moved on: the guards are asked again
// before anything is spent.
void EpisodeInfoScreen::OnSkipTaskConfirmed(const Cookie& result, const Cookie& cookie) {
    // No result means no consent, so nothing happens.
    if (!result) {
        return;
    }
    if (!Episodes()->IsEpisodeActive()) {
        PlayerWindow::TellClosed(ENDED_TEXT);
        return;
    }
    // Taken afresh from the manager, not from the members, which may date from before the
    // question. A cookie without a string compares as an empty uid.
    const EpisodeTaskProgressInfo* task = Service::EpisodeTaskManager->GetCurrentEpisodeTaskProgress();
    if (!task || task->uid != cookie.TryAs<std::string>().value_or("") || task->count >= task->target ||
        !taskActionVO || !taskActionVO->IsSkippable()) {
        Service::Logger->Warn("Trying to skip an already completed task.");
        return;
    }
    // The price is that of the progress now. If the count rose from 3 to 5 of 10 while the dialog
    // was up, the 5 still missing are charged and not 7.
    const int32_t price = GameUtils::EpisodeTaskProgressToCrystals(task->count, task->target, taskActionVO);
    // When the crystals cannot be spent, the method stops before the request is sent.
    if (!GameUtils::SpendCrystals(price)) {
        return;
    }
    // Stays up until one of the two events registered below reaches OnEvent.
    ProcessingScreen::Show();
    Episodes()->SkipTaskProgress();
    Service::EventManager->RegisterObserver(
        this, {EventId::EpisodeTaskProgressSkipped, EventId::EpisodeTaskProgressSkipFailed});
}

void EpisodeInfoScreen::OnCompleteTaskClicked(UXButton*) {
    // Listening starts before the request, so an answer that arrives within the call is not
    // missed.
    Service::EventManager->RegisterObserver(
        this, {EventId::EpisodeTaskProgressCompleted, EventId::EpisodeTaskProgressCompleteFailed});
    ProcessingScreen::Show();
    Episodes()->CompleteTaskProgress();
}

void EpisodeInfoScreen::OnStartTimeGateClicked(UXButton*) {
    ProcessingScreen::Show();
    // As above, registered ahead of the request; OnEvent hides the processing screen and lets this
    // id go.
    Service::EventManager->RegisterObserver(this, EventId::EpisodeTaskTimeGateStarted);
    Episodes()->StartTaskTimeGate();
}

void EpisodeInfoScreen::OnSkipTimeGateClicked(UXButton*) {
    // The gate may have run out since the button was drawn, and then there is nothing left to
    // sell.
    if (Episodes()->IsTaskTimeGateComplete()) {
        return;
    }
    // This price is for the question alone; the confirmation counts the remaining seconds again.
    const int32_t seconds = static_cast<int32_t>(int64_t{Episodes()->GetTaskTimeGateEndTime()} - Now());
    const int32_t price = GameUtils::SecondsToCrystalsForEpisodeTaskTimeGate(seconds);
    priceDialog = FinishNowScreen::ShowModalEpisodeTask(taskVO, Bind(this, &EpisodeInfoScreen::OnSkipTimeGateConfirmed),
                                                        taskProgressInfo ? taskProgressInfo->uid : std::string(), price,
                                                        lang->Get("EPISODE_SKIP_TIMEGATE_TITLE"),
                                                        lang->Get("EPISODE_SKIP_TIMEGATE_BODY"), true);
}

// As with the task: a gate that ran out, or an episode that ended, while the dialog was open costs nothing.
void EpisodeInfoScreen::OnSkipTimeGateConfirmed(const Cookie& result, const Cookie&) {
    if (!result) {
        return;
    }
    const EpisodeController* episodes = Episodes();
    if (!episodes->IsEpisodeActive()) {
        PlayerWindow::TellClosed(ENDED_TEXT);
        return;
    }
    // The time that passed while the dialog was open is not charged: asked at 600 seconds and
    // confirmed at 540, the price is for 540.
    const int64_t seconds = int64_t{episodes->GetTaskTimeGateEndTime()} - Now();
    if (!episodes->IsTaskTimeGateActive() || episodes->IsTaskTimeGateComplete() || seconds <= 0) {
        return;
    }
    if (!GameUtils::SpendCrystals(GameUtils::SecondsToCrystalsForEpisodeTaskTimeGate(static_cast<int32_t>(seconds)))) {
        return;
    }
    ProcessingScreen::Show();
    Episodes()->SkipTaskTimeGate();
    Service::EventManager->RegisterObserver(this, EventId::EpisodeTaskTimeGateSkipped);
}

void EpisodeInfoScreen::OnClaimClicked(UXButton* button) {
    // Hidden at once, so that a second tap cannot send a second claim.
    button->SetVisible(false);
    Trigger("HideBottom");
    ProcessingScreen::Show();
    Episodes()->ClaimCurrentEpisodeTask();
    // From here until the crate has closed, EpisodeDataRefreshed does not redraw the screen, which
    // keeps the old task in place behind the crate. InventoryCrateCollectionClosed sets this back
    // and refreshes.
    canRefresh = false;
    Service::EventManager->RegisterObserver(this, EventId::InventoryCrateCollectionClosed);
}

void EpisodeInfoScreen::OnCrateInfoClicked(UXButton*) {
    if (!taskCrateRewardVO) {
        return;
    }
    auto* screen = CrateInfoModalScreen::CreateForInfo(taskCrateRewardVO->Uid(), Service::CurrentPlayer->PlanetId());
    screen->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(screen, true);
}

// Shows the info of a task's featured reward, or of its whole crate when there is none or when the
// supply has no info of its own to open.
void EpisodeInfoScreen::OnRewardInfoClicked(UXButton* button) {
    // The uid is the tag set by SetupReward. A button whose setup stopped early has none and ends
    // in the error below.
    const std::optional<std::string> uid = button->Tag.TryAs<std::string>();
    auto* task = uid ? Service::StaticDataController->GetOptional<EpisodeTaskVO>(*uid) : nullptr;
    if (!task) {
        Service::Logger->Error("EpisodeInfoScreen: Failed to show task reward info");
        return;
    }
    const std::vector<PlanetLootEntryVO*> featured =
        Service::InventoryCrateRewardController->GetFeaturedLootEntriesForEpisodeTask(task, 1);
    auto* supply = featured.empty()
                       ? nullptr
                       : Service::StaticDataController->GetOptional<CrateSupplyVO>(featured.front()->SupplyDataUid());
    // True means that the click was dealt with, so the crate's info is not opened on top.
    if (supply && GameUtils::HandleCrateSupplyRewardClicked(supply)) {
        return;
    }
    auto* screen = CrateInfoModalScreen::CreateForInfo(task->CrateId(), Service::CurrentPlayer->PlanetId());
    screen->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(screen, true);
}

void EpisodeInfoScreen::OnReplayClicked(UXButton*) {
    LogBI(EventId::EpisodeInfoScreenStoryAction, "more_info");
    Episodes()->PlayMostRecentStoryAction();
}

void EpisodeInfoScreen::OnHelpClicked(UXButton*) {
    LogBI(EventId::EpisodePointsHelpScreenOpened, "EP_info");
    Service::ScreenController->AddScreen(New<EpisodePointsHelpScreen>(panelVO));
}

void EpisodeInfoScreen::OnGoToStoreClicked(UXButton*) {
    LogBI(EventId::EpisodeInfoScreenGotoStore, "store");
    Service::ScreenController->CloseAll();
    GameUtils::OpenStoreWithTab(StoreTab::Treasure);
}

// Switches a reward's crate icon between closed and idle. An index outside the tables is ignored.
void EpisodeInfoScreen::SetRewardState(int32_t rewardIndex, bool complete) {
    // Both lists are checked, since the uids are there from the constructor on but the sprites
    // only after InitBars.
    if (rewardIndex < 0 || rewardIndex >= CountOf(significantTaskUids) ||
        rewardIndex >= CountOf(significantTaskToReward)) {
        return;
    }
    const auto* task = Service::StaticDataController->GetOptional<EpisodeTaskVO>(significantTaskUids[rewardIndex]);
    auto* crate = task ? Service::StaticDataController->GetOptional<CrateVO>(task->CrateId()) : nullptr;
    // The sprite is null for rewards beyond the numbered slots and for those that the layout
    // lacks.
    if (crate && significantTaskToReward[rewardIndex]) {
        RewardUtils::SetCrateIcon(significantTaskToReward[rewardIndex], crate,
                                  complete ? AnimState::Idle : AnimState::Closed);
    }
}

void EpisodeInfoScreen::HideProgressIndicator(TaskViewMoment*, const Cookie&) {
    ui.Hide("WidgetProgressIndicator");
}

// Besides its own handling, each event is passed on to the base class at the end.
EatResponse EpisodeInfoScreen::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::InventoryCrateCollectionClosed: {
            Service::EventManager->UnregisterObserver(this, EventId::InventoryCrateCollectionClosed);
            canRefresh = true;
            // The order matters: RefreshUI fetches the new progress, and InitButtons then reads
            // the finished tasks from it to mark the rewards.
            RefreshUI();
            InitButtons();
            const float configured = GameConstants::DELAY_EPISODES_PLAY_TASK_STORY_SECONDS;
            // A timer left from an earlier claim is replaced, so the story is not started twice.
            GameUtils::EnsureTimerKilled(playStoryActionTimerID);
            playStoryActionTimerID = Service::ViewTimerManager->CreateViewTimer(
                configured > 0 ? configured : DEFAULT_DELAY_EPISODES_PLAY_TASK_STORY_ACTION, false,
                Bind(this, &EpisodeInfoScreen::PlayNewTaskStory));
            break;
        }
        case EventId::EpisodeDataRefreshed:
            if (canRefresh) {
                RefreshUI();
            }
            break;
        case EventId::EpisodeTaskProgressSkipped:
        case EventId::EpisodeTaskProgressSkipFailed:
        case EventId::EpisodeTaskProgressCompleted:
        case EventId::EpisodeTaskProgressCompleteFailed:
        case EventId::EpisodeTaskTimeGateStarted:
        case EventId::EpisodeTaskTimeGateSkipped:
            ProcessingScreen::Hide();
            // Only the id that arrived is let go; OnDestroyElement unregisters whatever remains.
            Service::EventManager->UnregisterObserver(this, id);
            break;
        case EventId::NewTopScreen:
            // Another screen may have come on top or gone away, which decides whether the
            // particles may show.
            UpdateTopPrizeParticles();
            break;
        default:
            break;
    }
    return ClosableScreen::OnEvent(id, cookie);
}

void EpisodeInfoScreen::PlayNewTaskStory(uint32_t, const Cookie&) {
    playStoryActionTimerID = 0;
    // Read from the player again, because the task may have changed during the delay.
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    const EpisodeTaskProgressInfo* task = progress ? progress->currentTask.Get() : nullptr;
    if (!task) {
        return;
    }
    // The grind task can be started many times. Its story plays while the count is 0 and is left
    // out from the first start on.
    const bool grindStarted = progress->grindInfo && progress->grindInfo->Started >= 1;
    if (task->uid == episodeDataVO->GrindTask() && grindStarted) {
        return;
    }
    Episodes()->PlayStoryActionForTaskUid(task->uid);
}

void EpisodeInfoScreen::UpdateTopPrizeParticles() {
    // Close also calls this, and it may come before the layout is there.
    if (!loaded) {
        return;
    }
    // The particles show only while this is the highest screen and is not closing.
    const bool onTop = Service::ScreenController->GetHighestLevelScreen<ScreenBase>() == this && !IsClosing();
    ui.Show("ParticlesTopPrize", onTop);
}

void EpisodeInfoScreen::Close(const Cookie& modalResult) {
    ClosableScreen::Close(modalResult);
    // Called after the base close, so that IsClosing can already be true and the particles go out
    // with the screen.
    UpdateTopPrizeParticles();
}

void EpisodeInfoScreen::OnDestroyElement() {
    // Hands the view state back to the controller, where the constructor of the next screen picks
    // it up.
    Service::EpisodeController->PreviousViewState = previousViewState;
    for (CountdownControl* countdown : {expirationCC.Get(), taskTimeGateCC.Get()}) {
        if (countdown) {
            countdown->Destroy();
        }
    }
    expirationCC = nullptr;
    taskTimeGateCC = nullptr;
    significantTaskToView.clear();
    significantTaskToDelta.clear();
    GameUtils::EnsureTimerKilled(delayedInitTimerId);
    // The list includes the ids that are registered just for the length of a request, as the
    // screen may go before the answer comes.
    Service::EventManager->UnregisterObserver(
        this, {EventId::EpisodeDataRefreshed, EventId::EpisodeTaskTimeGateSkipped, EventId::EpisodeTaskTimeGateStarted,
               EventId::EpisodeTaskProgressSkipped, EventId::EpisodeTaskProgressSkipFailed,
               EventId::InventoryCrateCollectionClosed, EventId::NewTopScreen, EventId::EpisodeTaskProgressCompleted,
               EventId::EpisodeTaskProgressCompleteFailed});
    // The timers call methods of this screen, so none may outlive it.
    GameUtils::EnsureTimerKilled(expirationTimerId);
    GameUtils::EnsureTimerKilled(playStoryActionTimerID);
    GameUtils::EnsureTimerKilled(progressIndicatorTimer);
    // Done without a look at watchingGate: the screen may go in the middle of a running gate.
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    for (GeometryProjector* projector : std::exchange(projectors, {})) {
        projector->Destroy();
    }
    // The task's icon is kept apart from the reward projectors because refreshes replace it, so it
    // is destroyed on its own.
    if (taskIconProjector) {
        taskIconProjector->Destroy();
        taskIconProjector = nullptr;
    }
    // After this, UpdateTopPrizeParticles leaves the layout alone.
    loaded = false;
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
