#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/WorkerRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/CrateCommands.h"
#include "game/server/commands/StoreCommands.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/store/offers/TargetedBundleController.h"
#include "play/rules_play/ParityTable.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

// The huts' room in the saved inventory, beside the starter's two workers.
std::function<void(Model&)> WithRoomForWorkers(int room) {
    return [=](Model& model) { model["inventory"]["storage"]["kobits"] = {{"amount", 2}, {"capacity", room}}; };
}

// As the game asks before it spends the crystals on the next worker.
Rules::Verdict BuyingAWorker() {
    return Rules::CanBuyWorkers(GameRules::Holdings(), 1);
}

ICommand* BuyAWorker() {
    return New<BuyResourceCommand>(BuyResourceRequest::MakeBuyKobitRequest(1));
}

constexpr const char* PRIZE = "empireRifleman";

// A rifleman won as a prize, with the starter starport's twenty-two places of the army taken up to so many.
std::function<void(Model&)> ARiflemanPrizeWithTheArmyAt(int riflemen) {
    return [=](Model& model) {
        model["prizes"]["troop"][PRIZE] = 1;
        model["inventory"]["subStorage"]["troop"]["storage"] = {
            {"empireRifleman1", {{"amount", riflemen}, {"capacity", -1}}}};
    };
}

// As the prize inventory asks before it moves the sample into the army.
Rules::Verdict TakingThePrize() {
    const IUpgradeableVO* unit = TimedEventPrizeUtils::GetFinalUnitFromPrize(PrizeType::Infantry, PRIZE);
    if (!unit) {
        return Rules::No(Rules::Why::UnknownContent, PRIZE);
    }
    return TimedEventPrizeUtils::FindsRoom(Service::CurrentPlayer->Inventory->Troop, unit)
               ? Rules::Yes()
               : Rules::No(Rules::Why::NoRoom, PRIZE);
}

ICommand* TakeThePrize() {
    return New<InventoryTransferCommand>(New<InventoryTransferRequest>(std::string(PRIZE), 1));
}

constexpr const char* OFFER = "offerCrateDeal";

// The sample's offer with its dates, where the game asks for no offer of itself, so that the row's trigger is the only
// one: a game that starts asks for one and triggers the offer that the store names.
CsvSheets AnOfferDated(const std::string& start, const std::string& end) {
    return {{"GameConstants", "uid,value\ntargeted_offers_enabled,false"},
            {"SpecialPromo", Concat("uid,startDate,endDate\n", OFFER, ",\"", start, "\",\"", end, "\"")}};
}

// As the offers controller asks of the offer that the store names, before it triggers it.
Rules::Verdict TriggeringTheOffer() {
    const Rules::TargetedOffer* offer = GameRules::Content().Offer(OFFER);
    if (!offer) {
        return Rules::No(Rules::Why::UnknownContent, OFFER);
    }
    return Rules::IsOfferLive(*offer, Service::TargetedBundleController->HeldOffer(), ServerTime::Time());
}

// A new player's, who has had no offer.
void NewPlayer(Model&) {}

ICommand* TriggerTheOffer() {
    return New<TriggerTargetedOfferCommand>(New<TargetedOfferIDRequest>(std::string(OFFER)));
}

constexpr const char* CRATE = "crateSupply_1";

// A supply crate in the prize inventory, which runs out at `end`.
std::function<void(Model&)> ACrateEndingAt(int64_t end) {
    return [=](Model& model) {
        model["prizes"]["crates"]["available"][CRATE] = {
            {"uid", CRATE}, {"crateId", "crateSupply"},  {"context", "test"}, {"planet", "planet1"},
            {"hqLevel", 2}, {"received", 1'717'000'000}, {"expires", end}};
        model["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
        model["prizes"]["crateCount"] = 1;
    };
}

// As the prize inventory shows the crate, with its open button, only while it has not run out by the game's clock.
Rules::Verdict OpeningTheCrate() {
    const auto crate = Service::CurrentPlayer->Prizes->Crates->Available.find(CRATE);
    if (crate == Service::CurrentPlayer->Prizes->Crates->Available.end()) {
        return Rules::No(Rules::Why::NotOwned, CRATE);
    }
    return GameRules::CrateHasExpired(*crate->second) ? Rules::No(Rules::Why::NotOffered, CRATE) : Rules::Yes();
}

ICommand* OpenTheCrate() {
    return New<OpenCrateCommand>(New<OpenCrateRequest>(std::string(CRATE)));
}

const bool STORE_ROWS = AddParityRows({
    // A worker bought while the huts have room for one more, or once they are full.
    {"AWorkerBoughtWithRoomInTheHuts", ServerAction::PLAYER_STORE_BUY, WithRoomForWorkers(3), BuyingAWorker,
     BuyAWorker},
    {"AWorkerBoughtWithTheHutsFull", ServerAction::PLAYER_STORE_BUY, WithRoomForWorkers(2), BuyingAWorker, BuyAWorker,
     false},
    // A prize's sample moved into the army with a place left, or with none.
    {"APrizeTakenIntoTheArmyWithAPlaceLeft", ServerAction::PLAYER_INVENTORY_TRANSFER, ARiflemanPrizeWithTheArmyAt(21),
     TakingThePrize, TakeThePrize},
    {"APrizeTakenIntoAFullArmy", ServerAction::PLAYER_INVENTORY_TRANSFER, ARiflemanPrizeWithTheArmyAt(22),
     TakingThePrize, TakeThePrize, false},
    // A targeted offer triggered between its dates, or before them or after them.
    {"AnOfferTriggeredBetweenItsDates", ServerAction::PLAYER_STORE_OFFERS_TRIGGER, NewPlayer, TriggeringTheOffer,
     TriggerTheOffer, true, AnOfferDated("00:00,01-01-2020", "00:00,01-01-2030")},
    {"AnOfferTriggeredBeforeItBegins", ServerAction::PLAYER_STORE_OFFERS_TRIGGER, NewPlayer, TriggeringTheOffer,
     TriggerTheOffer, false, AnOfferDated("00:00,01-01-2030", "00:00,01-01-2031")},
    {"AnOfferTriggeredAfterItsLastDate", ServerAction::PLAYER_STORE_OFFERS_TRIGGER, NewPlayer, TriggeringTheOffer,
     TriggerTheOffer, false, AnOfferDated("00:00,01-01-2020", "00:00,01-01-2024")},
    // A prize crate opened before its end, or after it, when the server has dropped it as the login handed over the
    // inventory, so that the game no longer holds it.
    {"APrizeCrateOpenedBeforeItsEnd", ServerAction::PLAYER_CRATE_OPEN, ACrateEndingAt(4'000'000'000), OpeningTheCrate,
     OpenTheCrate},
    {"APrizeCrateOpenedAfterItsEnd", ServerAction::PLAYER_CRATE_OPEN, ACrateEndingAt(1'717'000'060), OpeningTheCrate,
     OpenTheCrate, false},
});

}  // namespace

}  // namespace kelvos
