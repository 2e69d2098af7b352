#pragma once

namespace kelvos {

class GetSquadNotifsRequest;
class Json;
class SquadMsg;
class SquadNotifsResponse;

using SquadMsgsCallback = Delegate<void(const std::vector<SquadMsg*>& messages)>;

// A source of squad messages that polls on a one-shot view timer: at most one timer and one poll at a time,
// the interval counted from the previous answer.
class AbstractSquadServerAdapter : public Object {
public:
    // A frequency of 0 or less does nothing; otherwise the first poll goes out at once.
    virtual void EnableAndPoll(SquadMsgsCallback callback, float pollFrequency);
    // An enabled adapter keeps its first callback.
    virtual void Enable(SquadMsgsCallback callback);
    virtual void Disable();
    virtual void Poll() = 0;
    virtual void PopulateSquadMsgsReceived(const Json& response) = 0;

    void AdjustPollFrequency(float pollFrequency);
    // Begins a pending timer again with the full interval; does nothing while a poll is in flight.
    void ResetPollTimer();

    bool Enabled() const { return enabled; }
    float PollFrequency() const { return pollFrequency; }
    bool HasPendingPoll() const { return timerId != 0; }

protected:
    void OnPollFinished(const Json& response);
    // A poll that failed: polling goes on after the interval, but only while the adapter is enabled.
    void OnPollFailed();
    void DisableTimer();

    SquadMsgsCallback callback;
    std::vector<Ref<SquadMsg>> list;
    bool enabled = false;

private:
    void ArmPollTimer();
    void OnPollTimer(uint32_t id, const Cookie& cookie);

    uint32_t timerId = 0;
    float pollFrequency = 0.0f;
};

// Polls "guild.notifications.get" for the squad's feed. Its place in the feed is the server's number of the last
// message that a poll brought, and only a poll's answer moves it, so that each poll brings all that the server
// posted after the one before, whatever was pushed meanwhile. A game that has polled nothing yet asks from the
// start date, the join.
class SquadNotifAdapter final : public AbstractSquadServerAdapter {
public:
    SquadNotifAdapter();

    void SetNotifStartDate(uint32_t date);
    uint32_t NotifStartDate() const;
    // Every message of the squad up to this number has come with a poll, and no poll on its way brings it again.
    int64_t PolledUpTo() const;
    // Another squad's feed begins from nothing, and so does his own again once he has left it (none followed).
    void FollowSquad(const std::string& squadId);

    void Poll() override;
    void PopulateSquadMsgsReceived(const Json& response) override;

private:
    void OnGetNotifs(SquadNotifsResponse* response, const Cookie& cookie);
    void OnGetNotifsFailed(uint32_t status, const Cookie& cookie);

    Ref<GetSquadNotifsRequest> request;
    std::string squadFollowed;
    // The polls on their way, and the lowest place that one of them asked from.
    int32_t pollsInFlight = 0;
    int64_t askedAfter = 0;
};

}  // namespace kelvos
