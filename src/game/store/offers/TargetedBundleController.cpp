/*
 * Finds the player's current targeted offer, keeps its expiry and cooldown times, and carries a
 * purchase through to its rewards. A request for an offer goes out at start-up, on certain game
 * events or when a timer fires, and its answer ends in UpdateFromTargetedOfferSummary, which
 * either takes on the offer named there or waits for a later time. During a request the present
 * offer moves into lastKnownTargetedOffer, so that the same offer coming back is recognised and
 * keeps its clock. A purchase goes either through in-app products or through game currency; the
 * answer to a currency purchase also brings the next summary. Changes of the offer are announced
 * with TargetedBundleContentPrepared.
 */
#include "game/store/offers/TargetedBundleController.h"

#include "game/board/BuildingController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/AudienceConditionUtils.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/StoreCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/PlainCells.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/offers/InAppPurchaseController.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

namespace {

// One tag for both uses: the top-up screen opened from an offer and the BI messages below.
constexpr const char* OFFER_ANALYTICS_CONTEXT = "SPD";

uint32_t Now() {
    return ServerTime::Time();
}

// The content's row of the offer, which the shared rules read.
const Rules::TargetedOffer* RowOf(const TargetedBundleVO* offer) {
    return offer ? GameRules::Content().Offer(offer->Uid()) : nullptr;
}

// Gives the second at which the offer ends if it was triggered at triggeredAt. Without a content
// row the result is triggeredAt itself, so such an offer has no running time at all.
uint32_t RunsOutAt(const TargetedBundleVO* offer, uint32_t triggeredAt) {
    const Rules::TargetedOffer* row = RowOf(offer);
    return row ? static_cast<uint32_t>(Rules::OfferRunsOutAt(*row, triggeredAt)) : triggeredAt;
}

}  // namespace

// Resumes the offer stored with the player, with its original trigger date so that its time does
// not start afresh; a player with no stored offer gets a new request.
TargetedBundleController::TargetedBundleController()
    : getOffersLimiter(GameConstants::TARGETED_OFFERS_FREQUENCY_LIMIT),
      buildingTypeIgnoreList{BuildingType::Wall, BuildingType::Turret, BuildingType::Resource, BuildingType::Barracks,
                             BuildingType::Factory} {
    // Set before the branches below, since both can send TargetedBundleContentPrepared and a
    // listener may look the controller up here.
    Service::TargetedBundleController = this;
    if (Service::CurrentPlayer->OfferId.empty()) {
        GetNewOffer();
    } else {
        LoadCurrentTargetedOffer(Service::CurrentPlayer->OfferId, Service::CurrentPlayer->TriggerDate);
    }
    Service::EventManager->RegisterObserver(
        this, {EventId::PlanetRelocate, EventId::SquadJoinedByCurrentPlayer, EventId::SquadLeft,
               EventId::BuildingLevelUpgraded, EventId::BuildingConstructed, EventId::InAppPurchaseMade,
               EventId::TargetedBundleRewardRedeemed, EventId::KobitPurchaseCompleted});
}

// Makes a known offer current without triggering it on the server. An id that the static data
// lacks leaves no current offer and OfferExpiresAt untouched, but the event still goes out so that
// listeners can refresh.
void TargetedBundleController::LoadCurrentTargetedOffer(const std::string& offerId, uint32_t triggerDate) {
    CurrentTargetedOffer = Service::StaticDataController->GetOptional<TargetedBundleVO>(offerId);
    if (CurrentTargetedOffer) {
        OfferExpiresAt = RunsOutAt(CurrentTargetedOffer, triggerDate);
    }
    Service::EventManager->SendEvent(EventId::TargetedBundleContentPrepared);
}

// Asks the server which offer the player may have; the trigger serves just the log line. With
// offers switched off it clears the state instead and sends nothing to the server.
void TargetedBundleController::GetNewOffer(EventId trigger) {
    if (!GameConstants::TARGETED_OFFERS_ENABLED) {
        ResetOffer();
        lastKnownTargetedOffer = nullptr;
        OfferExpiresAt = GlobalCooldownExpiresAt = NextOfferAvailableAt = 0;
        FetchingNewOffer = false;
        Service::EventManager->SendEvent(EventId::TargetedBundleContentPrepared);
        return;
    }
    // Unsigned on purpose: a first request, with no earlier one, is never held back.
    if (Now() - lastGetOffersQueryTime < static_cast<uint32_t>(std::max(getOffersLimiter, 0))) {
        // The request is dropped, not postponed. With a limit of 10 and the last request at 100, a
        // call at 105 ends here and one at 110 goes through. A negative limit counts as 0 and
        // holds nothing back.
        Service::Logger->Warn("Querying GetNewOffers too frequently: " + ToString(trigger));
        return;
    }
    lastGetOffersQueryTime = Now();
    // From here until the answer or failure arrives, OnEvent ignores its events and the offer
    // button stays hidden.
    FetchingNewOffer = true;
    // Must be saved before the answer comes, because OnGetOffersSuccess clears
    // CurrentTargetedOffer before it reads the summary. HeldOffer and InitializeTriggerOffer then
    // compare against this copy.
    lastKnownTargetedOffer = CurrentTargetedOffer;
    auto* command = New<GetTargetedOffersCommand>(New<CurrentPlayerRequest>());
    command->AddSuccessCallback(Bind(this, &TargetedBundleController::OnGetOffersSuccess));
    command->AddFailureCallback(Bind(this, &TargetedBundleController::OnGetOffersFailure));
    Service::ServerAPI->Enqueue(command);
    Service::EventManager->SendEvent(EventId::TargetedBundleContentPrepared);
}

void TargetedBundleController::OnGetOffersSuccess(GetTargetedOffersResponse* response, const Cookie&) {
    ResetOffer();
    UpdateFromTargetedOfferSummary(response->TargetedOffers);
}

// CurrentTargetedOffer was not cleared by the request, so after a failure the earlier offer can be
// shown again. Without clearing the flag, OnEvent would go on ignoring its events.
void TargetedBundleController::OnGetOffersFailure(uint32_t, const Cookie&) {
    Service::Logger->Error("Failed in getting targeted bundle offers");
    FetchingNewOffer = false;
}

// Plans the next GetNewOffer, replacing a timer that is still pending. A delay below 1 or above
// MAX_TIMER_SECONDS sets no timer, so a moment already past or very far off leaves the next
// request to game events.
void TargetedBundleController::SetBoundedTimer(int64_t delay) {
    Service::ViewTimerManager->EnsureTimerKilled(offerTimerId);
    if (delay >= 1 && delay <= MAX_TIMER_SECONDS) {
        offerTimerId = Service::ViewTimerManager->CreateViewTimer(static_cast<float>(delay), false, Bind(this, [this] {
                                                                      // This timer has fired, so its id is forgotten
                                                                      // before anything can try to kill it again.
                                                                      offerTimerId = 0;
                                                                      GetNewOffer();
                                                                  }));
    }
}

// Applies the server's answer, in this order of precedence: a running global cooldown, an
// available offer, the time of the next offer, and last nothing at all. An offer id unknown to the
// static data counts as no offer. Callers in this class clear the current offer first.
void TargetedBundleController::UpdateFromTargetedOfferSummary(const TargetedOfferSummary& summary) {
    // Signed and wide, so that the differences below can go negative instead of wrapping round. A
    // next offer at 900 with now at 1000 gives -100, which SetBoundedTimer turns down.
    const int64_t now = Now();
    TargetedBundleVO* offer =
        summary.AvailableOffer.empty()
            ? nullptr
            : Service::StaticDataController->GetOptional<TargetedBundleVO>(summary.AvailableOffer);
    // An offer with this mark skips the cooldown branch even while the cooldown runs, and is
    // handled like one offered without a cooldown.
    const bool ignoreCooldown = offer && offer->IgnoreCooldown();
    if (summary.GlobalCooldownExpiresAt != 0 && !ignoreCooldown && now < summary.GlobalCooldownExpiresAt) {
        Service::Logger->DebugFormat("Offer global cooldown is in effect until {0}", summary.GlobalCooldownExpiresAt);
        NextOfferAvailableAt = 0;
        OfferExpiresAt = 0;
        GlobalCooldownExpiresAt = summary.GlobalCooldownExpiresAt;
        // With now at 1000 and a cooldown until 1600, the next request is planned in 600 seconds.
        SetBoundedTimer(summary.GlobalCooldownExpiresAt - now);
    } else if (offer) {
        Service::Logger->DebugFormat("Available offer: {0}", offer->Uid());
        // The one that the player holds, named again while its time runs, stays his whatever its dates and audience,
        // as the server still sells it; any other is his only between its dates and for its audience.
        const Rules::TargetedOffer* row = RowOf(offer);
        // Read before InitializeTriggerOffer, which may overwrite OfferExpiresAt, the end time
        // that this value carries.
        const std::optional<Rules::OpenOffer> held = HeldOffer();
        if (row && Rules::IsOfferLive(*row, held, now) &&
            (Rules::OfferRuns(*row, held, now) ||
             AudienceConditionUtils::IsValidForClient(offer->AudienceConditions()))) {
            InitializeTriggerOffer(offer);
        } else {
            Service::Logger->WarnFormat("Server provided offer {0} was outside of date range {1} to {2}.", offer->Uid(),
                                        offer->StartTime().ToString(), offer->EndTime().ToString());
        }
    } else if (summary.NextOfferAvailableAt != 0) {
        Service::Logger->DebugFormat("Next offer available at {0}.", summary.NextOfferAvailableAt);
        OfferExpiresAt = 0;
        GlobalCooldownExpiresAt = 0;
        NextOfferAvailableAt = summary.NextOfferAvailableAt;
        SetBoundedTimer(summary.NextOfferAvailableAt - now);
    } else {
        OfferExpiresAt = GlobalCooldownExpiresAt = NextOfferAvailableAt = 0;
    }
    // The remembered offer is dropped once the answer is applied. HeldOffer prefers it to the
    // current one, so a leftover would be taken for the held offer later on.
    lastKnownTargetedOffer = nullptr;
    FetchingNewOffer = false;
    // With no offer there is nothing new to announce: the callers in this class have already sent
    // the event through ResetOffer.
    if (CurrentTargetedOffer) {
        Service::EventManager->SendEvent(EventId::TargetedBundleContentPrepared);
    }
}

// Makes the offer current. A different offer from the remembered one starts its clock now and is
// reported to the server; OnTriggerSuccess may then replace the expiry worked out here.
void TargetedBundleController::InitializeTriggerOffer(TargetedBundleVO* offer) {
    if (!offer) {
        Service::Logger->Error("InitializeTriggerOffer called with null value.");
        return;
    }
    if (lastKnownTargetedOffer && lastKnownTargetedOffer->Uid() == offer->Uid()) {
        // Still the same offer: it keeps its expiry and is not triggered twice.
        CurrentTargetedOffer = lastKnownTargetedOffer;
    } else {
        CurrentTargetedOffer = offer;
        OfferExpiresAt = RunsOutAt(offer, Now());
        auto* command = New<TriggerTargetedOfferCommand>(New<TargetedOfferIDRequest>(offer->Uid()));
        command->AddSuccessCallback(Bind(this, &TargetedBundleController::OnTriggerSuccess));
        Service::ServerAPI->Enqueue(command);
    }
    // The product id is not needed here; the lookup is made for the formatted price, which the BI
    // messages report. It stays empty for an offer with no available product.
    std::string productId;
    currentOfferCost.clear();
    FindAvailableIAP(CurrentTargetedOffer, productId, currentOfferCost);
    Service::EventManager->SendEvent(EventId::TargetedBundleContentPrepared);
}

// Gives the offer whose time is already running, with its end. While an answer is being applied
// CurrentTargetedOffer is already null, so the remembered offer comes first. This relies on
// ResetOffer leaving OfferExpiresAt alone.
std::optional<Rules::OpenOffer> TargetedBundleController::HeldOffer() const {
    const TargetedBundleVO* held = lastKnownTargetedOffer ? lastKnownTargetedOffer.Get() : CurrentTargetedOffer.Get();
    if (!held) {
        return std::nullopt;
    }
    return Rules::OpenOffer{.uid = held->Uid(), .runsOutAt = OfferExpiresAt};
}

// An answer that agrees with the player's own offer and trigger date changes nothing. Otherwise
// the offer and its expiry are loaded again from the answer's values.
void TargetedBundleController::OnTriggerSuccess(TriggerTargetedOfferResponse* response, const Cookie&) {
    const CurrentPlayer& player = *Service::CurrentPlayer;
    if (response->OfferId == player.OfferId && response->TriggerDate == player.TriggerDate) {
        return;
    }
    LoadCurrentTargetedOffer(response->OfferId, response->TriggerDate);
}

// Events that may change which offer fits the player lead to a new request. Those that arrive
// during a request are dropped, not queued. The event is never eaten, so other observers still get
// it.
EatResponse TargetedBundleController::OnEvent(EventId id, const Cookie& cookie) {
    if (FetchingNewOffer) {
        return EatResponse::NotEaten;
    }
    switch (id) {
        // Building work counts only when its contract names a building whose type is outside
        // buildingTypeIgnoreList, which keeps out walls, turrets, resource buildings, barracks and
        // factories.
        case EventId::BuildingLevelUpgraded:
        case EventId::BuildingConstructed:
            if (const auto* contract = cookie.TryAs<ContractEventData>();
                contract && contract->BuildingVO && !Contains(buildingTypeIgnoreList, contract->BuildingVO->Type())) {
                GetNewOffer(id);
            }
            break;
        case EventId::SquadLeft:
        case EventId::SquadJoinedByCurrentPlayer:
        case EventId::KobitPurchaseCompleted:
        case EventId::PlanetRelocate:
        case EventId::TargetedBundleRewardRedeemed:
        case EventId::InAppPurchaseMade:
            GetNewOffer(id);
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// The button needs a settled offer that suits the platform. If the offer is linked to in-app
// products, at least one of them must be available as well; an offer without links passes that
// last test.
bool TargetedBundleController::CanDisplaySPDButton() const {
    if (FetchingNewOffer || !CurrentTargetedOffer) {
        return false;
    }
    if (!AudienceConditionUtils::IsPlatformValid(CurrentTargetedOffer->AudienceConditions())) {
        return false;
    }
    std::string productId;
    std::string price;
    return CurrentTargetedOffer->LinkedIAPs().empty() || FindAvailableIAP(CurrentTargetedOffer, productId, price);
}

// Decides the purchase route. Linked products win over a cost, so an offer with both is sold as an
// in-app purchase. The offer must not be null.
bool TargetedBundleController::IsCurrencyCostOffer(TargetedBundleVO* offer) const {
    if (!offer->LinkedIAPs().empty()) {
        return false;
    }
    if (!offer->Cost().empty()) {
        return true;
    }
    Service::Logger->Error("Targeted Bundle Offser has no linked IAP and no Cost: " + offer->Uid());
    return false;
}

// Takes the first linked product, in list order, that the purchase controller knows, and fills in
// its id and formatted price. Both outputs are cleared first, so they are empty whenever the
// result is false.
bool TargetedBundleController::FindAvailableIAP(TargetedBundleVO* offer, std::string& productId,
                                                std::string& price) const {
    productId.clear();
    price.clear();
    if (!offer || !Service::InAppPurchaseController) {
        return false;
    }
    for (const std::string& uid : offer->LinkedIAPs()) {
        const auto* type = Service::StaticDataController->GetOptional<InAppPurchaseTypeVO>(uid);
        if (const InAppPurchaseProductInfo* product =
                type ? Service::InAppPurchaseController->GetIAPProduct(type->ProductId()) : nullptr) {
            productId = type->ProductId();
            price = product->FormattedRealCost;
            return true;
        }
    }
    return false;
}

// The first reward that names a crate decides; if that crate is not in the static data the result
// is null, and later rewards are not tried.
CrateVO* TargetedBundleController::GetCrateVOFromTargetedOffer(TargetedBundleVO* offer) const {
    if (!offer) {
        return nullptr;
    }
    for (const std::string& uid : offer->RewardUIDs()) {
        const RewardVO* reward = Service::StaticDataController->GetOptional<RewardVO>(uid);
        if (reward && !reward->CrateReward().empty()) {
            return Service::StaticDataController->GetOptional<CrateVO>(reward->CrateReward());
        }
    }
    return nullptr;
}

// Entry point for buying. An in-app offer without a product id, or without room for its buildings,
// ends without an attempt being logged. A currency offer is logged as an attempt even if it ends
// in a prompt for more currency.
void TargetedBundleController::MakeTargetedBundlePurchase(TargetedBundleVO* offer, const std::string& productId) {
    if (!offer) {
        return;
    }
    if (IsCurrencyCostOffer(offer)) {
        HandleCurrencyOfferPurchase(offer);
    } else if (!productId.empty() && CanPurchaseIAPLinkedOffer(offer)) {
        // Both events go out before the purchase begins, so listeners know the product by the time
        // PurchaseProduct runs.
        Service::EventManager->SendEvent(EventId::InAppPurchaseSelect, productId);
        Service::EventManager->SendEvent(EventId::TargetedBundleReserve, productId);
        Service::InAppPurchaseController->PurchaseProduct(productId);
    } else {
        return;
    }
    LogTargetedBundleBI("purchase_attempt");
}

void TargetedBundleController::HandleCurrencyOfferPurchase(TargetedBundleVO* offer) {
    int32_t credits = 0;
    int32_t materials = 0;
    int32_t contraband = 0;
    int32_t reputation = 0;
    int32_t crystals = 0;
    GameUtils::GetCurrencyCost(offer->Cost(), credits, materials, contraband, reputation, crystals);
    if (GameUtils::CanAffordCosts(credits, materials, contraband, crystals)) {
        BuyTargetedOfferWithCurrency(offer);
    } else if (crystals > 0) {
        GameUtils::PromptToBuyCrystals();
    } else {
        PayMeScreen::ShowIfNotEnoughCurrency(credits, materials, contraband, OFFER_ANALYTICS_CONTEXT, Cookie(offer),
                                             Bind(this, &TargetedBundleController::OnSoftCurrencyTopUp));
    }
}

// The offer may have gone while the top-up screen was open; BuyTargetedOfferWithCurrency turns a
// null away before anything is spent.
void TargetedBundleController::OnSoftCurrencyTopUp(const Cookie& result, const Cookie& cookie) {
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        BuyTargetedOfferWithCurrency(CurrentTargetedOffer);
    }
}

// Spends the cost and grants the rewards on the client first, then tells the server. The
// processing screen stays up until OnBuySuccess hides it.
void TargetedBundleController::BuyTargetedOfferWithCurrency(TargetedBundleVO* offer) {
    if (!offer) {
        Service::Logger->Warn("No offer available to purchase.");
        return;
    }
    GameUtils::SpendCurrency(offer->Cost(), true);
    GrantTargetedBundleRewards(offer);
    ProcessingScreen::Show();
    auto* command = New<BuyTargetedOfferCommand>(New<BuyTargetedOfferRequest>(offer->Uid()));
    // The answer belongs to this offer, whatever is current by then.
    command->Context = offer;
    command->AddSuccessCallback(Bind(this, &TargetedBundleController::OnBuySuccess));
    Service::ServerAPI->Sync(command);
}

void TargetedBundleController::OnBuySuccess(BuyTargetedOfferResponse* response, const Cookie& cookie) {
    ProcessingScreen::Hide();
    // Must come before the summary is applied: it ends in ResetOffer, which would otherwise wipe
    // out the next offer that the summary has just made current.
    HandleTargetedOfferSuccess(response->CrateDataTO, cookie.As<TargetedBundleVO>());
    UpdateFromTargetedOfferSummary(response->TargetedOffers);
}

// Each entry is a building uid and a count with a colon between, so "hut:2" asks for a space
// twice. A missing or unreadable count is 0, and such an entry, like one with an unknown building,
// does not block the purchase.
bool TargetedBundleController::CanPlaceAllRewardBuildings(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        const std::vector<std::string> parts = Text::Split(entry, ':');
        auto* building = Service::StaticDataController->GetOptional<BuildingTypeVO>(parts.front());
        const int32_t count = parts.size() > 1 ? ParseInt(parts[1]).value_or(0) : 0;
        for (int32_t i = 0; building && i < count; ++i) {
            if (!Service::BuildingController->FoundFirstEmptySpaceFor(building)) {
                return false;
            }
        }
    }
    return true;
}

// Checks for building space before the store purchase starts. The first reward that fails shows
// the alert and stops the search, so the player sees one message at most.
bool TargetedBundleController::CanPurchaseIAPLinkedOffer(TargetedBundleVO* offer) const {
    for (const std::string& uid : offer->RewardUIDs()) {
        const RewardVO* reward = Service::StaticDataController->GetOptional<RewardVO>(uid);
        if (reward && !reward->BuildingInstantRewards().empty() &&
            !CanPlaceAllRewardBuildings(reward->BuildingInstantRewards())) {
            AlertScreen::ShowModal(false, Service::Lang->Get(TEXT_NOSPACE_TITLE),
                                   Service::Lang->Get(TEXT_NOSPACE_DESC));
            return false;
        }
    }
    return true;
}

// Sends each reward one of two ways: straight to the player, or into the HQ inventory to be
// claimed later. A uid with no reward is logged and skipped, and the rest are still granted.
void TargetedBundleController::GrantTargetedBundleRewards(TargetedBundleVO* offer) {
    CurrentPlayer* player = Service::CurrentPlayer;
    for (const std::string& uid : offer->RewardUIDs()) {
        RewardVO* reward = Service::StaticDataController->GetOptional<RewardVO>(uid);
        if (!reward) {
            Service::Logger->WarnFormat("Trying to grant {0} which cannot be found.", uid);
            continue;
        }
        bool live = false;
        // Currency entries, when there are any, settle the matter alone. A reward with credits and
        // a building but no crystals therefore goes to the inventory as a whole.
        if (!reward->CurrencyRewards().empty()) {
            // Crystals go to the player's storage at once; other currencies wait in the prize inventory.
            live = std::ranges::any_of(reward->CurrencyRewards(), [](const std::string& text) {
                const std::optional<CellReaders::AmountEntry> entry = CellReaders::ReadRewardAmount(text);
                return entry && entry->name == "crystals" && entry->amount > 0;
            });
        } else {
            live = !reward->KobitRewards().empty() || !reward->BuildingInstantRewards().empty() ||
                   !reward->BuildingInstantUpgrades().empty() || !reward->HeroResearchInstantUpgrades().empty() ||
                   !reward->TroopResearchInstantUpgrades().empty() ||
                   !reward->SpecAttackResearchInstantUpgrades().empty();
        }
        if (live) {
            RewardUtils::GrantReward(player, reward);
        } else {
            RewardUtils::GrantInAppPurchaseRewardToHQInventory(reward);
        }
    }
}

// Shows what was bought: a crate in the answer is opened through the crate reward flow, otherwise
// a confirmation screen appears. The offer is passed in because the current one may have changed
// since the purchase was sent.
void TargetedBundleController::HandleTargetedOfferSuccess(CrateData* crate, TargetedBundleVO* offer) {
    if (crate) {
        Service::EventManager->SendEvent(EventId::OpeningPurchasedCrate);
        Service::InventoryCrateRewardController->GrantInventoryCrateReward(GameUtils::GetResolvedSupplyIdList(crate),
                                                                           crate);
        LogTargetedBundleBI("purchase_complete", offer);
    } else {
        Service::ScreenController->AddScreen(New<TargetedBundleRewardedConfirmScreen>(offer));
    }
    ResetOffer();
}

// Clears the offer but not its times. OfferExpiresAt has to survive, since HeldOffer pairs it with
// the remembered offer when the server names that one again.
void TargetedBundleController::ResetOffer() {
    CurrentTargetedOffer = nullptr;
    Service::EventManager->SendEvent(EventId::TargetedBundleContentPrepared);
}

void TargetedBundleController::LogTargetedBundleBI(const std::string& action) {
    LogTargetedBundleBI(action, CurrentTargetedOffer);
}

// Writes one line of eight fields separated by bars. Only the first three rewards are reported; an
// offer with two leaves the sixth field empty, which keeps the later fields in their places.
void TargetedBundleController::LogTargetedBundleBI(const std::string& action, TargetedBundleVO* offer) {
    if (!offer || !Service::BILoggingController) {
        return;
    }
    const std::vector<std::string>& rewards = offer->RewardUIDs();
    const auto rewardAt = [&](size_t i) { return i < rewards.size() ? rewards[i] : std::string(); };
    // Widened before the subtraction so that an expired offer gives 0 and not a huge unsigned
    // number: an expiry of 5000 gives 600 at 4400 and 0 at 5200.
    const int64_t secondsLeft = std::max<int64_t>(int64_t{OfferExpiresAt} - Now(), 0);
    const std::string message = Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}", offer->Uid(), currentOfferCost,
                                       offer->Groups().empty() ? std::string() : offer->Groups().front(), rewardAt(0),
                                       rewardAt(1), rewardAt(2), offer->Duration(), secondsLeft);
    Service::BILoggingController->TrackGameAction(OFFER_ANALYTICS_CONTEXT, action, message);
}

}  // namespace kelvos
