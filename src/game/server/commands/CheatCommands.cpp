/*
 * Writes the bodies of those cheat requests that fixed arguments cannot express, and reads the
 * cheat replies. Most of the writers put in the player's id first and then add their own values,
 * skipping a key whose value is unset or out of range. Replies either go straight into the current
 * player's model or stay on the response object for the caller to read.
 */
#include "game/server/commands/CheatCommands.h"

#include "game/battle/pvp/PvpManager.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {
namespace {

std::vector<std::string> FirstObjectivesToSet(std::vector<std::string> uids) {
    constexpr size_t OBJECTIVES_PER_GROUP = 3;
    // A shorter list is padded with empty strings here, and the erase below removes them again, so
    // one uid stays one uid. The cut has to come before the erase, or a fourth uid could move up
    // into the first three.
    uids.resize(OBJECTIVES_PER_GROUP);
    std::erase(uids, "");
    return uids;
}

}  // namespace

void CheatAddPrizeUnitsRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    if (troops) {
        serializer.AddDictionaryOfInts("troop", *troops);
    }
    if (specialAttacks) {
        serializer.AddDictionaryOfInts("specialAttack", *specialAttacks);
    }
}

void CheatSetResourcesRequest::ToJson(Serializer& serializer) const {
    const std::pair<const char*, int32_t> amounts[] = {
        {"credits", Credits},   {"materials", Materials},   {"contraband", Contraband},
        {"crystals", Crystals}, {"reputation", Reputation},
    };
    PlayerIdRequest::ToJson(serializer);
    for (const auto& [key, amount] : amounts) {
        // Zero passes this test, so a currency can be set to 0 and not merely left alone.
        if (amount >= 0) {
            serializer.AddInt(key, amount);
        }
    }
}

CheatDeployablesCommand* CheatDeployablesCommand::SetDeployableAmount(const std::string& troopUid, int32_t amount) {
    return New<CheatDeployablesCommand>(
        New<CheatDeployablesRequest>(OrderedMap<std::string, int32_t>{{troopUid, amount}}));
}

void CheatAddCrateResponse::FromObject(const Json& obj) {
    // The result is the crates object itself, with no key around it.
    Service::CurrentPlayer->Prizes->Crates->UpdateAndBadgeFromServerObject(obj);
}

OnCompleteAction CheatMatchCommand::OnFailure(uint32_t status, const Json& data) {
    // The failure is handled first, whichever way the status is sorted below. A status that calls
    // for a reload then ends in Desync without PvpManager hearing of it; any other is passed on as
    // a failed revenge and ends in Ok.
    HandleFailure(status, data);
    if (GameUtils::IsPvpTargetSearchFailureRequiresReload(status)) {
        return OnCompleteAction::Desync;
    }
    Service::PvpManager->OnPvpRevengeFailure(status);
    return OnCompleteAction::Ok;
}

void CheatGetBattleRecordResponse::FromObject(const Json& obj) {
    ReplayData = ReadNew<BattleRecord>(obj);
}

CheatGetBattleRecordCommand::CheatGetBattleRecordCommand(const std::string& battleId)
    : ServerCommand(New<CheatGetBattleRecordRequest>(battleId, Service::CurrentPlayer->PlayerId),
                    New<CheatGetBattleRecordResponse>(battleId)) {}

CheatSaveBattleRecordRequest::CheatSaveBattleRecordRequest(std::string battleId, BattleRecord* record)
    : battleId(std::move(battleId)), record(record) {}

void CheatSaveBattleRecordRequest::ToJson(Serializer& serializer) const {
    serializer.AddString("battleId", battleId).AddObject("replayData", record);
    PlayerIdRequest::ToJson(serializer);
}

void CheatSetBattleStatsRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    // The stat's name is the key itself: a stat "wins" with the value 5 is written as "wins": 5.
    serializer.AddInt(stat, value);
}

CheatSetBattleStatsCommand* CheatSetBattleStatsCommand::CreateSetBattleStatsCommand(const std::string& type,
                                                                                    int32_t amount) {
    return New<CheatSetBattleStatsCommand>(New<CheatSetBattleStatsRequest>(type, amount));
}

CheatSetObjectivesRequest::CheatSetObjectivesRequest(const std::vector<std::string>& uids)
    : RequestOf(FirstObjectivesToSet(uids)) {}

void CheatSetTroopDonateRepResponse::FromObject(const Json& obj) {
    Service::CurrentPlayer->SetTroopDonationProgress(obj);
}

void CheatLastPaymentTimeSetRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    if (time > 0) {
        serializer.AddLong("lastPaymentTime", time);
    }
}

void AuthTokenIsPlayerIdResponse::FromObject(const Json& obj) {
    // The result is read as a bare boolean, not as an object with a field.
    AuthIsPlayerId = obj.AsBool();
    Service::Logger->Debug(Concat("AuthTokenIsPlayerId returned ", AuthIsPlayerId));
}

AuthTokenIsPlayerIdCommand::AuthTokenIsPlayerIdCommand(AuthTokenIsPlayerIdResponse* response)
    : ServerCommand(New<DefaultRequest>(), response) {}

}  // namespace kelvos
