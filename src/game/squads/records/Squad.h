#pragma once

#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Json;
class Serializer;

KELVOS_ENUM(SquadRole, Invalid, Member, Officer, Owner);

// One member of a squad.
class SquadMember final : public Object, public virtual ISerializable {
public:
    std::string MemberName;
    std::string MemberID = "0";
    std::string Planet;
    SquadRole Role = SquadRole::Member;
    int32_t Score = 0;  // medals
    uint32_t JoinDate = 0;
    // The server's number of the newest message at his entry: the feed up to it is history to his game.
    int64_t EntryNotificationId = 0;
    uint32_t LastLoginTime = 0;
    int32_t TroopsDonated = 0;
    int32_t TroopsReceived = 0;
    int32_t ReputationInvested = 0;
    int32_t AttacksWon = 0;
    int32_t DefensesWon = 0;
    OrderedMap<std::string, int32_t> TournamentScore;
    int32_t BaseScore = 0;
    int32_t WarParty = 0;  // 1 while in the war party
    int32_t HQLevel = 0;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    // Negative when this one has the higher score.
    int32_t CompareTo(const SquadMember* other) const { return other ? other->Score - Score : -1; }
};

// What a squad has unlocked, and what it is saving up for.
class SquadPerks final : public Object, public virtual ISerializable {
public:
    OrderedMap<std::string, std::string> Available;  // perk group to the uid of its highest unlocked tier
    OrderedMap<std::string, int32_t> InProgress;     // perk uid to the reputation invested

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    SquadPerks* Default();
    void UpdateUnlockedPerk(const std::string& perkUid);
    void UpdatePerkInvestedAmt(const std::string& perkUid, int32_t amount);
};

// One finished war.
class SquadWarHistoryEntry final : public Object, public virtual ISerializable {
public:
    std::string WarId;
    uint32_t EndDate = 0;
    int32_t Score = 0;
    int32_t OpponentScore = 0;
    std::string OpponentName;
    std::string OpponentIcon;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    // Negative when this one is the newer.
    int32_t CompareTo(const SquadWarHistoryEntry* other) const;
};

// A squad. One object per id is shared by every list and screen, and each kind of answer fills what it knows.
class Squad final : public Object, public virtual ISerializable {
public:
    static constexpr const char* DEFAULT_SQUAD_SYMBOL = "SquadSymbols_01";

    std::string SquadID;
    std::string SquadName;
    std::string Description;
    std::string Symbol;
    FactionType Faction = FactionType::Invalid;
    std::vector<Ref<SquadMember>> MemberList;  // highest score first
    int32_t MemberCount = 0;
    int32_t ActiveMemberCount = 0;
    int32_t MemberMax;
    int32_t InviteType = 0;  // 1: anyone may join; 0: by request
    int32_t RequiredTrophies = 0;
    int32_t BattleScore = 0;
    int32_t Rank = 0;
    int32_t HighestRank = 0;
    std::string CurrentWarId;
    int32_t WarSignUpTime = 0;
    std::vector<Ref<SquadWarHistoryEntry>> WarHistory;  // newest first
    int32_t Level = 1;
    int32_t TotalRepInvested = 0;
    Ref<SquadPerks> Perks;

    explicit Squad(std::string squadId);

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
    void FromLeaderboardObject(const Json& obj);
    void FromFeaturedObject(const Json& obj);
    void FromLoginObject(const Json& obj);
    void FromVisitNeighborObject(const Json& obj) { FromLoginObject(obj); }

    void UpdateSquadPerks(const Json& obj);
    void UpdateSquadLevel(int32_t level, int32_t totalRepInvested);
    void ClearSquadWarId() { CurrentWarId.clear(); }
    // Negative when this one has the higher score.
    int32_t CompareTo(const Squad* other) const { return other ? other->BattleScore - BattleScore : -1; }

private:
    void ReadNameAndSymbol(const Json& obj);
    void ReadEnrollment(const Json& obj, std::string_view minScoreKey);
    void ReadListedLevel(const Json& obj);
    void ReadActiveMemberCount(const Json& obj);
    void DeserializeMemberCount(const Json& obj, std::string_view key);
    void DeserializeMemberList(const Json& members);
    void DeserializeWarHistoryList(const Json& wars);
};

// The troops of one type that wait in the player's squad building.
class SquadDonatedTroop final : public Object {
public:
    std::string TroopUid;
    OrderedMap<std::string, int32_t> SenderAmounts;  // by player id

    explicit SquadDonatedTroop(std::string troopUid) : TroopUid(std::move(troopUid)) {}

    void AddSenderAmount(const std::string& senderId, int32_t amount) { SenderAmounts[senderId] += amount; }
    int32_t GetTotalAmount() const;
};

// An invitation to join a squad.
class SquadInvite final : public Object, public virtual ISerializable {
public:
    std::string SquadId;
    std::string SenderId;
    std::string SenderName;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
};

}  // namespace kelvos
