/*
 * Writes the arguments of the account commands and acts on their answers. Some responses only
 * store what they read, but those for registering a device and for completing the FUE change the
 * current player while they are being read. The success hooks run on top of that: they adjust
 * queued requests, reload the engine or start the notifications. A refused account registration
 * has a failure hook that decides whether play goes on.
 */
#include "game/server/commands/AccountCommands.h"

#include "game/core/Engine.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/ServerController.h"
#include "game/core/Service.h"
#include "game/platform/NotificationController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/ModelReading.h"
#include "game/player/PlayerIdentityInfo.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/story/QuestController.h"

namespace kelvos {
namespace {

std::string FirstLinkedAccountId(const Json& accounts, AccountProvider provider) {
    // The provider's ToString text is the key in the answer. Only the first id of the list is
    // used, and an empty list gives an empty string.
    const Json::Array& ids = accounts[ToString(provider)].Items();
    return ids.empty() ? std::string() : ids.front().AsString();
}

}  // namespace

void GetExternalAccountsResponse::FromObject(const Json& obj) {
    DerivedFacebookAccountId = FirstLinkedAccountId(obj, AccountProvider::FACEBOOK);
    DerivedGameCenterAccountId = FirstLinkedAccountId(obj, AccountProvider::GAMECENTER);
    DerivedGooglePlayAccountId = FirstLinkedAccountId(obj, AccountProvider::GOOGLEPLAY);
    DerivedRecoveryId = FirstLinkedAccountId(obj, AccountProvider::RECOVERY);
}

void UnregisterExternalAccountRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    serializer.AddString("providerId", ToString(Provider));
}

void RegisterExternalAccountRequest::ToJson(Serializer& serializer) const {
    // Writes the player and the provider just as an unregistration does, so a key added there is
    // sent with registrations too.
    UnregisterExternalAccountRequest::ToJson(serializer);
    serializer.AddStringOrNull("externalAccountId", ExternalAccountId);
    serializer.AddStringOrNull("externalAccountSecurityToken", ExternalAccountSecurityToken);
    serializer.AddBool("overrideExistingAccountRegistration", OverrideExistingAccountRegistration);
    serializer.AddString("otherLinkedProviderId", ToString(OtherLinkedProvider));
}

void RegisterExternalAccountResponse::FromObject(const Json& obj) {
    for (const auto& [key, identity] : obj["identities"].Members()) {
        PlayerIdentities[key] = ReadNew<PlayerIdentityInfo>(identity);
    }
    obj.Read("secret", Secret);
    obj.Read("registrationTime", LastSyncedTimeStamp);
    obj.Read("derivedExternalAccountId", DerivedExternalAccountId);
    obj.Read("registrationReward", ExternalAccountReward);
}

OnCompleteAction RegisterExternalAccountCommand::OnFailure(uint32_t status, const Json& data) {
    // Comes first and runs for every status, whichever result is returned below.
    HandleFailure(status, data);
    const bool isAboutTheAccount = status == ServerConstants::STATUS_CODE_ALREADY_REGISTERED ||
                                   status == ServerConstants::STATUS_CODE_PERMANENTLY_LINKED ||
                                   status == ServerConstants::STATUS_CODE_EXTERNAL_ACCOUNT_AUTH_FAILURE;
    // These three refusals concern the external account and not the state of the game, so they are
    // answered with Ok. Status 2200 gives Ok, for instance, while 701 gives Desync.
    return isAboutTheAccount ? OnCompleteAction::Ok : OnCompleteAction::Desync;
}

PlayerIdentityGetResponse::PlayerIdentityGetResponse() : Info(New<PlayerIdentityInfo>()) {}

void PlayerIdentityGetResponse::FromObject(const Json& obj) {
    // Reads into the object that the constructor made, so a Ref to it taken earlier sees the new
    // values.
    Info->FromObject(obj);
}

void RegisterDeviceRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    RequestArgIfSet<"deviceToken">::Write(serializer, DeviceToken);
    // Asked for when the request is written, not when it is made.
    serializer.AddString(Properties::DEVICE_TYPE, Service::ServerController->GetDeviceType());
}

void RegisterDeviceResponse::FromObject(const Json& obj) {
    // An answer without crystals leaves the balance and the incentive flag alone.
    if (!obj.Read("crystals", CrystalsDelta)) {
        return;
    }
    // The balance changes here, while the answer is read; OnSuccess later passes the same amount
    // to the queued requests.
    Service::CurrentPlayer->Inventory->ModifyCrystals(CrystalsDelta);
    if (CrystalsDelta > 0) {
        Service::CurrentPlayer->IsPushIncentivized = true;
    }
}

void RegisterDeviceCommand::OnSuccess() {
    // Only the last amount, the crystals, can differ from zero. The inventory has them already, so
    // this touches the queued requests alone.
    PlayerIdChecksumRequest::AddToQueuedRequests(0, 0, 0, ResponseResult()->CrystalsDelta);
}

void SetFactionRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    // The faction travels in lower case, unlike the provider names above, which are sent as
    // ToString gives them.
    serializer.AddString("faction", Text::ToLower(ToString(faction)));
}

SetPlayerNameCommand::SetPlayerNameCommand(const std::string& name) : ServerCommand(New<SetPlayerNameRequest>(name)) {}

void SharedPrefRequest::ToJson(Serializer& serializer) const {
    // This request does not build on one of the player requests, so it has to write the player's
    // id itself.
    serializer.AddString(Properties::PLAYER_ID, Service::CurrentPlayer->PlayerId);
    // The key is the caller's own, and the nested object keeps it from clashing with the request's
    // keys, such as the player's id.
    serializer.AddNested("sharedPrefs", [&] { serializer.AddOptionalString(key, value); });
}

SaveSharedPrefCommand::SaveSharedPrefCommand(const std::string& key, const std::optional<std::string>& value)
    : ServerCommand(New<SharedPrefRequest>(key, value)) {}

void SaveSharedPrefCommand::OnSuccess() {
    if (ReloadOnSuccess) {
        Service::Engine->Reload();
    }
}

void ResetStateCommand::OnSuccess() {
    Service::Logger->Debug("Reset successful.");
}

void FueUpdateStateRequest::ToJson(Serializer& serializer) const {
    GetStartedSerializer(serializer);
    serializer.AddString("FueUid", Service::CurrentPlayer->CurrentQuest);
    serializer.AddArrayOfObjects("triggers", Service::CurrentPlayer->ActiveSaveTriggers);
}

FueUpdateStateCommand::FueUpdateStateCommand() : ServerCommand(New<FueUpdateStateRequest>()) {}

void PlayerFueCompleteResponse::FromObject(const Json& obj) {
    // Without progress in the answer nothing is updated and FueCompleted is not sent.
    if (const Json* progress = obj["playerModel"].Find("episodeProgressInfo")) {
        // Goes before the event, so that whoever listens for FueCompleted already finds the new
        // progress.
        Service::CurrentPlayer->UpdateEpisodeProgressInfoNoRefreshEvent(*progress);
        Service::EventManager->SendEvent(EventId::FueCompleted);
    }
}

void PlayerFueCompleteCommand::OnSuccess() {
    // The notifications wait for the server to accept the completion; a refusal does not start
    // them from here.
    Service::NotificationController->Init();
}

}  // namespace kelvos
