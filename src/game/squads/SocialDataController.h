/*
 * Declares the social network side of the squads: a record for one friend, an interface for the
 * rest of the game and the controller that implements it. Data arrives asynchronously, so the
 * getters return whatever has been loaded so far, and the Have methods tell which part that is.
 * Login, or PopulateFacebookData in an open session, fills the data, and Logout drops the friends
 * and both flags. Callbacks for friend details and invitations are held one at a time and used
 * once, while login callbacks queue up.
 */
#pragma once

namespace kelvos::engine {
class Routine;
class Texture;
}  // namespace kelvos::engine

namespace kelvos {

class Json;
class PlayerLBEntity;

// A friend on the social network, as its graph describes them.
class SocialFriendData final : public Object {
public:
    // The keys of one friend's entry; the picture's address is nested as picture, then data, then
    // url.
    static constexpr const char* KEY_ID = "id";
    static constexpr const char* KEY_NAME = "name";
    static constexpr const char* KEY_PICTURE = "picture";
    static constexpr const char* KEY_DATA = "data";
    static constexpr const char* KEY_URL = "url";
    static constexpr const char* KEY_INSTALLED = "installed";

    // Null where the graph gave no text.
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    // Already unescaped, and empty where the entry had no picture.
    std::string PictureURL;
    bool Installed = false;
    // The game player whose social id is this friend's; null for a friend who does not play.
    Ref<PlayerLBEntity> PlayerData;

    // Fills this object and returns it, so that creating and filling can be chained.
    SocialFriendData* FromObject(const Json& obj);
};

// The player's friends on the social network: logs in and out, loads the profile and the friends, matches the
// friends who play to their game players, opens the invitation dialog and downloads profile pictures.
class ISocialDataController {
public:
    using OnPicture = Delegate<void(engine::Texture* picture, const Cookie& cookie)>;
    using OnAllDataFetchedDelegate = Delegate<void()>;
    using OnFBFriendsDelegate = Delegate<void()>;
    using OnRequestDelegate = Delegate<void(const std::optional<std::string>& result)>;

    virtual ~ISocialDataController() = default;

    // True once both the friends and the profile have been dealt with; Login then calls back
    // without asking again.
    virtual bool HaveAllData() const = 0;
    // Says that the friend step has finished, not that friends were matched: a failed leaderboard
    // update sets it too.
    virtual bool HaveFriendData() const = 0;
    // True after any answer to the profile query, even an empty one, so the profile texts may
    // still be empty.
    virtual bool HaveSelfData() const = 0;
    virtual bool IsLoggedIn() const = 0;
    // Empty before the first friends answer and after a logout.
    virtual std::vector<SocialFriendData*> Friends() const = 0;
    // Holds only friends matched to a leaderboard entry, by the game's player id rather than the
    // social one.
    virtual const OrderedMap<std::string, Ref<SocialFriendData>>& PlayerIdToFriendData() const = 0;
    // The social ids of the friends who have the game, in the order of the friends answer; those
    // without a readable id are missing.
    virtual const std::vector<std::string>& InstalledFBIDs() const = 0;
    // This and the profile texts below are empty until a profile answer has brought them.
    virtual std::string Gender() const = 0;
    virtual std::string FullName() const = 0;
    virtual std::string FacebookId() const = 0;
    virtual std::string FirstName() const = 0;
    virtual std::string LastName() const = 0;
    virtual std::string FacebookLocale() const = 0;
    // The one-shot callbacks of the invitation dialog and of the next friend update.
    virtual const OnRequestDelegate& InviteFriendsCB() const = 0;
    virtual void SetInviteFriendsCB(OnRequestDelegate callback) = 0;
    virtual const OnFBFriendsDelegate& FriendsDetailsCB() const = 0;
    // The callback receives the dialog's raw result, null included; passing an empty one keeps the
    // callback set before.
    virtual void InviteFriends(OnRequestDelegate callback) = 0;
    // The receiver hands each picture back to DestroyFriendPicture.
    virtual void GetSelfPicture(OnPicture onPicture, const Cookie& cookie) = 0;
    // A download that fails or is cancelled never calls the receiver, so whoever shows the picture
    // needs something to show without it.
    virtual void GetFriendPicture(SocialFriendData* person, OnPicture onPicture, const Cookie& cookie) = 0;
    virtual void DestroyFriendPicture(engine::Texture* picture) = 0;
    // Also removes the link of the account to the social network.
    virtual void Logout() = 0;
    // Does nothing without an open session; with one it loads the data as a login does.
    virtual void CheckFacebookLoginOnStartup() = 0;
    // The callback runs at once if all data is there, later when the last part arrives, or not at
    // all if the login or its friends query fails.
    virtual void Login(OnAllDataFetchedDelegate onAllDataFetched) = 0;
    virtual void StaticReset() = 0;
    // Does nothing while logged out.
    virtual void PopulateFacebookData() = 0;
    // Sends the known friends' ids to the leaderboard and matches them anew; the friends
    // themselves are not fetched again.
    virtual void UpdateFriends() = 0;
    // A one-shot callback of the next friend update.
    virtual void SetFriendsDetailsCB(OnFBFriendsDelegate callback) = 0;
};

// Keeps the loaded data and the progress of a login. The private handlers are bound to this object
// and passed to FacebookManager and the leaderboard, so it has to outlive the queries that it
// starts.
class SocialDataController final : public Object, public virtual ISocialDataController {
public:
    // The friends answer keeps its list under "data"; an answer without it is searched for "error"
    // and, inside that, "message".
    static constexpr const char* KEY_FRIEND_DATA_LIST = "data";
    static constexpr const char* KEY_ERROR = "error";
    static constexpr const char* KEY_ERROR_MESSAGE = "message";
    static constexpr const char* KEY_GENDER = "gender";
    static constexpr const char* KEY_FULL_NAME = "name";
    static constexpr const char* KEY_FIRST_NAME = "first_name";
    static constexpr const char* KEY_LAST_NAME = "last_name";
    static constexpr const char* KEY_LOCALE = "locale";
    static constexpr const char* KEY_ID = "id";
    // The invitation's recipients, as one text of ids separated by commas.
    static constexpr const char* KEY_RECIPIENTS = "to";

    SocialDataController();

    // Derived from the two flags rather than stored, so it cannot disagree with them.
    bool HaveAllData() const override { return haveFriendData && haveSelfData; }
    bool HaveFriendData() const override { return haveFriendData; }
    bool HaveSelfData() const override { return haveSelfData; }
    bool IsLoggedIn() const override;
    std::vector<SocialFriendData*> Friends() const override;
    const OrderedMap<std::string, Ref<SocialFriendData>>& PlayerIdToFriendData() const override {
        return playerIdToFriendData;
    }
    const std::vector<std::string>& InstalledFBIDs() const override { return installedFBIDs; }
    std::string Gender() const override { return gender; }
    std::string FullName() const override { return fullName; }
    std::string FacebookId() const override { return facebookId; }
    std::string FirstName() const override { return firstName; }
    std::string LastName() const override { return lastName; }
    std::string FacebookLocale() const override { return facebookLocale; }
    const OnRequestDelegate& InviteFriendsCB() const override { return inviteFriendsCB; }
    void SetInviteFriendsCB(OnRequestDelegate callback) override { inviteFriendsCB = std::move(callback); }
    const OnFBFriendsDelegate& FriendsDetailsCB() const override { return friendsDetailsCB; }
    void InviteFriends(OnRequestDelegate callback) override;
    void GetSelfPicture(OnPicture onPicture, const Cookie& cookie) override;
    void GetFriendPicture(SocialFriendData* person, OnPicture onPicture, const Cookie& cookie) override;
    void DestroyFriendPicture(engine::Texture* picture) override;
    void Logout() override;
    void CheckFacebookLoginOnStartup() override;
    void Login(OnAllDataFetchedDelegate onAllDataFetched) override;
    void StaticReset() override;
    void PopulateFacebookData() override;
    void UpdateFriends() override;
    void SetFriendsDetailsCB(OnFBFriendsDelegate callback) override;

private:
    void OnLoggedIn(const std::optional<std::string>& result);
    void OnLogInFailed(bool showDialog);
    void OnGetFriendsData(const std::optional<std::string>& answer);
    void OnFriendsQueryFailed();
    void OnGetSelfData(const std::optional<std::string>& answer);
    // Takes success as well as failure on to FriendDataStep; only success without a friends list
    // stops short of it.
    void OnFriendsLeadersUpdated(bool success);
    void FriendDataStep();
    void AllDataStep();
    void OnInviteResult(const std::optional<std::string>& result);
    engine::Routine DownloadPicture(std::string url, OnPicture onPicture, Cookie cookie);

    // Set by FriendDataStep and taken back only by a logout, so a later friends query that fails
    // leaves it as it was.
    bool haveFriendData = false;
    bool haveSelfData = false;
    // Emptied either by AllDataStep, which calls them all, or by a failed login, which calls none.
    std::vector<OnAllDataFetchedDelegate> allDataFetchedCallbacks;
    OnRequestDelegate inviteFriendsCB;
    OnFBFriendsDelegate friendsDetailsCB;
    std::string gender;
    std::string fullName;
    std::string firstName;
    std::string lastName;
    std::string facebookLocale;
    std::string facebookId;
    // Null until the first friends answer and after a logout; an empty list means that an answer
    // came but held no friends or failed.
    std::optional<std::vector<Ref<SocialFriendData>>> friends;
    // If two friends match the same player, the first one in the friends list is kept.
    OrderedMap<std::string, Ref<SocialFriendData>> playerIdToFriendData;
    // Rebuilt with each friends answer and not cleared by a logout, so check IsLoggedIn before
    // relying on it, as UpdateFriends does.
    std::vector<std::string> installedFBIDs;
};

}  // namespace kelvos
