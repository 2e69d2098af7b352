#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/shared/ObjectiveRules.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/CrateCommands.h"
#include "game/server/commands/MissionCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/story/ObjectiveController.h"
#include "game/story/goals/BaseGoalProcessor.h"

namespace kelvos {

namespace {

const ObjectiveVO* AsObjective(const StaticRecord* goalVO) {
    return dynamic_cast<const ObjectiveVO*>(goalVO);
}

const std::string& PlayerId() {
    return Service::CurrentPlayer->PlayerId;
}

// What the goals count at home, where nothing but its time says which round it belongs to.
constexpr std::initializer_list<EventId> HOME_GOAL_EVENTS = {
    EventId::TroopRecruited, EventId::HeroMobilized, EventId::StarshipMobilized,
    EventId::SquadTroopsDonatedByCurrentPlayer, EventId::SquadTroopsReceived};

Rules::ObjectiveRound RoundOf(const ObjectiveGroup* group) {
    return {group->StartTimestamp, group->GraceTimestamp};
}

int32_t Now() {
    return static_cast<int32_t>(Service::ServerAPI->ServerTime());
}

// The unit that a training goal counts, with the end that its queue gave it; null for anything else.
const Contract* DeliveredUnit(const Cookie& cookie) {
    const ContractEventData* delivery = cookie.TryAs<ContractEventData>();
    const Contract* contract = delivery ? delivery->Contract.Get() : nullptr;
    return contract && contract->ContractTO && contract->IsUnit() ? contract : nullptr;
}

}  // namespace

ObjectiveManager::ObjectiveManager() {
    Service::ObjectiveManager = this;
}

void ObjectiveManager::Login() {
    processorMap.clear();
    StopListening();
    AbstractGoalManager::Login();
}

const std::string* ObjectiveManager::GetGoalItem(const StaticRecord* goalVO) const {
    const ObjectiveVO* objective = AsObjective(goalVO);
    return objective ? &objective->Item() : nullptr;
}

GoalType ObjectiveManager::GetGoalType(const StaticRecord* goalVO) const {
    const ObjectiveVO* objective = AsObjective(goalVO);
    return objective ? objective->ObjectiveType() : GoalType::Invalid;
}

bool ObjectiveManager::GetGoalAllowPvE(const StaticRecord* goalVO) const {
    const ObjectiveVO* objective = AsObjective(goalVO);
    return objective && objective->AllowPvE();
}

bool ObjectiveManager::IsCurrentPlanet(const std::string& planetUid) const {
    return planetUid == Service::CurrentPlayer->PlanetId();
}

void ObjectiveManager::VerifyCurrentGoalsAgainstMeta() {
    for (const auto& [planetUid, group] : Service::CurrentPlayer->Objectives) {
        bool invalid = false;
        for (const ObjectiveProgress* objective : group->ProgressObjects) {
            if (!Service::StaticDataController->GetOptional<ObjectiveVO>(objective->ObjectiveUid)) {
                Service::Logger->Warn(
                    Format("Planet {0} has an invalid objective {1}", planetUid, objective->ObjectiveUid));
                invalid = true;
            }
        }
        if (invalid) {
            auto* command = New<ForceObjectivesUpdateCommand>(planetUid);
            command->AddSuccessCallback(
                Bind(this, [this](ForceObjectivesResponse*, const Cookie&) { OnForcedUpdate(); }));
            Service::ServerAPI->Sync(command);
        }
    }
}

// The answer has replaced the planet's group, so the processors of the old one would count into
// records that nobody reads any more.
void ObjectiveManager::OnForcedUpdate() {
    ClearProcessorMap(false);
    FillProcessorMap();
    Service::EventManager->SendEvent(EventId::ObjectivesUpdated);
}

void ObjectiveManager::FillProcessorMap() {
    if (!processorMap.empty()) {
        Service::Logger->Error("Attempting to fill an already-full processorMap!");
    }
    // A round in its grace keeps its processors until its end: a unit that came out before the grace and is handed over
    // only in it, by a game that was closed or away in a battle, counts all the same, and nothing else does (see
    // Progress).
    const auto group = Service::CurrentPlayer->Objectives.find(Service::CurrentPlayer->PlanetId());
    if (group == Service::CurrentPlayer->Objectives.end() || group->second->EndTimestamp < Now()) {
        return;
    }
    for (ObjectiveProgress* objective : std::vector<Ref<ObjectiveProgress>>(group->second->ProgressObjects)) {
        if (objective->State != ObjectiveState::Active) {
            continue;
        }
        ObjectiveVO* record = Service::StaticDataController->GetOptional<ObjectiveVO>(objective->ObjectiveUid);
        if (record) {
            processorMap[GoalFactory::GetProcessor(record, this)] = objective;
        }
    }
}

void ObjectiveManager::ClearProcessorMap(bool sendExpirationEvent) {
    for (const auto& [processor, objective] : std::exchange(processorMap, {})) {
        if (sendExpirationEvent) {
            Service::EventManager->SendEvent(EventId::UpdateObjectiveToastData, objective.Get());
        }
        processor->Destroy();
    }
}

void ObjectiveManager::Progress(BaseGoalProcessor* processor, int32_t amount, const Cookie& cookie) {
    if (Service::PlanetRelocationController && Service::PlanetRelocationController->IsRelocationInProgress()) {
        return;
    }
    // The round is judged at the moment of what is counted, not at the clock's ticks, which come once a second at no
    // particular point of the server's: a unit by the time at which it came out, however late it is handed over, and
    // anything else by now, or by the battle's beginning.
    const auto entry = processorMap.find(processor);
    if (entry == processorMap.end()) {
        return;
    }
    const Contract* unit = DeliveredUnit(cookie);
    if (!IsCountingAt(unit ? Rules::TrainedUnitCountsAt(unit->ContractTO->EndTime, Now()) : CountingMoment())) {
        return;
    }
    const Ref<ObjectiveProgress> objective = entry->second;
    objective->Count = std::min(objective->Count + amount, objective->Target);
    if (objective->Count >= objective->Target) {
        objective->State = ObjectiveState::Complete;
        Service::EventManager->SendEvent(EventId::UpdateObjectiveToastData, objective.Get());
        Service::EventManager->SendEvent(EventId::ObjectiveCompleted,
                                         GetObjectiveProgressIndex(objective->ObjectiveUid));
        const Ref<BaseGoalProcessor> done = processor;
        processorMap.erase(done);
        done->Destroy();
    }
    Service::EventManager->SendEvent(EventId::ObjectivesUpdated, objective.Get());
}

// A round in its grace keeps its processors, and counts only what came about before the grace (see
// FillProcessorMap).
void ObjectiveManager::Update() {
    if (refreshing) {
        return;
    }
    const int32_t now = Now();
    const auto groups = Service::CurrentPlayer->Objectives;
    for (const auto& [planetUid, group] : groups) {
        if (group->EndTimestamp < now) {
            Expire(planetUid, group);
            RefreshFromServer();
        }
    }
}

int64_t ObjectiveManager::CountingMoment() const {
    return clockStoppedAt != 0 ? clockStoppedAt : Now();
}

bool ObjectiveManager::IsCountingAt(int64_t moment) const {
    const auto group = Service::CurrentPlayer->Objectives.find(Service::CurrentPlayer->PlanetId());
    return group != Service::CurrentPlayer->Objectives.end() &&
           Rules::CountsTowardRound(RoundOf(group->second), moment).Ok();
}

// A battle counts by the time at which it began, however many bases the player looks at before he attacks one.
void ObjectiveManager::StopClock() {
    if (clockStoppedAt == 0) {
        clockStoppedAt = Now();
    }
}

void ObjectiveManager::StartClock() {
    clockStoppedAt = 0;
}

void ObjectiveManager::Expire(const std::string& planetUid, ObjectiveGroup* group) {
    if (IsCurrentPlanet(planetUid)) {
        ClearProcessorMap(false);
        ListenUntilTheNextRound();
    }
    group->ProgressObjects.clear();
}

// Until the next round has come there is nothing to count into, while the server counts by the time at which a
// thing happened, at the calls that follow the question.
void ObjectiveManager::ListenUntilTheNextRound() {
    if (!std::exchange(listening, true)) {
        Service::EventManager->RegisterObserver(this, HOME_GOAL_EVENTS);
    }
}

EatResponse ObjectiveManager::OnEvent(EventId, const Cookie&) {
    heardMeanwhile = true;
    return EatResponse::NotEaten;
}

void ObjectiveManager::StopListening() {
    heardMeanwhile = false;
    if (std::exchange(listening, false)) {
        Service::EventManager->UnregisterObserver(this, HOME_GOAL_EVENTS);
    }
}

void ObjectiveManager::AttemptRefreshFromServer() {
    refreshing = true;
    auto* command = New<GetObjectivesCommand>(New<PlayerIdRequest>(PlayerId()));
    command->AddSuccessCallback(Bind(this, [this](GetObjectivesResponse*, const Cookie&) { OnObjectivesRefreshed(); }));
    command->AddFailureCallback(Bind(this, &ObjectiveManager::OnObjectivesFailed));
    Service::ServerAPI->Enqueue(command);
}

void ObjectiveManager::OnObjectivesRefreshed() {
    ClearProcessorMap(false);
    FillProcessorMap();
    Service::EventManager->SendEvent(EventId::ObjectivesUpdated);
    refreshing = false;
    // The answer told the new round as it stood at the question; what the game did meanwhile reached the server
    // after it and counted there, so the round is asked for once more, its processors counting from now on.
    const bool askAgain = heardMeanwhile;
    StopListening();
    if (askAgain) {
        RefreshFromServer();
    }
}

void ObjectiveManager::OnObjectivesFailed(uint32_t status, const Cookie&) {
    Service::Logger->Error(Format("Failed to refresh objectives from server ({0}).", status));
    refreshing = false;
    ClearProcessorMap(false);
    Service::CurrentPlayer->Objectives.clear();
    if (++retryCount < MAX_RETRIES) {
        AttemptRefreshFromServer();
    } else {
        StopListening();
    }
}

void ObjectiveManager::Claim(ObjectiveProgress* objective) {
    objective->State = ObjectiveState::Rewarded;
    Service::EventManager->SendEvent(EventId::ObjectivesUpdated);
    auto* command = New<ClaimObjectiveCommand>(
        New<ClaimObjectiveRequest>(PlayerId(), objective->PlanetId, objective->ObjectiveUid));
    command->Context = objective;
    command->AddSuccessCallback(Bind(this, &ObjectiveManager::OnClaimed));
    command->AddFailureCallback(Bind(this, &ObjectiveManager::ClaimFailed));
    Service::ServerAPI->Sync(command);
}

void ObjectiveManager::OnClaimed(CrateDataResponse* response, const Cookie& cookie) {
    // A claim that opens no crate, for want of one or of its supplies, brings no collection screen to release the
    // crate taps.
    if (!ClaimCallback(response, cookie) && Service::ObjectiveController) {
        Service::ObjectiveController->currentlyClaiming = false;
    }
}

// The claim did not happen, so the crate can be claimed again.
void ObjectiveManager::ClaimFailed(uint32_t status, const Cookie& cookie) {
    Service::Logger->Debug(Format("Failed to claim objectives from server ({0}).", status));
    if (ObjectiveProgress* objective = cookie.TryAs<ObjectiveProgress>()) {
        objective->State = ObjectiveState::Complete;
    }
    Service::EventManager->SendEvent(EventId::ClaimObjectiveFailed);
    Service::EventManager->SendEvent(EventId::ObjectivesUpdated);
}

int32_t ObjectiveManager::GetObjectiveProgressIndex(const std::string& objectiveUid) const {
    const auto group = Service::CurrentPlayer->Objectives.find(Service::CurrentPlayer->PlanetId());
    if (group != Service::CurrentPlayer->Objectives.end() && !objectiveUid.empty()) {
        const auto& objectives = group->second->ProgressObjects;
        for (size_t index = 0; index < objectives.size(); ++index) {
            if (objectives[index]->ObjectiveUid == objectiveUid) {
                return static_cast<int32_t>(index) + 1;
            }
        }
    }
    Service::Logger->Error(Format("Failed to get Objective progressIndex for uid:{0}", objectiveUid));
    return 0;
}

int32_t ObjectiveManager::GetCompletedObjectivesCount() const {
    int32_t count = 0;
    for (const auto& [planetUid, group] : Service::CurrentPlayer->Objectives) {
        count += static_cast<int32_t>(std::ranges::count_if(
            group->ProgressObjects, [](const ObjectiveProgress* p) { return p->State == ObjectiveState::Complete; }));
    }
    return count;
}

}  // namespace kelvos
