/*
 * Runs the story steps that steer a story: waits, groups run side by side, branches, triggers,
 * missions, preferences and the saved resume point. An action takes its arguments in its
 * constructor or in Prepare, reports prepared, acts in Execute and reports complete, either at
 * once or later from a timer or its last child. Where a needed argument cannot be read, the action
 * is made degenerate and Execute stops before it has any effect. Branching actions settle their
 * reaction while being constructed. Preferences, CurrentQuest, FueInProgress and the server's
 * Enabled flag are shared, so what one action writes steers those made or run after it.
 */
#include "game/story/actions/FlowStoryActions.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/AbstractRequest.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/AccountCommands.h"
#include "game/server/commands/EpisodeCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/story/ActionChain.h"
#include "game/story/CampaignController.h"
#include "game/story/QuestController.h"
#include "game/story/StoryActionFactory.h"
#include "game/views/camera/input/UserInputInhibitor.h"

namespace kelvos {

namespace {

// MakeChildren compares this and the next key with each child's action type, to keep a hologram's
// appearance and its animation out of the same cluster.
constexpr const char* SHOW_HOLO_KEY = "ShowHolo";
constexpr const char* PLAY_HOLO_ANIM_KEY = "PlayHoloAnim";
// ActivateTriggerStoryAction serves more than one action type; exactly this text makes it save the
// trigger.
constexpr const char* ACTIVATE_SAVE_TRIGGER_KEY = "ActivateSaveTrigger";

// The clusters being prepared, outermost first: preparing one inside itself would never end.
std::vector<std::string>& ClustersPreparing() {
    // One list serves every cluster. Each level of nesting is a separate object, so only a shared
    // list can show that the same record is already being prepared further out.
    static std::vector<std::string> uids;
    return uids;
}

}  // namespace

DelayStoryAction::DelayStoryAction(StoryActionVO* vo, IStoryReactor* parent) : AbstractStoryAction(vo, parent) {}

void DelayStoryAction::Prepare() {
    VerifyArgumentCount(1);
    // The length is settled before the action reports prepared, so Execute never starts a timer
    // from an unread value.
    if (!ReadDelaySeconds(0, seconds)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void DelayStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The action stays open when Execute returns, and OnTimer completes it. The id is kept so that
    // Destroy can stop a wait that is cut short.
    timerId = Service::ViewTimerManager->CreateViewTimer(seconds, false, Bind(this, &DelayStoryAction::OnTimer));
}

void DelayStoryAction::OnTimer(uint32_t, const Cookie&) {
    // The timer has fired, so its id is dropped before the report. Whatever the report sets off, a
    // Destroy that follows finds no timer of this action to kill.
    timerId = 0;
    ReportComplete();
}

void DelayStoryAction::Destroy() {
    GameUtils::EnsureTimerKilled(timerId);
    AbstractStoryAction::Destroy();
}

DelayBlockingStoryAction::DelayBlockingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DelayBlockingStoryAction::Prepare() {
    VerifyArgumentCount(1);
    if (!ReadDelaySeconds(0, seconds)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void DelayBlockingStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The inhibitor's own timer was made first, so input is back before this one fires.
    Service::UserInputInhibitor->DenyAllForSeconds(seconds);
    timerId =
        Service::ViewTimerManager->CreateViewTimer(seconds, false, Bind(this, &DelayBlockingStoryAction::OnTimer));
}

void DelayBlockingStoryAction::OnTimer(uint32_t, const Cookie&) {
    // Clearing the id also tells Destroy that the wait ended by itself. Were it still set, Destroy
    // would call AllowAll and undo any narrowing of the input that a later action had put in
    // place.
    timerId = 0;
    ReportComplete();
}

void DelayBlockingStoryAction::Destroy() {
    if (timerId != 0) {
        GameUtils::EnsureTimerKilled(timerId);
        // A story cut short must not leave the player without input.
        Service::UserInputInhibitor->AllowAll();
    }
    AbstractStoryAction::Destroy();
}

ClusterANDStoryAction::ClusterANDStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClusterANDStoryAction::Prepare() {
    VerifyArgumentCount(1);
    std::vector<std::string>& preparing = ClustersPreparing();
    // Catches a loop through other clusters. If A lists B and B lists A, the outer A puts itself
    // on the list, B follows, and the second A finds its uid in "A, B" and becomes degenerate
    // instead of going deeper.
    if (std::ranges::find(preparing, vo->Uid()) != preparing.end()) {
        Service::Logger->ErrorFormat("Error in Story Action {0}.  ClusterAND contains itself through {1}.", vo->Uid(),
                                     Text::Join(preparing, ", "));
        MakeDegenerate();
        return;
    }
    // MakeChildren only builds the children. None is prepared until the whole list has been
    // accepted, so a bad entry leaves nothing half started.
    if (!MakeChildren()) {
        MakeDegenerate();
        return;
    }
    preparing.push_back(vo->Uid());
    // Takes the uid off again on every way out of Prepare. Nested clusters push and pop within
    // this scope, so the last entry is this cluster's own by the time the guard runs.
    const ScopeGuard pop([&preparing] { preparing.pop_back(); });
    // A child may report at once; the cluster reports only once all have.
    for (size_t index = 0; index < children.size(); ++index) {
        // The local reference keeps the child alive through its own call, whatever its report sets
        // off. The loop in Execute does the same.
        Ref<IStoryAction> child = children[index].action;
        child->Prepare();
    }
}

// Builds into a local list and hands it over only at the end, so a failed lookup leaves children
// empty. A list of "a, b" is trimmed to "a" and "b" and gives two children in that order, each
// with this cluster as its parent.
bool ClusterANDStoryAction::MakeChildren() {
    std::string list;
    if (!ReadText(0, list)) {
        return false;
    }
    bool hasShowHolo = false;
    bool hasAnimation = false;
    std::vector<Child> made;
    for (const std::string& piece : Text::Split(list, ',')) {
        const std::string uid = Text::Trim(piece);
        StoryActionVO* record = Service::StaticDataController->GetOptional<StoryActionVO>(uid);
        if (!record) {
            Service::Logger->ErrorFormat("Error in Story Action {0}.  Could not find Action {1}.", vo->Uid(), uid);
            return false;
        }
        // Comparing the records is enough for a cluster that names itself directly; longer loops
        // are left to the check in Prepare.
        if (record == vo.Get()) {
            Service::Logger->ErrorFormat("Error in Story Action {0}.  ClusterAND cannot contain itself as a child.",
                                         vo->Uid());
            return false;
        }
        // Held as a string so that the comparisons below go by text and not by pointer.
        const std::string key = record->ActionType();
        hasShowHolo = hasShowHolo || key == SHOW_HOLO_KEY;
        hasAnimation = hasAnimation || key == PLAY_HOLO_ANIM_KEY;
        made.push_back({StoryActionFactory::GenerateStoryAction(record, this), ChildState::CREATED});
    }
    if (hasShowHolo && hasAnimation) {
        // The character must have appeared before it can move. Such a cluster keeps no children, so it
        // never reports prepared and its story waits there, as the writers of the data expect.
        Service::Logger->ErrorFormat("ClusterAND {0} contains both ShowHolo and AnimateHolo. {1}", vo->Uid(),
                                     "Please only animate holograms AFTER ShowHolo is complete");
        return true;
    }
    children = std::move(made);
    return true;
}

bool ClusterANDStoryAction::AllChildrenAtLeast(ChildState state) const {
    // Relies on the states being declared in the order a child passes through them. An empty list
    // gives true, so ChildPrepared has to ask separately whether there are children.
    return std::ranges::all_of(children, [state](const Child& child) { return child.state >= state; });
}

// States only rise. A prepared report that arrives after the child has executed changes nothing,
// and an action that is not among the children is ignored.
void ClusterANDStoryAction::SetState(IStoryAction* action, ChildState state) {
    for (Child& child : children) {
        if (child.action.Get() == action && child.state < state) {
            child.state = state;
        }
    }
}

void ClusterANDStoryAction::ChildPrepared(IStoryAction* action) {
    SetState(action, ChildState::PREPARED);
    // With two children, the first report leaves the other at CREATED and nothing happens. The
    // second brings both to PREPARED and the cluster reports, possibly from inside that child's
    // own Prepare.
    if (!children.empty() && AllChildrenAtLeast(ChildState::PREPARED)) {
        ReportPrepared();
    }
}

void ClusterANDStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    executing = true;
    for (size_t index = 0; index < children.size(); ++index) {
        Ref<IStoryAction> child = children[index].action;
        Service::QuestController->LogAction(child->VO());
        child->Execute();
    }
    // Children that finish at once have only been marked so far, and the check below reports for
    // them a single time. If a delay is among them, the check fails and ChildComplete reports when
    // the timer ends. Without the flag, a last child finishing inside the loop would make the
    // cluster report twice.
    executing = false;
    if (AllChildrenAtLeast(ChildState::EXECUTED)) {
        ReportComplete();
    }
}

void ClusterANDStoryAction::ChildComplete(IStoryAction* action) {
    SetState(action, ChildState::EXECUTED);
    // While the children are being started, the last of them to report is waited for above.
    if (!executing && AllChildrenAtLeast(ChildState::EXECUTED)) {
        ReportComplete();
    }
}

void ClusterANDStoryAction::Destroy() {
    // Walks a copy, which holds every child and its state as they were on entry, even if
    // destroying one causes further calls into this cluster. Children that have already completed
    // are left alone.
    for (const Child& child : std::vector<Child>(children)) {
        if (child.state != ChildState::EXECUTED) {
            child.action->Destroy();
        }
    }
    AbstractStoryAction::Destroy();
}

ActivateTriggerStoryAction::ActivateTriggerStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ActivateTriggerStoryAction::Prepare() {
    save = std::string(vo->ActionType()) == ACTIVATE_SAVE_TRIGGER_KEY;
    VerifyArgumentCount(1);
    if (!ReadText(0, triggerUid)) {
        MakeDegenerate();
        return;
    }
    // Looked up while preparing, so Execute only activates a trigger that has a record.
    if (!Service::StaticDataController->GetOptional<StoryTriggerVO>(triggerUid)) {
        Service::Logger->ErrorFormat("Story Action {0} names the trigger {1}, which does not exist", vo->Uid(),
                                     triggerUid);
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void ActivateTriggerStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    Service::QuestController->ActivateTrigger(triggerUid, save);
    if (save) {
        // Sent with the next batch, which during the first-time experience is the next save.
        Service::ServerAPI->Enqueue(New<FueUpdateStateCommand>());
    }
    ReportComplete();
}

DeactivateTriggerStoryAction::DeactivateTriggerStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DeactivateTriggerStoryAction::Prepare() {
    VerifyArgumentCount(1);
    // No record is looked up here, unlike on activation: the uid goes to KillTrigger as it was
    // written.
    if (!ReadText(0, triggerUid)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void DeactivateTriggerStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    Service::QuestController->KillTrigger(triggerUid);
    ReportComplete();
}

ActivateMissionStoryAction::ActivateMissionStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ActivateMissionStoryAction::Prepare() {
    VerifyArgumentCount(1);
    std::string uid;
    if (!ReadText(0, uid)) {
        MakeDegenerate();
        return;
    }
    // The record itself is kept, so Execute can start the mission without a second lookup.
    mission = Service::StaticDataController->GetOptional<CampaignMissionVO>(uid);
    if (!mission) {
        Service::Logger->ErrorFormat("Story Action {0} names the mission {1}, which does not exist", vo->Uid(), uid);
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void ActivateMissionStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    Service::CampaignController->StartMission(mission);
    ReportComplete();
}

EndFueStoryAction::EndFueStoryAction(StoryActionVO* vo, IStoryReactor* parent) : AbstractStoryAction(vo, parent) {}

void EndFueStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void EndFueStoryAction::Execute() {
    // There is no degenerate check because Prepare has no argument to read and so cannot fail.
    AbstractStoryAction::Execute();
    CurrentPlayer* player = Service::CurrentPlayer;
    ServerAPI* server = Service::ServerAPI;
    // From here on the queue stays on.
    server->Enabled = true;
    // The completion goes out through Sync, while the request for episode progress below is only
    // queued.
    server->Sync(New<PlayerFueCompleteCommand>(New<PlayerIdChecksumRequest>()));
    // Gates read this flag when they are constructed. A MainFUEGateStoryAction made while it is
    // false takes its reaction; one made earlier keeps its empty one.
    player->CampaignProgress->FueInProgress = false;
    server->Enqueue(New<EpisodeGetProgressCommand>(New<PlayerIdRequest>(player->PlayerId)));
    ReportComplete();
}

SaveProgressStoryAction::SaveProgressStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SaveProgressStoryAction::Prepare() {
    VerifyArgumentCount({0, 1});
    ReportPrepared();
}

void SaveProgressStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Without an argument the action's own uid becomes the resume point, so the story resumes at
    // this very action.
    const std::string questUid = prepareArgs.empty() ? vo->Uid() : prepareArgs[0];
    CurrentPlayer* player = Service::CurrentPlayer;
    ServerAPI* server = Service::ServerAPI;
    // With CurrentQuest at "a", a uid of "a" only switches the queue off. A uid of "b" switches it
    // on, stores "b", sends the update and switches it off again.
    if (questUid == player->CurrentQuest) {
        // A resumed story passes its own resume point again: nothing new to tell.
        server->Enabled = false;
    } else if (questUid.empty()) {
        Service::Logger->Error("Please use the EndFUE command to end the FUE and not SaveProgress!");
    } else {
        server->Enabled = true;
        // The command is given no uid, so the new resume point has to be in place before it is
        // made and sent.
        player->CurrentQuest = questUid;
        server->Sync(New<FueUpdateStateCommand>());
        server->Enabled = false;
    }
    ReportComplete();
}

ClearProgressStoryAction::ClearProgressStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClearProgressStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void ClearProgressStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // With the resume point empty, a later SaveProgressStoryAction that has a uid finds it
    // different and stores and sends it.
    Service::CurrentPlayer->CurrentQuest.clear();
    Service::ServerAPI->Enqueue(New<FueUpdateStateCommand>());
    ReportComplete();
}

EditPrefStoryAction::EditPrefStoryAction(StoryActionVO* vo, IStoryReactor* parent) : AbstractStoryAction(vo, parent) {}

void EditPrefStoryAction::Prepare() {
    if (prepareArgs.empty()) {
        Service::Logger->Error("EditVariableStoryAction: Missing Save Variable and Value in PrepareString");
        MakeDegenerate();
        return;
    }
    // Two arguments are enough to clear a preference. The third, the value, is asked for below
    // only when one is being set.
    if (prepareArgs.size() < 2) {
        Service::Logger->Error("EditVariableStoryAction: Not enough params in PrepareString");
        MakeDegenerate();
        return;
    }
    savePrefType = prepareArgs[0];
    savePrefName = prepareArgs[1];
    if (savePrefType == SET_PREF && !ReadText(2, saveValue)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void EditPrefStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The type must match exactly. One that is neither of the two known words changes no
    // preference, and the story still goes on.
    if (savePrefType == SET_PREF) {
        Service::SharedPlayerPrefs->SetPref(savePrefName, saveValue);
    } else if (savePrefType == CLEAR_PREF) {
        Service::SharedPlayerPrefs->SetPref(savePrefName, std::nullopt);
    }
    ReportComplete();
}

// The branches are chosen here, since the chain reads Reaction right after making each action.
IfPrefGateStoryAction::IfPrefGateStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {
    if (prepareArgs.size() < 2) {
        Service::Logger->ErrorFormat("The StoryAction {0} needs a preference and a value: {1}", vo->Uid(),
                                     std::string(vo->PrepareString()));
        // Only noted here and turned into a degenerate action by Prepare. The reaction stays
        // empty, so no branch is taken.
        broken = true;
        return;
    }
    const std::string stored = Service::SharedPlayerPrefs->GetPref<std::string>(prepareArgs[0]);
    const std::string& expected = prepareArgs[1];
    // An empty stored value counts as "false". Expecting "false" with nothing stored opens the
    // gate, while expecting "true" with nothing stored leaves the reaction empty. A preference
    // changed after this point no longer matters to this action.
    if (expected == stored || (expected == "false" && stored.empty())) {
        reactionUID = vo->Reaction();
    }
}

void IfPrefGateStoryAction::Prepare() {
    if (broken) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void IfPrefGateStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    ReportComplete();
}

// Stands in for the record's own reaction, which is passed on only if the gate was open at
// construction.
std::string IfPrefGateStoryAction::Reaction() const {
    return reactionUID;
}

MainFUEGateStoryAction::MainFUEGateStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {
    if (!Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        reactionUID = vo->Reaction();
    }
}

void MainFUEGateStoryAction::Prepare() {
    ReportPrepared();
}

void MainFUEGateStoryAction::Execute() {
    AbstractStoryAction::Execute();
    ReportComplete();
}

std::string MainFUEGateStoryAction::Reaction() const {
    return reactionUID;
}

RovuzEmpireForkingStoryAction::RovuzEmpireForkingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {
    if (Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        // Only logged: the branch is taken all the same, and the action reports as any other.
        Service::Logger->Error("Cannot do forking actions in FUE only later guided experiences");
    }
    if (prepareArgs.size() < 2) {
        Service::Logger->ErrorFormat("RovuzEmpireForkingStoryAction lacking params: {0}", vo->Uid());
        broken = true;
        return;
    }
    // The first argument is the branch for Rovuz and the second serves every other faction. The
    // record's own reaction is not used.
    reactionUID = Service::CurrentPlayer->Faction() == FactionType::Rovuz ? prepareArgs[0] : prepareArgs[1];
}

void RovuzEmpireForkingStoryAction::Prepare() {
    if (broken) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void RovuzEmpireForkingStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    ReportComplete();
}

std::string RovuzEmpireForkingStoryAction::Reaction() const {
    return reactionUID;
}

PlayPlanetIntroStoryAction::PlayPlanetIntroStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {
    // Without an argument the first unlocked planet is meant. If that is empty too, there is no
    // reaction and Execute writes no preference.
    planetUID = prepareArgs.empty() ? Service::CurrentPlayer->GetFirstPlanetUnlockedUID() : prepareArgs[0];
    if (planetUID.empty()) {
        return;
    }
    const PlanetVO* planet = Service::StaticDataController->GetOptional<PlanetVO>(planetUID);
    const std::string viewed =
        Service::SharedPlayerPrefs->GetPref<std::string>(planetUID + PlanetIntroStoryUtil::VIEW_POST_FIX);
    // The intro follows only if the planet has a record, names an intro action and is not yet
    // marked as viewed. If one of these fails, the reaction stays empty.
    if (planet && !std::string(planet->IntroStoryAction()).empty() &&
        viewed != PlanetIntroStoryUtil::INTRO_VIEWED_STATE) {
        reactionUID = planet->IntroStoryAction();
    }
}

void PlayPlanetIntroStoryAction::Prepare() {
    ReportPrepared();
}

void PlayPlanetIntroStoryAction::Execute() {
    // Marked as viewed before the story moves on, whether or not an intro follows. The reaction
    // was fixed at construction, so this write does not cancel the intro about to play; it stops
    // the next action made for the same planet.
    if (!planetUID.empty()) {
        Service::SharedPlayerPrefs->SetPref(planetUID + PlanetIntroStoryUtil::VIEW_POST_FIX,
                                            PlanetIntroStoryUtil::INTRO_VIEWED_STATE);
    }
    AbstractStoryAction::Execute();
    ReportComplete();
}

std::string PlayPlanetIntroStoryAction::Reaction() const {
    return reactionUID;
}

}  // namespace kelvos
