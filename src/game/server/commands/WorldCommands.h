#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordEnums.h"

// Looking beyond the own base: replays, neighbours, planets and the news feed.
namespace kelvos {

class BattleEntry;
class BattleRecord;
class CommandCenterVO;
class Inventory;
class Map;
class Squad;
class SquadDonatedTroop;
class TransmissionVO;
class UnlockedLevelData;

using GetReplayRequest =
    RequestOf<AbstractRequest, RequestArg<"playerId">, RequestArg<"battleId">, RequestArg<"participantId">>;

class GetReplayResponse final : public AbstractResponse {
public:
    Ref<BattleEntry> EntryData;
    Ref<BattleRecord> ReplayData;

    void FromObject(const Json& obj) override;
    // Playing a record changes it, so each replay starts from a fresh reading of the answer.
    // Null for a response that was not filled by the server.
    BattleRecord* GetOriginalReplayRecord();

private:
    Json rawAnswer;
};

// An answer that lacks the entry or the record counts as "replay not found", which is not fatal.
class GetReplayCommand final
    : public ServerCommand<GameCommand, ServerAction::PLAYER_BATTLE_REPLAY_GET, GetReplayRequest, GetReplayResponse> {
public:
    GetReplayCommand(const std::string& playerId, const std::string& battleId, const std::string& participantId);

    OnCompleteAction OnComplete(const Data& data, bool success) override;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

using VisitNeighborRequest = RequestOf<CurrentPlayerRequest, RequestArg<"neighborId">>;

class VisitNeighborResponse final : public AbstractResponse {
public:
    Ref<Map> MapData;
    Ref<Inventory> InventoryData;
    Ref<UnlockedLevelData> UpgradesData;
    Ref<kelvos::Squad> Squad;
    std::vector<Ref<SquadDonatedTroop>> SquadTroops;
    std::string Name;
    FactionType Faction = FactionType::Invalid;
    int32_t AttackRating = 0;
    int32_t DefenseRating = 0;
    int32_t AttacksWon = 0;
    int32_t DefensesWon = 0;

    void FromObject(const Json& obj) override;

private:
    void ReadPlayerModel(const Json& model);
};

// An answer without the neighbour goes to the failure callback, and play goes on at home.
class VisitNeighborCommand final : public ServerCommand<GameCommand, ServerAction::PLAYER_NEIGHBOR_VISIT,
                                                        VisitNeighborRequest, VisitNeighborResponse> {
public:
    using ServerCommand::ServerCommand;

    OnCompleteAction OnComplete(const Data& data, bool success) override;
};

class PlanetStatsRequest final : public CurrentPlayerRequest {
public:
    void AddPlanetID(const std::string& planetUid) { planets.push_back(planetUid); }
    void ToJson(Serializer& serializer) const override;

private:
    std::vector<std::string> planets;
};

// Hands each planet's population to the galaxy.
class PlanetStatsResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

using RelocatePlanetRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"planet">, RequestArg<"payWithHardCurrency", bool>>;

using PlanetStatsCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_PLANET_STATS, PlanetStatsRequest, PlanetStatsResponse>;
using PlanetRelocationCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_PLANET_RELOCATE, RelocatePlanetRequest>;

using TelvaneClaimRewardRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"uid">, RequestArg<"rewardContext">>;

class TelvaneGetCommandCenterEntriesResponse final : public AbstractResponse {
public:
    std::vector<Ref<CommandCenterVO>> CCVOs;

    void FromObject(const Json& obj) override;
};

class TelvaneGetMessagesResponse final : public AbstractResponse {
public:
    std::vector<Ref<TransmissionVO>> MessageVOs;

    void FromObject(const Json& obj) override;
};

using TelvaneClaimRewardCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_TELVANE_CLAIM_REWARD, TelvaneClaimRewardRequest>;
using TelvaneGetMessagesCommand = ServerCommand<GameCommand, ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE,
                                                PlayerIdRequest, TelvaneGetMessagesResponse>;

// The time at which the tab was last viewed is not sent; it comes back as the callbacks' context.
class TelvaneGetCommandCenterEntriesCommand final
    : public ServerCommand<GameCommand, ServerAction::PLAYER_TELVANE_GET_COMMAND_CENTER_ENTRY, PlayerIdRequest,
                           TelvaneGetCommandCenterEntriesResponse> {
public:
    TelvaneGetCommandCenterEntriesCommand(int32_t lastTimeViewed, PlayerIdRequest* request);
};

}  // namespace kelvos
