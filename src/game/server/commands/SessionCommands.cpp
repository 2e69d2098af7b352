/*
 * Covers a session from making a player and getting a token to logging in, then fetching content
 * and endpoints and bringing the inventory into line with the server. Requests gather device facts
 * from the environment and server controllers at the time they are written. Answers either keep
 * their values for the caller or change the current player at once. The failure handlers decide
 * whether a command is retried, skipped or followed by a reload.
 */
#include "game/server/commands/SessionCommands.h"

#include "game/core/Engine.h"
#include "game/core/Logger.h"
#include "game/core/ServerController.h"
#include "game/core/Service.h"
#include "game/economy/PlayerValuesController.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/IEnvironmentManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/Dispatcher.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void GeneratePlayerRequest::ToJson(Serializer& serializer) const {
    RequestArgIfSet<"locale">::Write(serializer, LocalePreference);
}

void GeneratePlayerWithFacebookRequest::ToJson(Serializer& serializer) const {
    // The base writes the locale, so this request differs from the plain one only by the two
    // Facebook members.
    GeneratePlayerRequest::ToJson(serializer);
    RequestArgIfSet<"facebookId">::Write(serializer, FacebookID);
    RequestArgIfSet<"facebookAuthToken">::Write(serializer, FacebookAuthToken);
}

void GeneratePlayerResponse::FromObject(const Json& obj) {
    PlayerId = obj[Properties::PLAYER_ID].AsString();
    Secret = obj["secret"].AsString();
    // Both are needed for a usable player, so an empty one fails the reading instead of letting
    // the start-up go on without it.
    if (PlayerId.empty() || Secret.empty()) {
        throw JsonReadError("The new player has no credentials");
    }
}

void GetAuthTokenRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    serializer.AddString(Properties::REQUEST_TOKEN, RequestToken);
    serializer.AddString(Properties::DEVICE_TYPE, Service::ServerController->GetDeviceType());
}

OnCompleteAction GetAuthTokenCommand::OnFailure(uint32_t status, const Json& data) {
    // The start-up asks for the consent and then sends a new request.
    if (status == ServerConstants::TRANSFER_CONSENT_REQUIRED) {
        return OnCompleteAction::Skip;
    }
    // Runs for every failure except the missing consent, even though its verdict is used only for
    // the two statuses below; the others are retried whatever it says.
    const OnCompleteAction verdict = HandleFailure(status, data);
    // Another device's session and a ban have shown their own fatal notice: a retry that went through would carry
    // the start on to the base under it.
    if (status == ServerConstants::LOGIN_TIME_MISMATCH || status == ServerConstants::DESYNC_BANNED) {
        return verdict;
    }
    return OnCompleteAction::Retry;
}

// Reads the device's details and the session id when the request is written, not when it is made.
// ServerAPI must hold the session id by then.
void LoginRequest::ToJson(Serializer& serializer) const {
    EnvironmentController* environment = Service::EnvironmentController;
    PlayerIdRequest::ToJson(serializer);
    RequestArgIfSet<"locale">::Write(serializer, LocalePreference);
    RequestArgIfSet<"deviceToken">::Write(serializer, DeviceToken);
    serializer.AddString(Properties::DEVICE_TYPE, Service::ServerController->GetDeviceType());
    serializer.AddDouble("timeZoneOffset", TimeZoneOffset);
    serializer.AddString("clientVersion", Dispatcher::CLIENT_VERSION);
    serializer.AddString("model", environment->GetModel());
    serializer.AddString("os", environment->GetOS());
    serializer.AddString("osVersion", environment->GetOSVersion());
    serializer.AddString("platform", environment->GetPlatform());
    serializer.AddString("sessionId", Service::ServerAPI->SessionId);
    serializer.AddString("deviceId", environment->GetDeviceIDForEvent2());
    serializer.AddString("deviceIdType", environment->GetDeviceIdType());
    // The game judges an offer's audience by the device's country, which the language does not name: the server that
    // picks the offer keeps the country that the game judges by.
    serializer.AddString("country", environment->GetDeviceCountryCode());
}

void GetContentResponse::FromObject(const Json& obj) {
    CdnRoots = obj["secureCdnRoots"].ToStrings();
    obj.Read("appCode", AppCode);
    obj.Read("environment", Environment);
    obj.Read("manifest", ManifestPath);
    obj.Read("manifestVersion", ManifestVersion);
    Patches = obj["patches"].ToStrings();
}

void GetEndpointsResponse::FromObject(const Json& obj) {
    // The second address is read only if the first is there; an answer with
    // "event2NoProxyBiLogging" alone leaves both as they were.
    if (obj.Read("event2BiLogging", Event2BiLogging)) {
        obj.Read("event2NoProxyBiLogging", Event2NoProxyBiLogging);
    }
}

void GetSyncContentResponse::FromObject(const Json& obj) {
    if (const Json& inventory = obj["inventory"]; inventory.IsObject()) {
        // Puts a new Inventory object in place of the old one, so a pointer to the old one taken
        // earlier does not follow the change.
        Service::CurrentPlayer->Inventory = ReadNew<Inventory>(inventory);
    }
    // The capacities come from the buildings, which are not there while the game is loading.
    if (Service::PlayerValuesController) {
        Service::PlayerValuesController->RecalculateAll();
    }
}

// Brings the held amounts to the server's by applying differences, and keeps the same Inventory
// object. Items that the answer does not list are not touched.
void ExternalCurrencySyncResponse::FromObject(const Json& obj) {
    Inventory* inventory = Service::CurrentPlayer->Inventory;
    for (const auto& [key, entry] : obj["playerModel"]["inventory"]["storage"].Members()) {
        // With 1200 in the answer and 1000 held, the difference is 200; with 900 in the answer it
        // is -100.
        const int32_t difference = ReadNew<InventoryEntry>(entry)->Amount - inventory->GetItemAmount(key);
        Service::Logger->Debug(Concat(key, ":", difference));
        if (difference != 0) {
            inventory->ModifyItemAmount(key, difference);
        }
    }
}

void PlayerErrorRequest::ToJson(Serializer& serializer) const {
    // The prefix goes ahead of the player's members, unlike in the token and login requests, which
    // write those first.
    serializer.AddString(Properties::PREFIX, Prefix);
    PlayerIdRequest::ToJson(serializer);
    serializer.AddString(Properties::CLIENT_CHECKSUM_STRING, ClientCheckSumString);
}

OnCompleteAction GetPlayerPvpStatusCommand::OnFailure(uint32_t status, const Json& data) {
    // Called for what it does with the failure; its verdict is not used, as the command ends with
    // Ok in every case.
    HandleFailure(status, data);
    // A target under attack is an ordinary outcome that leaves the game running; any other failure
    // reloads it.
    if (status != ServerConstants::STATUS_CODE_PVP_TARGET_IS_UNDER_ATTACK) {
        Service::Engine->Reload();
    }
    return OnCompleteAction::Ok;
}

}  // namespace kelvos
