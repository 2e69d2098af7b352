/*
 * Supplies the conditions and steps from which the bot's scripts are chained. They share state
 * through the runner's BotProperties, keyed by name: a notifier tests a property while steps set
 * it, count it down or clear it, so a notifier and its steps must be given the same name. A step
 * that finishes at once calls BotPerformer::Perform to go on to the next. Steps that depend on the
 * clock, the squad server or a change of screen wait instead, and go on from a callback or an
 * event.
 */
#include "game/battle/bot/BotSteps.h"

#include "game/battle/BattleController.h"
#include "game/battle/CountMap.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/combat/troops/SquadTroopAttackController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/SquadMsg.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/screens/battle/BattleEndScreen.h"

namespace kelvos {

namespace {

// One number serves the room check, the training and the donation, so that a donation asks for as
// many troops as were trained.
constexpr int32_t BOT_DONATION_SIZE = 4;
constexpr IntPosition BOT_DROP_CELL{22, 22};
constexpr float BOT_SCOUT_SECONDS = 2.0f;
constexpr float BOT_DROP_SECONDS = 1.0f;

// Answers a reference into the runner's map, so callers both read and assign through it.
Cookie& BotProperty(const std::string& name) {
    return Service::BotRunner->BotProperties[name];
}

// BPTrainSoldiers and BPDonateTroops both pick their troop here, so the uid donated is that of the
// troop trained, at the level the player has unlocked.
TroopTypeVO* BasicInfantry() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const std::string group = player->Faction() == FactionType::Empire ? "Vardun" : "Soldier";
    return Service::TroopUpgradeCatalog->GetByLevel(group, player->UnlockedLevels->Troops->GetLevel(group));
}

}  // namespace

bool BNWhilePropNonZero::EvaluateUpdate() {
    // A property that holds no integer counts as 0, which makes the condition false.
    const int32_t value = BotProperty(property).TryAs<int32_t>().value_or(0);
    Service::BotRunner->Log(Format("'{0}': {1} > 0 = {2}", property, value, value > 0));
    return value > 0;
}

// Listening begins when the notifier is made, not when BPStartNotifier adds it to the chain, so a
// request that arrives in between is kept.
BNSquadRequestOpen::BNSquadRequestOpen(std::string property) : property(std::move(property)) {
    Service::SquadController->MsgManager->RegisterObserver(this);
    // The parameter of the same name has been moved from, so the member must be named through
    // this. Clearing the property keeps the condition false until a request comes in.
    BotProperty(this->property) = nullptr;
}

// A later request replaces an earlier one: of two in the same batch, the second stays under the
// property.
void BNSquadRequestOpen::ProcessNewMessages(const std::vector<SquadMsg*>& messages) {
    for (SquadMsg* message : messages) {
        if (message->RequestData) {
            Service::BotRunner->Log(Concat("Setting property ", property, " to ", message->NotifId));
            BotProperty(property) = message;
        }
    }
}

// Turns false again when BPDonateTroops::OnDonated clears the property.
bool BNSquadRequestOpen::EvaluateUpdate() {
    const bool open = !BotProperty(property).IsNothing();
    Service::BotRunner->Log(Concat(property, " != null : ", open));
    return open;
}

bool BNSquadCenterHasSpace::EvaluateUpdate() {
    const int32_t storage = GameUtils::GetWorldOwner()->Map->GetSquadStorageCapacity();
    const int32_t used = SquadUtils::GetDonatedTroopStorageUsedByWorldOwner();
    Service::BotRunner->Log(Format("Squad Center Capacity: {0} > {1} : {2}", storage, used, storage >= used));
    return used < storage;
}

void BPSetInteger::Perform() {
    // Stored before BotPerformer::Perform, because the next step may read it.
    BotProperty(property) = value;
    Service::BotRunner->Log(Format("Setting '{0}' to {1}", property, value));
    BotPerformer::Perform();
}

void BPDecrementInteger::Perform() {
    // The property must already hold an integer, as BPSetInteger leaves it. There is no floor at
    // 0; BNWhilePropNonZero is false for negative values too.
    const int32_t value = BotProperty(property).As<int32_t>() - 1;
    BotProperty(property) = value;
    Service::BotRunner->Log(Format("Decrementing '{0}' to {1}", property, value));
    BotPerformer::Perform();
}

void BPDelay::Perform() {
    Service::BotRunner->Log(Format("Delaying for {0}", seconds));
    WaitSeconds(seconds);
}

void BPStartNotifier::Perform() {
    Service::BotRunner->AddNotifier(notifier);
    BotPerformer::Perform();
}

void BPStopNotifier::Perform() {
    // Both links are weak, and the parent is cleared by an earlier stop, so a notifier that is
    // gone or already stopped is passed over and the script goes on.
    if (notifier && notifier->Parent) {
        notifier->Parent->NextNotifier = nullptr;
        notifier->Parent = nullptr;
    }
    BotPerformer::Perform();
}

void BPSendTroopRequest::Perform() {
    Service::BotRunner->Log("Sending troop request");
    Service::SquadController->SendTroopRequest({}, false);
    BotPerformer::Perform();
}

void BPTrainSoldiers::Perform() {
    Service::BotRunner->Log("Training Troops!");
    int32_t used = 0;
    int32_t total = 0;
    GameUtils::GetStarportTroopCounts(used, total);
    const auto barracks = EntitiesOf(Service::EntityController->GetNodeList<BarracksNode>());
    // The whole donation must fit: with 10 used, a total of 14 trains four troops and a total of
    // 13 trains none. The script goes on either way.
    if (total >= used + BOT_DONATION_SIZE && !barracks.empty()) {
        for (int32_t trained = 0; trained < BOT_DONATION_SIZE; ++trained) {
            Service::ISupportController->StartTroopTrainContract(BasicInfantry(), barracks.front());
        }
        Service::ISupportController->BuyoutAllTroopTrainContracts(barracks.front());
    }
    BotPerformer::Perform();
}

void BPDonateTroops::Perform() {
    Service::BotRunner->Log("Donating Troops");
    // The wait begins before the request is sent, so that OnDonated finds it begun however soon it
    // is called.
    BeginWait();
    auto* request = BotProperty(property).As<SquadMsg>();
    const CountMap donations = {{BasicInfantry()->Uid(), BOT_DONATION_SIZE}};
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateDonateMessage(request->OwnerData->PlayerId, donations, BOT_DONATION_SIZE, request->NotifId,
                                           Bind(this, &BPDonateTroops::OnDonated), request));
}

void BPDonateTroops::OnDonated() {
    // Cleared before the wait ends, or the notifiers would run again with the answered request
    // still in place and could start a second donation.
    BotProperty(property) = nullptr;
    EndWait();
}

void BPStartRandomPvp::Perform() {
    Service::BotRunner->Log("Preparing to fight random pvp");
    BeginWait();
    // Registered before the purchase, so that a state change it causes at once is not missed.
    Service::EventManager->RegisterObserver(this, EventId::GameStateChanged);
    Service::PvpManager->PurchaseNextBattle();
}

EatResponse BPStartRandomPvp::OnEvent(EventId id, const Cookie&) {
    // Other state changes are ignored and the observer stays. It is removed on reaching the
    // battle's start, so that later changes do not start the wait again.
    if (Service::GameStateMachine->IsIn<BattleStartState>()) {
        Service::EventManager->UnregisterObserver(this, id);
        WaitSeconds(BOT_SCOUT_SECONDS);
    }
    return EatResponse::NotEaten;
}

void BPDeploySquadTroops::Perform() {
    Service::BotRunner->Log("Deploying Squad Troops");
    Service::SquadTroopAttackController->DeploySquadTroops(BOT_DROP_CELL);
    WaitSeconds(BOT_DROP_SECONDS);
}

void BPEndRandomPvp::Perform() {
    Service::BotRunner->Log("Ending pvp");
    BeginWait();
    Service::EventManager->RegisterObserver(this, EventId::ScreenLoaded);
    Service::CombatController->CancelBattleRightAway();
}

// Runs in two stages. The battle's end screen swaps the observed event from ScreenLoaded to
// WorldInTransitionComplete and starts the way home; the second event ends the wait. Other screens
// are ignored.
EatResponse BPEndRandomPvp::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::WorldInTransitionComplete) {
        Service::EventManager->UnregisterObserver(this, id);
        EndWait();
    } else if (cookie.Is<BattleEndScreen>()) {
        Service::EventManager->UnregisterObserver(this, id);
        // Registered before going home, so that the end of the transition cannot be missed.
        Service::EventManager->RegisterObserver(this, EventId::WorldInTransitionComplete);
        HomeState::GoToHomeStateAndReloadMap();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
