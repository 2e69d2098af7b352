/*
 * Keeps the player's squad perks: which are active, cooling down or expired, what may be invested
 * in or activated, and how the running ones change costs, times and generation. The state lives in
 * the current player's perk data, as a list of activated records and a map from perk group to
 * cooldown end, and nearly everything here reads it through PlayerPerks. Activation, cancelling
 * and investment change the game's own data first and then send a command; activation and
 * investment also register a failure callback that puts things back. The effect queries at the end
 * turn perk ids into effect ids and pass those to the perk utilities.
 */
#include "game/squads/perks/PerkManager.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/PerkCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/perks/PerkUtils.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/screens/FinishNowScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"

namespace kelvos {
namespace {

constexpr const char* COOLDOWN_ENDED_TEXT = "PERK_COOLDOWN_ENDED_BEFORE_PURCHASE";

// For ids that the content is expected to hold. Ids from the player's own records may be newer
// than the content, and the queries that must cope with those use KnownPerk instead.
PerkVO* PerkRecord(const std::string& perkId) {
    return Service::StaticDataController->Get<PerkVO>(perkId);
}

// Null for a perk of the player's that this content does not know, such as one of newer content: it touches
// nothing here.
PerkVO* KnownPerk(const std::string& perkId) {
    return Service::StaticDataController->GetOptional<PerkVO>(perkId);
}

PerkEffectVO* PerkEffectRecord(const std::string& effectId) {
    return Service::StaticDataController->Get<PerkEffectVO>(effectId);
}

// The map goes from perk group to the id of the tier unlocked in it, so the search is over the
// values. A lower tier that has since been surpassed is therefore not found.
bool HasSquadUnlocked(const PerkManager::AvailablePerks& availablePerks, const std::string& perkId) {
    return std::any_of(availablePerks.begin(), availablePerks.end(),
                       [&](const auto& unlocked) { return unlocked.second == perkId; });
}

// Turns a length in minutes into an end time in seconds: 60 minutes after 1000 is 4600.
uint32_t MinutesAfter(uint32_t time, int32_t minutes) {
    return time + static_cast<uint32_t>(minutes * DateUtils::SECONDS_IN_MINUTE);
}

// A mate who has unlocked the tier meanwhile came first: the player is told so, and the game asks for the squad.
void RefundRefusedInvestment(uint32_t status, const Cookie& reputation) {
    // The cookie is the amount that InvestInPerk put in the command's context, so exactly what was
    // spent comes back. Being overtaken is tested first and refunds whatever the fatal check says
    // of that status; other statuses refund only when they are not fatal.
    const bool overtaken = status == ServerConstants::STATUS_CODE_GUILD_OVERTAKEN;
    if (overtaken || !GameUtils::IsPerkCommandStatusFatal(status)) {
        Service::CurrentPlayer->Inventory->ModifyReputation(reputation.As<int32_t>());
    }
    if (overtaken) {
        Service::SquadController->TellAndCatchUp(SquadUtils::OVERTAKEN_PERK);
    }
}

}  // namespace

// The top squad level is taken to be the number of level records, which holds as long as levels
// count up from 1 without gaps. The constructor also registers this object as the service through
// which others reach it.
PerkManager::PerkManager() : SquadLevelMax(CountOf(Service::StaticDataController->GetAll<SquadLevelVO>())) {
    Service::PerkManager = this;
}

// The server sends no perk data for a player who has never had a perk.
PerksData& PerkManager::PlayerPerks() const {
    // The missing objects are created inside the current player, not as temporaries, so what
    // callers write through the returned reference stays. This is why a const method can change
    // the player's data.
    Ref<PerksInfo>& info = Service::CurrentPlayer->PerksInfo;
    if (!info) {
        info = New<PerksInfo>();
    }
    if (!info->Perks) {
        info->Perks = New<PerksData>();
    }
    return *info->Perks;
}

// Null data changes nothing, yet the event still goes out, so listeners refresh after every call.
void PerkManager::UpdatePlayerPerksData(const Json& rawPerksData) {
    if (!rawPerksData.IsNull()) {
        Service::CurrentPlayer->PerksInfo->UpdatePerksData(rawPerksData);
    }
    Service::EventManager->SendEvent(EventId::ActivePerksUpdated);
}

const std::vector<Ref<ActivatedPerkData>>& PerkManager::GetPlayerActivatedPerks() const {
    return PlayerPerks().ActivatedPerks;
}

const OrderedMap<std::string, uint32_t>& PerkManager::GetPlayerPerkGroupCooldowns() const {
    return PlayerPerks().Cooldowns;
}

// Active includes the start second and excludes the end second. A perk that starts at 1000, ends
// at 4600 and has a group cooldown until 6400 is Active up to 4599, in Cooldown from 4600 to 6399
// and Expired from 6400. No record at all gives Invalid, so callers may pass the null that a
// failed lookup returns.
PerkState PerkManager::StateOf(ActivatedPerkData* perk) const {
    if (!perk) {
        return PerkState::Invalid;
    }
    const uint32_t now = ServerTime::Time();
    if (perk->StartTime <= now && now < perk->EndTime) {
        return PerkState::Active;
    }
    const PerkVO* record = KnownPerk(perk->PerkId);
    // The cooldown belongs to the group, so a tier's state can depend on a time that another tier
    // wrote. A perk the content does not know has no group to look up and gets 0, which takes it
    // from Active straight to Expired.
    const uint32_t cooldownEnd = record ? GetOr(GetPlayerPerkGroupCooldowns(), record->PerkGroup()) : 0;
    return perk->EndTime <= now && now < cooldownEnd ? PerkState::Cooldown : PerkState::Expired;
}

// The pointers are borrowed from the player's list. They must not be kept across a cleanup or an
// undo, which remove records from it.
std::vector<ActivatedPerkData*> PerkManager::GetPlayerPerksInState(PerkState state) const {
    std::vector<ActivatedPerkData*> perks = ToPointers(GetPlayerActivatedPerks());
    std::erase_if(perks, [&](ActivatedPerkData* perk) { return StateOf(perk) != state; });
    return perks;
}

std::vector<std::string> PerkManager::GetPlayerPerkIdsInState(PerkState state) const {
    std::vector<std::string> perkIds;
    for (const ActivatedPerkData* perk : GetPlayerPerksInState(state)) {
        perkIds.push_back(perk->PerkId);
    }
    return perkIds;
}

ActivatedPerkData* PerkManager::GetPlayerPerk(const std::string& perkId) const {
    for (ActivatedPerkData* perk : GetPlayerActivatedPerks()) {
        if (perk->PerkId == perkId) {
            return perk;
        }
    }
    return nullptr;
}

// Finds whichever tier of the group comes first in the player's list, which need not be the tier
// the caller started from.
ActivatedPerkData* PerkManager::GetPlayerPerkForGroup(const std::string& perkGroupId) const {
    for (ActivatedPerkData* perk : GetPlayerActivatedPerks()) {
        if (PerkRecord(perk->PerkId)->PerkGroup() == perkGroupId) {
            return perk;
        }
    }
    return nullptr;
}

bool PerkManager::HasPlayerActivatedFirstPerk() const {
    return PlayerPerks().HasActivatedFirstPerk;
}

bool PerkManager::HasPlayerSeenPerkTutorial() const {
    const auto partFinished =
        Service::SharedPlayerPrefs->GetPref<std::string>(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF);
    // The preference holds the tutorial's progress as text, and either of these two values counts
    // as seen. An unset preference does not.
    return partFinished == "2" || partFinished == "3";
}

bool PerkManager::WillShowPerkTutorial() const {
    return !HasPlayerSeenPerkTutorial() && Service::UXController->HUD->IsSquadScreenOpenOrOpeningAndCloseable();
}

int32_t PerkManager::GetPerkInvestedProgress(PerkVO* perk, const OrderedMap<std::string, int32_t>& inProgress) const {
    return GetOr(inProgress, perk->Uid());
}

// Reaching the unlock level is enough: with an unlock level of 5, a squad at 4 is locked out and
// one at 5 is not.
bool PerkManager::IsPerkLevelLocked(PerkVO* perk, int32_t squadLevel) const {
    return squadLevel < perk->SquadLevelUnlock();
}

// True when the squad's level suffices but no tier of the perk's group has been unlocked yet. It
// never overlaps with IsPerkLevelLocked, so a perk shows one reason for being locked at a time.
bool PerkManager::IsPerkReputationLocked(PerkVO* perk, int32_t squadLevel, const AvailablePerks& availablePerks) const {
    return !IsPerkLevelLocked(perk, squadLevel) && !availablePerks.contains(perk->PerkGroup());
}

// Compares against every perk record of the same group, so a new higher tier in the content moves
// the maximum without a change here.
bool PerkManager::IsPerkMaxTier(PerkVO* perk) const {
    return std::ranges::none_of(Service::StaticDataController->GetAll<PerkVO>(), [perk](const PerkVO* other) {
        return other->PerkGroup() == perk->PerkGroup() && other->PerkTier() > perk->PerkTier();
    });
}

std::vector<PerkVO*> PerkManager::GetPerksUnlockedAtSquadLevel(int32_t level) const {
    std::vector<PerkVO*> perks = Service::StaticDataController->GetAll<PerkVO>();
    std::erase_if(perks, [level](const PerkVO* perk) { return perk->SquadLevelUnlock() != level; });
    return perks;
}

// Tiers unlock strictly one by one. With nothing unlocked in the group the current tier counts as
// 0 and only tier 1 passes; with tier 2 unlocked only tier 3 does.
bool PerkManager::HasPrerequistesUnlocked(PerkVO* perk, const AvailablePerks& availablePerks) const {
    const std::string* unlockedId = Find(availablePerks, perk->PerkGroup());
    const int32_t unlockedTier = unlockedId ? PerkRecord(*unlockedId)->PerkTier() : 0;
    return perk->PerkTier() == unlockedTier + 1;
}

bool PerkManager::IsPerkValidForInvestment(PerkVO* perk, const AvailablePerks& availablePerks,
                                           const std::string& guildLevelUid) const {
    const int32_t squadLevel = Service::StaticDataController->Get<SquadLevelVO>(guildLevelUid)->Level();
    return !IsPerkLevelLocked(perk, squadLevel) && !HasSquadUnlocked(availablePerks, perk->Uid()) &&
           HasPrerequistesUnlocked(perk, availablePerks);
}

// An investment that is not valid is dropped without a message or a return value, so a caller that
// wants to tell the player must ask IsPerkValidForInvestment itself.
void PerkManager::InvestInPerk(int32_t repToInvest, const std::string& targetPerkId,
                               const AvailablePerks& availablePerks, const std::string& guildLevelUid) {
    if (!IsPerkValidForInvestment(PerkRecord(targetPerkId), availablePerks, guildLevelUid)) {
        return;
    }
    // The reputation is spent before the server answers. The same amount travels in the command's
    // context, because the failure callback is a free function that has no other way to know how
    // much to return.
    GameUtils::SpendCurrency(0, 0, 0, repToInvest, 0, true);
    auto* command = New<PlayerPerkInvestCommand>(New<PlayerPerkInvestRequest>(targetPerkId, repToInvest));
    command->Context = repToInvest;
    command->AddFailureCallback(RefundRefusedInvestment);
    Service::ServerAPI->Sync(command);
}

int32_t PerkManager::GetAvailableSlotsCount(const std::string& guildLevelUid) const {
    return Service::StaticDataController->Get<SquadLevelVO>(guildLevelUid)->Slots();
}

bool PerkManager::HasEmptyPerkActivationSlot(const std::string& guildLevelUid) const {
    return CountOf(GetPlayerActivePerks()) < GetAvailableSlotsCount(guildLevelUid);
}

// Expects the exact tier to be the one unlocked for its group, and any earlier activation of that
// tier to have expired. An active or cooling one is refused, with its times in the log.
bool PerkManager::CanActivate(PerkVO* perk, const AvailablePerks& availablePerks) const {
    if (!HasSquadUnlocked(availablePerks, perk->Uid())) {
        Service::Logger->Error("Perk not activated, not in available perks, perkId: " + perk->Uid());
        return false;
    }
    ActivatedPerkData* earlier = GetPlayerPerk(perk->Uid());
    if (!earlier || IsPerkExpired(earlier)) {
        return true;
    }
    const std::string times = Concat(perk->Uid(), " startTime: ", earlier->StartTime, " endTime: ", earlier->EndTime);
    if (IsPerkActive(earlier)) {
        Service::Logger->Error("Perk not activated, perk already active, perkId: " + times);
    } else {
        const uint32_t cooldownEnd = GetOr(GetPlayerPerkGroupCooldowns(), perk->PerkGroup());
        Service::Logger->Error(
            Concat("Perk not activated, perk in cooldown, perkId: ", times, " cooldownEndTime: ", cooldownEnd));
    }
    return false;
}

bool PerkManager::ActivatePlayerPerk(const std::string& targetPerkId, const AvailablePerks& availablePerks,
                                     const std::string& guildLevelUid) {
    PerkVO* perk = PerkRecord(targetPerkId);
    // Both checks come before anything is changed, so a refused activation leaves banking,
    // currency and records as they were. The slot check runs first: with no free slot nothing is
    // logged.
    if (!HasEmptyPerkActivationSlot(guildLevelUid) || !CanActivate(perk, availablePerks)) {
        return false;
    }
    // Must come before the new record is added. Banking settles what the generators made under the
    // old set of perks, and the snapshot it returns is what UndoActivation needs to step back.
    const Banking banking = BankBeforeActivation();
    // The player's first activation costs nothing. The answer is kept in a local for the failure
    // callback, since the flag may read differently by the time a refusal arrives and the refund
    // must match what was charged now.
    const bool paid = HasPlayerActivatedFirstPerk();
    if (paid) {
        GameUtils::SpendHQScaledCurrency(perk->ActivationCost(), false);
    }

    auto* activated = New<ActivatedPerkData>();
    activated->PerkId = targetPerkId;
    activated->StartTime = ServerTime::Time();
    activated->EndTime = MinutesAfter(activated->StartTime, perk->ActiveDurationMinutes());
    PlayerPerks().ActivatedPerks.emplace_back(activated);
    // The old value is copied before the write below, which replaces or creates the entry. An
    // empty optional means the group had no entry, so that the undo can erase it rather than leave
    // a zero.
    const uint32_t* cooldown = Find(PlayerPerks().Cooldowns, perk->PerkGroup());
    const std::optional<uint32_t> cooldownBefore = cooldown ? std::optional(*cooldown) : std::nullopt;
    // The cooldown end is fixed at activation, counted from the perk's end and not from now.
    // StateOf then moves the perk through its states by the clock alone, with no step to run when
    // it ends.
    PlayerPerks().Cooldowns[perk->PerkGroup()] = MinutesAfter(activated->EndTime, perk->CooldownDurationMinutes());

    Service::EventManager->SendEvent(EventId::ActivePerksUpdated);
    auto* command = New<PlayerPerkActivateCommand>(New<PlayerPerkActivateRequest>(targetPerkId));
    // The callback holds its own reference, so the record outlives its removal from the player's
    // list while UndoActivation still reads it.
    const Ref<ActivatedPerkData> record = activated;
    command->AddFailureCallback(Bind(this, [this, record, banking, cooldownBefore, paid](uint32_t, const Cookie&) {
        UndoActivation(record, banking, cooldownBefore, paid);
    }));
    Service::ServerAPI->Sync(command);
    // True means that the command has been handed over, not that the server has accepted it. A
    // refusal comes later through the callback above.
    return true;
}

// The expired perks go as an activation begins, and what the generators made is banked first, rounded down as the
// server banks it when it takes the activation.
PerkManager::Banking PerkManager::BankBeforeActivation() {
    // The snapshot is taken first because CleanupExpiredPlayerPerks both writes to the generators'
    // storage and deletes records and cooldowns. The one time stored here is later compared with
    // each building's last collection to see whether this banking was the latest to touch it.
    Banking banking{.time = ServerTime::Time()};
    const auto& buildings = Service::CurrentPlayer->Map->Buildings;
    for (const Building* building : buildings) {
        banking.generators[building->Key] = {building->LastCollectTime, building->CurrentStorage,
                                             building->AccruedCurrency};
    }
    // Starts as a copy of the whole list, whose references keep the records alive through the
    // cleanup. Further down it is cut to those that the cleanup removed.
    banking.dropped = PlayerPerks().ActivatedPerks;
    banking.cooldowns = PlayerPerks().Cooldowns;
    CleanupExpiredPlayerPerks();
    for (const Building* building : buildings) {
        Banking::Generator& before = banking.generators[building->Key];
        before.banked = building->CurrentStorage;
        // A building whose storage and collection time did not move is forgotten, so an undo will
        // not write to it.
        if (building->LastCollectTime == before.lastCollectTime && building->CurrentStorage == before.currentStorage) {
            banking.generators.erase(building->Key);
        }
    }
    std::erase_if(banking.dropped,
                  [&](const Ref<ActivatedPerkData>& perk) { return Contains(PlayerPerks().ActivatedPerks, perk); });
    return banking;
}

// Only a refusal that the command forgives comes back here: a mate unlocked the next tier first. The server, which
// refused, has banked nothing and let no perk go, so the game gives back what it did as the activation began: each
// generator that nothing has changed since its banking stands as before it, and the perks that had run out are kept
// until an activation that the server takes.
void PerkManager::UndoActivation(ActivatedPerkData* record, const Banking& banking,
                                 std::optional<uint32_t> cooldownBefore, bool paid) {
    const PerkVO* perk = PerkRecord(record->PerkId);
    // The new record and its cooldown go first. The order matters for a group whose expired perk
    // was dropped: its old cooldown was erased before cooldownBefore was read, so the entry is
    // erased here and the loop below can put the old end back. Had the new end stayed, the loop
    // would take the group as already covered.
    RemoveFirst(PlayerPerks().ActivatedPerks, record);
    if (cooldownBefore) {
        PlayerPerks().Cooldowns[perk->PerkGroup()] = *cooldownBefore;
    } else {
        PlayerPerks().Cooldowns.erase(perk->PerkGroup());
    }
    for (const Ref<ActivatedPerkData>& dropped : banking.dropped) {
        PlayerPerks().ActivatedPerks.push_back(dropped);
        const std::string& group = PerkRecord(dropped->PerkId)->PerkGroup();
        // The old cooldown returns only where the group has none now. An entry that is present is
        // newer and must not be overwritten with a time that has passed.
        if (const uint32_t* cooldown = Find(banking.cooldowns, group);
            cooldown && !Find(PlayerPerks().Cooldowns, group)) {
            PlayerPerks().Cooldowns[group] = *cooldown;
        }
    }
    for (Building* building : Service::CurrentPlayer->Map->Buildings) {
        const auto before = banking.generators.find(building->Key);
        // Both the time and the amount must still be what the banking left. If the player has
        // collected since, or another banking has run, the old values would bring back currency
        // already taken or lose some, so that building is left alone.
        if (before != banking.generators.end() && building->LastCollectTime == banking.time &&
            building->CurrentStorage == before->second.banked) {
            building->LastCollectTime = before->second.lastCollectTime;
            building->CurrentStorage = before->second.currentStorage;
            building->AccruedCurrency = before->second.accruedCurrency;
        }
    }
    // Mirrors the payment: a free first activation gives nothing back.
    if (paid) {
        GameUtils::RefundHQScaledCurrency(perk->ActivationCost());
    }
    Service::EventManager->SendEvent(EventId::ActivePerksUpdated);
    Service::SquadController->TellAndCatchUp(SquadUtils::OVERTAKEN_PERK);
}

void PerkManager::CleanupExpiredPlayerPerks() {
    PerksData& perks = PlayerPerks();
    // Accrual is worked out from these records, so what they have earned is banked before any goes.
    ResourceGenerationPerkUtils::ProcessResouceGenPerkEffectsIntoStorage(perks.ActivatedPerks);

    // The expired records are chosen before any is removed, so the player's list is never changed
    // while it is walked.
    std::vector<ActivatedPerkData*> expired = ToPointers(perks.ActivatedPerks);
    std::erase_if(expired, [this](const ActivatedPerkData* perk) { return !IsPerkExpired(perk->PerkId); });
    for (ActivatedPerkData* perk : expired) {
        // The cooldown is erased before the record because the record's id leads to the group, and
        // RemoveFirst may release the last reference to it.
        perks.Cooldowns.erase(PerkRecord(perk->PerkId)->PerkGroup());
        RemoveFirst(perks.ActivatedPerks, perk);
    }
}

// Cancelling needs a perk that is running and a cooldown entry for its group. All three checks
// come before the first change, so false means that nothing was altered and no command was sent.
bool PerkManager::CancelPlayerPerk(const std::string& perkId) {
    ActivatedPerkData* activated = GetPlayerPerk(perkId);
    if (!activated) {
        Service::Logger->ErrorFormat("Cannot cancel non existant perk, perkId : {0}", perkId);
        return false;
    }
    // A perk that is cooling down has already ended; shortening it again would restart its
    // cooldown.
    if (!IsPerkActive(activated)) {
        Service::Logger->ErrorFormat("Cannot cancel non active perk, perkId : {0}", perkId);
        return false;
    }
    const PerkVO* perk = PerkRecord(perkId);
    uint32_t* cooldownEnd = Find(PlayerPerks().Cooldowns, perk->PerkGroup());
    if (!cooldownEnd) {
        Service::Logger->ErrorFormat("Perk Cooldown group doesn't exist for perkId: {0}, PerkGroup: {1}", perkId,
                                     perk->PerkGroup());
        return false;
    }

    // Ending the perk now makes StateOf stop calling it Active at once, and the cooldown is
    // counted from this earlier end. A perk running from 1000 to 4600 with a 30-minute cooldown
    // until 6400, cancelled at 2000, ends at 2000 and cools down until 3800.
    activated->EndTime = ServerTime::Time();
    *cooldownEnd = MinutesAfter(activated->EndTime, perk->CooldownDurationMinutes());
    Service::EventManager->SendEvent(EventId::ActivePerksUpdated);
    Service::ServerAPI->Sync(New<PlayerPerkCancelCommand>(New<PlayerPerkCancelRequest>(perkId)));
    return true;
}

// The cost arrives as text for the message and is parsed for the screen, falling back to 0 if it
// is not a number. It is for display: PurchaseCooldownSkip works out the price again from the time
// left when the player agrees.
void PerkManager::ConfirmPurchaseCooldownSkip(const std::string& perkId, const std::string& perkTitle,
                                              const std::string& cooldownTime, const std::string& crystalCost) {
    const std::string message = Service::Lang->Get("PERK_COOLDOWN_POPUP_DESC", perkTitle, cooldownTime, crystalCost);
    const auto onAnswer = Bind(this, [this](const Cookie& result, const Cookie& confirmedPerkId) {
        if (result) {
            PurchaseCooldownSkip(confirmedPerkId.As<std::string>());
        }
    });
    // The perk id is passed twice: once for the screen, and once as the cookie that comes back to
    // the answer handler.
    FinishNowScreen::ShowModalPerk(perkId, onAnswer, perkId, ParseInt(crystalCost).value_or(0), perkTitle, message,
                                   true);
}

void PerkManager::PurchaseCooldownSkip(const std::string& perkId) {
    // The cooldown is the group's, and another tier of it may have started it.
    const std::string& group = PerkRecord(perkId)->PerkGroup();
    ActivatedPerkData* cooling = GetPlayerPerkForGroup(group);
    // The question may be answered once the cooldown has ended by the game's clock: nothing is left to buy.
    if (!IsPerkInCooldown(cooling)) {
        PlayerWindow::TellClosed(COOLDOWN_ENDED_TEXT);
        return;
    }
    const int32_t secondsLeft =
        GameUtils::GetTimeDifferenceSafe(GetOr(GetPlayerPerkGroupCooldowns(), group), ServerTime::Time());
    // The price follows the seconds left at this moment, so waiting on the question can change it.
    // If the crystals cannot be spent, the method stops before the processing screen is shown or a
    // command sent.
    if (!GameUtils::SpendCrystals(GameUtils::SecondsToCrystalsForPerk(secondsLeft))) {
        return;
    }
    ProcessingScreen::Show();
    // The command names the perk that is cooling down, which may be another tier than the one the
    // player tapped.
    Service::ServerAPI->Sync(New<PlayerPerkSkipCooldownCommand>(New<PlayerPerkSkipCooldownRequest>(cooling->PerkId)));
}

// Closes what PurchaseCooldownSkip opened. The new perk data is applied and announced before the
// processing screen goes, so the player does not see the old cooldown behind it.
void PerkManager::PurchaseCooldownSkipResponse(const Json& response) {
    UpdatePlayerPerksData(response);
    ProcessingScreen::Hide();
}

// Fields are joined by bars, with one left empty before the planet: a perk "p1" of tier 2 on
// planet "X" gives "perk|p1|2||X".
std::string PerkManager::GetPurchaseContextForActivationCost(PerkVO* perk) const {
    return Format("{0}|{1}|{2}||{3}", "perk", perk->Uid(), perk->PerkTier(),
                  Service::CurrentPlayer->Planet()->PlanetBIName());
}

// The building type must match. For resource buildings the currency must match too, since
// generators of different currencies share one type.
bool PerkManager::IsPerkEffectAppliedToBuilding(PerkEffectVO* effect, BuildingTypeVO* building) const {
    if (effect->PerkBuilding() != building->Type()) {
        return false;
    }
    return building->Type() != BuildingType::Resource || effect->Currency() == building->Currency();
}

bool PerkManager::AppliesTo(const std::vector<std::string>& effectIds, BuildingTypeVO* building) const {
    return std::ranges::any_of(effectIds, [&](const std::string& id) {
        return IsPerkEffectAppliedToBuilding(PerkEffectRecord(id), building);
    });
}

bool PerkManager::IsPerkAppliedToBuilding(BuildingTypeVO* building) const {
    return AppliesTo(GetPlayerActivePerkEffectIds(), building);
}

// Tests only that the end lies ahead, so perks in cooldown or expired are left out.
// GetMaxActivationTimeRemaining relies on this for its subtraction.
std::vector<ActivatedPerkData*> PerkManager::GetPerksAppliedToBuilding(BuildingTypeVO* building) const {
    std::vector<ActivatedPerkData*> applied;
    for (ActivatedPerkData* perk : GetPlayerActivatedPerks()) {
        // A perk that this content does not know touches nothing that can be shown.
        const PerkVO* record = KnownPerk(perk->PerkId);
        if (record && perk->EndTime > ServerTime::Time() && AppliesTo(record->PerkEffects(), building)) {
            applied.push_back(perk);
        }
    }
    return applied;
}

std::vector<ActivatedPerkData*> PerkManager::GetActiveNavCenterPerks() const {
    const SmartEntity* navigationCenter = Service::BuildingLookupController->GetCurrentNavigationCenter();
    if (!navigationCenter) {
        return {};
    }
    return GetPerksAppliedToBuilding(navigationCenter->BuildingComp->BuildingType);
}

// Keeps the order of the perks and does not merge repeats: an effect shared by two perks appears
// twice.
std::vector<std::string> PerkManager::GetPerkEffectIds(const std::vector<std::string>& perkIds) const {
    std::vector<std::string> effectIds;
    for (const std::string& perkId : perkIds) {
        if (const PerkVO* record = KnownPerk(perkId)) {
            Append(effectIds, record->PerkEffects());
        }
    }
    return effectIds;
}

// Gathers every building of each effect's building type, whatever its currency. Two effects on the
// same type list its buildings twice.
std::vector<SmartEntity*> PerkManager::GetBuildingsForPerk(PerkVO* perk) const {
    std::vector<SmartEntity*> buildings;
    for (const std::string& effectId : perk->PerkEffects()) {
        Append(buildings,
               Service::BuildingLookupController->GetBuildingListByType(PerkEffectRecord(effectId)->PerkBuilding()));
    }
    return buildings;
}

std::vector<SmartEntity*> PerkManager::GetBuildingsForActivePerks() const {
    std::vector<SmartEntity*> buildings;
    for (const std::string& perkId : GetPlayerActivePerkIds()) {
        if (PerkVO* record = KnownPerk(perkId)) {
            Append(buildings, GetBuildingsForPerk(record));
        }
    }
    return buildings;
}

uint32_t PerkManager::GetMaxActivationTimeRemaining(SmartEntity* building) const {
    uint32_t longest = 0;
    for (const ActivatedPerkData* perk : GetPerksAppliedToBuilding(building->BuildingComp->BuildingType)) {
        // The times are unsigned, and the subtraction cannot wrap because the list holds only
        // perks that end after now. With no such perk the result is 0.
        longest = std::max(longest, perk->EndTime - ServerTime::Time());
    }
    return longest;
}

// Passes all activated records, not just the active ones: the period asked about may reach back to
// when a perk that has since ended was still running.
int32_t PerkManager::GetAccruedCurrencyIncludingPerkAdjustedRate(BuildingTypeVO* building, uint32_t startTime,
                                                                 uint32_t endTime) const {
    return ResourceGenerationPerkUtils::GetPerkAdjustedAccruedCurrency(building, startTime, endTime,
                                                                       GetPlayerActivatedPerks());
}

int32_t PerkManager::GetSecondsTillFullIncludingPerkAdjustedRate(BuildingTypeVO* building,
                                                                 float remainingAmountTillFull,
                                                                 uint32_t currentTime) const {
    return ResourceGenerationPerkUtils::GetPerkAdjustSecondsTillFull(building, remainingAmountTillFull, currentTime,
                                                                     GetPlayerActivatedPerks());
}

float PerkManager::GetContractCostMultiplier(BuildingTypeVO* building) const {
    return GetContractCostMultiplierForPerks(building, GetPlayerActivePerkIds());
}

// Takes the perk ids from the caller, so a multiplier can be worked out for a set other than the
// active one. The plain version is this with the active perks.
float PerkManager::GetContractCostMultiplierForPerks(BuildingTypeVO* building,
                                                     const std::vector<std::string>& perkIds) const {
    return ContractCostPerkUtils::GetDiscountedCostMultiplier(building, GetPerkEffectIds(perkIds));
}

bool PerkManager::IsContractCostMultiplierAppliedToBuilding(BuildingTypeVO* building) const {
    return std::ranges::any_of(GetPlayerActivePerkEffectIds(), [building](const std::string& id) {
        return ContractCostPerkUtils::CanApplyEffect(PerkEffectRecord(id), building);
    });
}

float PerkManager::GetContractTimeReductionMultiplier(IUpgradeableVO* product) const {
    return GetContractTimeReductionMultiplierForPerks(product, GetPlayerActivePerkIds());
}

float PerkManager::GetContractTimeReductionMultiplierForPerks(IUpgradeableVO* product,
                                                              const std::vector<std::string>& perkIds) const {
    // Time effects are tied to buildings, not products, so the product is first traced to the
    // building it requires.
    BuildingTypeVO* trainer = Service::BuildingLookupController->GetMinBuildingRequirement(product);
    return ContractTimePerkUtils::GetTimeReductionMultiplier(trainer, GetPerkEffectIds(perkIds));
}

int32_t PerkManager::GetTroopRequestCooldownTime() const {
    return TroopRequestPerkUtils::GetTroopRequestPerkTimeReduction(GetPlayerActivePerkEffectIds());
}

int32_t PerkManager::GetRelocationCostDiscount() const {
    return GetRelocationCostDiscountForPerks(GetPlayerActivePerkIds());
}

int32_t PerkManager::GetRelocationCostDiscountForPerks(const std::vector<std::string>& perkIds) const {
    return RelocationCostPerkUtils::GetRelocationCostDiscount(GetPerkEffectIds(perkIds));
}

}  // namespace kelvos
