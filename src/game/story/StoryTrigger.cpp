/*
 * Provides the common machinery of story triggers and the factory that makes them from a record or
 * from saved data. A trigger is made, then activated, and tells its parent through Report when its
 * kind finds the condition met. Meanwhile it may run an update action, for which it acts as the
 * reactor. Destroy ends all of this: reports, observing and update runs are ignored from then on.
 * During start-up a buffering parent can hold reports back before they go to the QuestController,
 * and automatic triggers are turned into start-up tasks based on saved preferences.
 */
#include "game/story/StoryTrigger.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/startup/flow/RUFManager.h"
#include "game/startup/flow/RUFTasks.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/story/QuestController.h"
#include "game/story/StoryActionFactory.h"
#include "game/story/StoryTriggerKinds.h"

namespace kelvos {
namespace {

// Settles the empty string itself, so that it gives no fields at all and size checks see 0.
// "IF_PREF|intro|true" gives three fields, at index 0 to 2.
std::vector<std::string> SplitTriggerString(const std::string& prepareString) {
    if (prepareString.empty()) {
        return {};
    }
    return Text::Split(prepareString, '|');
}

}  // namespace

// The record must not be null. The uid and reaction are copied, so SetReaction changes this
// trigger alone and leaves the record as it was.
AbstractStoryTrigger::AbstractStoryTrigger(StoryTriggerVO* vo, ITriggerReactor* parent)
    : vo(vo),
      parent(parent),
      prepareArgs(SplitTriggerString(vo->PrepareString())),
      uid(vo->Uid()),
      reaction(vo->Reaction()) {}

// Resolves the optional update action. An empty uid is normal and leaves `updateAction` null,
// which the later methods test for.
void AbstractStoryTrigger::OnCreated() {
    Object::OnCreated();
    const std::string& updateUid = vo->UpdateAction();
    if (updateUid.empty()) {
        return;
    }
    StoryActionVO* record = Service::StaticDataController->GetOptional<StoryActionVO>(updateUid);
    if (!record) {
        Service::Logger->ErrorFormat("Error in StoryTrigger {0}.  Could not find UiAction {1}.", uid, updateUid);
        // The caller learns of it as of any other missing record.
        Service::StaticDataController->Get<StoryActionVO>(updateUid);
    }
    // Only logged: the action is still made and run, but its reaction is not followed, because
    // ChildComplete does nothing here.
    if (!record->Reaction().empty()) {
        Service::Logger->ErrorFormat("Story chaining is not currently supported for UIActions. {0}, {1}", uid,
                                     updateUid);
    }
    // The trigger passes itself as the reactor, so the action's prepared report arrives in
    // ChildPrepared.
    updateAction = StoryActionFactory::GenerateStoryAction(record, this);
}

// An override that also wants the update action has to call this base, since nothing else here
// prepares it. The action may report prepared before this call returns.
void AbstractStoryTrigger::Activate() {
    Service::Logger->DebugFormat("Activating trigger {0}", uid);
    if (updateAction) {
        updateAction->Prepare();
    }
}

void AbstractStoryTrigger::Destroy() {
    if (destroyed) {
        return;
    }
    // Set before the teardown below, so that a call coming back in the meantime finds the trigger
    // already closed, and a second Destroy returns early.
    destroyed = true;
    Service::Logger->DebugFormat("Destroying trigger {0}", uid);
    StopObserving();
    // The update action waits for nothing of its own between its runs, so it is only let go.
    updateAction = nullptr;
    parent = nullptr;
    // The uid, reaction and record are kept, so they can still be asked for after Destroy; the
    // fields cannot.
    prepareArgs.clear();
}

bool AbstractStoryTrigger::HasReaction() const {
    return !reaction.empty();
}

std::string AbstractStoryTrigger::Reaction() const {
    return reaction;
}

StoryTriggerVO* AbstractStoryTrigger::VO() const {
    return vo;
}

std::string AbstractStoryTrigger::Uid() const {
    return uid;
}

// The base never resets the flag, so one Prepare serves any number of later UpdateAction calls.
void AbstractStoryTrigger::ChildPrepared(IStoryAction*) {
    updateActionPrepared = true;
}

// The end of the update action does not satisfy the trigger; only Report does.
void AbstractStoryTrigger::ChildComplete(IStoryAction*) {}

EatResponse AbstractStoryTrigger::OnEvent(EventId, const Cookie&) {
    return EatResponse::NotEaten;
}

// An id already watched is skipped together with its new priority, so the first priority stays.
// Each id is thus registered once and needs one unregistering. After Destroy nothing is
// registered, because nothing would take it off again.
void AbstractStoryTrigger::Observe(EventId id, EventPriority priority) {
    if (destroyed || std::find(observed.begin(), observed.end(), id) != observed.end()) {
        return;
    }
    observed.push_back(id);
    Service::EventManager->RegisterObserver(this, id, priority);
}

void AbstractStoryTrigger::StopObserving() {
    // The list is taken out before the loop, so an Observe call made while unregistering starts a
    // new list instead of disturbing this one.
    const std::vector<EventId> ids = std::move(observed);
    observed.clear();
    for (EventId id : ids) {
        Service::EventManager->UnregisterObserver(this, id);
    }
}

void AbstractStoryTrigger::ToJson(Serializer& serializer) const {
    AddData(serializer);
}

// An override has to call this base, or the saved form lacks the uid that DeserializeStoryTrigger
// needs to find the record.
void AbstractStoryTrigger::AddData(Serializer& serializer) const {
    serializer.AddString(UID_KEY, uid);
}

// The base saves no keys beyond the uid, so there is nothing to miss. An override that returns
// false makes DeserializeStoryTrigger give null.
bool AbstractStoryTrigger::FromObject(const Json&) {
    return true;
}

bool AbstractStoryTrigger::IsPreSatisfied() const {
    return false;
}

// A call that comes before the action is prepared is dropped, not kept for later.
void AbstractStoryTrigger::UpdateAction() {
    if (updateAction && updateActionPrepared && !destroyed) {
        updateAction->Execute();
    }
}

// Keeps no note of having reported: a second call reaches the parent again unless the trigger was
// destroyed or made inert in between.
void AbstractStoryTrigger::Report() {
    if (destroyed || inert) {
        return;
    }
    // The parent is held weakly, so it is tested before use; without one the report is silently
    // lost.
    if (ITriggerReactor* reactor = parent) {
        reactor->SatisfyTrigger(this);
    }
}

bool AbstractStoryTrigger::ReadText(size_t index, std::string& out) const {
    if (index >= prepareArgs.size()) {
        // Indexes count from 0 but the message counts from 1: a missing index 2 is logged as field
        // 3. `out` stays untouched on failure, here and in the number readers.
        Service::Logger->ErrorFormat("The StoryTrigger {0} lacks field {1} in its prepare string: {2}", uid, index + 1,
                                     vo ? vo->PrepareString() : std::string());
        return false;
    }
    out = prepareArgs[index];
    return true;
}

bool AbstractStoryTrigger::ReadInt(size_t index, int32_t& out) const {
    std::string field;
    if (!ReadText(index, field)) {
        return false;
    }
    // A missing field was already logged by ReadText, so each failure leaves one message.
    const std::optional<int32_t> number = ParseInt(field);
    if (!number) {
        Service::Logger->ErrorFormat("The StoryTrigger {0} has no whole number in field {1}: {2}", uid, index + 1,
                                     field);
        return false;
    }
    out = *number;
    return true;
}

bool AbstractStoryTrigger::ReadFloat(size_t index, float& out) const {
    std::string field;
    if (!ReadText(index, field)) {
        return false;
    }
    const std::optional<float> number = ParseFloat(field);
    // Infinity and NaN are refused even if the parser accepts them; a NaN would make every ordered
    // comparison in a kind false.
    if (!number || !std::isfinite(*number)) {
        Service::Logger->ErrorFormat("The StoryTrigger {0} has no number in field {1}: {2}", uid, index + 1, field);
        return false;
    }
    out = *number;
    return true;
}

namespace {

using MakeTrigger = AbstractStoryTrigger* (*)(StoryTriggerVO* vo, ITriggerReactor* parent);

// Lets kinds of different classes share one function pointer type; each must be constructible from
// the record and the parent.
template <class T>
AbstractStoryTrigger* MakeKind(StoryTriggerVO* vo, ITriggerReactor* parent) {
    return New<T>(vo, parent);
}

struct TriggerEntry {
    const char* key;
    MakeTrigger make;
};

const std::vector<TriggerEntry>& TriggerTable() {
    // Rows must stay in place once built, as the index points into them. Keys are matched as
    // spelled, so "squadUIOpen" needs its small first letter while "SquadSize" needs its capital.
    static const std::vector<TriggerEntry> table = {
        {"Auto", MakeKind<AutoStoryTrigger>},
        {"BattleComplete", MakeKind<BattleCompleteStoryTrigger>},
        {"ClusterAND", MakeKind<ClusterANDStoryTrigger>},
        {"ClusterORDER", MakeKind<ClusterORDERStoryTrigger>},
        {"EventCounter", MakeKind<EventCounterStoryTrigger>},
        {"FactionChoiceComplete", MakeKind<FactionChangedStoryTrigger>},
        {"GalaxyMapOpen", MakeKind<GalaxyMapOpenStoryTrigger>},
        {"GameState", MakeKind<GameStateStoryTrigger>},
        {"HQLevel", MakeKind<HQLevelStoryTrigger>},
        {"MissionVictory", MakeKind<MissionVictoryStoryTrigger>},
        {"PlanetRelocate", MakeKind<PlanetRelocateStoryTrigger>},
        // The kind's arguments, not its name, choose which repairs it waits for.
        {"RepairAllComplete", MakeKind<BuildingRepairStoryTrigger>},
        {"RepairBuildingComplete", MakeKind<BuildingRepairStoryTrigger>},
        {"ScreenAppears", MakeKind<ScreenAppearStoryTrigger>},
        {"ScoutPlanet", MakeKind<ScoutPlanetTrigger>},
        {"Timer", MakeKind<TimerTrigger>},
        {"UnlockPlanet", MakeKind<UnlockPlanetTrigger>},
        {"WorldLoad", MakeKind<WorldLoadStoryTrigger>},
        {"WorldTransitionComplete", MakeKind<WorldTransitionCompleteStoryTrigger>},
        {"SquadMember", MakeKind<SquadMemberStoryTrigger>},
        {"BlockingInitWarClick", MakeKind<BlockingWarStoryTrigger>},
        {"SquadSize", MakeKind<SquadSizeStoryTrigger>},
        {"squadActiveMembers", MakeKind<SquadActiveMembersStoryTrigger>},
        {"squadUIOpen", MakeKind<SquadUIOpenStoryTrigger>},
        {"BespokePrestige", MakeKind<BespokePrestigeStoryTrigger>},
    };
    return table;
}

const TriggerEntry* FindTriggerEntry(std::string_view triggerType) {
    static const std::unordered_map<std::string_view, const TriggerEntry*> byKey = [] {
        std::unordered_map<std::string_view, const TriggerEntry*> keys;
        for (const TriggerEntry& entry : TriggerTable()) {
            // A repeated key would keep its first row, as emplace does not overwrite.
            keys.emplace(entry.key, &entry);
        }
        return keys;
    }();
    const auto found = byKey.find(triggerType);
    return found != byKey.end() ? found->second : nullptr;
}

}  // namespace

AbstractStoryTrigger* StoryTriggerFactory::GenerateStoryTrigger(StoryTriggerVO* vo, ITriggerReactor* parent) {
    const std::string& triggerType = vo->TriggerType();
    if (const TriggerEntry* entry = FindTriggerEntry(triggerType)) {
        return entry->make(vo, parent);
    }
    Service::Logger->ErrorFormat("There is no entry in the StoryTriggerFactory for {0}", triggerType);
    // The base class itself serves here. It can be activated, saved and destroyed like the rest,
    // but nothing in it calls Report, so its story does not start.
    return New<AbstractStoryTrigger>(vo, parent);
}

bool StoryTriggerFactory::HasEntry(const std::string& triggerType) {
    return FindTriggerEntry(triggerType) != nullptr;
}

std::vector<std::string> StoryTriggerFactory::Keys() {
    std::vector<std::string> keys;
    for (const TriggerEntry& entry : TriggerTable()) {
        keys.emplace_back(entry.key);
    }
    return keys;
}

// Rebuilds a trigger in two steps: the uid leads to the record, which gives the kind and its
// arguments, and FromObject then adds the saved state. The result is not activated yet.
AbstractStoryTrigger* StoryTriggerFactory::DeserializeStoryTrigger(const Json& data, ITriggerReactor* parent) {
    // The lookup is made only on an object; other data counts as having no uid.
    const Json* uid = data.IsObject() ? data.Find(AbstractStoryTrigger::UID_KEY) : nullptr;
    if (!uid || !uid->IsString()) {
        Service::Logger->Error("Quest Deserialization Error: Trigger Uid not found.");
        return nullptr;
    }
    auto* vo = Service::StaticDataController->Get<StoryTriggerVO>(uid->AsString());
    AbstractStoryTrigger* trigger = GenerateStoryTrigger(vo, parent);
    return trigger->FromObject(data) ? trigger : nullptr;
}

// While buffering, reports are kept in order of arrival and not checked for repeats. Once it is
// over, they go straight to the QuestController.
void SessionStartTriggerParent::SatisfyTrigger(IStoryTrigger* trigger) {
    if (buffering) {
        triggerBuffer.emplace_back(trigger);
        return;
    }
    Service::QuestController->SatisfyTrigger(trigger);
}

void SessionStartTriggerParent::ReleaseSatisfiedTriggers() {
    // Switched off before the loop, so a trigger satisfied as a result of handing over another
    // goes straight on rather than into a buffer that is not read again.
    buffering = false;
    // Moved to a local list, which later calls on this object cannot change during the loop.
    const std::vector<Ref<IStoryTrigger>> buffered = std::move(triggerBuffer);
    triggerBuffer.clear();
    for (const Ref<IStoryTrigger>& trigger : buffered) {
        Service::QuestController->SatisfyTrigger(trigger);
    }
}

// Forgets the waiting reports without calling Destroy on their triggers. Buffering ends as well,
// so reports made after this are passed on.
void SessionStartTriggerParent::KillAllTriggers() {
    buffering = false;
    triggerBuffer.clear();
}

// Needs three fields: "IF_PREF|intro|true" sets the preference name to "intro" and the wanted
// value to "true". With fewer, the trigger still exists but IsPreSatisfied stays false.
AutoStoryTrigger::AutoStoryTrigger(StoryTriggerVO* vo, ITriggerReactor* parent) : AbstractStoryTrigger(vo, parent) {
    if (vo->PrepareString().empty()) {
        Service::Logger->Error("AutoStoryTrigger: " + vo->Uid() + " is missing prepare string");
    } else if (prepareArgs.size() < 3) {
        Service::Logger->Error("AutoStoryTrigger: " + vo->Uid() + " doesn't have enough arguments");
    } else {
        savePrefName = prepareArgs[1];
        saveValueReq = prepareArgs[2];
        usable = true;
    }
}

// Reports without looking at the preference, so a caller that cares about the condition must ask
// IsPreSatisfied first.
void AutoStoryTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    Report();
}

bool AutoStoryTrigger::IsPreSatisfied() const {
    // Without a value to compare with, the trigger cannot know that its condition holds.
    if (!usable) {
        return false;
    }
    const std::string value = Service::SharedPlayerPrefs->GetPref<std::string>(savePrefName);
    // An empty preference counts as "false": with "false" wanted, both "" and "false" pass, while
    // with "true" wanted, "" fails. The comparison is exact, so "False" does not match "false".
    return value == saveValueReq || (saveValueReq == "false" && value.empty());
}

// Gives null when there is no step to run, so the caller must test the result. Besides malformed
// strings, that covers an unknown first field and a resume uid that is empty or has no record;
// those cases are not logged.
AbstractRUFTask* AutoStoryTriggerUtils::GetRUFTaskForAutoTrigger(StoryTriggerVO* vo) {
    const std::string& prepareString = vo->PrepareString();
    if (prepareString.empty()) {
        Service::Logger->Error("AutoStoryTrigger: " + vo->Uid() + " is missing prepare string");
        return nullptr;
    }
    const std::vector<std::string> fields = Text::Split(prepareString, '|');
    // Two fields are enough for RESUME. IF_PREF needs a third, which the AutoStoryTrigger
    // constructor checks and logs itself.
    if (fields.size() < 2) {
        Service::Logger->Error("AutoStoryTrigger: " + vo->Uid() + " doesn't have enough arguments");
        return nullptr;
    }
    if (fields[0] == "IF_PREF") {
        auto* trigger = New<AutoStoryTrigger>(vo, Service::QuestController.Get());
        return New<AutoTriggerRUFTask>(trigger);
    }
    if (fields[0] == "RESUME") {
        // The field names a preference, not an action: the preference's value is the uid to resume
        // from.
        const std::string resumeUid = Service::SharedPlayerPrefs->GetPref<std::string>(fields[1]);
        // The saved uid is looked up first, as a stored value may name an action that the static
        // data does not hold.
        if (!resumeUid.empty() && Service::StaticDataController->GetOptional<StoryActionVO>(resumeUid)) {
            return New<ResumeTutorialRUFTask>(resumeUid);
        }
    }
    return nullptr;
}

void AutoStoryTriggerUtils::SaveTriggerValue(const std::string& prefName, const std::string& value) {
    Service::SharedPlayerPrefs->SetPref(prefName, value);
}

// Passes no value at all rather than an empty string.
void AutoStoryTriggerUtils::ClearTriggerValue(const std::string& prefName) {
    Service::SharedPlayerPrefs->SetPref(prefName, std::nullopt);
}

void DebugTriggerReactor::SatisfyTrigger(IStoryTrigger*) {
    Service::Logger->Debug("Test Story Trigger Satisfied!");
}

}  // namespace kelvos
