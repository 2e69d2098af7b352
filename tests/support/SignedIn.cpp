/*
 * Builds what a signed-in player needs, from the credentials and records through the strings,
 * preferences and player to the server session, which comes last.
 */
#include "support/SignedIn.h"

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/text/Lang.h"
#include "support/SampleData.h"

namespace kelvos {

CurrentPlayer* SignInOverSampleData(uint32_t now) {
    PlayerCredentials::SetPlayerId("me");
    LoadSampleData();
    New<Lang>("en_US");
    New<SharedPlayerPrefs>();
    auto* player = New<CurrentPlayer>();
    player->Init();
    // The same id as in the credentials, so that both name one player.
    player->PlayerId = "me";
    New<ServerAPI>("", 0, Service::Engine, nullptr, nullptr, nullptr)->StartSession(now);
    return player;
}

}  // namespace kelvos
