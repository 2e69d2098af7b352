/*
 * Writes out the start of a player battle, reads the server's record of its end and sorts the
 * failures of opponent searches. A refused search or revenge goes on to PvpManager, unless its
 * status requires a reload, which is returned as Desync.
 */
#include "game/battle/pvp/BattleCommands.h"

#include "game/battle/BattleController.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

PvpBattleStartRequest::PvpBattleStartRequest(std::string targetId, std::string cmsVersion, std::string pvpMissionUid)
    : TargetId(std::move(targetId)),
      CmsVersion(std::move(cmsVersion)),
      PvpMissionUid(std::move(pvpMissionUid)),
      planetId(Service::CurrentPlayer->PlanetId()) {}

void PvpBattleStartRequest::ToJson(Serializer& serializer) const {
    PlayerIdChecksumRequest::ToJson(serializer);
    // Read when the request is written, so it is the seed the combat controller holds at that
    // moment, whereas the planet was fixed at construction.
    const RandSimSeed seed = Service::CombatController->SimSeed;
    serializer.AddString("targetId", TargetId);
    serializer.AddString("cmsVersion", CmsVersion);
    serializer.AddString("battleVersion", BattleRecord::BATTLE_VERSION);
    // Text here, though numbers in the record.
    serializer.AddString("simSeedA", Concat(seed.SimSeedA));
    serializer.AddString("simSeedB", Concat(seed.SimSeedB));
    serializer.AddString("planetId", planetId);
    if (!PvpMissionUid.empty()) {
        serializer.AddString("missionUid", PvpMissionUid);
    }
}

void PvpBattleEndResponse::FromObject(const Json& obj) {
    BattleEntry = New<kelvos::BattleEntry>();
    BattleEntry->FromObject(obj);
    BattleEntry->SetupExpendedTroops();
    if (obj["attackerTournament"].IsObject()) {
        TournamentData = New<Tournament>();
        TournamentData->FromObject(obj["attackerTournament"]);
    }
}

// Removing the callbacks is not enough, as OnFailure is a method of the command and still runs;
// the flag keeps it quiet. Callbacks added afterwards do work, which PvpManager uses for late
// answers.
void PvpGetNextTargetCommand::Abandon() {
    RemoveAllCallbacks();
    abandoned = true;
}

OnCompleteAction PvpGetNextTargetCommand::OnFailure(uint32_t status, const Json& data) {
    ServerCommand::OnFailure(status, data);
    // Tested before the flag, so that a status requiring a reload counts even for an abandoned
    // search.
    if (GameUtils::IsPvpTargetSearchFailureRequiresReload(status)) {
        return OnCompleteAction::Desync;
    }
    if (!abandoned) {
        Service::PvpManager->OnPvpGetNextTargetFailure();
    }
    return OnCompleteAction::Ok;
}

OnCompleteAction PvpRevengeCommand::OnFailure(uint32_t status, const Json& data) {
    ServerCommand::OnFailure(status, data);
    if (GameUtils::IsPvpTargetSearchFailureRequiresReload(status)) {
        return OnCompleteAction::Desync;
    }
    // The status goes along because it selects the text of the alert.
    Service::PvpManager->OnPvpRevengeFailure(status);
    return OnCompleteAction::Ok;
}

}  // namespace kelvos
