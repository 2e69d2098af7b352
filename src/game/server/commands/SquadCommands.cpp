/*
 * Writes the request that polls the squad feed and reads the squad answers that take more than one
 * line to read. Each reader moves values from the server's result into the fields of its response.
 * The leaderboard reader is the one that also tells the rest of the game, by an event.
 */
#include "game/server/commands/SquadCommands.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/ModelReading.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void GetSquadNotifsRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    serializer.AddUInt("since", Since).AddLong("afterId", AfterId).AddString("battleVersion", BattleVersion);
}

void SquadResponse::FromObject(const Json& obj) {
    if (obj.Read("id", SquadId)) {
        SquadData = obj;
    }
}

void LeaderboardResponse::FromObject(const Json& obj) {
    if (!obj.IsObject()) {
        return;
    }
    if (const Json& leaders = obj["leaders"]; leaders.IsArray()) {
        TopData = leaders.Items();
    }
    if (const Json& surrounding = obj["surrounding"]; surrounding.IsArray()) {
        SurroundingData = surrounding.Items();
    }
    // Sent last, after both lists have been taken over, so a listener does not run while the
    // response is half filled.
    Service::EventManager->SendEvent(EventId::SquadLeaderboardUpdated);
}

void GetSquadInvitesResponse::FromObject(const Json& obj) {
    SquadInvites = ReadEach<SquadInvite>(obj);
}

void TroopDonateResponse::FromObject(const Json& obj) {
    TroopsDonated = obj["troopsDonated"].ToIntMap();
    const Json& progress = obj["troopDonationProgress"];
    progress.Read("donationCount", DonationCount);
    progress.Read("lastTrackedDonationTime", LastTrackedDonationTime);
    progress.Read("repDonationCooldownEndTime", DonationCooldownEndTime);
    ReadStrictBool(obj, "reputationAwarded", ReputationAwarded);
}

}  // namespace kelvos
