/*
 * Writes the arguments that name a player and a planet. The requests for the current player copy
 * the ids when they are constructed, so a later change does not reach them.
 */
#include "game/server/AbstractRequest.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerConstants.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void PlayerIdRequest::ToJson(Serializer& serializer) const {
    serializer.AddStringOrNull(Properties::PLAYER_ID, PlayerId);
}

CurrentPlayerRequest::CurrentPlayerRequest() : PlayerIdRequest(Service::CurrentPlayer->PlayerId) {}

void PlanetIdRequest::ToJson(Serializer& serializer) const {
    // The base goes first, which keeps the player id ahead of the planet id.
    PlayerIdRequest::ToJson(serializer);
    serializer.AddString("planetId", PlanetId);
}

PvpGetNextTargetRequest::PvpGetNextTargetRequest() : PlanetIdRequest(Service::CurrentPlayer->PlanetId()) {}

}  // namespace kelvos
