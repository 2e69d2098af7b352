#pragma once

namespace kelvos {

class Squad;
class SquadDonatedTroop;
class SquadInvite;
class SquadMsg;
class SquadWarBuffManager;
class SquadWarManager;

KELVOS_ENUM(SquadScreenState, Chat, Members, Advancement, Overview, WarLog, Donation);

// Whoever shows the squad's messages.
class ISquadMsgDisplay {
public:
    virtual ~ISquadMsgDisplay() = default;
    virtual void ProcessNewMessages(const std::vector<SquadMsg*>& messages) = 0;
};

// The feed of the squad's chat and notices.
class SquadMsgManager final : public Object {
public:
    void RegisterObserver(ISquadMsgDisplay* observer);
    void UnregisterObserver(ISquadMsgDisplay* observer);
};

// Sends squad actions to the server and polls it for news.
class SquadServerManager final : public Object {
public:
    void EnablePolling();
};

// The player's squad and their standing in it. The login answer fills it.
class SquadStateManager final : public Object {
public:
    Squad* GetCurrentSquad() const;

    std::vector<Ref<SquadDonatedTroop>> Troops;
    std::vector<Ref<SquadInvite>> SquadInvites;
    // In server seconds.
    uint32_t JoinDate = 0;
    uint32_t TroopRequestDate = 0;
    uint32_t WarTroopRequestDate = 0;
    int32_t NumRepDonatedInSession = 0;
    kelvos::SquadScreenState SquadScreenState = kelvos::SquadScreenState::Chat;
};

// The way in to everything about the player's squad.
class SquadController final : public Object {
public:
    SquadController();

    // Raises SquadUpdateCompleted once the squad is up to date.
    void Enable();
    void Destroy();

    void TakeAction(SquadMsg* message);
    void ShowTroopRequestScreen(const std::string& requestText, bool isWarRequest);
    void SendTroopRequest(const std::string& requestText, bool isWarRequest);
    void SyncCurrentPlayerPlanet();

    Ref<SquadStateManager> StateManager;
    Ref<SquadMsgManager> MsgManager;
    Ref<SquadServerManager> ServerManager;
    Ref<SquadWarManager> WarManager;
    Ref<SquadWarBuffManager> WarBuffManager;
};

}  // namespace kelvos
