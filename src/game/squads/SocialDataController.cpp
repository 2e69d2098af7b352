/*
 * Runs the login as a chain of answers: a login, or a session found at startup, asks
 * FacebookManager for the friends and the profile side by side. The friends' answer goes on to the
 * leaderboard, which ties friends to game players, and both branches meet in AllDataStep, which
 * releases the waiting login callbacks once haveFriendData and haveSelfData are both set. A logout
 * takes both flags back, so that the next login loads everything again. Invitations and picture
 * downloads run beside this chain, though a player's own picture needs the id from the profile.
 */
#include "game/squads/SocialDataController.h"

#include "game/core/Engine.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/WWWManager.h"
#include "game/platform/AccountSyncController.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/SocialPlatforms.h"
#include "game/squads/SquadServices.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/io/WebRequest.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/Routine.h"

namespace kelvos {

// Id and Name are taken only when the graph sends them as text; a number or a missing key leaves
// them null, and a missing "installed" counts as false. The picture's address lies two levels
// down, under picture, data and url, and comes escaped.
SocialFriendData* SocialFriendData::FromObject(const Json& obj) {
    const Json& id = obj[KEY_ID];
    Id = id.IsString() ? std::optional(id.AsString()) : std::nullopt;
    const Json& name = obj[KEY_NAME];
    Name = name.IsString() ? std::optional(name.AsString()) : std::nullopt;
    Installed = obj.Has(KEY_INSTALLED) && obj[KEY_INSTALLED].ToBool();
    if (obj.Has(KEY_PICTURE)) {
        PictureURL = Text::UrlUnescape(obj[KEY_PICTURE][KEY_DATA][KEY_URL].AsString());
    }
    return this;
}

SocialDataController::SocialDataController() {
    Service::ISocialDataController = this;
}

bool SocialDataController::IsLoggedIn() const {
    return FacebookManager::IsLoggedIn();
}

// Hands out plain pointers, while the references stay in the friends member, which the next
// friends answer replaces and a logout drops. Callers should ask again rather than keep the list.
std::vector<SocialFriendData*> SocialDataController::Friends() const {
    std::vector<SocialFriendData*> list;
    if (friends) {
        for (SocialFriendData* person : *friends) {
            list.push_back(person);
        }
    }
    return list;
}

void SocialDataController::Login(OnAllDataFetchedDelegate onAllDataFetched) {
    // With both halves loaded the callback runs at once, inside this call, and neither the spinner
    // nor a new login is started.
    if (HaveAllData()) {
        onAllDataFetched();
        return;
    }
    // Queued before the login starts, so that even an answer given during the call to
    // FacebookManager would find it. Several callers may wait at the same time.
    allDataFetchedCallbacks.push_back(std::move(onAllDataFetched));
    ProcessingScreen::Show();
    FacebookManager::OnFacebookLoggedIn = Bind(this, &SocialDataController::OnLoggedIn);
    FacebookManager::OnFacebookLogInFailed = Bind(this, &SocialDataController::OnLogInFailed);
    FacebookManager::Login();
    Service::BILoggingController->TrackAuthorization("allow", "f");
}

// Serves the dialog's answer and the startup check alike, which is why the result is ignored: the
// startup check passes none.
void SocialDataController::OnLoggedIn(const std::optional<std::string>&) {
    PopulateFacebookData();
    Service::IAccountSyncController->OnFacebookSignIn();
}

void SocialDataController::OnLogInFailed(bool showDialog) {
    ProcessingScreen::Hide();
    // The waiting callbacks are dropped without being called, so a caller of Login hears nothing
    // of a failure.
    allDataFetchedCallbacks.clear();
    if (showDialog) {
        AlertScreen::ShowModal(false, Service::Lang->Get("FACEBOOK_PERMISSION_ERROR_TITLE"),
                               Service::Lang->Get("FACEBOOK_PERMISSION_ERROR_MESSAGE"));
    }
}

// Takes up a session that is already open, through the same path as a login but with no spinner
// and no callback queued.
void SocialDataController::CheckFacebookLoginOnStartup() {
    if (FacebookManager::IsLoggedIn()) {
        OnLoggedIn(std::nullopt);
    }
}

// The two queries do not wait for each other and may answer in either order; AllDataStep sorts
// that out.
void SocialDataController::PopulateFacebookData() {
    if (!IsLoggedIn()) {
        return;
    }
    FacebookManager::GetFriends(Bind(this, &SocialDataController::OnGetFriendsData));
    FacebookManager::GetSelfData(Bind(this, &SocialDataController::OnGetSelfData));
}

void SocialDataController::OnGetFriendsData(const std::optional<std::string>& answer) {
    // Everything from the last answer goes before this one is examined, so a failed query leaves
    // an empty list and no old matches. An empty list still differs from null, which means that no
    // friends were asked for since the start or the logout.
    friends.emplace();
    playerIdToFriendData.clear();
    installedFBIDs.clear();
    if (!answer) {
        Service::Logger->ErrorFormat("Error fetching FB friends data: {0}", "no answer");
        OnFriendsQueryFailed();
        return;
    }
    const Json root = Json::Parse(*answer);
    const Json* list = root.Find(KEY_FRIEND_DATA_LIST);
    if (list && list->IsArray()) {
        for (const Json& entry : list->Items()) {
            auto* person = New<SocialFriendData>();
            person->FromObject(entry);
            friends->emplace_back(person);
            // Only friends who have the game and a readable id are worth looking up on the
            // leaderboard; the others stay in the friends list unmatched.
            if (person->Installed && person->Id) {
                installedFBIDs.push_back(*person->Id);
            }
        }
        UpdateFriends();
        return;
    }
    // A list key of the wrong type is told apart from a missing one: only without the key is the
    // graph's own error message looked for.
    if (list) {
        Service::Logger->Error("Error With OnGetFriendsData: Data did not have list of friends.");
        OnFriendsQueryFailed();
        return;
    }
    const std::optional<std::string> message = root[KEY_ERROR][KEY_ERROR_MESSAGE].AsOptionalString();
    Service::Logger->Error(Concat("Error With OnGetFriendsData: ",
                                  message.value_or("Unknown Facebook API Error on Getting Friends Data")));
    OnFriendsQueryFailed();
}

// Without the friends a login would never complete, and its spinner would stay up: it ends as a failed login,
// without the permission dialog, which is not what went wrong.
void SocialDataController::OnFriendsQueryFailed() {
    if (!allDataFetchedCallbacks.empty()) {
        OnLogInFailed(false);
    }
}

void SocialDataController::OnGetSelfData(const std::optional<std::string>& answer) {
    // Set even when no answer came, so that a missing profile does not hold up a login; the fields
    // then keep what they held.
    haveSelfData = true;
    if (answer && !answer->empty()) {
        const Json root = Json::Parse(*answer);
        root.Read(KEY_GENDER, gender);
        root.Read(KEY_FULL_NAME, fullName);
        root.Read(KEY_LOCALE, facebookLocale);
        root.Read(KEY_FIRST_NAME, firstName);
        root.Read(KEY_LAST_NAME, lastName);
        root.Read(KEY_ID, facebookId);
    }
    AllDataStep();
}

// Matches the friends who play to their game players through the friends leaderboard.
void SocialDataController::UpdateFriends() {
    // The ids go out as one text, so "12" and "34" become "12,34"; while logged out the text is
    // empty, whatever installedFBIDs still holds.
    const std::string ids = IsLoggedIn() ? Text::Join(installedFBIDs, ",") : std::string();
    Service::LeaderboardController->UpdateFriends(ids, Bind(this, &SocialDataController::OnFriendsLeadersUpdated));
}

void SocialDataController::OnFriendsLeadersUpdated(bool success) {
    if (!success) {
        // A failed update still counts as friend data: the login completes, with the friends left
        // as they are.
        FriendDataStep();
        return;
    }
    // The leaderboard may be updated without a friends list, for instance after a logout. There is
    // nothing to match then, and the friend data is not marked as loaded; only the one-shot
    // callback is served.
    if (!friends) {
        if (const OnFBFriendsDelegate callback = std::exchange(friendsDetailsCB, nullptr)) {
            callback();
        }
        return;
    }
    // Indexed by social id first, so that each friend takes one lookup. Entries without a social
    // id are left out, and of two with the same id the first in the leaderboard's list wins.
    OrderedMap<std::string, PlayerLBEntity*> bySocialId;
    for (PlayerLBEntity* entry : Service::LeaderboardController->Friends->List) {
        if (!entry->SocialID.empty() && !bySocialId.contains(entry->SocialID)) {
            bySocialId[entry->SocialID] = entry;
        }
    }
    for (SocialFriendData* person : *friends) {
        const auto match = person->Id ? bySocialId.find(*person->Id) : bySocialId.end();
        if (match == bySocialId.end()) {
            continue;
        }
        person->PlayerData = match->second;
        if (!playerIdToFriendData.contains(match->second->PlayerID)) {
            playerIdToFriendData[match->second->PlayerID] = person;
        }
    }
    FriendDataStep();
}

void SocialDataController::FriendDataStep() {
    // Emptied before the call, so that the callback can set the next one. It runs before
    // haveFriendData is set, so on a first load it still reads HaveFriendData as false.
    if (const OnFBFriendsDelegate callback = std::exchange(friendsDetailsCB, nullptr)) {
        callback();
    }
    haveFriendData = true;
    AllDataStep();
}

// Reached from both branches; on a first load the earlier one stops here and the later one goes
// through. Later friend updates pass as well, usually with nobody waiting.
void SocialDataController::AllDataStep() {
    if (!HaveAllData()) {
        return;
    }
    // Hidden before the callbacks run, so that a spinner which one of them shows stays up.
    ProcessingScreen::Hide();
    // A callback may log in again, which adds to a fresh list.
    const std::vector<OnAllDataFetchedDelegate> waiting = std::exchange(allDataFetchedCallbacks, {});
    for (const OnAllDataFetchedDelegate& callback : waiting) {
        callback();
    }
}

void SocialDataController::InviteFriends(OnRequestDelegate callback) {
    // An empty callback does not erase one set earlier through SetInviteFriendsCB, which then gets
    // this invitation's result.
    if (callback) {
        inviteFriendsCB = std::move(callback);
    }
    FacebookManager::InviteFriends(Service::Lang->Get("FB_INVITE_MESSAGE"), Service::Lang->Get("FB_INVITE_TITLE"),
                                   Bind(this, &SocialDataController::OnInviteResult));
}

void SocialDataController::OnInviteResult(const std::optional<std::string>& result) {
    // The callback gets the raw result before anything is checked, so it also hears of a cancelled
    // or failed invitation; what follows is only for the statistics.
    if (const OnRequestDelegate callback = std::exchange(inviteFriendsCB, nullptr)) {
        callback(result);
    }
    if (!result || result->empty()) {
        return;
    }
    const Json root = Json::Parse(*result);
    if (root.Has(KEY_ERROR)) {
        return;
    }
    const std::string trackingCode = root.Has("data") ? root["data"].AsString() : "InviteRequest";
    const std::string recipients = root[KEY_RECIPIENTS].AsString();
    // Recipients "12,34" are tracked as a count of 2; with no recipients nothing is tracked.
    const std::vector<std::string> ids = Text::SplitNonEmpty(recipients, ",");
    if (!ids.empty()) {
        Service::BILoggingController->TrackSendMessage(trackingCode, recipients, static_cast<int32_t>(ids.size()));
    }
}

void SocialDataController::GetFriendPicture(SocialFriendData* person, OnPicture onPicture, const Cookie& cookie) {
    Service::Engine->StartRoutine(DownloadPicture(person->PictureURL, std::move(onPicture), cookie));
}

void SocialDataController::GetSelfPicture(OnPicture onPicture, const Cookie& cookie) {
    // Built from facebookId, so the profile must have been loaded before.
    const std::string url = Concat(engine::Setting("SOCIAL_PICTURE_URL"), "/", facebookId, "/picture?type=square");
    Service::Engine->StartRoutine(DownloadPicture(url, std::move(onPicture), cookie));
}

// The parameters are taken by value because the routine outlives the call that started it:
// references to the caller's strings or cookie could dangle after the wait. The receiver is called
// only on success; a cancelled, failed or undecodable download ends without it.
engine::Routine SocialDataController::DownloadPicture(std::string url, OnPicture onPicture, Cookie cookie) {
    const Ref<engine::WebRequest> www = engine::WebRequest::Get(url);
    // Registered for as long as it runs; Remove answers false when the request is no longer on the
    // manager's list.
    WWWManager::Add(www);
    co_await engine::WaitFor(www);
    if (!WWWManager::Remove(www)) {
        co_return;  // cancelled by a reload
    }
    if (!www->Error().empty()) {
        Service::Logger->ErrorFormat("Error fetching picture at {0}", url);
        co_return;
    }
    auto* picture = New<engine::Texture2D>(1, 1);
    if (!picture->LoadImage(www->Body())) {
        Service::Logger->ErrorFormat("Error fetching picture at {0}", url);
        co_return;
    }
    onPicture(picture, cookie);
}

void SocialDataController::DestroyFriendPicture(engine::Texture* picture) {
    engine::Destroy(picture);
}

void SocialDataController::Logout() {
    haveFriendData = false;
    haveSelfData = false;
    // Null rather than empty, so that a leaderboard answer arriving after the logout finds no
    // friends to match. The leaderboard's own friends are emptied below for the same account.
    friends.reset();
    playerIdToFriendData.clear();
    Service::LeaderboardController->Friends->List.clear();
    FacebookManager::Logout();
    Service::IAccountSyncController->UnregisterFacebookAccount();
}

// Resets only FacebookManager's shared state; the friends, flags and callbacks held here stay.
void SocialDataController::StaticReset() {
    FacebookManager::StaticReset();
}

void SocialDataController::SetFriendsDetailsCB(OnFBFriendsDelegate callback) {
    // Replaces a callback that still waits, which is then never called.
    friendsDetailsCB = std::move(callback);
}

}  // namespace kelvos
