/*
 * Reads the answers on replays, neighbours, planets and the news feed into model objects or
 * straight into shared services. Two commands check an answer before they let it count as a
 * success: GetReplayCommand parses the record itself and reports an unplayable one as not found,
 * and VisitNeighborCommand turns away an answer without a player object. The replay response also
 * keeps the raw answer, from which later readings are made.
 */
#include "game/server/commands/WorldCommands.h"

#include "game/battle/BattleType.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/player/BattleEntry.h"
#include "game/player/Map.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerConstants.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"

namespace kelvos {

void GetReplayResponse::FromObject(const Json& obj) {
    // Stored before the readings below, so it is there even when one of them throws.
    rawAnswer = obj;
    EntryData = ReadNew<BattleEntry>(obj.At("battleLog"));
    EntryData->SetupExpendedTroops();
    ReplayData = ReadNew<BattleRecord>(obj.At("replayData"));
    if (ReplayData->BattleType == BattleType::Pvp) {
        EntryData->AllowReplay = true;
    }
}

// Each call puts a new record into ReplayData, which holds it, so a pointer from an earlier call
// may be dead unless the caller keeps a Ref.
BattleRecord* GetReplayResponse::GetOriginalReplayRecord() {
    if (!rawAnswer.Has("replayData")) {
        return nullptr;
    }
    ReplayData = ReadNew<BattleRecord>(rawAnswer["replayData"]);
    return ReplayData;
}

GetReplayCommand::GetReplayCommand(const std::string& playerId, const std::string& battleId,
                                   const std::string& participantId)
    : ServerCommand(New<GetReplayRequest>(playerId, battleId, participantId)) {}

OnCompleteAction GetReplayCommand::OnComplete(const Data& data, bool success) {
    if (!success) {
        return ServerCommand::OnComplete(data, false);
    }
    // The record was written by another client, or with other content, and may be anything.
    bool isPlayable = false;
    try {
        // If this throws, isPlayable stays false and the answer goes on as a failure.
        ResponseResult()->FromObject(data.Result);
        isPlayable = ResponseResult()->ReplayData->IsPlayable();
    } catch (const std::exception& error) {
        Service::Logger->WarnFormat("Cannot read a replay: {0}", error.what());
    }
    // Only the status is filled in: the answer was read above and is not passed on. An unplayable
    // record leaves with REPLAY_DATA_NOT_FOUND, the one status for which OnFailure returns Ok.
    Data outcome;
    outcome.Status = isPlayable ? data.Status : ServerConstants::REPLAY_DATA_NOT_FOUND;
    return ServerCommand::OnComplete(outcome, isPlayable);
}

OnCompleteAction GetReplayCommand::OnFailure(uint32_t status, const Json& data) {
    HandleFailure(status, data);
    return status == ServerConstants::REPLAY_DATA_NOT_FOUND ? OnCompleteAction::Ok : OnCompleteAction::Desync;
}

void VisitNeighborResponse::FromObject(const Json& obj) {
    const Json& player = obj.At("player");
    Name = player["name"].AsString();
    const Json& scalars = player["scalars"];
    scalars.Read("attackRating", AttackRating);
    scalars.Read("defenseRating", DefenseRating);
    scalars.Read("attacksWon", AttacksWon);
    scalars.Read("defensesWon", DefensesWon);
    ReadPlayerModel(player["playerModel"]);
}

void VisitNeighborResponse::ReadPlayerModel(const Json& model) {
    if (const Json* map = model.Find("map")) {
        MapData = ReadNew<Map>(*map);
        MapData->InitializePlanet();
    }
    // Code that reads the world owner's inventory finds an empty one rather than none.
    if (const Json& inventory = model["inventory"]; !inventory["capacity"].IsNull()) {
        // The test is on the capacity, so an inventory object that lacks it, such as {}, also ends
        // as the empty one below.
        InventoryData = ReadNew<Inventory>(inventory);
    } else {
        InventoryData = New<Inventory>();
    }
    ReadEnum(model, "faction", Faction);
    if (const Json& guild = model["guildInfo"]; guild.Has("guildId")) {
        // Unlike the map or the upgrades, the squad is not made here: the controller supplies it
        // by id, and the guild's data is written into that object, which others may hold too.
        Squad = Service::LeaderboardController->GetOrCreateSquad(guild["guildId"].ToText());
        Squad->FromVisitNeighborObject(guild);
    }
    if (const Json* donated = model.Find("donatedTroops")) {
        SquadTroops = SquadUtils::GetSquadDonatedTroopsFromObject(*donated);
    }
    if (const Json* upgrades = model.Find("upgrades")) {
        UpgradesData = ReadNew<UnlockedLevelData>(*upgrades);
    }
}

OnCompleteAction VisitNeighborCommand::OnComplete(const Data& data, bool success) {
    // A failed answer skips this test. One that claims success without a player ends here: the
    // base handler does not run, and the callback gets the status as it came.
    if (success && !data.Result["player"].IsObject()) {
        Service::Logger->Error("Unable to parse response for neighbor.visit");
        RunFailureCallback(data.Status);
        return OnCompleteAction::Skip;
    }
    return ServerCommand::OnComplete(data, success);
}

void PlanetStatsRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    serializer.AddArrayOfStrings("planets", planets);
}

void PlanetStatsResponse::FromObject(const Json& obj) {
    for (const auto& [planetUid, population] : obj.Members()) {
        // Only a string counts as a population: "1500" gives 1500, while the number 1500 or a null
        // gives 0.
        Service::GalaxyPlanetController->UpdatePlanetPopulation(planetUid,
                                                                population.IsString() ? population.ToInt() : 0);
    }
}

void TelvaneGetCommandCenterEntriesResponse::FromObject(const Json& obj) {
    CCVOs.clear();
    for (const std::string& uid : obj.ToStrings()) {
        // Unknown uids are logged and dropped, empty ones dropped silently, and the rest keep
        // their order: of "a", "" and an unknown "b", only the entry for "a" remains.
        if (auto* entry = Service::StaticDataController->GetOptional<CommandCenterVO>(uid)) {
            CCVOs.emplace_back(entry);
        } else if (!uid.empty()) {
            Service::Logger->Error("Command center entry not found: " + uid);
        }
    }
}

void TelvaneGetMessagesResponse::FromObject(const Json& obj) {
    MessageVOs.clear();
    for (const Json& message : obj.Items()) {
        if (TransmissionVO* transmission = TransmissionVO::CreateFromServerObject(message)) {
            MessageVOs.emplace_back(transmission);
        }
    }
}

TelvaneGetCommandCenterEntriesCommand::TelvaneGetCommandCenterEntriesCommand(int32_t lastTimeViewed,
                                                                             PlayerIdRequest* request)
    : ServerCommand(request) {
    Context = lastTimeViewed;
}

}  // namespace kelvos
