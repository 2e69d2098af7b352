/*
 * Decides when steps of a story or quest are met, by turning game events into reports. A trigger's
 * Activate reads its arguments and either reports at once, when the wanted situation already holds
 * and the kind checks for it, or subscribes to events; arguments it cannot read make it inert.
 * OnEvent then tests the event's cookie and calls Report on a match. The two cluster kinds own
 * child triggers, pass themselves as the children's reactor, and turn the children's reports into
 * one of their own. Some kinds stop observing before they report, while others go on listening and
 * can report again.
 */
#include "game/story/StoryTriggerKinds.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/startup/flow/RUFManager.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/story/QuestController.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/building/NavigationCenterUpgradeScreen.h"
#include "game/ui/screens/firsttime/ChooseFactionScreen.h"

namespace kelvos {
namespace {

// How an event counter reads the value of the event it counts.
enum class CountedValue {
    TroopType,
    SpecialAttackType,
    KilledTroop,
    KilledBuilding,
    Text,
    SelectedBuilding,
    ScreenRoot,
    ClosingScreenRoot,
    BoughtBuilding,
    ContractProduct,
    CompletedContract,
    // No value is compared for this kind: each occurrence of the event counts, and the event data
    // argument becomes optional.
    Nothing
};

// One row ties the name used in a trigger's arguments to the event to observe and to the way its
// cookie is read.
struct CountedEvent {
    const char* name;
    EventId id;
    CountedValue value;
};

// Two names may share one event id, as troopKilled and buildingKilled share EntityKilled. Rows
// must therefore be found by name and not by id, and the value kind is what tells the two apart.
constexpr CountedEvent COUNTED_EVENTS[] = {
    {"troopDeployed", EventId::TroopDeployed, CountedValue::TroopType},
    {"heroDeployed", EventId::HeroDeployed, CountedValue::TroopType},
    {"championDeployed", EventId::ChampionDeployed, CountedValue::TroopType},
    {"specialAttackDeployed", EventId::SpecialAttackDeployed, CountedValue::SpecialAttackType},
    {"troopKilled", EventId::EntityKilled, CountedValue::KilledTroop},
    {"buildingKilled", EventId::EntityKilled, CountedValue::KilledBuilding},
    {"buttonClicked", EventId::ButtonClicked, CountedValue::Text},
    {"buildingSelected", EventId::BuildingSelected, CountedValue::SelectedBuilding},
    {"uiAppears", EventId::ScreenLoaded, CountedValue::ScreenRoot},
    {"screenClosed", EventId::ScreenClosing, CountedValue::ClosingScreenRoot},
    {"buildingPlaced", EventId::BuildingPurchaseSuccess, CountedValue::BoughtBuilding},
    {"contractQueued", EventId::ContractAdded, CountedValue::ContractProduct},
    {"contractStarted", EventId::ContractStarted, CountedValue::ContractProduct},
    {"contractCompleted", EventId::ContractCompletedForStoryAction, CountedValue::CompletedContract},
    {"inventoryUpdated", EventId::InventoryResourceUpdated, CountedValue::Text},
    {"kobitPurchased", EventId::KobitPurchaseAnimationComplete, CountedValue::Nothing},
    {"donationTrackRewarded", EventId::TroopDonationTrackRewardReceived, CountedValue::Nothing},
    {"equipmentUnlocked", EventId::EquipmentUnlocked, CountedValue::Nothing},
};

// The match is exact and case-sensitive. The result points into the constant table, so it stays
// valid and nobody owns it; an unknown name gives nullptr, which callers have to handle.
const CountedEvent* FindCountedEvent(std::string_view name) {
    for (const CountedEvent& event : COUNTED_EVENTS) {
        if (name == event.name) {
            return &event;
        }
    }
    return nullptr;
}

// Tries the troop component first and the champion component second. An entity with neither gives
// an empty string, which is still compared with the wanted value, unlike nullopt, which rules the
// event out beforehand.
std::string TroopTypeOf(const SmartEntity* entity) {
    if (!entity) {
        return {};
    }
    if (entity->TroopComp && entity->TroopComp->TroopType) {
        return entity->TroopComp->TroopType->Uid();
    }
    if (entity->ChampionComp && entity->ChampionComp->ChampionType) {
        return entity->ChampionComp->ChampionType->Uid();
    }
    return {};
}

// Anything that is not a building with a known type gives nullopt, so the counter ignores the
// event without comparing.
std::optional<std::string> BuildingTypeOf(const SmartEntity* entity) {
    if (!entity || !entity->BuildingComp || !entity->BuildingComp->BuildingType) {
        return std::nullopt;
    }
    return entity->BuildingComp->BuildingType->Uid();
}

// Empty when the cookie is no screen or the screen has no root, so the name is read only from a
// screen that has one.
std::string RootNameOf(const Cookie& cookie) {
    const auto* screen = cookie.TryAs<ScreenBase>();
    return screen && screen->Root() ? screen->RootName() : std::string();
}

// Nothing when the event does not count at all, as a troop's death for a building counter.
std::optional<std::string> ValueOf(CountedValue value, const Cookie& cookie) {
    switch (value) {
        case CountedValue::TroopType:
            return TroopTypeOf(cookie.TryAs<SmartEntity>());
        case CountedValue::SpecialAttackType: {
            const auto* attack = cookie.TryAs<SpecialAttack>();
            return attack && attack->VO ? attack->VO->Uid() : std::string();
        }
        case CountedValue::KilledTroop: {
            const auto* entity = cookie.TryAs<SmartEntity>();
            // EntityKilled is also used for buildings, so an entity without a troop component is
            // dropped here and not compared as an empty type.
            if (!entity || !entity->TroopComp) {
                return std::nullopt;
            }
            return TroopTypeOf(entity);
        }
        case CountedValue::KilledBuilding:
        case CountedValue::BoughtBuilding:
            return BuildingTypeOf(cookie.TryAs<SmartEntity>());
        case CountedValue::SelectedBuilding:
            // Buildings selected while visiting a neighbour do not count towards the player's own
            // story.
            if (GameUtils::IsVisitingNeighbor()) {
                return std::nullopt;
            }
            return BuildingTypeOf(cookie.TryAs<SmartEntity>());
        case CountedValue::Text:
            return cookie.Is<std::string>() ? cookie.As<std::string>() : std::string();
        case CountedValue::ScreenRoot:
        case CountedValue::ClosingScreenRoot:
            return RootNameOf(cookie);
        case CountedValue::ContractProduct: {
            // Queued and started contracts carry ContractEventData and are matched by product,
            // whereas a completed one carries a ContractTO and is matched by its Uid.
            const auto* data = cookie.TryAs<ContractEventData>();
            return data && data->Contract ? data->Contract->ProductUid : std::string();
        }
        case CountedValue::CompletedContract: {
            const auto* contract = cookie.TryAs<ContractTO>();
            return contract ? contract->Uid : std::string();
        }
        // OnEvent does not ask for a value of this kind; the case keeps the switch complete.
        case CountedValue::Nothing:
            return std::string();
    }
    return std::nullopt;
}

}  // namespace

// --- Event counter ---

void EventCounterStoryTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    if (!ReadInt(THRESHOLD_ARG, threshold) || !ReadText(RELEVANT_EVENT_ARG, eventName)) {
        MakeInert();
        return;
    }
    // May be null for a name that the table lacks. Activation still goes on, and the null is dealt
    // with where the observer is registered.
    const CountedEvent* event = FindCountedEvent(eventName);
    if (event && event->value != CountedValue::Nothing) {
        std::string data;
        // Kinds that compare a value cannot work without one to compare with, so a missing
        // argument makes the trigger inert.
        if (!ReadText(EVENT_DATA_ARG, data)) {
            MakeInert();
            return;
        }
        eventData = Text::Split(data, ',');
    } else if (prepareArgs.size() > EVENT_DATA_ARG) {
        eventData = Text::Split(prepareArgs[EVENT_DATA_ARG], ',');
    }
    // A count restored by FromObject before activation is kept; only the marker -1 becomes 0. With
    // a threshold of 3 and a restored count of 2, a single further match is enough to report.
    if (eventCount == UNINITIALIZED_COUNT) {
        eventCount = 0;
    }
    if (!event) {
        Service::Logger->ErrorFormat("No event type associated with {0}", eventName);
        // An unknown name is logged and observes Nop in place of a real event; OnEvent would
        // ignore it in any case, since its own lookup finds no row.
        Observe(EventId::Nop);
    } else {
        Observe(event->id);
    }
    UpdateAction();
}

// Looks the row up again by name, compares where the kind asks for it, then counts. It returns
// NotEaten on every path, so counting does not keep the event from other observers. It does not
// stop observing by itself.
EatResponse EventCounterStoryTrigger::OnEvent(EventId id, const Cookie& cookie) {
    const CountedEvent* event = FindCountedEvent(eventName);
    if (!event || event->id != id || IsInert()) {
        return EatResponse::NotEaten;
    }
    if (event->value != CountedValue::Nothing) {
        const std::optional<std::string> value = ValueOf(event->value, cookie);
        // The comparison ignores case and uses the first entry of the data: for "a,b" that is "a".
        // With no entries nothing matches, and the check must come before front(), which is
        // undefined on an empty vector.
        if (!value || eventData.empty() || !Text::EqualsIgnoreCase(*value, eventData.front())) {
            return EatResponse::NotEaten;
        }
    }
    ++eventCount;
    // With a threshold of 3, the first and second match only refresh the action and the third
    // reports. The test is "at least", so a match beyond the threshold reports as well.
    if (eventCount >= threshold) {
        Report();
    } else {
        UpdateAction();
    }
    return EatResponse::NotEaten;
}

void EventCounterStoryTrigger::AddData(Serializer& serializer) const {
    AbstractStoryTrigger::AddData(serializer);
    // Uses the same key that FromObject reads. A trigger saved before activation writes -1, which
    // comes back as -1 and is still turned into 0 by Activate.
    serializer.AddInt(COUNTED_KEY, eventCount);
}

// Returns false and leaves eventCount untouched when the key is missing or is not a number. It has
// to run before Activate, which would otherwise start the count at 0.
bool EventCounterStoryTrigger::FromObject(const Json& data) {
    const Json* count = data.Find(COUNTED_KEY);
    if (!count || !count->IsNumber()) {
        Service::Logger->ErrorFormat("Quest Deserialization Error: Could not find {0} property in trigger {1}",
                                     COUNTED_KEY, Uid());
        return false;
    }
    eventCount = count->ToInt();
    return true;
}

// --- Battle complete ---

void BattleCompleteStoryTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    Observe(EventId::BattleEndFullyProcessed);
}

EatResponse BattleCompleteStoryTrigger::OnEvent(EventId, const Cookie&) {
    // Observation ends before Report, so the trigger no longer listens while the reactions to its
    // report run.
    StopObserving();
    Report();
    return EatResponse::NotEaten;
}

// --- Clusters ---

namespace {

// A cluster that lists itself, or one of the clusters that it lies in, would make children without end.
bool IsAncestorOrSelf(const AbstractStoryTrigger* cluster, const std::string& uid) {
    // Walks up from the cluster until the parent is no longer a trigger. If A lists B and B lists
    // A, the walk made for B goes B, A and finds A, so B gets no children.
    for (const AbstractStoryTrigger* at = cluster; at; at = Cast<AbstractStoryTrigger>(at->Parent())) {
        if (at->Uid() == uid) {
            return true;
        }
    }
    return false;
}

// Reads only the first argument, a comma-separated list. One uid that would loop voids the whole
// list, so the cluster becomes inert and does not run with the remaining children.
std::vector<std::string> ChildUids(const AbstractStoryTrigger* cluster, const std::vector<std::string>& args) {
    std::vector<std::string> uids = args.empty() ? std::vector<std::string>() : Text::Split(args.front(), ',');
    for (const std::string& uid : uids) {
        if (IsAncestorOrSelf(cluster, uid)) {
            Service::Logger->ErrorFormat("The cluster trigger {0} contains {1}, which contains it", cluster->Uid(),
                                         uid);
            return {};
        }
    }
    return uids;
}

// The parent passed here is the reactor that the child satisfies. Both callers put the returned
// pointer into a Ref straight away.
AbstractStoryTrigger* MakeChild(const std::string& uid, ITriggerReactor* parent) {
    auto* vo = Service::StaticDataController->Get<StoryTriggerVO>(uid);
    return StoryTriggerFactory::GenerateStoryTrigger(vo, parent);
}

}  // namespace

void ClusterANDStoryTrigger::Activate() {
    const std::vector<std::string> uids = ChildUids(this, prepareArgs);
    if (uids.empty()) {
        MakeInert();
        return;
    }
    // A second set of references, separate from the children member: a child's activation may
    // destroy this cluster, which empties children, and the loop below must still have valid
    // objects to walk over.
    std::vector<Ref<IStoryTrigger>> made;
    for (const std::string& uid : uids) {
        made.emplace_back(MakeChild(uid, this));
        children.emplace_back(made.back(), false);
    }
    // A child may report while it is activated; the cluster reports only once all of them have been.
    activating = true;
    for (const Ref<IStoryTrigger>& child : made) {
        // Checked before each child, because the one before it may have led to the cluster's
        // destruction; the remaining children are then not started.
        if (IsDestroyed()) {
            return;
        }
        child->Activate();
    }
    activating = false;
    // Passing no trigger marks nothing and only runs the completeness test. Without it, a cluster
    // whose children all reported during the loop would not report, as those calls returned early.
    SatisfyTrigger(nullptr);
}

void ClusterANDStoryTrigger::SatisfyTrigger(IStoryTrigger* trigger) {
    if (IsDestroyed()) {
        return;
    }
    if (trigger) {
        // Children are found by identity, not by uid, so a uid listed twice gives two children
        // that must both report. A trigger that is not in the list is ignored.
        const auto found = std::find_if(children.begin(), children.end(),
                                        [trigger](const auto& child) { return child.first.Get() == trigger; });
        if (found == children.end()) {
            return;
        }
        found->second = true;
    }
    // The empty check matters because all_of is true for an empty range, which would make a
    // cluster without children report.
    if (activating || children.empty()) {
        return;
    }
    const bool all = std::all_of(children.begin(), children.end(), [](const auto& child) { return child.second; });
    if (all) {
        Report();
    }
}

void ClusterANDStoryTrigger::Destroy() {
    // The list is taken out of the member first. If destroying a child leads back into
    // SatisfyTrigger or Destroy, it meets an empty list, so nothing is reported and no child is
    // destroyed a second time.
    const std::vector<std::pair<Ref<IStoryTrigger>, bool>> held = std::move(children);
    children.clear();
    for (const auto& [child, reported] : held) {
        child->Destroy();
    }
    AbstractStoryTrigger::Destroy();
}

void ClusterORDERStoryTrigger::Activate() {
    // Only the uids are kept; a child is created when its turn comes, so later steps do not see
    // events that happen during earlier ones.
    uids = ChildUids(this, prepareArgs);
    if (uids.empty()) {
        MakeInert();
        return;
    }
    ActivateNextChild();
}

void ClusterORDERStoryTrigger::ActivateNextChild() {
    if (IsDestroyed()) {
        return;
    }
    // The index starts at -1, so the first call moves it to 0. With two uids the calls give 0, 1
    // and then 2, which is past the end and makes the cluster report.
    ++index;
    if (index >= static_cast<int32_t>(uids.size())) {
        current = nullptr;
        Report();
        return;
    }
    // Set before Activate, since a child may report while it is being activated and SatisfyTrigger
    // accepts only the current one.
    current = MakeChild(uids[index], this);
    // This extra reference keeps the child alive until its Activate returns, even if it reports at
    // once and SatisfyTrigger clears current and moves on to the next step.
    Ref<IStoryTrigger> child = current;
    child->Activate();
}

void ClusterORDERStoryTrigger::SatisfyTrigger(IStoryTrigger* trigger) {
    // Only the running child moves the order on, and it is done once it has reported: a child that would report
    // again must not skip the steps after it.
    if (IsDestroyed() || !trigger || trigger != current.Get()) {
        return;
    }
    // Holds the finished child while current is cleared. With current empty, a further report from
    // that child during its Destroy is ignored. It is destroyed before the next one starts, so two
    // steps do not run side by side.
    Ref<IStoryTrigger> done = current;
    current = nullptr;
    done->Destroy();
    ActivateNextChild();
}

void ClusterORDERStoryTrigger::Destroy() {
    // The exchange empties current before the child is destroyed, so a report made during that
    // destruction no longer matches and cannot start another step.
    if (Ref<IStoryTrigger> child = std::exchange(current, nullptr)) {
        child->Destroy();
    }
    uids.clear();
    AbstractStoryTrigger::Destroy();
}

// --- Faction choice ---

void FactionChangedStoryTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    std::string name;
    if (!ReadText(0, name)) {
        MakeInert();
        return;
    }
    faction = StringUtils::ParseEnum<FactionType>(name);
    Observe(EventId::ScreenClosing);
}

EatResponse FactionChangedStoryTrigger::OnEvent(EventId, const Cookie& cookie) {
    // The player's faction is read when the choice screen closes, not when the trigger is
    // activated. Closing it with another faction leaves the trigger waiting for the next time.
    if (!cookie.TryAs<ChooseFactionScreen>() || Service::CurrentPlayer->Faction() != faction) {
        return EatResponse::NotEaten;
    }
    StopObserving();
    Report();
    return EatResponse::NotEaten;
}

// --- Galaxy map ---

void GalaxyMapOpenStoryTrigger::Activate() {
    // Already on the map, there may be no opening event to wait for, so the trigger decides now.
    // With the planet details open it only logs a warning and observes nothing.
    if (Service::GameStateMachine->IsIn<GalaxyState>()) {
        if (!Service::GalaxyViewController->IsPlanetDetailsScreenOpen()) {
            Report();
        } else {
            Service::Logger->WarnFormat(
                "GalaxyMapOpenStoryTrigger: {0} : You tried to do a GalaxyMapOpen whileThe "
                "PlanetDetailsScreen was open.",
                Uid());
        }
        return;
    }
    // Either event can end the wait: the map being opened, or the player returning to it.
    Observe(EventId::GalaxyViewMapOpenComplete);
    Observe(EventId::ReturnToGalaxyViewMapComplete);
    AbstractStoryTrigger::Activate();
}

EatResponse GalaxyMapOpenStoryTrigger::OnEvent(EventId, const Cookie&) {
    // A missing controller counts as no details screen being open, so the trigger reports in that
    // case.
    if (Service::GalaxyViewController && Service::GalaxyViewController->IsPlanetDetailsScreenOpen()) {
        return EatResponse::NotEaten;
    }
    StopObserving();
    Report();
    return EatResponse::NotEaten;
}

// --- Game state ---

void GameStateStoryTrigger::Activate() {
    if (!ReadText(0, stateName)) {
        MakeInert();
        return;
    }
    // The present state is not tested here. A trigger for "home" that is activated while the
    // player is at home waits for the next state change.
    Observe(EventId::GameStateChanged);
}

// Names are compared exactly, and one that is not listed gives false, so such a trigger observes
// changes without ever reporting.
bool GameStateStoryTrigger::IsInNamedState() const {
    const GameStateMachine* states = Service::GameStateMachine;
    if (stateName == "home") {
        return states->IsIn<HomeState>();
    }
    if (stateName == "edit") {
        return states->IsIn<EditBaseState>();
    }
    if (stateName == "battle_start") {
        return states->IsIn<BattleStartState>();
    }
    if (stateName == "battle_play") {
        return states->IsIn<BattlePlayState>();
    }
    if (stateName == "battle_end") {
        return states->IsIn<BattleEndState>();
    }
    return false;
}

EatResponse GameStateStoryTrigger::OnEvent(EventId, const Cookie&) {
    if (IsInNamedState()) {
        Report();
    }
    return EatResponse::NotEaten;
}

// --- Headquarters level ---

void HQLevelStoryTrigger::Activate() {
    // This only adds a log entry for the missing argument; the failed ReadInt below is what makes
    // the trigger inert.
    if (prepareArgs.empty()) {
        Service::Logger->Error("HQLevelStoryTrigger: Missing HQ Level REQ for : " + Uid());
    }
    if (!ReadInt(0, level)) {
        MakeInert();
        return;
    }
    // The level is added before the test, so it enters this list even if the headquarters has
    // already reached it.
    Service::RUFManager->OmitRateAppLevels.push_back(level);
    AbstractStoryTrigger::Activate();
    if (Service::BuildingLookupController->GetHighestLevelHQ() >= level) {
        ReportIfReached();
        return;
    }
    // Waits for the celebration screen to close and not for the upgrade itself, so the report does
    // not come while that screen is still up.
    Observe(EventId::HQCelebrationScreenClosed);
}

// Shared by activation and the event, so the level is tested again each time. If level 5 is wanted
// and the screen closes at level 4, nothing happens and the trigger keeps waiting.
void HQLevelStoryTrigger::ReportIfReached() {
    if (Service::BuildingLookupController->GetHighestLevelHQ() < level) {
        return;
    }
    satisfied = true;
    StopObserving();
    Report();
}

EatResponse HQLevelStoryTrigger::OnEvent(EventId, const Cookie&) {
    ReportIfReached();
    return EatResponse::NotEaten;
}

// --- Mission victory ---

void MissionVictoryStoryTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    if (!ReadText(0, conditionUid)) {
        MakeInert();
        return;
    }
    Observe(EventId::VictoryConditionSuccess);
}

EatResponse MissionVictoryStoryTrigger::OnEvent(EventId, const Cookie& cookie) {
    const auto* condition = cookie.TryAs<ConditionVO>();
    // Both uids are lowered, so their case does not matter. The trigger goes on observing after a
    // match.
    if (condition && Text::ToLower(condition->Uid()) == Text::ToLower(conditionUid)) {
        Report();
    }
    return EatResponse::NotEaten;
}

// --- Relocation ---

void PlanetRelocateStoryTrigger::Activate() {
    std::string target;
    if (!ReadText(0, target)) {
        MakeInert();
        return;
    }
    // FIRST_RELOC is a keyword in the place of a planet uid: any destination is accepted, and an
    // optional second argument names where to store it. Any other text must be the uid of an
    // existing planet, or the trigger becomes inert.
    if (target == "FIRST_RELOC") {
        firstRelocation = true;
        if (prepareArgs.size() > 1) {
            prefName = prepareArgs[1];
        }
    } else {
        planet = Service::StaticDataController->GetOptional<PlanetVO>(target);
        if (!planet) {
            Service::Logger->Error("PlanetRelocateStoryTrigger: invalid planet uid: " + target);
            MakeInert();
            return;
        }
    }
    AbstractStoryTrigger::Activate();
    Observe(EventId::PlanetRelocate);
}

EatResponse PlanetRelocateStoryTrigger::OnEvent(EventId, const Cookie& cookie) {
    const std::string destination = cookie.Is<std::string>() ? cookie.As<std::string>() : std::string();
    if (firstRelocation) {
        if (!prefName.empty()) {
            // Stored before Report, so whatever reacts to the report can already read the
            // destination.
            AutoStoryTriggerUtils::SaveTriggerValue(prefName, destination);
        }
        Report();
    } else if (planet && destination == planet->Uid()) {
        Report();
    }
    return EatResponse::NotEaten;
}

// --- Repairs ---

void BuildingRepairStoryTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    // Without an argument the trigger waits for the whole repair to finish; with one it waits for
    // a single building of that type. The choice is kept in awaited, which OnEvent compares with
    // the incoming id.
    if (prepareArgs.empty()) {
        awaited = EventId::AllPostBattleRepairFinished;
    } else {
        buildingType = StringUtils::ParseEnum<BuildingType>(prepareArgs.front());
        awaited = EventId::EntityPostBattleRepairFinished;
    }
    Observe(awaited);
}

EatResponse BuildingRepairStoryTrigger::OnEvent(EventId id, const Cookie& cookie) {
    if (id != awaited) {
        return EatResponse::NotEaten;
    }
    // Only the event for a single entity needs its cookie tested. A repaired entity that is no
    // building, or is one of another type, leaves the trigger waiting.
    if (id == EventId::EntityPostBattleRepairFinished) {
        const auto* entity = cookie.TryAs<SmartEntity>();
        if (!entity || !entity->BuildingComp || !entity->BuildingComp->BuildingType ||
            entity->BuildingComp->BuildingType->Type() != buildingType) {
            return EatResponse::NotEaten;
        }
    }
    StopObserving();
    Report();
    return EatResponse::NotEaten;
}

// --- Screens ---

void ScreenAppearStoryTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    Observe(EventId::ScreenLoaded);
}

EatResponse ScreenAppearStoryTrigger::OnEvent(EventId, const Cookie& cookie) {
    // The whole prepare string is the screen name, not a split argument. A name other than the
    // three below matches no screen.
    const std::string& screenName = VO()->PrepareString();
    bool matches = false;
    if (screenName == "Planetary_Command_Confirm_Small_Box") {
        // AlertScreen is not specific enough by its type alone, so its tag must also be the text
        // "Tutorial". The tag's type is tested before it is read as a string.
        const auto* alert = cookie.TryAs<AlertScreen>();
        matches = alert && alert->Tag.Is<std::string>() && alert->Tag.As<std::string>() == "Tutorial";
    } else if (screenName == "Planet_Detail_Screen") {
        matches = cookie.TryAs<PlanetDetailsScreen>() != nullptr;
    } else if (screenName == "Planetary_Command_Upgrade_Screen") {
        matches = cookie.TryAs<NavigationCenterUpgradeScreen>() != nullptr;
    }
    if (matches) {
        StopObserving();
        Report();
    }
    return EatResponse::NotEaten;
}

void ScoutPlanetTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    Observe(EventId::PlanetScoutingStart);
}

EatResponse ScoutPlanetTrigger::OnEvent(EventId, const Cookie& cookie) {
    const std::string& wanted = VO()->PrepareString();
    // An empty prepare string accepts any scouting, whatever the cookie holds; otherwise the
    // cookie must be exactly that text.
    if (wanted.empty() || (cookie.Is<std::string>() && cookie.As<std::string>() == wanted)) {
        StopObserving();
        Report();
    }
    return EatResponse::NotEaten;
}

// --- Timer ---

void TimerTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    float seconds = 0.0f;
    if (!ReadFloat(0, seconds)) {
        MakeInert();
        return;
    }
    // The callback is bound to this object, so the id is kept for Destroy to cancel the timer
    // while it is still pending.
    timerId = Service::ViewTimerManager->CreateViewTimer(seconds, false, Bind(this, &TimerTrigger::OnTimer));
}

void TimerTrigger::OnTimer() {
    // Zero means that no timer is pending. It is set before Report, so a Destroy set off by the
    // report does not try to kill a timer that has already fired.
    timerId = 0;
    Report();
}

void TimerTrigger::Destroy() {
    if (timerId != 0) {
        // The exchange clears the id as it is passed on, so a second Destroy finds zero and skips
        // the call.
        Service::ViewTimerManager->KillViewTimer(std::exchange(timerId, 0));
    }
    AbstractStoryTrigger::Destroy();
}

// --- Planets ---

void UnlockPlanetTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    // A planet can be unlocked in two ways, by an event of its own or by completing an upgrade of
    // the navigation centre, so both are observed and the first match ends the wait.
    Observe(EventId::ContractCompletedForStoryAction);
    Observe(EventId::PlanetUnlocked);
}

EatResponse UnlockPlanetTrigger::OnEvent(EventId id, const Cookie& cookie) {
    const std::string& wanted = VO()->PrepareString();
    // An empty wish matches any planet, even the empty name that stands for a cookie that is not
    // text.
    const auto matches = [&wanted](const std::string& planet) { return wanted.empty() || planet == wanted; };
    bool unlocked = false;
    if (id == EventId::PlanetUnlocked) {
        unlocked = matches(cookie.Is<std::string>() ? cookie.As<std::string>() : std::string());
    } else if (const auto* contract = cookie.TryAs<ContractTO>()) {
        const bool upgrade =
            contract->ContractType == ContractType::Upgrade || contract->ContractType == ContractType::UpgradePrestige;
        // The lookup is optional because a completed contract need not be for a building. For the
        // upgrade the planet is taken from the contract's Tag, while its Uid names the building
        // type.
        const auto* building = Service::StaticDataController->GetOptional<BuildingTypeVO>(contract->Uid);
        unlocked = upgrade && building && building->Type() == BuildingType::NavigationCenter && matches(contract->Tag);
    }
    if (unlocked) {
        StopObserving();
        Report();
    }
    return EatResponse::NotEaten;
}

// --- Worlds ---

void WorldLoadStoryTrigger::Activate() {
    // A world that is already loaded does not count; the trigger waits for the next load.
    Observe(EventId::WorldLoadComplete);
}

EatResponse WorldLoadStoryTrigger::OnEvent(EventId, const Cookie&) {
    Report();
    return EatResponse::NotEaten;
}

void WorldTransitionCompleteStoryTrigger::Activate() {
    Observe(EventId::WorldInTransitionComplete);
}

EatResponse WorldTransitionCompleteStoryTrigger::OnEvent(EventId, const Cookie&) {
    Report();
    return EatResponse::NotEaten;
}

// --- Squads ---

namespace {

// Null both when there is no squad controller and when the controller has no current squad, so
// callers treat the two alike.
Squad* CurrentSquad() {
    return Service::SquadController ? Service::SquadController->StateManager->GetCurrentSquad() : nullptr;
}

// The squad must not be null. A player who is missing from the member list is taken as a plain
// Member, so counts as being in the squad but not as officer or owner.
SquadRole CurrentRole(const Squad* squad) {
    const std::string& playerId = Service::CurrentPlayer->PlayerId;
    for (const Ref<SquadMember>& member : squad->MemberList) {
        if (member->MemberID == playerId) {
            return member->Role;
        }
    }
    return SquadRole::Member;
}

}  // namespace

void SquadMemberStoryTrigger::Activate() {
    if (!ReadInt(0, situation)) {
        MakeInert();
        return;
    }
    AbstractStoryTrigger::Activate();
    // Tested at once, since a player who already fits may not cause another event to wait for.
    if (Holds()) {
        Report();
        return;
    }
    Observe(EventId::SquadJoinedByCurrentPlayer);
}

// The situations overlap: an owner satisfies 1, 2 and 3, an officer 1 and 2, a plain member only
// 1, and a player without a squad only 0. Any other number never holds.
bool SquadMemberStoryTrigger::Holds() const {
    const Squad* squad = CurrentSquad();
    switch (situation) {
        case 0:
            return !squad;
        case 1:
            return squad != nullptr;
        case 2:
            return squad && (CurrentRole(squad) == SquadRole::Officer || CurrentRole(squad) == SquadRole::Owner);
        case 3:
            return squad && CurrentRole(squad) == SquadRole::Owner;
        default:
            return false;
    }
}

EatResponse SquadMemberStoryTrigger::OnEvent(EventId, const Cookie&) {
    if (Holds()) {
        StopObserving();
        Report();
    }
    return EatResponse::NotEaten;
}

void BlockingWarStoryTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    // The early priority lets this trigger see the launch before observers at the default
    // priority; only then can the Eaten returned by OnEvent keep it from them.
    Observe(EventId::WarLaunchFlow, EventPriority::BeforeDefault);
}

EatResponse BlockingWarStoryTrigger::OnEvent(EventId, const Cookie&) {
    Report();
    return EatResponse::Eaten;
}

void SquadSizeStoryTrigger::Activate() {
    if (!ReadInt(0, least) || !ReadInt(1, most)) {
        MakeInert();
        return;
    }
    AbstractStoryTrigger::Activate();
    if (Holds()) {
        Report();
        return;
    }
    // Joining a squad and a change in the squad can both alter the count, so each leads to a new
    // test.
    Observe(EventId::SquadJoinedByCurrentPlayer);
    Observe(EventId::SquadUpdated);
}

// Both bounds are included: with 5 and 10, counts of 5 and 10 hold and 11 does not. Without a
// squad the result is false even if the least is 0, and a least above the most can never hold.
bool SquadSizeStoryTrigger::Holds() const {
    const Squad* squad = CurrentSquad();
    if (!squad) {
        return false;
    }
    // The virtual call lets the subclass switch to active members while sharing everything else
    // here.
    const int32_t count = CountsActiveMembersOnly() ? squad->ActiveMemberCount : squad->MemberCount;
    return least <= count && count <= most;
}

EatResponse SquadSizeStoryTrigger::OnEvent(EventId, const Cookie&) {
    if (Holds()) {
        StopObserving();
        Report();
    }
    return EatResponse::NotEaten;
}

void SquadUIOpenStoryTrigger::Activate() {
    AbstractStoryTrigger::Activate();
    const HUD* hud = Service::UXController ? Service::UXController->HUD.Get() : nullptr;
    // A screen that is already open will not send an opening event, so this case reports without
    // observing.
    if (hud && hud->IsSquadScreenOpenAndCloseable()) {
        Report();
        return;
    }
    Observe(EventId::SquadScreenOpenedOrClosed, EventPriority::BeforeDefault);
}

EatResponse SquadUIOpenStoryTrigger::OnEvent(EventId, const Cookie& cookie) {
    const HUD* hud = Service::UXController ? Service::UXController->HUD.Get() : nullptr;
    // The event covers both opening and closing, and a true cookie means opened. If the cookie is
    // false or not a bool, the HUD's own state decides.
    const bool opened = cookie.Is<bool>() && cookie.As<bool>();
    if (opened || (hud && hud->IsSquadScreenOpenAndCloseable())) {
        StopObserving();
        Report();
    }
    return EatResponse::NotEaten;
}

void BespokePrestigeStoryTrigger::Activate() {
    // Early priority here only puts the trigger ahead of default observers; OnEvent returns
    // NotEaten, so they still receive the event.
    Observe(EventId::ContractStarted, EventPriority::BeforeDefault);
    AbstractStoryTrigger::Activate();
}

EatResponse BespokePrestigeStoryTrigger::OnEvent(EventId, const Cookie& cookie) {
    const auto* data = cookie.TryAs<ContractEventData>();
    // Other deliveries are dropped first, and the contract is tested for null before its delivery
    // type is read.
    if (!data || !data->Contract || data->Contract->DeliveryType != DeliveryType::UpgradeBuildingPrestige) {
        return EatResponse::NotEaten;
    }
    const BuildingTypeVO* building = data->BuildingVO;
    // The type must be the headquarters and also be marked as prestige, so a prestige upgrade of
    // another building leaves the trigger waiting.
    if (building && building->Type() == BuildingType::HQ && building->Prestige()) {
        StopObserving();
        Report();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
